#pragma once
// ConsoleProfiler: the console's registry of profile entries and shared page variables. One
// process-wide instance, made by the engine start-up when missing and kept for the process (a
// restarted game keeps it). An entry is one (page, name) with a reference count; it shows its
// statistic as the text of a console variable on its page and, in the graph modes, a graph
// there. Acquire and release run under the console's page lock, so any thread may call them.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "simcore/engine/Console/ConsoleGraph.h"
#include "simcore/engine/Console/EVariable.h"

class CVariable;

class ConsoleProfiler {
 public:
  // Statistic shown by an entry; 12 to 14 draw a graph. kModePageDefault resolves to the
  // page's display value at creation and to the creation mode in SetMode.
  static constexpr int kModeGraphFrameAverage = 12;
  static constexpr int kModeGraphLast = 14;
  static constexpr int kModePageDefault = 16;

  class Entry {
   public:
    Entry(const char* pageName, const char* entryName, int mode);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // Mode 16 restores the creation mode. The graph modes put the graph (1280 points) on the
    // entry's page; every other mode takes it off and empties it. Never fails.
    void SetMode(int mode);
    int GetMode() const { return m_Mode; }
    int GetCreationMode() const { return m_CreationMode; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetPageName() const { return m_PageName; }
    std::int32_t GetRefCount() const { return m_RefCount; }
    // Kind string, default text "null"; unregistered when the page could not be made.
    CVariable* GetVariable() const { return m_Variable.get(); }
    const ConsoleGraph& GetGraph() const { return m_Graph; }

   private:
    friend class ConsoleProfiler;
    int m_Mode;
    int m_CreationMode;
    std::string m_Name;
    std::string m_PageName;
    std::unique_ptr<CVariable> m_Variable;
    std::int32_t m_RefCount = 1;
    ConsoleGraph m_Graph;
    float m_WarningThresholds[EPlatform::COUNT];
  };

  // Makes the instance when missing; answers it (never null).
  static ConsoleProfiler* Create();
  // The instance; null before the first Create.
  static ConsoleProfiler* Get();

  ConsoleProfiler() = default;
  ~ConsoleProfiler();
  ConsoleProfiler(const ConsoleProfiler&) = delete;
  ConsoleProfiler& operator=(const ConsoleProfiler&) = delete;

  // The entry of (page, name) with its count raised, or a new one with count 1 whose variable
  // sits on the page (found ignoring case or created); the current page is left as it was.
  // Never null.
  static Entry* AcquireEntry(const char* pageName, const char* entryName, int mode);
  // The first entry of exactly that page and name (any page when pageName is null or empty);
  // null when none. The count is not changed.
  static Entry* FindEntry(const char* pageName, const char* entryName);
  // Lowers the count; at zero the entry, its variable and its graph go. Null is ignored.
  static void ReleaseEntry(Entry* entry);

  // The variable of that exact name on the page with its share count raised, or a new one
  // (share count 1) of the kind with `defaultText` on the page (found ignoring case or created);
  // the current page is left as it was. Null only for a null name or page name.
  static CVariable* AcquireVariable(EVariable kind, const char* name, const char* defaultText, const char* pageName);
  // Lowers the share count; the last holder's release destroys the variable. Null, and
  // variables no longer listed by the console, are ignored.
  static void ReleaseVariable(CVariable* variable);

  // Entries in creation order.
  const std::list<std::unique_ptr<Entry>>& GetEntries() const { return m_Entries; }

 private:
  std::list<std::unique_ptr<Entry>> m_Entries;
};
