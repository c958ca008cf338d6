#include "platform/basekit/text/DAREvidiZerer.h"

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"
#include "platform/basekit/text/Utf.h"

namespace {

std::u16string LocText(const kvl::string_base<wchar16>& text) {
  return std::u16string(text.c_str(), text.size());
}

}  // namespace

DAREvidiZerer& DAREvidiZerer::GetInstance() {
  static DAREvidiZerer table;
  return table;
}

bool DAREvidiZerer::AddString(const char* key, const WString& text, bool overwrite,
                              const char* source) {
  if (key == nullptr || key[0] == '\0') return false;
  std::lock_guard<std::mutex> lock(m_Lock);
  auto [it, added] = m_Entries.try_emplace(key);
  if (!added && !overwrite) return false;
  it->second.m_Text = LocText(text);
  it->second.m_Source = source != nullptr ? source : "";
  return true;
}

bool DAREvidiZerer::GetString(const char* key, WString& out) const {
  out = WString();
  if (key == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_Lock);
  const auto it = m_Entries.find(key);
  if (it == m_Entries.end()) return false;
  out = WString(it->second.m_Text.data(), static_cast<std::uint32_t>(it->second.m_Text.size()));
  return true;
}

bool DAREvidiZerer::HasString(const char* key) const {
  if (key == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Entries.count(key) != 0;
}

void DAREvidiZerer::DelString(const char* key) {
  if (key == nullptr) return;
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Entries.erase(key);
}

bool DAREvidiZerer::ModifyString(const char* key, const WString& text) {
  if (key == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_Lock);
  const auto it = m_Entries.find(key);
  if (it == m_Entries.end()) return false;
  it->second.m_Text = LocText(text);
  return true;
}

std::size_t DAREvidiZerer::RemoveSource(const char* source) {
  const std::string wanted = source != nullptr ? source : "";
  std::lock_guard<std::mutex> lock(m_Lock);
  std::size_t removed = 0;
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    if (it->second.m_Source == wanted) {
      it = m_Entries.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

void DAREvidiZerer::RemoveAll() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Entries.clear();
}

std::size_t DAREvidiZerer::GetCount() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Entries.size();
}

void Localized_Get(const char* key, kvl::string_base<wchar16>& out) {
  DAREvidiZerer::GetInstance().GetString(key, out);
}

void Localized_Get(const wchar16* key, kvl::string_base<wchar16>& out) {
  if (key == nullptr) {
    out = kvl::string_base<wchar16>();
    return;
  }
  const kvl::string_base<char> narrow = WStringtoUTF8(key);
  DAREvidiZerer::GetInstance().GetString(narrow.c_str(), out);
}

bool Localized_Exists(const char* key) {
  return DAREvidiZerer::GetInstance().HasString(key);
}

bool Localized_Add(const char* key, const kvl::string_base<wchar16>& text, bool overwrite,
                   const char* source) {
  return DAREvidiZerer::GetInstance().AddString(key, text, overwrite, source);
}

bool Localized_FromFile(const char* file, bool overwrite) {
  if (file == nullptr || file[0] == '\0') return false;
  parser::tree* script = parser::Parse(file, "main");
  if (script == nullptr) {
    SC_LOG_ERROR("Localization: '{}' cannot be read or parsed; no texts added", file);
    return false;
  }
  DAREvidiZerer& table = DAREvidiZerer::GetInstance();
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    if (!stmt.equal("String")) continue;
    const kvl::string_base<char> key = stmt.get_string(0);
    if (stmt.get_num_params() < 2 || key.size() == 0 || !stmt.get_param(1).is_string()) {
      SC_LOG_WARNING("Localization: {}({}): String needs a key and a text; skipped", file,
                     stmt.get_debug_line());
      continue;
    }
    const kvl::string_base<char> text = stmt.get_string(1);
    table.AddString(key.c_str(), UTF8toWString(text.c_str(), text.size()), overwrite, file);
  }
  script->release();
  return true;
}

bool Localized_Load(const char* name, bool overwrite) {
  return Localized_FromFile(name, overwrite);
}

bool Localized_Unload(const char* name) {
  return name != nullptr && DAREvidiZerer::GetInstance().RemoveSource(name) > 0;
}
