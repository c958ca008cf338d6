#pragma once
// A console variable: a named, typed value that a subsystem embeds and the console lists on a
// page, prints, graphs, warns about and lets the developer set from the command line.
//
// The value lives behind m_Value: storage the variable allocates from its default text, or
// (bound) the owner's own memory, which the variable never releases and the command line
// never sets. Assignments do not look at the kind: callers use the operator of its kind.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Console/IVariable.h"

class CVariableAlias;
struct ConsoleGraph;

class CVariable : public IVariable {
 public:
  // How Print shows the value (see Print for each kind).
  enum EDisplay : std::int32_t {
    Display_Default = 0,
    Display_Bytes = 1,
    Display_TwoDecimals = 2,
    Display_Milli = 3,
    Display_Thousands = 4,
  };

  static float s_DummyFloat;
  static int s_DummyInt;
  static long long s_DummyLong;
  static const char* s_DummyString;

  // Not registered, no storage.
  CVariable();
  // Registers at once on the console's current page with storage from defaultText.
  CVariable(const char* name, EVariable kind, const char* defaultText, bool shown = true, bool autoReset = false,
            bool graph = false);
  // Registers at once, bound to the owner's storage.
  CVariable(const char* name, EVariable kind, void* storage, bool shown = true, bool autoReset = false,
            bool graph = false);
  // Member-wise: the copy shares the storage and the page.
  CVariable(const CVariable& other);
  CVariable& operator=(const CVariable& other);
  ~CVariable() override;

  // Resets every field to its construction value.
  void Construct();
  // (Re)registers with storage parsed from defaultText. Never fails; returns *this.
  CVariable& Init(const char* name, EVariable kind, const char* defaultText, bool shown = true,
                  bool autoReset = false, bool graph = false);
  // (Re)registers bound to storage. Never fails; returns *this.
  CVariable& Init(const char* name, EVariable kind, void* storage, bool shown = true, bool autoReset = false,
                  bool graph = false);
  // Releases owned storage, drops the graph, leaves the page and unbinds the aliases. Safe twice.
  void Destroy();

  // IVariable
  const char* GetName() const override { return m_Name; }
  VarValue* Value() override { return &m_Value; }
  bool IsPureVariable() const override { return true; }
  EVariable GetType() const override { return m_Type; }
  unsigned GetColor() const override { return m_Color; }
  IEngineConsolePage* GetPage() override { return m_Page; }
  const IEngineConsolePage* GetPage() const override { return m_Page; }
  bool AutoResetEnabled() const override { return (m_Flags & kFlagAutoReset) != 0; }
  bool IsWarningLevelExceeded() const override;
  void EnableGraph(bool on) override;
  bool IsGraphEnabled() const override { return m_Graph != nullptr; }
  bool WasGraphEnabledOnInit() const override { return m_GraphOnInit; }
  bool IsAttachedProfilerEnabled() const override { return m_AttachedProfiler; }
  // Leaves the buffer untouched when the display mode does not apply to the kind.
  void Print(wchar16* buffer, unsigned size) const override;
  // Stores into the storage; ignored without storage or while the console's value lock is set.
  CVariable& operator=(int value) override;
  CVariable& operator=(float value) override;
  // The value, or the matching zero static without storage.
  operator const float&() const override;
  operator const int&() const override;
  virtual void OnAttachedProfilerEnabled(bool on) { m_AttachedProfiler = on; }

  CVariable& operator=(long long value);
  // Copies the text (not null); ignored under the value lock.
  CVariable& operator=(const char* text);
  // Atomic: counters are raised from worker threads while the console reads them.
  CVariable& operator+=(int value);
  CVariable& operator-=(int value);
  CVariable& operator+=(long long value);
  CVariable& operator-=(long long value);
  // Plain read-modify-write, one thread at a time.
  CVariable& operator+=(float value);
  CVariable& operator-=(float value);
  // Appends the text (not null); ignored under the value lock.
  CVariable& operator+=(const char* text);
  operator const long long&() const;
  // The text, or "" without storage.
  operator const char*() const;
  // False without storage, else whether the first 32 bits of the value are non-zero.
  explicit operator bool() const;

  // Null and already listed aliases are ignored.
  void AddAlias(CVariableAlias* alias);
  void RemoveAlias(CVariableAlias* alias);

  void SetWarning(float level, EPlatform::TYPE platform, bool above);
  void SetWarningAllPlatforms(float level, bool above);
  void SetDisplayMode(EDisplay mode) { m_DisplayMode = mode; }
  EDisplay GetDisplayMode() const { return m_DisplayMode; }
  void SetColor(unsigned color) { m_Color = color; }
  const char* GetDefaultText() const { return m_DefaultText; }
  bool IsBound() const { return (m_Flags & kFlagBound) != 0; }
  ConsoleGraph* GetGraph() const { return m_Graph; }
  // Called by a page being deleted: the variable stays alive, listed nowhere.
  void DetachFromPage() { m_Page = nullptr; }
  std::int32_t m_ShareCount;  // -1 when embedded by its owner; else the number of holders

  // The value-text rule shared with the command line: parses text into the slot by kind,
  // allocating it when empty. Does nothing while the console's value lock is set.
  static void ParseValueText(EVariable kind, VarValue& slot, const char* text);

 private:
  static constexpr std::uint32_t kFlagBound = 1u;
  static constexpr std::uint32_t kFlagAutoReset = 2u;
  std::uint32_t StringCapacity() const { return m_Flags >> 2; }
  void SetStringCapacity(std::uint32_t capacity) { m_Flags = (m_Flags & 3u) | (capacity << 2); }
  void ReleaseOwnedStorage();
  void Register(const char* name, bool shown, bool graph);

  char m_Name[32];
  char m_DefaultText[32];
  IEngineConsolePage* m_Page;
  VarValue m_Value;
  ConsoleGraph* m_Graph;
  EDisplay m_DisplayMode;
  EVariable m_Type;
  std::uint32_t m_Color;
  std::uint32_t m_Flags;
  kvl::vector<CVariableAlias*, kvl::vector_allocators::heap_allocator<CVariableAlias*>, 1> m_Aliases;
  float m_WarningLevels[EPlatform::COUNT];
  bool m_WarnAbove;
  bool m_GraphOnInit;
  bool m_AttachedProfiler;
};
