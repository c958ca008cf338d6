#pragma once
// The parsed form of one script file: flat arrays of statements and parameters linked by
// index, so walking and destroying a tree never recurses however deep the blocks nest.
// A model is immutable once read; trees, iterators and caches share it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace parser::Detail {

enum class ParamKind : std::uint8_t {
  Bool,
  Int,
  Float,
  Vec2,
  Vec3,
  Vec4,
  Mtx,
  String,  // a quoted string
  Ident,   // a bare word (enum name, keyword); reads as a string
  Expr,    // anything else: kept as raw text for the expression compiler
};

struct ScriptParam {
  ParamKind kind = ParamKind::Expr;
  bool b = false;
  int i = 0;
  float f[16] = {};   // Float uses f[0]; vectors and matrices fill their components
  std::string text;   // the value of String and Ident
  std::string raw;    // the argument's source text, trimmed
};

constexpr std::int32_t kNoIndex = -1;

struct ScriptStmt {
  std::string name;
  std::int32_t firstParam = 0;
  std::int32_t numParams = 0;
  std::int32_t line = 0;
  std::int32_t firstChild = kNoIndex;
  std::int32_t next = kNoIndex;
  bool hasBlock = false;
};

struct ScriptSub {
  std::string name;
  std::string paramsText;  // the raw text between the parentheses of "sub name(...)"
  std::string text;        // the sub's source, from "sub" to its closing brace
  std::int32_t line = 0;
  std::int32_t first = kNoIndex;
};

// "!Name(types) // comment" lines: the statement declarations a script announces.
struct OptionHeader {
  std::string name;
  std::vector<std::string> types;
  std::int32_t line = 0;
};

// "extern type name = provider index;" lines, resolved later by the expression compiler.
struct ExternDecl {
  std::string type;
  std::string name;
  std::string value;
  int index = 0;
  std::int32_t line = 0;
};

struct ScriptModel {
  std::string path;  // the location text statements report
  std::vector<ScriptStmt> stmts;
  std::vector<ScriptParam> params;
  std::vector<ScriptSub> subs;
  // Statements outside any sub, chained in file order (kNoIndex when none).
  std::int32_t looseFirst = kNoIndex;
  std::int32_t looseLine = 0;
  std::vector<std::string> imports;  // as written, in file order
  std::vector<std::int32_t> importLines;
  std::vector<OptionHeader> headers;
  std::vector<ExternDecl> externs;
};

using ScriptModelPtr = std::shared_ptr<const ScriptModel>;

}  // namespace parser::Detail
