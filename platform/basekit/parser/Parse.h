#pragma once
// Entry points of the .scr script parser.
//
// Grammar, in short: one call per line `Name(arguments)`, optionally ending in ";" and
// optionally followed by a block `{ ... }` of child statements; named blocks
// `sub name { ... }` (or `sub name(parameters) { ... }`); imports `import "file"`; option
// headers `!Name(types)`; extern declarations `extern type name = provider index;`;
// comments `//` and `/* */`. Arguments are numbers (ints, hex, floats with exponents,
// negative), quoted strings with \" \\ \n \r \t escapes, true/false, bare words, vector
// literals vec2/vec3/vec4/float2..4/mtx(...); anything else is kept as expression text.
//
// Failures return null / false, append "file(line): message\n" to the error text and log
// it; malformed input never crashes, and nesting is bounded.
#include <set>
#include <string>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/parser/Fwd.h"
#include "platform/basekit/parser/Tree.h"

namespace parser {

using FParseOptions = unsigned int;
// Statements written outside any sub make up the block "main" (when the file has no
// explicit "sub main"). Configuration scripts are parsed with it; templates without.
constexpr FParseOptions kParseLooseMain = 2;

// Parses a file and returns its block of that name (searched in the file, then in the files
// it imports); null when the file cannot be read or parsed or has no such block.
// `filesRead` receives every file read (the file and its imports). The variable set and
// extern resolver are kept for expression evaluation and are not used yet.
tree* Parse(const char* file, const char* block, FParseOptions options = kParseLooseMain,
            CVarSet* vars = nullptr, IExternVars* externs = nullptr, cache* parseCache = nullptr,
            std::set<std::string>* filesRead = nullptr, kvl::string_base<char>* errorText = nullptr,
            iocache* io = nullptr);

// The same, and records the files this file imports directly, as written, in file order
// (`imports` is emptied first). Null on failure, with `imports` empty.
tree* Parse(const char* file, const char* block, FParseOptions options,
            kvl::vector<kvl::string_base<char>>& imports, kvl::string_base<char>* errorText = nullptr,
            cache* parseCache = nullptr, iocache* io = nullptr);

// Every block of the file and of its imports, in file order (imports after the file's own
// blocks); the loose "main" first when kParseLooseMain applies. False on failure, with
// `out` left empty.
bool Parse(const char* file, tree_vec_auto& out, FParseOptions options = kParseLooseMain,
           CVarSet* vars = nullptr, IExternVars* externs = nullptr, cache* parseCache = nullptr,
           std::set<std::string>* filesRead = nullptr, kvl::string_base<char>* errorText = nullptr,
           iocache* io = nullptr);

// Parses text in memory and returns its block of that name; null on failure. Errors name
// the text "buffer" unless `location` is given. Imports are read as files.
tree* ParseBuffer(const char* text, const char* block, FParseOptions options = kParseLooseMain,
                  CVarSet* vars = nullptr, IExternVars* externs = nullptr,
                  cache* parseCache = nullptr, kvl::string_base<char>* errorText = nullptr,
                  iocache* io = nullptr, const char* location = nullptr);

// Every block of a text in memory, as the file form above; false on failure.
bool ParseBuffer(const char* text, tree_vec_auto& out, FParseOptions options = kParseLooseMain,
                 CVarSet* vars = nullptr, IExternVars* externs = nullptr,
                 cache* parseCache = nullptr, kvl::string_base<char>* errorText = nullptr,
                 iocache* io = nullptr, const char* location = nullptr);

}  // namespace parser
