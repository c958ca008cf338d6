#pragma once
// Writes a .scr script that the parser reads back as the same statements.
//
// Nodes become calls: StartNode("Name") + attributes + EndNode writes `Name(a, b)`; a node
// that receives children, text or comments is written with a `{ ... }` block. A node named
// "sub name" is a named block. The text is built in memory and written to the file by
// EndDocument.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basekit/parser/Fwd.h"

namespace parser {

// `s` between double quotes, escaped so that the script reader gives back exactly `s`.
std::string QuoteScriptString(std::string_view s);

class writer {
 public:
  explicit writer(const char* path);
  ~writer();
  writer(const writer&) = delete;
  writer& operator=(const writer&) = delete;

  // Starts an empty document; false when the writer has no path.
  bool StartDocument();
  // Opens a node; "sub name" opens a named block. The name must be a plain word.
  void StartNode(const char* name);
  // A text attribute, written between double quotes (escaped so it reads back unchanged),
  // or as written when `quoted` is false (numbers, words; text that would not read back as
  // one argument is logged and quoted instead). Ignored, with an error logged, once the node
  // has children or when no node is open.
  void AddAttribute(const char* value, bool quoted = true);
  void AddAttribute(const std::string& value, bool quoted = true) { AddAttribute(value.c_str(), quoted); }
  void AddAttribute(const kvl::string_base<char>& value, bool quoted = true);
  void AddAttribute(int value);
  void AddAttribute(bool value);
  // Written so it reads back as a float (never as an int); a non-finite value is logged
  // and written as 0.0.
  void AddAttribute(float value);
  // A line of script text written as given, indented to the current node.
  void AddText(const char* text);
  // A "//" comment; each line of the text becomes one comment line.
  void AddComment(const char* text);
  // `import "file"`.
  void AddImport(const char* file);
  // An empty line.
  void AddNewLine();
  // Closes the innermost node.
  void EndNode();
  // Closes any node left open (logged) and writes the file through the file system; false,
  // logged, when the file cannot be written.
  bool EndDocument();

  // The text written so far.
  const std::string& GetText() const { return m_Text; }

 private:
  struct Node {
    std::string name;
    std::vector<std::string> attributes;
    bool isSub = false;
    bool opened = false;
  };

  void OpenPending();
  void Line(const std::string& text);
  std::string Header(const Node& node) const;

  std::string m_Path;
  std::string m_Text;
  std::vector<Node> m_Nodes;
  bool m_Started = false;
};

}  // namespace parser
