#pragma once
// A YAML node kept in its text form: scalars keep their exact text and whether they were
// quoted, mappings keep their key order (repeated keys too). Used where YAML text is read,
// edited and written back, and as the first step of the YAML readers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CYamlObject {
 public:
  enum class EType : unsigned char { Null, Scalar, Sequence, Map };

  CYamlObject() = default;
  static CYamlObject MakeScalar(std::string_view text, bool quoted = false);
  static CYamlObject MakeSequence();
  static CYamlObject MakeMap();

  // Parses the first document of `text`. Returns false, logs one error and leaves `out`
  // null when the text is malformed.
  static bool Parse(std::string_view text, CYamlObject& out, std::string* error = nullptr);
  // Parses every document of a "---" separated stream, in order. Returns false, logs one
  // error and leaves `out` empty when any document is malformed.
  static bool ParseMultipleDocuments(std::string_view text, std::vector<CYamlObject>& out,
                                     std::string* error = nullptr);
  // Writes documents back as one stream; each starts with "---".
  static std::string CreateMultipleDocumentsStr(const std::vector<CYamlObject>& documents);
  // Block-style text of this node as one document (no "---").
  std::string ToString() const;

  EType GetType() const { return m_Type; }
  bool IsNull() const { return m_Type == EType::Null; }
  bool IsScalar() const { return m_Type == EType::Scalar; }
  bool IsSequence() const { return m_Type == EType::Sequence; }
  bool IsMap() const { return m_Type == EType::Map; }
  // A scalar that reads as text: quoted, or plain and not a null, boolean or number.
  bool IsString() const;
  bool IsQuoted() const { return m_Quoted; }
  // The scalar's text; empty for other kinds.
  const std::string& GetString() const { return m_Text; }
  void SetString(std::string_view text, bool quoted = false);

  // Items of a sequence or entries of a map; 0 otherwise.
  std::size_t Size() const { return m_Items.size(); }
  // Sequence item or map value at `index`. Asserts on a bad index.
  CYamlObject& At(std::size_t index);
  const CYamlObject& At(std::size_t index) const;
  // Map key at `index`. Asserts when not a map or a bad index.
  const CYamlObject& KeyAt(std::size_t index) const;
  // First map value whose key text equals `key`; null when absent or not a map.
  CYamlObject* Find(std::string_view key);
  const CYamlObject* Find(std::string_view key) const;

  // Appends to a sequence (a null node becomes an empty sequence first).
  CYamlObject& Append(CYamlObject item);
  // Appends a map entry (a null node becomes an empty map first).
  CYamlObject& Insert(CYamlObject key, CYamlObject value);
  CYamlObject& Insert(std::string_view key, CYamlObject value);
  // Removes the sequence item or map entry at `index`. Asserts on a bad index.
  void Erase(std::size_t index);

 private:
  EType m_Type = EType::Null;
  bool m_Quoted = false;
  std::string m_Text;
  std::vector<CYamlObject> m_Items;
  std::vector<CYamlObject> m_Keys;  // parallel to m_Items for maps
};
