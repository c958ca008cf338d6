#include "simcore/engine/Game/GameScriptConsoleLine.h"

#include <cstring>

namespace {

bool LineIsBlank(char c) { return c == ' ' || c == '\t'; }

// Copies [begin, end) into a 256-byte field, cutting what does not fit.
void LineCopyWord(char (&dst)[SGameScriptConsoleLine::kTextSize], const char* begin, const char* end) {
  std::size_t n = static_cast<std::size_t>(end - begin);
  if (n > SGameScriptConsoleLine::kTextSize - 1) n = SGameScriptConsoleLine::kTextSize - 1;
  std::memcpy(dst, begin, n);
  dst[n] = 0;
}

int LineColumn(const char* line, const char* at) { return static_cast<int>(at - line) + 1; }

// Call arguments from `p`: pieces end at "," or ")" outside double quotes; the quotes stay.
void LineParseArguments(const char* p, SGameScriptConsoleLine& out) {
  for (;;) {
    while (LineIsBlank(*p)) ++p;
    const char* start = p;
    bool quoted = false;
    while (*p && (quoted || (*p != ',' && *p != ')'))) {
      if (*p == '"') quoted = !quoted;
      ++p;
    }
    const char* end = p;
    while (end > start && LineIsBlank(end[-1])) --end;
    if (end > start) out.m_Arguments.emplace_back(start, end);
    if (*p != ',') return;  // ")" or the end of the line
    ++p;
  }
}

}  // namespace

void ParseScriptConsoleLine(int mode, const char* line, SGameScriptConsoleLine& out) {
  out.m_Command[0] = out.m_Target[0] = out.m_Member[0] = 0;
  out.m_ByName = false;
  out.m_IsField = false;
  out.m_Arguments.clear();
  out.m_Tokens.clear();
  if (!line) return;

  const char* p = line;
  while (LineIsBlank(*p)) ++p;
  if (!*p) return;

  bool haveCommand = false;
  if (*p == '!') {
    const char* start = p;
    while (*p && !LineIsBlank(*p)) ++p;
    LineCopyWord(out.m_Command, start, p);
    out.m_Tokens.emplace_back(EScriptConsoleToken_Command, LineColumn(line, start));
    haveCommand = true;
    while (LineIsBlank(*p)) ++p;
  }

  if (*p == '@' && mode != 2) {
    out.m_ByName = true;
    out.m_Tokens.emplace_back(EScriptConsoleToken_Object, LineColumn(line, p));
    ++p;
  }

  const char* nameStart = p;
  while (*p && *p != '.' && *p != '(' && *p != ' ') ++p;

  if (*p == '(') {
    LineCopyWord(out.m_Member, nameStart, p);
    if (!out.m_ByName) out.m_Tokens.emplace_back(EScriptConsoleToken_Function, LineColumn(line, nameStart));
    ++p;
    out.m_Tokens.emplace_back(EScriptConsoleToken_Parameters, LineColumn(line, p));
    LineParseArguments(p, out);
    return;
  }

  LineCopyWord(out.m_Target, nameStart, p);
  if (*p != '.') {
    if (!out.m_ByName)
      out.m_Tokens.emplace_back(haveCommand ? EScriptConsoleToken_Parameters : EScriptConsoleToken_Class,
                                LineColumn(line, nameStart));
    if (!*p) return;
    LineParseArguments(p + 1, out);
    return;
  }

  if (!out.m_ByName) out.m_Tokens.emplace_back(EScriptConsoleToken_Class, LineColumn(line, nameStart));
  ++p;
  out.m_Tokens.emplace_back(EScriptConsoleToken_Member, LineColumn(line, p));

  const char* memberStart = p;
  while (*p && *p != '(' && *p != ' ') ++p;
  LineCopyWord(out.m_Member, memberStart, p);

  if (*p == '(') {
    ++p;
    out.m_Tokens.emplace_back(EScriptConsoleToken_Parameters, LineColumn(line, p));
    LineParseArguments(p, out);
    return;
  }
  out.m_IsField = true;
  if (!*p) return;
  out.m_Tokens.emplace_back(EScriptConsoleToken_Value, LineColumn(line, p + 1));
}
