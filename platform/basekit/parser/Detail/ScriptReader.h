#pragma once
// Turns script text into a ScriptModel. Shared by the parse entry points only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/basekit/parser/Detail/ScriptModel.h"

namespace parser::Detail {

// Blocks and argument parentheses nest at most this deep; deeper input is rejected rather
// than risking the stack.
constexpr int kMaxNesting = 200;
// Scripts are configuration files; anything larger is treated as a broken input.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// Reads a whole script. On failure returns null and sets `error` to "path(line): message";
// nothing is logged here, the caller decides.
std::shared_ptr<ScriptModel> ReadScript(std::string_view text, const std::string& path,
                                        std::string& error);

// ASCII-only case folding: script names never depend on the locale.
bool AsciiIEqual(std::string_view a, std::string_view b);

}  // namespace parser::Detail
