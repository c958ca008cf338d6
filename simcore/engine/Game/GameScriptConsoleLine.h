#pragma once
// One line of the game-script console language, split into its parts. The token list
// feeds the completion list: each entry is the token's kind and the 1-based column where
// it starts.
#include <string>
#include <utility>
#include <vector>

// Token kinds; the completion list switches on these values.
enum EScriptConsoleToken : int {
  EScriptConsoleToken_Command = 1,    // word that begins with "!"
  EScriptConsoleToken_Object = 2,     // object name after "@"
  EScriptConsoleToken_Class = 3,      // class or registered name
  EScriptConsoleToken_Member = 4,     // member after "."
  EScriptConsoleToken_Function = 5,   // function name without a target
  EScriptConsoleToken_Parameters = 6, // call parameters, or the argument of a command
  EScriptConsoleToken_Value = 7,      // value of an assignment
};

struct SGameScriptConsoleLine {
  static constexpr int kTextSize = 256;

  char m_Command[kTextSize] = {};
  char m_Target[kTextSize] = {};
  char m_Member[kTextSize] = {};
  bool m_ByName = false;
  bool m_IsField = false;
  std::vector<std::string> m_Arguments;
  std::vector<std::pair<int, int>> m_Tokens;  // (kind, column)
};

// Splits `line`. Mode 2 (quiet) treats "@" as an ordinary character; mode 0 is the
// completion list's parse of an unfinished line. Words longer than 255 characters are cut.
// A null line parses as empty.
void ParseScriptConsoleLine(int mode, const char* line, SGameScriptConsoleLine& out);
