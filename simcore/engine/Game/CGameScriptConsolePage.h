#pragma once
// One named page of the game-script console: the output page (index 0) or a watch page.
// A watch names a target (object or class) and a member; the page binds it to a live
// object when drawn and shows the member's value. Display items are shared between the
// watch that fills them and the page lists that draw them.
#include <memory>
#include <string>
#include <vector>

class CGameScriptConsole;
class CGSObject;

class CGameScriptConsolePage {
 public:
  static constexpr int kMaxNameLength = 127;
  static constexpr int kMaxWatchName = 63;
  static constexpr int kMaxItemText = 127;

  struct SDisplayItem {
    std::string m_Label;
    std::string m_Value = "unknown";
  };

  struct SWatch {
    std::string m_Target;
    std::string m_Member;
    bool m_ByName = false;
    CGSObject* m_Object = nullptr;  // forgotten whenever it leaves the factory's list
    std::shared_ptr<SDisplayItem> m_Item;
  };

  // Longer names are cut to kMaxNameLength characters; null gives an empty name. `console`
  // (may be null) provides the symbol caller and hears of new watches.
  CGameScriptConsolePage(const char* name, int index, CGameScriptConsole* console = nullptr);

  const std::string& GetName() const { return m_Name; }
  int GetIndex() const { return m_Index; }
  void SetIndex(int index) { m_Index = index; }

  // Adds a watch and its display item; names are cut to 63 characters. The console's
  // watches-changed flag is set.
  void AddWatch(const char* target, bool byName, const char* member);
  // Removes every watch of exactly that target and member; true when one was removed.
  bool RemoveWatch(const char* target, const char* member);
  const std::vector<SWatch>& GetWatches() const { return m_Watches; }
  // Items drawn on this page, in order.
  const std::vector<std::shared_ptr<SDisplayItem>>& GetDrawnItems() const { return m_Drawn; }
  void AddDisplayItem(const std::shared_ptr<SDisplayItem>& item);
  void RemoveDisplayItem(const SDisplayItem* item);

  // Binds and refreshes the watch values (rebind forgets every bound object first).
  void UpdateWatches(bool rebind, int mode);
  // The page as text rows: the header, then the items two to a row ("label: value").
  // Quiet mode (2) draws a single space as header.
  std::vector<std::string> Draw(int pageCount, bool rebind, int mode);

 private:
  std::string m_Name;
  int m_Index;
  CGameScriptConsole* m_Console;
  std::vector<SWatch> m_Watches;
  std::vector<std::shared_ptr<SDisplayItem>> m_Items;
  std::vector<std::shared_ptr<SDisplayItem>> m_Drawn;
};
