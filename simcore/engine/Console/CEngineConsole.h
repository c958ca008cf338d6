#pragma once
// The engine's single developer console: pages of variables, registered commands, the
// command line, the output lines and the settings its keys and commands change.
//
// Threads: commands run on the logic thread or the key thread while the renderer's
// ownership is held. The page lock guards the page list and the variable set, the command
// lock the command list, the output lock the output lines. Lookups by name take no lock.
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

#include "platform/basekit/compat/Types.h"
#include "rendercore/Scene/CEntity.h"
#include "simcore/engine/Console/IEngineConsole.h"

class CEngineConsolePage;
class CEngineConsolePanel;
class CTTFMapInfo;
class IMaterial;

class CEngineConsole : public CEntity, public IEngineConsole {
 public:
  static constexpr std::uint32_t kDefaultRows = 18;
  static constexpr int kInputSize = 256;
  static constexpr int kMaxCommandName = 127;

  // Settings of the FPS counter, read from the console settings file.
  struct SFpsSettings {
    std::int32_t m_Level = 0;      // 0..5
    std::int32_t m_Type = 3;       // 0..5
    std::int32_t m_Mode = 2;       // 0 last, 1 average, 2 worst
    std::int32_t m_Samples = 10;
    std::int32_t m_Precision = 1;  // 0..3
    float m_PosX = 64.0f;
    float m_PosY = 64.0f;
    std::int32_t m_ScaleStep = 1;  // 1..5
  };
  static constexpr int kSettingsFileSize = 32;

  struct SCounterDef {
    kvl::string_base<char> m_Name;
    kvl::string_base<wchar16> m_WideName;
    float m_Second;
    float m_First;
  };

  struct STextEntry {
    int m_Values[3];
    bool m_Flag;
    kvl::string_base<wchar16> m_Text;
  };

  struct SKeyEvent {
    std::int32_t m_Code;
    std::uint8_t m_A;
    std::uint8_t m_B;
  };

  // Page scope: FindOrAddPage makes a page current; SetCurrentPage(&scope.m_Previous) ends it.
  struct PageScope {
    CEngineConsolePage* m_Previous;
    CEngineConsolePage* m_Page;
  };

  // The console, created (with the engine commands) on first use. Takes no lock.
  static CEngineConsole* Instance();
  // True while the value lock is set on an existing console; never creates it.
  static bool IsValueLockSet();

  CEngineConsole();
  ~CEngineConsole() override;
  CEngineConsole(const CEngineConsole&) = delete;
  CEngineConsole& operator=(const CEngineConsole&) = delete;

  // Once the renderer exists. Without a debug font it does nothing.
  void Initialize();
  // Deletes pages and commands and releases the materials.
  void Shutdown();

  // CEntity
  int GetImplementationId() const override { return 9; }
  // Runs one command line: a command call, or reading or setting a variable. True when the
  // line was handled (also empty lines and commands rejected after parsing); false for an
  // unknown name, too many parameters or a variable bound to its owner's storage.
  virtual bool ExecuteLine(const char* line);

  // IEngineConsole
  CVariable* CreateVariable(const kvl::string_base<char>& name, EVariable kind, void* storage, bool shown,
                            bool autoReset, bool graph) override;
  CVariable* CreateVariable(const kvl::string_base<char>& name, EVariable kind,
                            const kvl::string_base<char>& defaultText, bool shown, bool autoReset,
                            bool graph) override;
  bool RegisterCommand(FConsoleCommand callback, const char* name, const SCommandParam* params, int paramCount,
                       kvl::lstring help, FParamHelpCallback helpCallback, void* userData) override;
  bool UnregisterCommand(FConsoleCommand callback) override;
  // True when a command of exactly that name is registered.
  bool HasCommand(const char* name) const;

  // Pages. Names compare ignoring case.
  PageScope FindOrAddPage(const char* name, std::uint32_t displayValue);
  void SetCurrentPage(CEngineConsolePage* const* previous);
  CEngineConsolePage* GetCurrentPage() const { return m_CurrentPage; }
  // Null when no page has that name.
  CEngineConsolePage* FindPage(const char* name) const;
  // The page list in order; the first is "Console".
  const std::vector<CEngineConsolePage*>& GetPages() const { return m_Pages; }
  std::uint32_t GetPageCount() const { return static_cast<std::uint32_t>(m_Pages.size()); }

  // The first registered variable of exactly that name (case-sensitive); null when none.
  CVariable* FindVariable(const char* name) const;
  // The same on the page whose name equals pageName exactly; null when none.
  CVariable* FindVariable(const char* pageName, const char* name) const;
  // The variable set; kept by CVariable registration.
  void AddToVariableSet(CVariable* variable);
  void RemoveFromVariableSet(CVariable* variable);
  bool IsInVariableSet(const CVariable* variable) const;
  std::recursive_mutex& GetPageLock() { return m_PageLock; }

  // While set, variable assignments (and default texts) are ignored.
  void SetValueLock(bool on) { m_ValueLock = on; }
  bool GetValueLock() const { return m_ValueLock; }

  // Ignored without a debug font or below 4 rows.
  void SetRows(std::uint32_t rows);
  std::uint32_t GetRows() const { return m_Rows; }
  std::int32_t GetHeight() const { return m_Height; }
  std::int32_t GetWidth() const { return m_Width; }
  // The renderer's debug font; null without a renderer or font.
  CTTFMapInfo* GetFont() const;

  void ShowMessage(const char* text, std::uint32_t value);
  const kvl::string_base<char>& GetMessageText() const { return m_MessageText; }
  std::uint32_t GetMessageValue() const { return m_MessageValue; }
  void QueueKeyEvent(std::int32_t code, std::uint8_t a, std::uint8_t b);
  const std::vector<SKeyEvent>& GetKeyEvents() const { return m_KeyEvents; }
  // Closes the console; nothing when already closed.
  void Suspend();
  bool IsClosed() const { return m_Closed; }
  void Open() { m_Closed = false; }

  // Output lines: every console message, in order.
  void Print(const char* text);
  void ClearOutput();
  std::vector<std::string> GetOutput() const;

  // Reads the settings file; false (defaults kept, logged when malformed) when it is missing,
  // short, or holds values out of range.
  bool LoadSettings(const char* path);
  const SFpsSettings& GetFpsSettings() const { return m_Fps; }
  SFpsSettings& GetFpsSettings() { return m_Fps; }
  // Reads counter definitions from the script's block "main"; false (list untouched) when the
  // file is missing or unparsable.
  bool LoadCounterDefinitions(const char* path);
  const std::vector<SCounterDef>& GetCounterDefinitions() const { return m_CounterDefs; }

  // Keyed text entries of the tools facade.
  void SetTextEntry(const kvl::string_base<wchar16>& key, int a, int b, int c, bool flag,
                    const kvl::string_base<wchar16>& text);
  // The first value of the entry; 0 when the key is absent.
  int GetTextEntryValue(const kvl::string_base<wchar16>& key) const;
  // Empties the lock-guarded text records.
  void ClearTextRecords();

  // Command line helpers.
  // Prints "USAGE: ..." for a command; true when name is a command or variable.
  bool PrintUsage(const char* name);
  // Prints "Variable value: ..." by kind.
  void PrintVariableValue(EVariable kind, CVariable* variable, const char* defaultText);
  // The value-text rule; does nothing while the value lock is set.
  void ParseVariableValue(EVariable kind, void* storage, const char* text);
  // Lists commands and, per page, the variables not shown.
  void PrintHelp();

  int GetAutocompletionMode() const { return m_AutocompletionMode; }
  // Clamped to 0..2.
  void SetAutocompletionMode(int mode);

  // --- History (EngineConsoleHistory.cpp)
  static constexpr const char* kHistoryFile = "out/ConsoleHistory_Engine.txt";
  static constexpr const char* kRecordedCommandsFile = "out/EngineRecordedCommands.txt";
  // Reads the history; false (lists unchanged) when the file does not open. A damaged file
  // keeps what was read before the damage.
  bool LoadHistory(const char* path = kHistoryFile);
  // Moves the line to the end of the history (each distinct line once); empty lines are
  // ignored.
  void AddToHistory(const char* line);
  const std::vector<std::string>& GetHistory() const { return m_History; }
  std::int32_t GetHistoryIndex() const { return m_HistoryIndex; }
  const std::string& GetSavedInput() const { return m_SavedInput; }
  // A line entered at the console: recorded into the recording macro (unless it begins
  // with "."), added to the history, then run.
  void HandleEnteredLine(const char* line);

  // --- Recorded commands (macros)
  struct SRecordedCommand {
    std::string m_Name;
    std::vector<std::string> m_Lines;
  };
  void SetRecordedCommandsFile(const char* path) { m_RecordedCommandsFile = path ? path : ""; }
  // Replaces the store with the file's macros; an empty or missing file leaves it (false).
  bool LoadRecordedCommands();
  // Writes every macro; false when the file could not be written.
  bool SaveRecordedCommands() const;
  // Exact, case-sensitive name; null when none.
  SRecordedCommand* FindRecordedCommand(const char* name);
  const std::list<SRecordedCommand>& GetRecordedCommands() const { return m_RecordedCommands; }
  // Starts a new macro; false (nothing changes) when the name is in use.
  bool BeginRecording(const char* name);
  // Stops recording and saves the store.
  void EndRecording();
  const SRecordedCommand* GetRecordingMacro() const { return m_Recording; }
  // Runs each line of the macro; false for an unknown name.
  bool PlayRecordedCommand(const char* name);
  // Removes the macro and saves; false for an unknown name. Deleting the macro being
  // recorded ends the recording.
  bool DeleteRecordedCommand(const char* name);

  // --- Panels (EngineConsolePanels.cpp); the console never owns or deletes a panel.
  void AddPanel(CEngineConsolePanel* panel);
  // Before the first panel named `name`; appended when none is.
  void InsertPanel(CEngineConsolePanel* panel, const char* name);
  // Every occurrence; the active panel hands over to the one after it first.
  void RemovePanel(CEngineConsolePanel* panel);
  // Nothing for the active index; an index past the end leaves no panel active.
  void ActivatePanel(int index);
  CEngineConsolePanel* GetActivePanel() const { return m_ActivePanel; }
  const std::vector<CEngineConsolePanel*>& GetPanels() const { return m_Panels; }
  // Logic tick: the active panel's OnFrameUpdate.
  void FrameUpdate();
  // Ignored while closed or without an active panel.
  void MouseInput(int axis, float amount, std::uint16_t buttons);
  // Each rendered frame: scales back to 1 and rows re-applied.
  void RefreshActivePanel();
  // The font's line height (int(height * scale)); 1 without a font.
  int GetLineHeight() const;

  bool GetDrawMovieFrame() const { return m_DrawMovieFrame; }
  void SetDrawMovieFrame(bool on) { m_DrawMovieFrame = on; }
  std::int32_t GetOutputMemory() const { return m_OutputMemory; }
  void SetOutputMemory(std::int32_t value) { m_OutputMemory = value; }

 private:
  struct SCommand;
  void PrintCommandUsage(const SCommand& command);
  const SCommand* FindCommand(const char* name) const;
  void DeletePages();
  void DeleteCommands();

  std::vector<SCounterDef> m_CounterDefs;
  std::map<std::u16string, STextEntry> m_TextEntries;
  bool m_Closed = true;
  bool m_SecondState = false;
  bool m_CursorHidden = true;
  bool m_SavedCursorHidden = true;
  bool m_ValueLock = false;
  std::string m_SavedInput;
  float m_Unset = -1.0f;
  mutable std::shared_mutex m_TextRecordsLock;
  std::vector<kvl::string_base<wchar16>> m_TextRecords;
  std::vector<SKeyEvent> m_KeyEvents;
  char m_Input[kInputSize] = {};
  std::int32_t m_InputLength = 0;
  std::int32_t m_Caret = 0;
  std::uint32_t m_Rows = kDefaultRows;
  std::int32_t m_Height = 0;
  std::int32_t m_Width = 0;
  std::int32_t m_LastKey = -1;
  std::int32_t m_LastKeyData = -1;
  std::vector<std::string> m_Output;
  std::size_t m_OutputReadCursor = 0;
  // std::string rather than engine strings: the console is never deleted, and leak checkers
  // cannot follow the engine strings' tagged pointers.
  std::vector<std::string> m_History;
  std::int32_t m_HistoryIndex = 0;
  std::vector<SCommand*> m_Commands;
  std::set<CVariable*> m_Variables;
  std::int32_t m_AutocompletionMode = 1;
  CEngineConsolePage* m_CurrentPage = nullptr;
  std::vector<CEngineConsolePage*> m_Pages;
  IMaterial* m_Materials[3] = {};
  SFpsSettings m_Fps;
  bool m_FpsByte = true;
  mutable std::recursive_mutex m_CommandLock;
  mutable std::recursive_mutex m_PageLock;
  mutable std::mutex m_OutputLock;
  std::uint32_t m_MessageValue = 0;
  kvl::string_base<char> m_MessageText;
  std::list<SRecordedCommand> m_RecordedCommands;
  std::string m_RecordedCommandsFile;
  SRecordedCommand* m_Recording = nullptr;
  std::vector<CEngineConsolePanel*> m_Panels;
  CEngineConsolePanel* m_ActivePanel = nullptr;
  bool m_DrawMovieFrame = false;
  std::int32_t m_OutputMemory = 0;
};

// Hands the engine's own commands to the console, in table order (results ignored).
void RegisterEngineConsoleCommands(CEngineConsole* console);

// The console's print routine: every console message passes through it (printf format).
void ConsolePrintfNoop(CEngineConsole* console, const char* format, ...) __attribute__((format(printf, 2, 3)));
