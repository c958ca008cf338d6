#include "simcore/engine/Console/CEngineConsole.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/file.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/Parse.h"
#include "rendercore/Font/CTTFMapInfo.h"
#include "rendercore/Material/MatMgr.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsolePage.h"
#include "simcore/engine/Console/CEngineConsolePanel.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Console/CVariable.h"
#include "simcore/engine/Console/Detail/ConsoleCommand.h"

namespace {

std::atomic<CEngineConsole*> g_EngineConsoleInstance{nullptr};

constexpr const char* kConsoleSettingsFile = "out/EngineConsoleSettings.dat";
constexpr const char* kConsoleCountersFile = "EngineConsoleCounters.scr";
constexpr const char* kConsoleMaterialNames[3] = {"con_bkgd.mat", "con_text_color.mat", "con_graph.mat"};

std::int32_t ConsoleReadI32(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}

float ConsoleReadF32(const unsigned char* p) {
  const std::int32_t bits = ConsoleReadI32(p);
  float f;
  std::memcpy(&f, &bits, sizeof(f));
  return f;
}

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD and decoding goes on with the next byte.
kvl::string_base<wchar16> ConsoleWiden(const char* text) {
  std::u16string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      len = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      len = 3;
    } else if ((c & 0xF8) == 0xF0 && i + 3 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80 &&
               (s[i + 3] & 0xC0) == 0x80) {
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      len = 4;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return kvl::string_base<wchar16>(out.c_str(), static_cast<std::uint32_t>(out.size()));
}

bool ConsoleIsDualScreenLaptop() { return false; }

}  // namespace

void ConsolePrintfNoop(CEngineConsole* console, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  if (console) console->Print(text);
}

CEngineConsole* CEngineConsole::Instance() {
  // Built once on first use (the engine commands register with it); never deleted, so
  // variables destroyed late at unload still find it.
  static CEngineConsole* const s_Console = [] {
    auto* console = new CEngineConsole();
    g_EngineConsoleInstance.store(console);
    RegisterEngineConsoleCommands(console);
    return console;
  }();
  return s_Console;
}

bool CEngineConsole::IsValueLockSet() {
  const CEngineConsole* console = g_EngineConsoleInstance.load(std::memory_order_relaxed);
  return console && console->m_ValueLock;
}

CEngineConsole::CEngineConsole() {
  m_Pages.push_back(new CEngineConsolePage("Console", 0, 0));
  m_CurrentPage = m_Pages.front();
}

CEngineConsole::~CEngineConsole() {
  ClearOutput();
  DeleteCommands();
  m_History.clear();
  DeletePages();
}

void CEngineConsole::Initialize() {
  CTTFMapInfo* font = GetFont();
  if (!font) return;
  m_Height = static_cast<std::int32_t>(static_cast<float>(font->GetFontHeight()) * font->GetFontScale()) *
                 static_cast<std::int32_t>(m_Rows) +
             1;
  for (int i = 0; i < 3; ++i)
    m_Materials[i] = MatMgr::MatLoad(kConsoleMaterialNames[i], 0, nullptr, "CEngineConsole::Initialize");
  LoadHistory();
  LoadSettings(kConsoleSettingsFile);
  LoadCounterDefinitions(kConsoleCountersFile);
  SetRecordedCommandsFile(kRecordedCommandsFile);
  LoadRecordedCommands();
}

void CEngineConsole::Shutdown() {
  DeletePages();
  DeleteCommands();
  for (IMaterial*& material : m_Materials) {
    MatMgr::MatRelease(material);
    material = nullptr;
  }
}

void CEngineConsole::DeletePages() {
  std::lock_guard<std::recursive_mutex> lock(m_PageLock);
  // Detach first so a page's teardown sees a consistent list.
  std::vector<CEngineConsolePage*> pages;
  pages.swap(m_Pages);
  m_CurrentPage = nullptr;
  for (CEngineConsolePage* page : pages) delete page;
}

CVariable* CEngineConsole::CreateVariable(const kvl::string_base<char>& name, EVariable kind, void* storage,
                                          bool shown, bool autoReset, bool graph) {
  return new (std::nothrow) CVariable(name.c_str(), kind, storage, shown, autoReset, graph);
}

CVariable* CEngineConsole::CreateVariable(const kvl::string_base<char>& name, EVariable kind,
                                          const kvl::string_base<char>& defaultText, bool shown, bool autoReset,
                                          bool graph) {
  return new (std::nothrow) CVariable(name.c_str(), kind, defaultText.c_str(), shown, autoReset, graph);
}

CEngineConsole::PageScope CEngineConsole::FindOrAddPage(const char* name, std::uint32_t displayValue) {
  std::lock_guard<std::recursive_mutex> lock(m_PageLock);
  PageScope scope{m_CurrentPage, FindPage(name)};
  if (!scope.m_Page) {
    const auto index = static_cast<std::uint32_t>(m_Pages.size());
    scope.m_Page = new CEngineConsolePage(name, index, displayValue);
    m_Pages.push_back(scope.m_Page);
  }
  m_CurrentPage = scope.m_Page;
  return scope;
}

void CEngineConsole::SetCurrentPage(CEngineConsolePage* const* previous) {
  if (previous && *previous) m_CurrentPage = *previous;
}

CEngineConsolePage* CEngineConsole::FindPage(const char* name) const {
  if (!name) return nullptr;
  for (CEngineConsolePage* page : m_Pages)
    if (strcasecmp(page->GetName(), name) == 0) return page;
  return nullptr;
}

CVariable* CEngineConsole::FindVariable(const char* name) const {
  if (!name) return nullptr;
  for (CEngineConsolePage* page : m_Pages)
    for (CVariable* variable : page->GetVariables())
      if (variable->IsPureVariable() && std::strcmp(variable->GetName(), name) == 0) return variable;
  return nullptr;
}

CVariable* CEngineConsole::FindVariable(const char* pageName, const char* name) const {
  if (!pageName || !name) return nullptr;
  for (CEngineConsolePage* page : m_Pages) {
    if (std::strcmp(page->GetName(), pageName) != 0) continue;
    for (CVariable* variable : page->GetVariables())
      if (variable->IsPureVariable() && std::strcmp(variable->GetName(), name) == 0) return variable;
  }
  return nullptr;
}

void CEngineConsole::AddToVariableSet(CVariable* variable) {
  std::lock_guard<std::recursive_mutex> lock(m_PageLock);
  m_Variables.insert(variable);
}

void CEngineConsole::RemoveFromVariableSet(CVariable* variable) {
  std::lock_guard<std::recursive_mutex> lock(m_PageLock);
  m_Variables.erase(variable);
}

bool CEngineConsole::IsInVariableSet(const CVariable* variable) const {
  std::lock_guard<std::recursive_mutex> lock(m_PageLock);
  return m_Variables.count(const_cast<CVariable*>(variable)) != 0;
}

CTTFMapInfo* CEngineConsole::GetFont() const { return g_pRenderer ? g_pRenderer->GetDebugFont() : nullptr; }

void CEngineConsole::SetRows(std::uint32_t rows) {
  CTTFMapInfo* font = GetFont();
  if (!font || rows < 4) return;
  m_Rows = rows;
  m_Height = static_cast<std::int32_t>(static_cast<float>(font->GetFontHeight()) * font->GetFontScale()) *
                 static_cast<std::int32_t>(rows) +
             1;
}

void CEngineConsole::ShowMessage(const char* text, std::uint32_t value) {
  m_MessageText = text ? text : "";
  m_MessageValue = value;
}

void CEngineConsole::QueueKeyEvent(std::int32_t code, std::uint8_t a, std::uint8_t b) {
  m_KeyEvents.push_back(SKeyEvent{code, a, b});
}

void CEngineConsole::Suspend() {
  if (m_Closed) return;
  // The secondary window belongs to the console while it is open (a dual-screen laptop
  // keeps its second screen; a headless host has no such screen).
  if (g_pGame && g_pGame->GetVideoSettingsMutable()) {
    SVideoSettings& video = g_pGame->GetVideoSettingsMutable()->GetCurrent();
    if (video.IsSecondaryWindowOn() && !ConsoleIsDualScreenLaptop()) video.SetSecondaryWindowOn(false);
  }
  if (m_ActivePanel) m_ActivePanel->OnHide();
  m_SavedCursorHidden = m_CursorHidden;
  m_CursorHidden = true;
  m_Closed = true;
}

void CEngineConsole::Print(const char* text) {
  std::lock_guard<std::mutex> lock(m_OutputLock);
  m_Output.emplace_back(text ? text : "");
}

void CEngineConsole::ClearOutput() {
  std::lock_guard<std::mutex> lock(m_OutputLock);
  m_Output.clear();
  m_OutputReadCursor = 0;
}

std::vector<std::string> CEngineConsole::GetOutput() const {
  std::lock_guard<std::mutex> lock(m_OutputLock);
  return m_Output;
}

bool CEngineConsole::LoadSettings(const char* path) {
  if (!fs::exists(path)) return false;
  fs::file in(path, fs::file::MODE_READ);
  if (!in.is_open()) return false;
  unsigned char raw[kSettingsFileSize];
  const std::size_t got = in.read(raw, sizeof(raw));
  if (got != sizeof(raw)) {
    SC_LOG_ERROR("EngineConsole: settings file {} holds {} of {} bytes; defaults kept", path, got,
                 kSettingsFileSize);
    return false;
  }
  SFpsSettings read;
  read.m_Level = ConsoleReadI32(raw + 0);
  read.m_Type = ConsoleReadI32(raw + 4);
  read.m_Mode = ConsoleReadI32(raw + 8);
  read.m_Samples = ConsoleReadI32(raw + 12);
  read.m_Precision = ConsoleReadI32(raw + 16);
  read.m_PosX = ConsoleReadF32(raw + 20);
  read.m_PosY = ConsoleReadF32(raw + 24);
  read.m_ScaleStep = ConsoleReadI32(raw + 28);
  const bool inRange = read.m_Level >= 0 && read.m_Level <= 5 && read.m_Type >= 0 && read.m_Type <= 5 &&
                       read.m_Mode >= 0 && read.m_Mode <= 2 && read.m_Precision >= 0 && read.m_Precision <= 3 &&
                       read.m_ScaleStep >= 1 && read.m_ScaleStep <= 5;
  if (!inRange) {
    SC_LOG_ERROR("EngineConsole: settings file {} holds values out of range (level {}, type {}, mode {}, "
                 "precision {}, scale {}); defaults kept",
                 path, read.m_Level, read.m_Type, read.m_Mode, read.m_Precision, read.m_ScaleStep);
    return false;
  }
  m_Fps = read;
  return true;
}

bool CEngineConsole::LoadCounterDefinitions(const char* path) {
  if (!fs::exists(path)) return false;
  parser::tree* block = parser::Parse(path, "main");
  if (!block) return false;
  m_CounterDefs.clear();
  for (parser::func_iterator it = block->get_first_stmt(); it; ++it) {
    if (std::strcmp(it.get_name(), "counter") != 0 || it.get_num_params() != 3) continue;
    const parser::param_iterator name = it.get_param(0);
    const parser::param_iterator first = it.get_param(1);
    const parser::param_iterator second = it.get_param(2);
    const auto isNumber = [](const parser::param_iterator& p) { return p.is_int() || p.is_float(); };
    if (!name.is_string() || !isNumber(first) || !isNumber(second)) continue;
    SCounterDef def;
    def.m_Name = name.get_string();
    def.m_WideName = ConsoleWiden(def.m_Name.c_str());
    def.m_Second = second.get_float();
    def.m_First = first.get_float();
    m_CounterDefs.push_back(std::move(def));
  }
  block->release();
  return true;
}

void CEngineConsole::SetTextEntry(const kvl::string_base<wchar16>& key, int a, int b, int c, bool flag,
                                  const kvl::string_base<wchar16>& text) {
  STextEntry& entry = m_TextEntries[std::u16string(key.c_str(), key.length())];
  entry.m_Values[0] = a;
  entry.m_Values[1] = b;
  entry.m_Values[2] = c;
  entry.m_Flag = flag;
  entry.m_Text = text;
}

int CEngineConsole::GetTextEntryValue(const kvl::string_base<wchar16>& key) const {
  const auto it = m_TextEntries.find(std::u16string(key.c_str(), key.length()));
  return it == m_TextEntries.end() ? 0 : it->second.m_Values[0];
}

void CEngineConsole::ClearTextRecords() {
  std::unique_lock<std::shared_mutex> lock(m_TextRecordsLock);
  m_TextRecords.clear();
}
