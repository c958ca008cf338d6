// The console's history of typed lines and its recorded command macros.
#include <cstring>
#include <string>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/file.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Console/CEngineConsole.h"

namespace {

bool HistoryStartsWith(const std::string& line, const char* prefix) {
  return line.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

bool CEngineConsole::LoadHistory(const char* path) {
  if (!path || !fs::exists(path)) return false;
  fs::file in(path, fs::file::MODE_READ);
  if (!in.is_open()) return false;
  if (in.length() != 0) {
    std::string first;
    in >> first;
    if (!in.read_failed() && !first.empty()) m_SavedInput = first;
  }
  m_History.clear();
  while (!in.read_failed() && in.tell() < in.length()) {
    std::string item;
    in >> item;
    if (in.read_failed()) break;
    if (!item.empty()) m_History.push_back(std::move(item));
  }
  if (in.read_failed())
    SC_LOG_ERROR("EngineConsole: history file {} is damaged; {} lines kept", path, m_History.size());
  m_HistoryIndex = static_cast<std::int32_t>(m_History.size());
  return true;
}

void CEngineConsole::AddToHistory(const char* line) {
  if (!line || !*line) return;
  for (auto it = m_History.begin(); it != m_History.end();) {
    if (*it == line)
      it = m_History.erase(it);
    else
      ++it;
  }
  m_History.emplace_back(line);
  m_HistoryIndex = static_cast<std::int32_t>(m_History.size());
}

void CEngineConsole::HandleEnteredLine(const char* line) {
  if (!line) return;
  if (m_Recording && line[0] != '.') m_Recording->m_Lines.emplace_back(line);
  AddToHistory(line);
  ExecuteLine(line);
}

bool CEngineConsole::LoadRecordedCommands() {
  std::string text;
  if (m_RecordedCommandsFile.empty() || !fs::exists(m_RecordedCommandsFile) ||
      !fs::load_text_file(m_RecordedCommandsFile, text) || text.empty())
    return false;
  m_RecordedCommands.clear();
  m_Recording = nullptr;
  SRecordedCommand pending;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    if (HistoryStartsWith(line, ":command ")) {
      pending.m_Name = line.substr(9);
    } else if (HistoryStartsWith(line, ":end")) {
      m_RecordedCommands.push_back(std::move(pending));
      pending = SRecordedCommand();
    } else if (end < text.size() || !line.empty()) {
      pending.m_Lines.push_back(line);
    }
    pos = end + 1;
  }
  return true;  // lines after the last ":end" are dropped with `pending`
}

bool CEngineConsole::SaveRecordedCommands() const {
  std::string text;
  text.reserve(64 * 1024);
  for (const SRecordedCommand& macro : m_RecordedCommands) {
    text += ":command ";
    text += macro.m_Name;
    text += '\n';
    for (const auto& line : macro.m_Lines) {
      text += line;
      text += '\n';
    }
    text += ":end\n";
  }
  if (fs::save_text_file(m_RecordedCommandsFile, text)) return true;
  SC_LOG_ERROR("EngineConsole: cannot write the recorded commands to {}", m_RecordedCommandsFile);
  return false;
}

CEngineConsole::SRecordedCommand* CEngineConsole::FindRecordedCommand(const char* name) {
  if (!name) return nullptr;
  for (SRecordedCommand& macro : m_RecordedCommands)
    if (macro.m_Name == name) return &macro;
  return nullptr;
}

bool CEngineConsole::BeginRecording(const char* name) {
  if (!name || FindRecordedCommand(name)) return false;
  m_RecordedCommands.emplace_back();
  m_RecordedCommands.back().m_Name = name;
  m_Recording = &m_RecordedCommands.back();
  ConsolePrintfNoop(this, "'%s' record started...", name);
  return true;
}

void CEngineConsole::EndRecording() {
  m_Recording = nullptr;
  SaveRecordedCommands();
}

bool CEngineConsole::PlayRecordedCommand(const char* name) {
  const SRecordedCommand* macro = FindRecordedCommand(name);
  if (!macro) return false;
  // A copy: a line of the macro may change the store (".delete", ".begin").
  const std::vector<std::string> lines = macro->m_Lines;
  for (const auto& line : lines) ExecuteLine(line.c_str());
  return true;
}

bool CEngineConsole::DeleteRecordedCommand(const char* name) {
  for (auto it = m_RecordedCommands.begin(); it != m_RecordedCommands.end(); ++it) {
    if (it->m_Name != (name ? name : "")) continue;
    // The recording must never point at a removed macro: it ends with it.
    if (m_Recording == &*it) m_Recording = nullptr;
    m_RecordedCommands.erase(it);
    SaveRecordedCommands();
    ConsolePrintfNoop(this, "Command '%s' deleted.", name);
    return true;
  }
  return false;
}

void CEngineConsole::SetAutocompletionMode(int mode) {
  m_AutocompletionMode = mode < 0 ? 0 : (mode > 2 ? 2 : mode);
}
