#include "simcore/engine/Game/CGameScriptConsole.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/file.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/ParamIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Time.h"
#include "rendercore/Font/CTTFMapInfo.h"
#include "rendercore/Material/MatMgr.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsoleFloatingList.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGameScriptConsolePage.h"
#include "simcore/engine/Game/GameScriptConsoleLine.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/CDebugSymbolCaller.h"
#include "simcore/engine/GameTools/ITools.h"
#include "simcore/engine/Gui/CFactory.h"
#include "simcore/engine/Gui/CGameData.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Gui/CObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIManager.h"

CGameScriptConsole g_GameScriptConsole;

namespace {

// Scan codes of the keys the console handles.
enum EGsConsoleKey : int {
  kGsKeyEscape = 1,
  kGsKeyBackspace = 14,
  kGsKeyTab = 15,
  kGsKeyEnter = 28,
  kGsKeyCtrl = 29,
  kGsKeyC = 46,
  kGsKeyV = 47,
  kGsKeyPadEnter = 156,
  kGsKeyRightCtrl = 157,
  kGsKeyHome = 199,
  kGsKeyUp = 200,
  kGsKeyPageUp = 201,
  kGsKeyLeft = 203,
  kGsKeyRight = 205,
  kGsKeyEnd = 207,
  kGsKeyDown = 208,
  kGsKeyPageDown = 209,
  kGsKeyInsert = 210,
  kGsKeyDelete = 211,
};

constexpr unsigned kGsKeyRepeatDelayMs = 300;
// "!load" of a file that loads itself would otherwise recurse until the stack runs out.
constexpr int kGsMaxLoadDepth = 16;
constexpr std::size_t kGsMaxFileLine = 1023;
thread_local int t_GsLoadDepth = 0;

bool GsIsBlank(char c) { return c == ' ' || c == '\t'; }

const CRTTI* GsObjectClass(const CGSObject* object) {
  const IGSObject* script = object->ToIGSObject();
  return script ? script->GetRTTI() : object->GetRTTI();
}

}  // namespace

void ToolsOutputPrintf(const char* format, ...) {
  char text[CGameScriptConsole::kPrintCapacity];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  g_GameScriptConsole.Printf("%s", text);
}

CGameScriptConsole::CGameScriptConsole()
    : m_NamedObjects(std::make_unique<std::map<std::string, std::vector<CRTTIObject*>>>()) {
  m_Pages.push_back(std::make_unique<CGameScriptConsolePage>(kOutputPageName, 0, this));
  m_CurrentPage = m_Pages.front().get();
  m_PageCount = 1;
}

// FreePages first so that nothing can reach a page through the current-page pointer while
// the list is torn down; the rest goes with the members.
CGameScriptConsole::~CGameScriptConsole() { FreePages(); }

void CGameScriptConsole::Initialize() {
  // The null renderer draws nothing, so there is nothing to load for it.
  if (!g_pRenderer || g_pRenderer->IsNullRenderer()) return;
  CTTFMapInfo* font = g_pRenderer->GetDebugFont();
  if (!font) return;  // no font yet: nothing to draw with
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // The console keeps its own copy: its layout rescales it without touching the renderer's.
  m_Font = std::make_unique<CTTFMapInfo>(*font);
  m_Prompt[0] = u'>';
  m_Prompt[1] = 0;
  m_PromptWidth = 0;
  for (const char16_t* c = m_Prompt; *c; ++c) m_PromptWidth += m_Font->GetFontWidth(*c);
  m_ScreenWidth = g_pRenderer->GetWidth();
  MatMgr::MatLoad("con_bkgd.mat", 0, nullptr, "CGameScriptConsole::Initialize");
  MatMgr::MatLoad("con_text_color.mat", 0, nullptr, "CGameScriptConsole::Initialize");
  m_Initialized = 1;
  LoadHistory();
  LoadWatchFile();
  m_CompletionList = std::make_unique<CEngineConsoleFloatingList>();
  m_CompletionList->Initialize(m_Font.get());
  m_CompletionList->SetRect(0.f, 0.f, 1.f, 1.f);
  m_CompletionList->SetHidden(true);
}

void CGameScriptConsole::UpdateLayout(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_ScreenWidth = outputWidth;
  if (!m_Font) return;
  m_Font->UpdateFontScale(static_cast<float>(outputHeight), 1080.f);
  const int lineHeight = LineHeight();
  m_VisibleLines = static_cast<int>(static_cast<float>(outputHeight) * 0.2f / static_cast<float>(lineHeight));
  m_InputY = static_cast<float>(lineHeight * m_VisibleLines);
  if (m_CompletionList) m_CompletionList->SetPosition(10.f, m_InputY + static_cast<float>(lineHeight) + 10.f);
}

int CGameScriptConsole::LineHeight() const {
  if (!m_Font) return 1;
  const int height = static_cast<int>(static_cast<float>(m_Font->GetFontHeight()) * m_Font->GetFontScale());
  return height > 0 ? height : 1;
}

bool CGameScriptConsole::IsCompletionListShown() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_CompletionList && m_CompletionList->IsVisible();
}

void CGameScriptConsole::FreePages() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_CurrentPage = nullptr;
  m_Pages.clear();
  m_PageCount = 0;
}

const CGameScriptConsolePage* CGameScriptConsole::GetPage(int index) const {
  if (index < 0 || index >= static_cast<int>(m_Pages.size())) return nullptr;
  return m_Pages[static_cast<std::size_t>(index)].get();
}

// --- Section: output

void CGameScriptConsole::Printf(const char* format, ...) {
  char text[kPrintCapacity];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  AppendWrapped(text);
}

void CGameScriptConsole::AppendWrapped(const std::string& text) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const auto width = [this](char c) {
    return m_Font ? m_Font->GetFontWidth(static_cast<char16_t>(static_cast<unsigned char>(c))) : 0;
  };
  int total = 0;
  for (char c : text) total += width(c);
  if (total <= m_ScreenWidth) {
    AppendOutputLine(text);
    return;
  }
  std::string line;
  int lineWidth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const int w = width(c);
    // Never split inside a UTF-8 sequence, and never close an empty line: a glyph wider
    // than the screen still gets a line of its own instead of an endless run of empty ones.
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (!line.empty() && !continuation && lineWidth + w >= m_ScreenWidth) {
      AppendOutputLine(line);
      line.clear();
      lineWidth = 0;
    }
    line += c;
    lineWidth += w;
  }
  if (!line.empty()) AppendOutputLine(line);
}

void CGameScriptConsole::AppendOutputLine(const std::string& line) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_OutputLines.push_back(line);
  ++m_OutputCount;
}

std::vector<std::string> CGameScriptConsole::GetOutputLines() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_OutputLines;
}

void CGameScriptConsole::ClearOutput() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_OutputLines.clear();
  m_OutputCount = 0;
  m_Scroll = 0;
}

// --- Section: pages

CGameScriptConsolePage* CGameScriptConsole::FindPage(const char* name) const {
  if (!name) return nullptr;
  for (const auto& page : m_Pages)
    if (strcasecmp(page->GetName().c_str(), name) == 0) return page.get();
  return nullptr;
}

CGameScriptConsolePage* CGameScriptConsole::ShowPage(const char* name) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  CGameScriptConsolePage* page = FindPage(name);
  if (!page) {
    m_Pages.push_back(std::make_unique<CGameScriptConsolePage>(name, m_PageCount, this));
    page = m_Pages.back().get();
    ++m_PageCount;
  }
  m_CurrentPage = page;
  return page;
}

bool CGameScriptConsole::RemovePage(int index) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // The output page shows the printed lines; removing it would leave no page for them.
  if (index <= 0 || index >= static_cast<int>(m_Pages.size())) return false;
  const auto it = m_Pages.begin() + index;
  // Its watches' items may be drawn on other pages.
  for (const auto& watch : (*it)->GetWatches()) ForgetDisplayItem(watch.m_Item.get());
  if (m_CurrentPage == it->get()) m_CurrentPage = m_Pages.front().get();
  m_Pages.erase(it);
  for (std::size_t i = 0; i < m_Pages.size(); ++i) m_Pages[i]->SetIndex(static_cast<int>(i));
  m_PageCount = static_cast<int>(m_Pages.size());
  return true;
}

void CGameScriptConsole::ForgetDisplayItem(const void* item) {
  for (const auto& page : m_Pages)
    page->RemoveDisplayItem(static_cast<const CGameScriptConsolePage::SDisplayItem*>(item));
}

// --- Section: named objects and modified fields

void CGameScriptConsole::RegisterName(const char* name) {
  if (!name) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  (*m_NamedObjects)[name];
}

void CGameScriptConsole::AddNamedObject(const char* name, CRTTIObject* object) {
  if (!name || !object) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  std::vector<CRTTIObject*>& list = (*m_NamedObjects)[name];
  if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
}

void CGameScriptConsole::RemoveNamedObject(CRTTIObject* object) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  for (auto& entry : *m_NamedObjects)
    entry.second.erase(std::remove(entry.second.begin(), entry.second.end(), object), entry.second.end());
}

void CGameScriptConsole::SetModifiedField(const std::string& name, const std::string& value, bool fromFile) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_ModifiedFields[name] = {value, fromFile};
}

void CGameScriptConsole::SetSymbolCaller(std::unique_ptr<CDebugSymbolCaller> caller) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_SymbolCaller = std::move(caller);
}

// --- Section: the console language

void CGameScriptConsole::ExecuteCommand(const char* line, bool fromFile) {
  if (!line) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (!fromFile) {
    if (m_History.empty() || m_History.back() != line) m_History.emplace_back(line);
    m_HistoryCursor = static_cast<int>(m_History.size());
  }

  SGameScriptConsoleLine parsed;
  ParseScriptConsoleLine(m_Mode, line, parsed);

  if (parsed.m_Command[0]) {
    const char* command = parsed.m_Command;
    if (strcasecmp(command, "!page") == 0 && parsed.m_Target[0]) {
      ShowPage(parsed.m_Target);
    } else if (strcasecmp(command, "!rpage") == 0 && parsed.m_Target[0]) {
      if (CGameScriptConsolePage* page = FindPage(parsed.m_Target)) {
        if (!RemovePage(page->GetIndex())) Printf("%s", "error: the output page stays");
      }
    } else if (strcasecmp(command, "!watch") == 0) {
      CGameScriptConsolePage* page = nullptr;
      if (m_CurrentPage && m_CurrentPage != m_Pages.front().get())
        page = m_CurrentPage;
      else if (m_Pages.size() > 1)
        page = m_Pages.back().get();
      else
        page = ShowPage("WATCH");
      page->AddWatch(parsed.m_Target, parsed.m_ByName, parsed.m_Member);
    } else if (strcasecmp(command, "!rwatch") == 0) {
      for (const auto& page : m_Pages) page->RemoveWatch(parsed.m_Target, parsed.m_Member);
    } else if (!ExecuteFileCommand(line)) {
      Printf("%s", "Unknown command");
    }
    return;
  }
  RunFieldOrCall(line, parsed, fromFile);
}

void CGameScriptConsole::ExecuteQueuedLine(void* console, const char* line) {
  CGameScriptConsole* target = console ? static_cast<CGameScriptConsole*>(console) : &g_GameScriptConsole;
  target->ExecuteCommand(line, false);
}

void CGameScriptConsole::RunFieldOrCall(const char* line, const SGameScriptConsoleLine& parsed, bool fromFile) {
  const bool quiet = m_Mode == kModeQuiet;
  const CRTTI* cls = nullptr;
  std::vector<CGSObject*> objects;
  const std::vector<CRTTIObject*>* registered = nullptr;
  gui::CFactory::ObjectVector guiObjects;
  kvl::vectorm<93, gui::CGameData*> dataObjects;

  if (parsed.m_ByName) {
    CGSObject* object = g_pFactoryBind ? g_pFactoryBind->FindObjectByName(parsed.m_Target) : nullptr;
    if (!object) {
      Printf("%s", quiet ? "???" : "error: no such object");
      return;
    }
    cls = GsObjectClass(object);
    objects.push_back(object);
  } else {
    cls = GetRTTIManager()->FindScriptClass(parsed.m_Target, CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK);
    if (cls && g_pFactoryBind) {
      for (CGSObject* o = g_pFactoryBind->GetFirst(); o; o = o->GetNextObject()) {
        const CRTTI* objectClass = GsObjectClass(o);
        if (!o->IsDestroyed() && objectClass && objectClass->FromClass(cls)) objects.push_back(o);
      }
    }
    if (cls) {
      gui::CFactory::FindAllCObjects(guiObjects, cls);
      if (const gui::CManager* manager = gui::CManager::Get()) manager->FindAllGamedataObjects(dataObjects, cls);
    }
    const auto named = m_NamedObjects->find(parsed.m_Target);
    if (named != m_NamedObjects->end()) registered = &named->second;
    if (!cls && !registered) {
      // A global function of the tools facade. An unknown name gives no result (so the
      // line reads as a missing class); a refused call answers with the caller's error text.
      std::string result;
      if (parsed.m_Member[0] && m_SymbolCaller) {
        const char* tools = CDebugSymbolCaller::kToolsClassName;
        const std::string error = m_SymbolCaller->PrepareCall(tools, parsed.m_Member, parsed.m_Arguments);
        if (error.empty())
          result = m_SymbolCaller->CallPrepared(GetTools(), tools, tools);
        else if (error != "No such function" && error != "No such class")
          result = error;
      }
      if (result.empty())
        Printf("%s", quiet ? "???" : "error: no such class");
      else
        Printf("%s", result.c_str());
      return;
    }
  }
  if (objects.empty() && guiObjects.empty() && dataObjects.empty() && (!registered || registered->empty())) {
    if (quiet)
      Printf("%s", "???");
    else
      Printf("error: no objects of class %s", cls ? cls->GetClassNameA() : parsed.m_Target);
    return;
  }
  const char* className = cls ? cls->GetClassNameA() : parsed.m_Target;
  const char* member = parsed.m_Member;

  if (parsed.m_IsField) {
    const CRTTIField* field = cls ? cls->FindField(member) : nullptr;
    const char* value = line;
    while (GsIsBlank(*value)) ++value;
    value = std::strchr(value, ' ');
    if (value)
      while (GsIsBlank(*value)) ++value;
    const bool assign = value && *value;
    for (CGSObject* object : objects) {
      IGSObject* script = object->ToIGSObject();
      if (assign) {
        if (field && script)
          field->FromString(script, value);
        else if (m_SymbolCaller && script)
          m_SymbolCaller->SetMemberText(script, className, member, value, "GameObject");
        Printf("%s@%s.%s = %s", object->GetName().c_str(), className, member, value);
      } else {
        std::string text;
        if (field && script)
          text = const_cast<CRTTIField*>(field)->ToString(script).c_str();
        else if (m_SymbolCaller && script)
          text = m_SymbolCaller->GetMemberText(script, className, member, "GameObject");
        Printf("%s@%s.%s == %s", object->GetName().c_str(), className, member, text.c_str());
      }
    }
    // GUI objects print their own name, game-data objects none.
    auto fieldOnOther = [&](CRTTIObject* object, const char* name, const char* baseClass) {
      if (assign) {
        if (field)
          field->FromString(object, value);
        else if (m_SymbolCaller)
          m_SymbolCaller->SetMemberText(object, className, member, value, baseClass);
        Printf("%s@%s.%s = %s", name, className, member, value);
      } else {
        std::string text;
        if (field)
          text = const_cast<CRTTIField*>(field)->ToString(object).c_str();
        else if (m_SymbolCaller)
          text = m_SymbolCaller->GetMemberText(object, className, member, baseClass);
        Printf("%s@%s.%s == %s", name, className, member, text.c_str());
      }
    };
    for (gui::CObject* object : guiObjects) fieldOnOther(object, object->GetName().c_str(), "gui::IObject");
    for (gui::CGameData* object : dataObjects) fieldOnOther(object, "", "gui::CDynamicDataSource");
    if (registered) {
      for (CRTTIObject* object : *registered) {
        if (assign) {
          if (m_SymbolCaller) m_SymbolCaller->SetMemberText(object, parsed.m_Target, member, value, "");
          Printf("%s.%s = %s", parsed.m_Target, member, value);
        } else {
          const std::string text =
              m_SymbolCaller ? m_SymbolCaller->GetMemberText(object, parsed.m_Target, member, "") : std::string();
          Printf("%s.%s == %s", parsed.m_Target, member, text.c_str());
        }
      }
    }
    if (assign) {
      std::string name = parsed.m_ByName ? "@" : "";
      name += parsed.m_Target;
      name += '.';
      name += member;
      SetModifiedField(name, value, fromFile);
    }
    return;
  }

  if (m_SymbolCaller) {
    const std::string error = m_SymbolCaller->PrepareCall(
        (!cls && registered) ? parsed.m_Target : className, member, parsed.m_Arguments);
    if (!error.empty()) {
      Printf("%s", error.c_str());
      return;
    }
  }
  for (CGSObject* object : objects) {
    IGSObject* script = object->ToIGSObject();
    std::string result;
    if (!script)
      result = "null call";
    else if (m_SymbolCaller)
      result = m_SymbolCaller->CallPrepared(script, className, "IGSObject");
    if (!quiet)
      Printf("%s@%s.%s() returned %s", object->GetName().c_str(), className, member, result.c_str());
    else if (!result.empty())
      Printf("%s", result.c_str());
  }
  auto callOnOther = [&](CRTTIObject* object, const char* name) {
    const std::string result = m_SymbolCaller ? m_SymbolCaller->CallPrepared(object, className, "IGSObject") : std::string();
    if (!quiet)
      Printf("%s@%s.%s() returned %s", name, className, member, result.c_str());
    else if (!result.empty())
      Printf("%s", result.c_str());
  };
  for (gui::CObject* object : guiObjects) callOnOther(object, object->GetName().c_str());
  for (gui::CGameData* object : dataObjects) callOnOther(object, "");
  if (registered) {
    for (CRTTIObject* object : *registered) {
      const std::string result =
          m_SymbolCaller ? m_SymbolCaller->CallPrepared(object, parsed.m_Target, parsed.m_Target) : std::string();
      if (!quiet)
        Printf("%s.%s() returned %s", parsed.m_Target, member, result.c_str());
      else if (!result.empty())
        Printf("%s", result.c_str());
    }
  }
}

bool CGameScriptConsole::ExecuteFileCommand(const char* line) {
  if (!line || line[0] != '!' || m_Mode == kModeQuiet) return false;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const char* space = std::strchr(line, ' ');
  const std::string word = space ? std::string(line, space) : std::string(line);
  const char* rest = space ? space + 1 : "";
  const bool isSave = word == "!save";
  const bool isLoad = word == "!load";
  if ((isSave || isLoad) && *rest) std::snprintf(m_DumpPath, sizeof(m_DumpPath), "%s", rest);

  if (isSave) {
    fs::file out(m_DumpPath, fs::file::MODE_WRITE);
    if (!out.is_open()) {
      Printf("Can't create output file (\"%s\")!", m_DumpPath);
      return true;
    }
    Printf("Saving to file \"%s\"", m_DumpPath);
    for (const auto& entry : m_ModifiedFields) out.printf("%s %s\n", entry.first.c_str(), entry.second.first.c_str());
    return true;
  }
  if (isLoad) {
    std::string text;
    if (!fs::exists(m_DumpPath) || !fs::load_text_file(m_DumpPath, text)) {
      Printf("Can't open file (\"%s\")!", m_DumpPath);
      return true;
    }
    if (t_GsLoadDepth >= kGsMaxLoadDepth) {
      SC_LOG_ERROR("GameScriptConsole: \"!load {}\" nested {} deep; stopped", m_DumpPath, t_GsLoadDepth);
      Printf("error: \"!load\" nested too deep (\"%s\")", m_DumpPath);
      return true;
    }
    Printf("Loading from file \"%s\"", m_DumpPath);
    ++t_GsLoadDepth;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      // A longer line is read in pieces of the line buffer's size, as a line reader does.
      for (std::size_t piece = pos; piece < end; piece += kGsMaxFileLine - 1) {
        std::string lineText = text.substr(piece, std::min(end, piece + kGsMaxFileLine - 1) - piece);
        while (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
        ExecuteCommand(lineText.c_str(), true);
      }
      pos = end + 1;
    }
    --t_GsLoadDepth;
    return true;
  }
  if (word == "!view") {
    Printf("%s", "-------- Modified fields --------");
    for (const auto& entry : m_ModifiedFields)
      Printf("%s = %s %s", entry.first.c_str(), entry.second.first.c_str(), entry.second.second ? "(from file)" : "");
    return true;
  }
  Printf("Unknown command: \"%s\"", word.c_str());
  return true;
}

// --- Section: keys

void CGameScriptConsole::SetInput(const std::string& text) {
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kInputCapacity - 1));
  std::memcpy(m_Input, text.data(), n);
  m_Input[n] = 0;
  m_InputLength = static_cast<int>(n);
  m_Cursor = m_InputLength;
}

void CGameScriptConsole::OnKey(int code, char character, bool pressed) {
  if (m_Hidden) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (!pressed) {
    if (code == kGsKeyCtrl || code == kGsKeyRightCtrl) m_CtrlDown = false;
    m_HeldKey = -1;
    return;
  }
  m_HeldKey = code;
  m_HeldChar = character;
  m_RepeatTime = static_cast<unsigned>(GetTickCount()) + kGsKeyRepeatDelayMs;
  const bool onOutputPage = !m_Pages.empty() && m_CurrentPage == m_Pages.front().get();
  const int oldest = m_OutputCount > 0 ? m_OutputCount - 1 : 0;
  const int historySize = static_cast<int>(m_History.size());
  const bool listShown = m_CompletionList && m_CompletionList->IsVisible();

  switch (code) {
    case kGsKeyBackspace:
      if (m_Cursor > 0) {
        std::memmove(m_Input + m_Cursor - 1, m_Input + m_Cursor, static_cast<std::size_t>(m_InputLength - m_Cursor + 1));
        --m_Cursor;
        --m_InputLength;
      }
      RefreshCompletionList();
      break;
    case kGsKeyTab:
      if (UsesFloatingList()) {
        if (AcceptCompletion())
          RefreshCompletionList();
        else
          HideCompletionList();
      } else if (m_Mode == kModeNormal && m_InputLength >= 1 && m_InputLength <= 254) {
        // Without the list (other style, or no renderer to draw it) Tab completes in place.
        ClassicCompletion();
      }
      break;
    case kGsKeyEnter:
    case kGsKeyPadEnter: {
      if (m_InputLength == 0) break;
      if (listShown) {
        // The list takes the Enter: the line is not run.
        if (UsesFloatingList()) {
          if (AcceptCompletion())
            RefreshCompletionList();
          else
            HideCompletionList();
        }
        break;
      }
      const std::string line = m_Input;
      AppendOutputLine(line);
      SetInput(std::string());
      ExecuteCommand(line.c_str(), false);
      HideCompletionList();
      break;
    }
    case kGsKeyCtrl:
    case kGsKeyRightCtrl:
      m_CtrlDown = true;
      break;
    case kGsKeyC:
    case kGsKeyV:
      if (m_CtrlDown) {
        if (code == kGsKeyC)
          CopyInputToClipboard();
        else
          PasteClipboard();
        break;
      }
      [[fallthrough]];
    default:
      if (code == kGsKeyHome) {
        if (onOutputPage) m_Scroll = oldest;
      } else if (code == kGsKeyUp) {
        if (listShown) {
          m_CompletionList->SelectPrevious();
        } else if (historySize > 0) {
          m_HistoryCursor = std::max(0, std::min(m_HistoryCursor, historySize) - 1);
          SetInput(m_History[static_cast<std::size_t>(m_HistoryCursor)]);
        }
      } else if (code == kGsKeyPageUp) {
        if (m_CurrentPage && m_CurrentPage->GetIndex() >= 2)
          m_CurrentPage = m_Pages[static_cast<std::size_t>(m_CurrentPage->GetIndex() - 1)].get();
      } else if (code == kGsKeyLeft) {
        if (m_CtrlDown)
          m_Cursor = std::max(0, m_Cursor - 1);
        else if (onOutputPage && m_Scroll < oldest)
          ++m_Scroll;
      } else if (code == kGsKeyRight) {
        if (m_CtrlDown)
          m_Cursor = std::min(m_InputLength, m_Cursor + 1);
        else if (onOutputPage && m_Scroll > 0)
          --m_Scroll;
      } else if (code == kGsKeyEnd) {
        if (onOutputPage) m_Scroll = 0;
      } else if (code == kGsKeyDown) {
        if (listShown) {
          m_CompletionList->SelectNext();
        } else if (historySize > 0) {
          m_HistoryCursor = std::min(m_HistoryCursor + 1, historySize - 1);
          SetInput(m_History[static_cast<std::size_t>(m_HistoryCursor)]);
        }
      } else if (code == kGsKeyPageDown) {
        if (onOutputPage) m_Scroll = 0;
        if (m_CurrentPage) {
          const std::size_t next = static_cast<std::size_t>(m_CurrentPage->GetIndex() + 1);
          if (next < m_Pages.size()) m_CurrentPage = m_Pages[next].get();
        }
      } else if (code == kGsKeyInsert) {
        if (const char* dot = std::strchr(m_Input, '.')) SetInput(std::string(static_cast<const char*>(m_Input), dot + 1));
      } else if (code == kGsKeyDelete) {
        SetInput(std::string());
        HideCompletionList();
      } else if (code == kGsKeyEscape) {
        HideCompletionList();
      } else if (character >= 32 && static_cast<unsigned char>(character) <= 127 && m_InputLength <= 254) {
        std::memmove(m_Input + m_Cursor + 1, m_Input + m_Cursor, static_cast<std::size_t>(m_InputLength - m_Cursor + 1));
        m_Input[m_Cursor] = character;
        ++m_Cursor;
        ++m_InputLength;
        m_HistoryCursor = historySize;
        RefreshCompletionList();
      }
      break;
  }
}

// --- Section: clipboard

void CGameScriptConsole::CopyInputToClipboard() {
  if (!OpenClipboard(nullptr)) return;
  const std::size_t bytes = static_cast<std::size_t>(m_InputLength) + 1;
  HGLOBAL block = GlobalAlloc(win32::kGmemMoveable, bytes);
  if (block) {
    if (void* data = GlobalLock(block)) {
      std::memcpy(data, m_Input, bytes);
      GlobalUnlock(block);
      EmptyClipboard();
      if (!SetClipboardData(win32::kCfText, block)) GlobalFree(block);
    } else {
      GlobalFree(block);
    }
  }
  CloseClipboard();
}

void CGameScriptConsole::PasteClipboard() {
  if (!OpenClipboard(nullptr)) return;
  if (HANDLE data = GetClipboardData(win32::kCfText)) {
    if (const char* text = static_cast<const char*>(GlobalLock(data))) {
      // Another program's block need not end in a NUL: never read past its size.
      const std::size_t length = strnlen(text, GlobalSize(data));
      if (static_cast<std::size_t>(m_InputLength) + length < static_cast<std::size_t>(kInputCapacity))
        SetInput(std::string(static_cast<const char*>(m_Input), static_cast<std::size_t>(m_InputLength)) +
                 std::string(text, length));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
}

// --- Section: completion

namespace {

bool GsStartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

std::string GsCommonPrefix(const std::vector<std::string>& names) {
  if (names.empty()) return std::string();
  std::string prefix = names.front();
  for (const std::string& name : names) {
    std::size_t n = 0;
    while (n < prefix.size() && n < name.size() && prefix[n] == name[n]) ++n;
    prefix.resize(n);
  }
  return prefix;
}

}  // namespace

void CGameScriptConsole::ClassicCompletion() {
  SGameScriptConsoleLine parsed;
  ParseScriptConsoleLine(m_Mode, m_Input, parsed);
  const bool quiet = m_Mode == kModeQuiet;
  std::string head = parsed.m_Command[0] ? std::string(parsed.m_Command) + " " : std::string();
  if (parsed.m_ByName) head += '@';
  const bool typingMember = !parsed.m_Tokens.empty() && parsed.m_Tokens.back().first == EScriptConsoleToken_Member;

  if (!typingMember) {
    std::vector<std::string> candidates;
    if (parsed.m_ByName) {
      for (CGSObject* o = g_pFactoryBind ? g_pFactoryBind->GetFirst() : nullptr; o; o = o->GetNextObject())
        if (!o->GetName().empty() && GsStartsWithNoCase(o->GetName(), parsed.m_Target))
          candidates.push_back(o->GetName());
    } else {
      for (const CRTTI* cls : GetRTTIManager()->GetScriptClasses())
        if (cls && GsStartsWithNoCase(cls->GetClassNameA(), parsed.m_Target)) candidates.emplace_back(cls->GetClassNameA());
      for (const auto& entry : *m_NamedObjects)
        if (GsStartsWithNoCase(entry.first, parsed.m_Target)) candidates.push_back(entry.first);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    if (candidates.empty()) {
      if (!quiet) Printf("%s", parsed.m_ByName ? "No matching object" : "No matching class");
      return;
    }
    for (const std::string& name : candidates) Printf("%s", name.c_str());
    std::string completed = head + GsCommonPrefix(candidates);
    if (candidates.size() == 1) completed += '.';
    if (completed.size() < static_cast<std::size_t>(kInputCapacity)) SetInput(completed);
    return;
  }

  // The member of a known target: the class of the named object, else the class named.
  const CRTTI* cls = nullptr;
  if (parsed.m_ByName) {
    std::vector<CGSObject*> matches;
    for (CGSObject* o = g_pFactoryBind ? g_pFactoryBind->GetFirst() : nullptr; o; o = o->GetNextObject())
      if (strcasecmp(o->GetName().c_str(), parsed.m_Target) == 0) matches.push_back(o);
    if (matches.size() > 1) {
      const CRTTI* first = GsObjectClass(matches.front());
      for (CGSObject* o : matches)
        if (GsObjectClass(o) != first) {
          if (!quiet) Printf("%s", "error: ambigous name");
          return;
        }
    }
    if (!matches.empty()) cls = GsObjectClass(matches.front());
  } else {
    cls = GetRTTIManager()->FindScriptClass(parsed.m_Target, CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK);
  }
  std::vector<std::string> members;
  if (cls && m_SymbolCaller) {
    std::vector<std::string> all;
    m_SymbolCaller->GetFieldNames(cls->GetClassNameA(), all);
    m_SymbolCaller->GetMethodNames(cls->GetClassNameA(), all);
    for (const std::string& name : all)
      if (GsStartsWithNoCase(name, parsed.m_Member)) members.push_back(name);
  }
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  if (members.empty()) {
    if (quiet)
      Printf("%s", "???");
    else
      Printf("Unknown member/method %s in class %s", parsed.m_Member, cls ? cls->GetClassNameA() : parsed.m_Target);
    return;
  }
  for (const std::string& name : members) Printf("%s", name.c_str());
  const std::string completed = head + parsed.m_Target + "." + GsCommonPrefix(members);
  if (completed.size() < static_cast<std::size_t>(kInputCapacity)) SetInput(completed);
}

bool CGameScriptConsole::UsesFloatingList() const {
  const CEngineConsole* engineConsole = CEngineConsole::Instance();
  return m_CompletionList && engineConsole && engineConsole->GetAutocompletionMode() == 1;
}

void CGameScriptConsole::HideCompletionList() {
  if (m_CompletionList) m_CompletionList->SetHidden(true);
}

namespace {

// The class whose members complete after "target.": the named object's after "@".
std::string GsCompletionClass(const SGameScriptConsoleLine& parsed) {
  if (!parsed.m_ByName) return parsed.m_Target;
  CGSObject* object = g_pFactoryBind ? g_pFactoryBind->FindObjectByName(parsed.m_Target) : nullptr;
  const CRTTI* cls = object ? GsObjectClass(object) : nullptr;
  return cls ? cls->GetClassNameA() : std::string();
}

// Where the replaceable text of the last token starts: after the "!" of a command and the
// "@" of an object name, which stay.
std::size_t GsTokenTextStart(int kind, int column) {
  std::size_t start = column > 0 ? static_cast<std::size_t>(column - 1) : 0;
  if (kind == EScriptConsoleToken_Command || kind == EScriptConsoleToken_Object) ++start;
  return start;
}

// The token being typed. The parse adds an empty argument token right after a command word
// even before a blank separates them ("!pa"); the word itself is then what is being typed.
std::pair<int, int> GsCompletionToken(const SGameScriptConsoleLine& parsed, const char* input, int length) {
  const auto& tokens = parsed.m_Tokens;
  const std::pair<int, int> last = tokens.back();
  if (tokens.size() >= 2 && last.first == EScriptConsoleToken_Parameters &&
      tokens[tokens.size() - 2].first == EScriptConsoleToken_Command && last.second == length + 1 && length > 0 &&
      !GsIsBlank(input[length - 1]))
    return tokens[tokens.size() - 2];
  return last;
}

}  // namespace

void CGameScriptConsole::RefreshCompletionList() {
  // Like the engine console's suggestions, the list follows the typing only in its own style.
  if (!UsesFloatingList()) return;
  SGameScriptConsoleLine parsed;
  ParseScriptConsoleLine(0, m_Input, parsed);
  if (parsed.m_Tokens.empty()) {
    HideCompletionList();
    return;
  }
  const auto [kind, column] = GsCompletionToken(parsed, m_Input, m_InputLength);
  const std::size_t start = GsTokenTextStart(kind, column);
  const std::string typed = start < static_cast<std::size_t>(m_InputLength)
                                ? std::string(m_Input + start, static_cast<std::size_t>(m_InputLength) - start)
                                : std::string();
  std::vector<std::string> all;
  bool hint = false;
  switch (kind) {
    case EScriptConsoleToken_Command:
      all = {"load", "save", "view", "page", "rpage", "watch", "rwatch"};
      break;
    case EScriptConsoleToken_Object:
      for (CGSObject* o = g_pFactoryBind ? g_pFactoryBind->GetFirst() : nullptr; o; o = o->GetNextObject())
        if (!o->GetName().empty()) all.push_back(o->GetName());
      break;
    case EScriptConsoleToken_Class:
      for (const CRTTI* cls : GetRTTIManager()->GetScriptClasses())
        if (cls) all.emplace_back(cls->GetClassNameA());
      for (const auto& entry : *m_NamedObjects) all.push_back(entry.first);
      break;
    case EScriptConsoleToken_Member: {
      const std::string cls = GsCompletionClass(parsed);
      if (m_SymbolCaller && !cls.empty()) {
        m_SymbolCaller->GetFieldNames(cls.c_str(), all);
        std::vector<std::string> methods;
        m_SymbolCaller->GetMethodNames(cls.c_str(), methods);
        std::sort(methods.begin(), methods.end());
        methods.erase(std::unique(methods.begin(), methods.end()), methods.end());
        all.insert(all.end(), methods.begin(), methods.end());
      }
      break;
    }
    case EScriptConsoleToken_Function:
      all = {"Function"};
      hint = true;
      break;
    case EScriptConsoleToken_Parameters:
      all = {"Parameters"};
      hint = true;
      break;
    case EScriptConsoleToken_Value:
      all = {"Value"};
      hint = true;
      break;
    default:
      break;
  }
  std::vector<std::string> candidates;
  if (hint) {
    candidates = all;  // a hint says what is typed here; it completes nothing
  } else {
    for (const std::string& name : all)
      if (GsStartsWithNoCase(name, typed)) candidates.push_back(name);
  }
  m_CompletionList->SetEntries(candidates, m_Font.get());
  m_CompletionList->SetHidden(candidates.empty());
}

bool CGameScriptConsole::AcceptCompletion() {
  if (!m_CompletionList || m_CompletionList->IsHidden()) return false;
  const std::string selected = m_CompletionList->GetSelectedText();
  if (selected.empty()) return false;
  SGameScriptConsoleLine parsed;
  ParseScriptConsoleLine(0, m_Input, parsed);
  if (parsed.m_Tokens.empty()) return false;
  const auto [kind, column] = GsCompletionToken(parsed, m_Input, m_InputLength);
  // Hints are not text to insert: accepting "Value" would type the word into the line.
  if (kind != EScriptConsoleToken_Command && kind != EScriptConsoleToken_Object &&
      kind != EScriptConsoleToken_Class && kind != EScriptConsoleToken_Member)
    return false;
  const std::size_t start = std::min(GsTokenTextStart(kind, column),
                                     static_cast<std::size_t>(m_InputLength));
  std::string completed(m_Input, start);
  completed += selected;
  bool isField = false;
  std::string cls;
  if (kind == EScriptConsoleToken_Object || kind == EScriptConsoleToken_Class) {
    completed += '.';
  } else if (kind == EScriptConsoleToken_Member) {
    cls = GsCompletionClass(parsed);
    std::vector<std::string> fields;
    if (m_SymbolCaller) m_SymbolCaller->GetFieldNames(cls.c_str(), fields);
    isField = std::find(fields.begin(), fields.end(), selected) != fields.end();
    completed += isField ? ' ' : '(';
  }
  if (completed.size() >= static_cast<std::size_t>(kInputCapacity)) return false;
  SetInput(completed);
  if (kind == EScriptConsoleToken_Member) {
    if (isField)
      Printf("%s::%s", cls.c_str(), selected.c_str());
    else
      Printf("%s::%s()", cls.c_str(), selected.c_str());
  }
  return true;
}

// --- Section: drawing passes

std::vector<CGameScriptConsole::SDrawTextRun> CGameScriptConsole::OutlinedText(float x, float y, const std::string& text) {
  constexpr std::uint32_t kBlack = 0xFF000000u;
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  return {SDrawTextRun{x - 1.f, y, text, kBlack}, SDrawTextRun{x + 1.f, y, text, kBlack},
          SDrawTextRun{x, y - 1.f, text, kBlack}, SDrawTextRun{x, y + 1.f, text, kBlack},
          SDrawTextRun{x, y, text, kWhite}};
}

CGameScriptConsole::SDrawList CGameScriptConsole::DrawPass(int pass, std::uint32_t nowMs) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  SDrawList out;
  if (!m_Initialized) return out;
  const float line = static_cast<float>(LineHeight());
  const float width = static_cast<float>(m_ScreenWidth);
  const float consoleHeight = static_cast<float>(m_VisibleLines) * line;
  if (pass == kPassBackground) {
    out.m_Quads.push_back(SDrawQuad{0.f, 0.f, width, consoleHeight, m_Compact ? kCompactBackgroundColor : kBackgroundColor});
    if (!m_Compact) out.m_Quads.push_back(SDrawQuad{0.f, consoleHeight, width, consoleHeight + line, kInputStripColor});
    return out;
  }
  if (pass == kPassCompletionList) {
    if (!m_CompletionList) return out;
    for (const auto& row : m_CompletionList->DrawRows(nowMs, LineHeight())) {
      if (row.m_Highlight)
        out.m_Quads.push_back(SDrawQuad{row.m_X, row.m_Y, row.m_X + row.m_Width, row.m_Y + row.m_Height, row.m_Color});
      else
        out.m_Texts.push_back(SDrawTextRun{row.m_X, row.m_Y, row.m_Text});
    }
    return out;
  }
  if (!m_CurrentPage) return out;
  // The page: its header, then its items two to a row (even ones at 0, odd ones at 400).
  const std::vector<std::string> pageRows = m_CurrentPage->Draw(m_PageCount, m_Rebind, m_Mode);
  m_Rebind = false;
  if (!pageRows.empty()) out.m_Texts.push_back(SDrawTextRun{0.f, 0.f, pageRows.front()});
  const auto& items = m_CurrentPage->GetDrawnItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float x = (i % 2 == 0) ? 0.f : 400.f;
    const float y = line * static_cast<float>(i / 2 + 1);
    out.m_Texts.push_back(SDrawTextRun{x, y, items[i]->m_Label + ": " + items[i]->m_Value + "\n"});
  }
  if (m_Compact) return out;
  if (!m_Drawn) {
    m_Drawn = true;
    m_FirstDrawMs = nowMs;
  }
  // "|" at first, then a space from 200 ms on, changing every 250 ms.
  const std::uint32_t since = nowMs - m_FirstDrawMs;
  const bool bar = since < 200 || ((since - 200) / 250) % 2 == 1;
  std::string input(m_Input, static_cast<std::size_t>(m_InputLength));
  input.insert(static_cast<std::size_t>(std::clamp(m_Cursor, 0, m_InputLength)), 1, bar ? '|' : ' ');
  std::string prompt;
  for (const char16_t* c = m_Prompt; *c; ++c) prompt += static_cast<char>(*c);
  out.m_Texts.push_back(SDrawTextRun{0.f, m_InputY, prompt});
  out.m_Texts.push_back(SDrawTextRun{static_cast<float>(m_PromptWidth), m_InputY, input});
  if (m_CurrentPage == m_Pages.front().get() && m_VisibleLines != 1) {
    const int newest = m_OutputCount - 1 - m_Scroll;
    for (int k = 0; k < m_VisibleLines - 1; ++k) {
      const int i = newest - k;
      if (i < 0) break;
      out.m_Texts.push_back(SDrawTextRun{0.f, m_InputY - line * static_cast<float>(k + 1),
                                         m_OutputLines[static_cast<std::size_t>(i)]});
    }
  }
  return out;
}

// --- Section: files

bool CGameScriptConsole::LoadHistory(const char* path) {
  if (!path || !fs::exists(path)) return false;
  fs::file in(path, fs::file::MODE_READ);
  if (!in.is_open()) return false;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_History.clear();
  while (in.tell() < in.length()) {
    char entry[1024];
    in >> entry;
    if (in.read_failed()) {
      SC_LOG_ERROR("GameScriptConsole: history file {} is damaged at byte {}; {} entries kept", path, in.tell(),
                   m_History.size());
      break;
    }
    if (entry[0]) m_History.emplace_back(entry);
  }
  m_HistoryCursor = static_cast<int>(m_History.size());
  return true;
}

bool CGameScriptConsole::LoadWatchFile(const char* path) {
  if (!path || !fs::exists(path)) return false;
  parser::tree* script = parser::Parse(path, "main");
  if (!script) return false;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    if (stmt.iequal("Page") && stmt.get_num_params() == 1 && stmt.get_param(0).is_string()) {
      ShowPage(stmt.get_param(0).get_string().c_str());
    } else if (stmt.iequal("Watch") && stmt.get_num_params() == 3 && stmt.get_param(0).is_string() &&
               stmt.get_param(1).is_int() && stmt.get_param(2).is_string()) {
      if (m_CurrentPage)
        m_CurrentPage->AddWatch(stmt.get_param(0).get_string().c_str(), stmt.get_param(1).get_int() != 0,
                                stmt.get_param(2).get_string().c_str());
    }
  }
  script->release();
  return true;
}

// --- Section: drawing

std::vector<std::string> CGameScriptConsole::DrawText() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  std::vector<std::string> rows;
  if (!m_CurrentPage) return rows;
  rows = m_CurrentPage->Draw(m_PageCount, m_Rebind, m_Mode);
  m_Rebind = false;
  if (m_Compact) return rows;
  if (m_CurrentPage == m_Pages.front().get() && m_VisibleLines != 1) {
    const int newest = m_OutputCount - 1 - m_Scroll;
    const int count = std::min(m_VisibleLines - 1, newest + 1);
    for (int i = newest - count + 1; i <= newest; ++i)
      if (i >= 0) rows.push_back(m_OutputLines[static_cast<std::size_t>(i)]);
  }
  rows.push_back(std::string(">") + m_Input);
  return rows;
}

// The renderer hands the sort pass as the item's index; a headless renderer keeps nothing of
// what is drawn, but the pass still refreshes the watches and the cursor as a real one would.
void CGameScriptConsole::SetupDynRendering(IHLRenderContext*, const SRenderItemSort*, int pass) {
  // Without a font (the null renderer) there is nothing to draw with.
  if (!m_Initialized) return;
  DrawPass(pass, static_cast<std::uint32_t>(GetTickCount()));
}
