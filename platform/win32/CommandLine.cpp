#include "platform/win32/CommandLine.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Quotes one argument so that the Windows argument parser reads it back unchanged:
// backslashes double only before a quote.
void AppendQuoted(std::string& out, const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    out += arg;
    return;
  }
  out += '"';
  for (std::size_t i = 0;; ++i) {
    std::size_t backslashes = 0;
    while (i < arg.size() && arg[i] == '\\') {
      ++i;
      ++backslashes;
    }
    if (i == arg.size()) {
      out.append(backslashes * 2, '\\');
      break;
    }
    if (arg[i] == '"') {
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    out += arg[i];
  }
  out += '"';
}

std::string ReadProcessCommandLine() {
  std::string raw;
  if (FILE* f = std::fopen("/proc/self/cmdline", "rb")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) raw.append(buffer, n);
    std::fclose(f);
  }
  std::string line;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find('\0', start);
    if (end == std::string::npos) end = raw.size();
    if (!line.empty()) line += ' ';
    AppendQuoted(line, raw.substr(start, end - start));
    start = end + 1;
  }
  return line;
}

struct CommandLineState {
  std::mutex lock;
  bool ready = false;
  std::string line;
};
CommandLineState& State() {
  static CommandLineState* state = new CommandLineState;
  return *state;
}

}  // namespace

LPSTR GetCommandLineA() {
  CommandLineState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.ready) {
    s.line = ReadProcessCommandLine();
    s.ready = true;
  }
  return s.line.data();
}

LPCSTR StrStrIA(LPCSTR text, LPCSTR search) {
  if (!text || !search || !*search) return nullptr;
  const std::size_t n = std::strlen(search);
  for (const char* p = text; *p; ++p) {
    std::size_t i = 0;
    while (i < n && p[i] &&
           std::tolower(static_cast<unsigned char>(p[i])) ==
               std::tolower(static_cast<unsigned char>(search[i]))) {
      ++i;
    }
    if (i == n) return p;
  }
  return nullptr;
}

namespace win32 {
void SetCommandLineForTest(const char* line) {
  CommandLineState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (line) {
    s.line = line;
    s.ready = true;
  } else {
    s.ready = false;
  }
}
}  // namespace win32
