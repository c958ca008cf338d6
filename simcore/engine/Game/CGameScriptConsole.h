#pragma once
// CGameScriptConsole: the engine-wide game-script console, a renderer entity that draws
// itself. One instance lives from library load to unload (g_GameScriptConsole). It keeps
// the input line, the output lines, the history and the watch pages, and runs each entered
// line in the console language (field reads and writes, method calls, page, watch and
// file commands; see GameScriptConsoleLine.h for the tokens).
//
// Threads: keys arrive on the host thread, queued lines run on the logic tick, drawing runs
// beside the logic. m_Lock serialises printing, line execution and drawing.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rendercore/Scene/CEntity.h"

class CDebugSymbolCaller;
class CEngineConsoleFloatingList;
class CGameScriptConsolePage;
class CRTTIObject;
class CTTFMapInfo;
struct SGameScriptConsoleLine;

class CGameScriptConsole : public CEntity {
 public:
  static constexpr int kInputCapacity = 256;
  static constexpr int kPrintCapacity = 512;
  static constexpr const char* kOutputPageName = "Game script console";
  static constexpr const char* kHistoryFile = "out/ConsoleHistory_GameScript.txt";
  static constexpr const char* kWatchFile = "out/ConsoleWatch_GameScript.txt";
  static constexpr int kModeNormal = 1;
  static constexpr int kModeQuiet = 2;

  CGameScriptConsole();
  ~CGameScriptConsole() override;
  CGameScriptConsole(const CGameScriptConsole&) = delete;
  CGameScriptConsole& operator=(const CGameScriptConsole&) = delete;

  // Once the renderer exists. With the null renderer (no debug font) nothing is loaded and
  // no completion list exists (Tab then completes the classic way).
  void Initialize();
  // Follows the output size (frame rendering calls it when the size changes): rescales the
  // font for a 1080-line reference, gives the console a fifth of the screen, places the
  // completion list below the input line and sets the width printed lines wrap at. Without a
  // font only the wrap width changes. Sizes of 0 or less are ignored.
  void UpdateLayout(int outputWidth, int outputHeight);
  // Frees every page; the console then has no current page until a page is added.
  void FreePages();

  // --- The console language
  // Runs one line. Unless fromFile, the line joins the history first (not when it equals
  // the last entry). Every failure is a printed line.
  void ExecuteCommand(const char* line, bool fromFile);
  // A queued console line of the logic tick: ExecuteCommand on `console` (a
  // CGameScriptConsole; null means g_GameScriptConsole), recorded in the history.
  static void ExecuteQueuedLine(void* console, const char* line);
  // "!save", "!load", "!view". False when the line does not begin with "!" or the console
  // is quiet; true when the command was handled or rejected (with a printed line).
  bool ExecuteFileCommand(const char* line);
  // The page of that name (ignoring case), created at the end when missing; it becomes
  // the current page.
  CGameScriptConsolePage* ShowPage(const char* name);
  // Null when no page has that name (ignoring case).
  CGameScriptConsolePage* FindPage(const char* name) const;
  // Frees the page and renumbers the rest; the output page (index 0) is never removed.
  // False for an index outside the list or 0.
  bool RemovePage(int index);
  // printf-style print; text past 511 characters is cut. Text wider than the screen (by
  // the console font's glyph widths) becomes several output lines.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // --- Keys (DirectInput scan codes); ignored while hidden
  void OnKey(int code, char character, bool pressed);
  void SetHidden(bool hidden) { m_Hidden = hidden ? 1 : 0; }
  // Compact: only the current page, over the lighter background, without the input line.
  void SetCompact(bool compact) { m_Compact = compact; }
  bool IsCompact() const { return m_Compact; }
  // The pop-up completion list; null until Initialize made it.
  const CEngineConsoleFloatingList* GetCompletionList() const { return m_CompletionList.get(); }
  bool IsCompletionListShown() const;

  // --- Files
  // Reads the history file; false (history unchanged) when it does not open. A damaged
  // file keeps the entries read before the damage.
  bool LoadHistory(const char* path = kHistoryFile);
  // Reads the watch file ("Page"(s), "Watch"(s, i, s)); false when missing or unparsable.
  bool LoadWatchFile(const char* path = kWatchFile);

  // --- Named objects of the tools facade
  void RegisterName(const char* name);
  void AddNamedObject(const char* name, CRTTIObject* object);
  // Removes the object under every name.
  void RemoveNamedObject(CRTTIObject* object);

  // --- Modified fields: every field assignment is kept, by "target.member", for "!save"
  // (and "!load" replays the saved lines as assignments).
  void SetModifiedField(const std::string& name, const std::string& value, bool fromFile);
  const std::map<std::string, std::pair<std::string, bool>>& GetModifiedFields() const { return m_ModifiedFields; }

  // The caller of functions and members by name; null until the module connects.
  void SetSymbolCaller(std::unique_ptr<CDebugSymbolCaller> caller);
  CDebugSymbolCaller* GetSymbolCaller() const { return m_SymbolCaller.get(); }

  // --- Drawing (headless form)
  // What one sort pass draws: quads (pixel rectangles with ARGB colours and texture
  // coordinates = pixels / 256) and text runs at pixel places.
  struct SDrawQuad {
    float m_X0, m_Y0, m_X1, m_Y1;
    std::uint32_t m_Color;
  };
  struct SDrawTextRun {
    float m_X, m_Y;
    std::string m_Text;
    std::uint32_t m_Color = 0xFFFFFFFFu;
  };
  struct SDrawList {
    std::vector<SDrawQuad> m_Quads;
    std::vector<SDrawTextRun> m_Texts;
  };
  static constexpr int kPassBackground = 1;
  static constexpr int kPassCompletionList = 4;
  static constexpr std::uint32_t kBackgroundColor = 0xB0222222u;
  static constexpr std::uint32_t kCompactBackgroundColor = 0x40222222u;
  static constexpr std::uint32_t kInputStripColor = 0xE0222222u;
  // One sort pass at the millisecond clock `nowMs`: pass 1 the background, pass 4 the
  // completion list, any other the text. Empty before Initialize.
  SDrawList DrawPass(int pass, std::uint32_t nowMs);
  // Text readable over anything: four black copies one pixel left, right, up and down, then
  // the white text on top.
  static std::vector<SDrawTextRun> OutlinedText(float x, float y, const std::string& text);
  // The rows the text pass would draw (page, output lines, prompt and input).
  std::vector<std::string> DrawText();
  void SetupDynRendering(IHLRenderContext* context, const SRenderItemSort* item, int index) override;
  // Sets the forget-all flag of the next watch refresh.
  void SetRebind(bool on) { m_Rebind = on; }
  void SetWatchesChanged() { m_WatchesChanged = true; }
  bool GetWatchesChanged() const { return m_WatchesChanged; }
  // Drops `item` from every page's display lists.
  void ForgetDisplayItem(const void* item);

  int GetPageCount() const { return m_PageCount; }
  // Null after FreePages.
  const CGameScriptConsolePage* GetCurrentPage() const { return m_CurrentPage; }
  CGameScriptConsolePage* GetCurrentPageMutable() { return m_CurrentPage; }
  // Null for an index outside the page list.
  const CGameScriptConsolePage* GetPage(int index) const;
  const char* GetDumpPath() const { return m_DumpPath; }
  const char* GetInput() const { return m_Input; }
  bool IsHidden() const { return m_Hidden != 0; }
  int GetMode() const { return m_Mode; }
  void SetMode(int mode) { m_Mode = mode; }
  int GetVisibleLines() const { return m_VisibleLines; }
  float GetInputY() const { return m_InputY; }
  int GetPromptWidth() const { return m_PromptWidth; }
  int GetScreenWidth() const { return m_ScreenWidth; }
  bool IsInitialized() const { return m_Initialized != 0; }
  int GetScroll() const { return m_Scroll; }
  int GetCursor() const { return m_Cursor; }
  std::vector<std::string> GetOutputLines() const;
  const std::vector<std::string>& GetHistory() const { return m_History; }
  int GetHistoryCursor() const { return m_HistoryCursor; }
  // Empties the output lines (tests and the tools facade).
  void ClearOutput();

 private:
  void AppendOutputLine(const std::string& line);
  void RunFieldOrCall(const char* line, const SGameScriptConsoleLine& parsed, bool fromFile);
  void SetInput(const std::string& text);
  // Tab without the completion list: prints the candidates for the word being typed and
  // extends the input by their common prefix.
  void ClassicCompletion();
  // Floating-list completion: candidates for the last token of the unfinished input.
  void RefreshCompletionList();
  // Puts the list's selection into the input; false (input unchanged) when nothing was
  // accepted.
  bool AcceptCompletion();
  void HideCompletionList();
  bool UsesFloatingList() const;
  // Clipboard (Ctrl+C / Ctrl+V); failures leave the input and the clipboard as they were.
  void CopyInputToClipboard();
  void PasteClipboard();
  // Appends `text` as output lines, wrapped at the screen width.
  void AppendWrapped(const std::string& text);
  int LineHeight() const;

  bool m_Compact = false;
  std::unique_ptr<std::map<std::string, std::vector<CRTTIObject*>>> m_NamedObjects;
  int m_HeldKey = -1;
  char m_HeldChar = 0;
  unsigned m_RepeatTime = 0;
  bool m_CtrlDown = false;
  // Field name to (value text, read from file).
  std::map<std::string, std::pair<std::string, bool>> m_ModifiedFields;
  char m_DumpPath[256] = "FieldsDump.txt";
  int m_Initialized = 0;
  int m_Hidden = 1;
  int m_Mode = kModeNormal;
  char16_t m_Prompt[4] = u">";
  char m_Input[kInputCapacity] = {};
  int m_InputLength = 0;
  int m_Cursor = 0;
  int m_Scroll = 0;
  int m_VisibleLines = 10;
  int m_PromptWidth = 0;
  float m_InputY = 0.f;
  std::vector<std::string> m_OutputLines;
  int m_OutputCount = 0;
  std::vector<std::string> m_History;
  int m_HistoryCursor = 0;
  CGameScriptConsolePage* m_CurrentPage = nullptr;
  std::vector<std::unique_ptr<CGameScriptConsolePage>> m_Pages;
  int m_PageCount = 0;
  // Glyph metrics come with Initialize (the font needs the renderer).
  std::unique_ptr<CTTFMapInfo> m_Font;
  std::unique_ptr<CEngineConsoleFloatingList> m_CompletionList;
  // Printed text wraps here: the game's screen width in pixels.
  int m_ScreenWidth = 1920;
  // The cursor blinks from the first draw on.
  bool m_Drawn = false;
  std::uint32_t m_FirstDrawMs = 0;
  bool m_WatchesChanged = false;
  bool m_Rebind = false;
  std::unique_ptr<CDebugSymbolCaller> m_SymbolCaller;
  mutable std::recursive_mutex m_Lock;
};

// The engine's console, built at library load.
extern CGameScriptConsole g_GameScriptConsole;

// The console's print (also the tools facade's): printf-style into g_GameScriptConsole.
void ToolsOutputPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
