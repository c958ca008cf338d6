#include "simcore/engine/Console/CVariable.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsolePage.h"
#include "simcore/engine/Console/CVariableAlias.h"
#include "simcore/engine/Console/ConsoleGraph.h"

float CVariable::s_DummyFloat = 0.0f;
int CVariable::s_DummyInt = 0;
long long CVariable::s_DummyLong = 0;
const char* CVariable::s_DummyString = "";

namespace {

void CopyCut31(char (&out)[32], const char* text) {
  std::snprintf(out, sizeof(out), "%s", text ? text : "");
}

// Digits grouped by three with the apostrophe: 1'234'567, -1'000.
void GroupDigitsApostrophe(long long value, char* out, std::size_t size) {
  char digits[32];
  const unsigned long long magnitude =
      value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::snprintf(digits, sizeof(digits), "%llu", magnitude);
  char grouped[48];
  std::size_t n = 0;
  if (value < 0) grouped[n++] = '-';
  const std::size_t len = std::strlen(digits);
  for (std::size_t i = 0; i < len; ++i) {
    if (i > 0 && (len - i) % 3 == 0) grouped[n++] = '\'';
    grouped[n++] = digits[i];
  }
  grouped[n] = 0;
  std::snprintf(out, size, "%s", grouped);
}

void WidenInto(wchar16* buffer, unsigned size, const char* text) {
  if (size == 0) return;
  unsigned i = 0;
  for (; i + 1 < size && text[i]; ++i) buffer[i] = static_cast<wchar16>(static_cast<unsigned char>(text[i]));
  buffer[i] = 0;
}

}  // namespace

void IVariable::VarValue::FreeMe(EVariable kind) {
  switch (kind) {
    case EVariable_Float:
    case EVariable_Int:
    case EVariable_String:
    case EVariable_Long:
      std::free(p);
      break;
    default:
      break;
  }
  p = nullptr;
}

CVariable::CVariable() { Construct(); }

CVariable::CVariable(const char* name, EVariable kind, const char* defaultText, bool shown, bool autoReset,
                     bool graph) {
  Construct();
  Init(name, kind, defaultText, shown, autoReset, graph);
}

CVariable::CVariable(const char* name, EVariable kind, void* storage, bool shown, bool autoReset, bool graph) {
  Construct();
  Init(name, kind, storage, shown, autoReset, graph);
}

CVariable::CVariable(const CVariable& other) : IVariable(other) {
  Construct();
  *this = other;
}

CVariable& CVariable::operator=(const CVariable& other) {
  if (this == &other) return *this;
  std::memcpy(m_Name, other.m_Name, sizeof(m_Name));
  std::memcpy(m_DefaultText, other.m_DefaultText, sizeof(m_DefaultText));
  m_Page = other.m_Page;
  m_Value = other.m_Value;
  m_Graph = other.m_Graph;
  m_DisplayMode = other.m_DisplayMode;
  m_Type = other.m_Type;
  m_Color = other.m_Color;
  m_Flags = other.m_Flags;
  m_ShareCount = other.m_ShareCount;
  m_Aliases.clear();
  for (unsigned i = 0; i < other.m_Aliases.size(); ++i) m_Aliases.push_back(other.m_Aliases[i]);
  std::memcpy(m_WarningLevels, other.m_WarningLevels, sizeof(m_WarningLevels));
  m_WarnAbove = other.m_WarnAbove;
  m_GraphOnInit = other.m_GraphOnInit;
  m_AttachedProfiler = other.m_AttachedProfiler;
  return *this;
}

CVariable::~CVariable() { Destroy(); }

void CVariable::Construct() {
  CopyCut31(m_Name, "noname");
  m_DefaultText[0] = 0;
  m_Page = nullptr;
  m_Value.p = nullptr;
  m_Graph = nullptr;
  m_DisplayMode = Display_Default;
  m_Type = EVariable_Int;
  m_Color = 0xFFFFFFFFu;
  m_Flags = 0;
  m_ShareCount = -1;
  m_Aliases.clear();
  for (float& level : m_WarningLevels) level = -1.0f;
  m_WarnAbove = true;
  m_GraphOnInit = false;
  m_AttachedProfiler = true;
}

void CVariable::ReleaseOwnedStorage() {
  if (IsBound())
    m_Value.p = nullptr;
  else
    m_Value.FreeMe(m_Type);
}

void CVariable::ParseValueText(EVariable kind, VarValue& slot, const char* text) {
  if (CEngineConsole::IsValueLockSet()) return;
  switch (kind) {
    case EVariable_Float:
      if (!slot.p) slot.f = static_cast<float*>(std::calloc(1, sizeof(float)));
      if (slot.f) *slot.f = static_cast<float>(std::atof(text ? text : ""));
      break;
    case EVariable_Int:
      if (!slot.p) slot.i = static_cast<int*>(std::calloc(1, sizeof(int)));
      if (slot.i) *slot.i = static_cast<int>(std::strtol(text ? text : "", nullptr, 0));
      break;
    case EVariable_String: {
      std::free(slot.p);
      slot.p = nullptr;
      if (text) {
        const std::size_t len = std::strlen(text);
        slot.s = static_cast<char*>(std::malloc(len + 1));
        if (slot.s) std::memcpy(slot.s, text, len + 1);
      }
      break;
    }
    case EVariable_Long:
      if (!slot.p) slot.l = static_cast<long long*>(std::calloc(1, sizeof(long long)));
      if (slot.l && text) {
        long long parsed;
        if (std::sscanf(text, "%lld", &parsed) == 1) *slot.l = parsed;
      }
      break;
    default:
      break;
  }
}

void CVariable::Register(const char* name, bool shown, bool graph) {
  (void)name;
  CEngineConsole* console = CEngineConsole::Instance();
  std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
  CEngineConsolePage* page = console->GetCurrentPage();
  // Nothing is registered on the console's own page: such variables go to the next page.
  if (page && page->GetIndex() == 0) {
    const auto& pages = console->GetPages();
    page = pages.size() > 1 ? pages[1] : nullptr;
  }
  m_Page = page;
  m_GraphOnInit = graph;
  EnableGraph(graph);
  if (!page || page->HasVariable(this)) return;
  page->AddVariable(this, shown);
  console->AddToVariableSet(this);
}

CVariable& CVariable::Init(const char* name, EVariable kind, const char* defaultText, bool shown, bool autoReset,
                           bool graph) {
  ReleaseOwnedStorage();
  m_Type = kind;
  m_Flags = (m_Flags & ~(kFlagAutoReset | kFlagBound)) | (autoReset ? kFlagAutoReset : 0u);
  CopyCut31(m_Name, name);
  CopyCut31(m_DefaultText, defaultText);
  ParseValueText(kind, m_Value, defaultText);
  Register(name, shown, graph);
  return *this;
}

CVariable& CVariable::Init(const char* name, EVariable kind, void* storage, bool shown, bool autoReset,
                           bool graph) {
  ReleaseOwnedStorage();
  m_Type = kind;
  m_Flags = (m_Flags & ~kFlagAutoReset) | (autoReset ? kFlagAutoReset : 0u) | kFlagBound;
  CopyCut31(m_Name, name);
  CopyCut31(m_DefaultText, "no default");
  m_Value.p = storage;
  Register(name, shown, graph);
  return *this;
}

void CVariable::Destroy() {
  ReleaseOwnedStorage();
  EnableGraph(false);
  if (m_Page) {
    CEngineConsole* console = CEngineConsole::Instance();
    std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
    static_cast<CEngineConsolePage*>(m_Page)->RemoveVariable(this);
    console->RemoveFromVariableSet(this);
    m_Page = nullptr;
  }
  for (unsigned i = 0; i < m_Aliases.size(); ++i) m_Aliases[i]->SetTarget(nullptr);
}

bool CVariable::IsWarningLevelExceeded() const {
  const float threshold = m_WarningLevels[EPlatform::PC];
  if (threshold == -1.0f || !m_Value.p) return false;
  float value;
  switch (m_Type) {
    case EVariable_Float: value = *m_Value.f; break;
    case EVariable_Int: value = static_cast<float>(*m_Value.i); break;
    case EVariable_Long: value = static_cast<float>(*m_Value.l); break;
    default: return false;
  }
  if (value == -1.0f) return false;
  return m_WarnAbove ? value >= threshold : value <= threshold;
}

void CVariable::EnableGraph(bool on) {
  auto* page = static_cast<CEngineConsolePage*>(m_Page);
  if (on && page) {
    if (m_Graph || (m_Type != EVariable_Int && m_Type != EVariable_Float)) return;
    m_Graph = new ConsoleGraph();
    m_Graph->m_Source = this;
    m_Graph->m_Active = true;
    m_Graph->m_History.assign(ConsoleGraph::kPoints, 0.0f);
    m_Graph->m_WriteCursor = 0;
    page->AddGraph(m_Graph);
    return;
  }
  if (page && m_Graph) page->RemoveGraph(m_Graph);
  delete m_Graph;
  m_Graph = nullptr;
}

void CVariable::Print(wchar16* buffer, unsigned size) const {
  char text[160];
  char number[48];
  if (!m_Value.p) {
    std::snprintf(text, sizeof(text), "%s: %s", m_Name, "<null>");
    WidenInto(buffer, size, text);
    return;
  }
  switch (m_Type) {
    case EVariable_String:
      std::snprintf(text, sizeof(text), "%s: %s", m_Name, m_Value.s);
      break;
    case EVariable_Long:
      GroupDigitsApostrophe(*m_Value.l, number, sizeof(number));
      std::snprintf(text, sizeof(text), "%s: %s", m_Name, number);
      break;
    case EVariable_Float: {
      const float v = *m_Value.f;
      switch (m_DisplayMode) {
        case Display_Default: std::snprintf(text, sizeof(text), "%s: %f", m_Name, v); break;
        case Display_TwoDecimals: std::snprintf(text, sizeof(text), "%s: %.2f", m_Name, v); break;
        case Display_Milli: std::snprintf(text, sizeof(text), "%s: %.2f", m_Name, v * 1000.0f); break;
        default: return;
      }
      break;
    }
    case EVariable_Int: {
      const int v = *m_Value.i;
      switch (m_DisplayMode) {
        case Display_Default:
          GroupDigitsApostrophe(v, number, sizeof(number));
          std::snprintf(text, sizeof(text), "%s: %s", m_Name, number);
          break;
        case Display_Bytes:
          if (v <= 10239)
            std::snprintf(text, sizeof(text), "%s: %d", m_Name, v);
          else if (v < 0x100000)
            std::snprintf(text, sizeof(text), "%s: %.1fkB", m_Name, static_cast<float>(v) * (1.0f / 1024.0f));
          else
            std::snprintf(text, sizeof(text), "%s: %.1fMB", m_Name, static_cast<float>(v) * (1.0f / 1048576.0f));
          break;
        case Display_Thousands:
          if (v < 1000)
            std::snprintf(text, sizeof(text), "%s: %d", m_Name, v);
          else if (v < 1000000)
            std::snprintf(text, sizeof(text), "%s: %d,%03d", m_Name, v / 1000, v % 1000);
          else if (v < 1000000000)
            std::snprintf(text, sizeof(text), "%s: %d,%03d,%03d", m_Name, v / 1000000, v / 1000 % 1000, v % 1000);
          else
            std::snprintf(text, sizeof(text), "%s: %d,%03d,%03d,%03d", m_Name, v / 1000000000, v / 1000000 % 1000,
                          v / 1000 % 1000, v % 1000);
          break;
        default: return;
      }
      break;
    }
    default:
      return;
  }
  WidenInto(buffer, size, text);
}

CVariable& CVariable::operator=(int value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) *m_Value.i = value;
  return *this;
}

CVariable& CVariable::operator=(float value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) *m_Value.f = value;
  return *this;
}

CVariable& CVariable::operator=(long long value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) *m_Value.l = value;
  return *this;
}

CVariable& CVariable::operator=(const char* text) {
  if (CEngineConsole::IsValueLockSet() || !text) return *this;
  const std::size_t len = std::strlen(text);
  if (!m_Value.s || StringCapacity() < len) {
    char* buffer = static_cast<char*>(std::malloc(len + 1));
    if (!buffer) return *this;
    if (!IsBound()) std::free(m_Value.s);  // the owner's memory is never released here
    m_Value.s = buffer;
    SetStringCapacity(static_cast<std::uint32_t>(len));
  }
  std::memcpy(m_Value.s, text, len + 1);
  return *this;
}

CVariable& CVariable::operator+=(int value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) std::atomic_ref<int>(*m_Value.i).fetch_add(value);
  return *this;
}

CVariable& CVariable::operator-=(int value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) std::atomic_ref<int>(*m_Value.i).fetch_sub(value);
  return *this;
}

CVariable& CVariable::operator+=(long long value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) std::atomic_ref<long long>(*m_Value.l).fetch_add(value);
  return *this;
}

CVariable& CVariable::operator-=(long long value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) std::atomic_ref<long long>(*m_Value.l).fetch_sub(value);
  return *this;
}

CVariable& CVariable::operator+=(float value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) *m_Value.f += value;
  return *this;
}

CVariable& CVariable::operator-=(float value) {
  if (m_Value.p && !CEngineConsole::IsValueLockSet()) *m_Value.f -= value;
  return *this;
}

CVariable& CVariable::operator+=(const char* text) {
  if (CEngineConsole::IsValueLockSet() || !text) return *this;
  const std::size_t oldLen = m_Value.s ? std::strlen(m_Value.s) : 0;
  const std::size_t addLen = std::strlen(text);
  if (m_Value.s && StringCapacity() >= oldLen + addLen) {
    std::memcpy(m_Value.s + oldLen, text, addLen + 1);
    return *this;
  }
  char* buffer = static_cast<char*>(std::malloc(oldLen + addLen + 1));
  if (!buffer) return *this;
  if (oldLen) std::memcpy(buffer, m_Value.s, oldLen);
  std::memcpy(buffer + oldLen, text, addLen + 1);
  if (!IsBound()) std::free(m_Value.s);
  m_Value.s = buffer;
  return *this;
}

CVariable::operator const float&() const { return m_Value.p ? *m_Value.f : s_DummyFloat; }
CVariable::operator const int&() const { return m_Value.p ? *m_Value.i : s_DummyInt; }
CVariable::operator const long long&() const { return m_Value.p ? *m_Value.l : s_DummyLong; }
CVariable::operator const char*() const { return m_Value.p ? m_Value.s : s_DummyString; }

CVariable::operator bool() const {
  if (!m_Value.p) return false;
  std::uint32_t bits;
  std::memcpy(&bits, m_Value.p, sizeof(bits));
  return bits != 0;
}

void CVariable::AddAlias(CVariableAlias* alias) {
  if (!alias) return;
  for (unsigned i = 0; i < m_Aliases.size(); ++i)
    if (m_Aliases[i] == alias) return;
  m_Aliases.push_back(alias);
}

void CVariable::RemoveAlias(CVariableAlias* alias) {
  for (unsigned i = 0; i < m_Aliases.size();) {
    if (m_Aliases[i] == alias) {
      m_Aliases[i] = m_Aliases[m_Aliases.size() - 1];
      m_Aliases.pop_back();
    } else {
      ++i;
    }
  }
}

void CVariable::SetWarning(float level, EPlatform::TYPE platform, bool above) {
  if (platform >= 0 && platform < EPlatform::COUNT) m_WarningLevels[platform] = level;
  m_WarnAbove = above;
}

void CVariable::SetWarningAllPlatforms(float level, bool above) {
  for (float& l : m_WarningLevels) l = level;
  m_WarnAbove = above;
}
