#pragma once
// One named page of the game-script console: the output page (index 0) or a watch page.
#include <cstddef>
#include <string>

class CGameScriptConsolePage {
 public:
  static constexpr int kMaxNameLength = 127;

  // Longer names are cut to kMaxNameLength characters; null gives an empty name.
  CGameScriptConsolePage(const char* name, int index) : m_Index(index) {
    if (name) m_Name = name;
    if (m_Name.size() > static_cast<std::size_t>(kMaxNameLength)) m_Name.resize(kMaxNameLength);
  }

  const std::string& GetName() const { return m_Name; }
  int GetIndex() const { return m_Index; }

 private:
  std::string m_Name;
  int m_Index;
  // The page's drawn text and the text being built by the watch refresh.
  std::string m_Lines[2];
};
