#pragma once
// DAREvidiZerer: the process's localised-text table. Texts are wide (UTF-16) and found by
// their narrow key, exactly as written (engine texts refer to keys between ampersands, and
// the ampersands are part of the key). Each entry remembers the source it was added from, so
// a localisation file can be unloaded again. Thread-safe; one instance per process.
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/basekit/compat/Types.h"
#include "platform/basekit/kvl/string.h"

class DAREvidiZerer {
 public:
  using WString = kvl::string_base<wchar16>;

  // The one table; never fails.
  static DAREvidiZerer& GetInstance();

  // Adds `text` under `key` from `source` (null: none). An existing key keeps its text
  // unless `overwrite`; false for a null or empty key or a kept text.
  bool AddString(const char* key, const WString& text, bool overwrite, const char* source);
  // The text of `key` into `out`; false (and `out` emptied) when there is none.
  bool GetString(const char* key, WString& out) const;
  bool HasString(const char* key) const;
  // Removes the entry; nothing when there is none.
  void DelString(const char* key);
  // Replaces the text of an existing entry (its source stays); false when there is none.
  bool ModifyString(const char* key, const WString& text);
  // Removes every entry added from `source`; answers how many went.
  std::size_t RemoveSource(const char* source);
  void RemoveAll();
  std::size_t GetCount() const;

 private:
  struct SEntry {
    std::u16string m_Text;
    std::string m_Source;
  };
  mutable std::mutex m_Lock;
  std::unordered_map<std::string, SEntry> m_Entries;
};

// --- Lookups the engine calls (all on DAREvidiZerer::GetInstance())
// The text of `key` into `out`; `out` is empty for an unknown or null key.
void Localized_Get(const char* key, kvl::string_base<wchar16>& out);
// The same with a wide key (converted to UTF-8 first).
void Localized_Get(const wchar16* key, kvl::string_base<wchar16>& out);
// False for an unknown or null key.
bool Localized_Exists(const char* key);
// DAREvidiZerer::AddString on the table.
bool Localized_Add(const char* key, const kvl::string_base<wchar16>& text, bool overwrite,
                   const char* source);
// Reads a localisation script: the statements String("key", "text") of its "main" block, each
// added with `overwrite` and the file as source (texts are UTF-8; the script's \n, \r and \"
// escapes apply). False when the file cannot be read or parsed (logged); a statement without
// a key or text is skipped with a warning.
bool Localized_FromFile(const char* file, bool overwrite);
// Loads a localisation file by name (Localized_FromFile); false likewise.
bool Localized_Load(const char* name, bool overwrite);
// Removes every text the file of that name added; false when it added none.
bool Localized_Unload(const char* name);
