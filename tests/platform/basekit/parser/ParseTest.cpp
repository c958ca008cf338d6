#include "platform/basekit/parser/Parse.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/basekit/parser/Cache.h"
#include "platform/basekit/parser/IOCache.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

// The parser's texts are engine strings; tests compare them as std::string.
std::string ToStd(const kvl::string_base<char>& s) { return std::string(s.data(), s.size()); }

struct TreeDeleter {
  void operator()(parser::tree* t) const {
    if (t) t->release();
  }
};
using TreePtr = std::unique_ptr<parser::tree, TreeDeleter>;

TreePtr ParseText(const char* text, const char* block = "main", kvl::string_base<char>* error = nullptr) {
  return TreePtr(parser::ParseBuffer(text, block, parser::kParseLooseMain, nullptr, nullptr, nullptr, error));
}

std::vector<std::string> Names(parser::func_iterator it) {
  std::vector<std::string> out;
  for (; it; ++it) out.emplace_back(it.get_name());
  return out;
}

// --- Literal forms

enum class Kind { Bool, Int, Float, Vec2, Vec3, Vec4, Mtx, String, Expr };

Kind KindOf(const parser::param_iterator& p) {
  if (p.is_bool()) return Kind::Bool;
  if (p.is_int()) return Kind::Int;
  if (p.is_float()) return Kind::Float;
  if (p.is_vec2()) return Kind::Vec2;
  if (p.is_vec3()) return Kind::Vec3;
  if (p.is_vec4()) return Kind::Vec4;
  if (p.is_mtx()) return Kind::Mtx;
  if (p.is_string()) return Kind::String;
  return Kind::Expr;
}

struct LiteralCase {
  const char* arg;
  Kind kind;
  int i;
  float f;
  const char* s;
};

constexpr LiteralCase kLiteralCases[] = {
    {"0", Kind::Int, 0, 0.f, ""},
    {"42", Kind::Int, 42, 42.f, ""},
    {"-7", Kind::Int, -7, -7.f, ""},
    {"+7", Kind::Int, 7, 7.f, ""},
    {"- 7", Kind::Int, -7, -7.f, ""},
    {"2147483647", Kind::Int, 2147483647, 2147483647.f, ""},
    {"-2147483648", Kind::Int, -2147483647 - 1, -2147483648.f, ""},
    {"0x1F", Kind::Int, 31, 31.f, ""},
    {"0xFFFFFFFF", Kind::Int, -1, -1.f, ""},
    {"4294967296", Kind::Float, 2147483647, 4294967296.f, ""},
    {"1.5", Kind::Float, 1, 1.5f, ""},
    {"-0.25", Kind::Float, 0, -0.25f, ""},
    {".5", Kind::Float, 0, 0.5f, ""},
    {"5.", Kind::Float, 5, 5.f, ""},
    {"1e3", Kind::Float, 1000, 1000.f, ""},
    {"-2.5E-2", Kind::Float, 0, -0.025f, ""},
    {"1.0f", Kind::Float, 1, 1.f, ""},
    {"true", Kind::Bool, 1, 1.f, ""},
    {"FALSE", Kind::Bool, 0, 0.f, ""},
    {"\"text\"", Kind::String, 0, 0.f, "text"},
    {"\"\"", Kind::String, 0, 0.f, ""},
    {"\"a \\\"q\\\" b\"", Kind::String, 0, 0.f, "a \"q\" b"},
    {"\"tab\\tnl\\n\\\\\"", Kind::String, 0, 0.f, "tab\tnl\n\\"},
    {"\"data\\meshes\\a.msh\"", Kind::String, 0, 0.f, "data\\meshes\\a.msh"},
    {"\"12\"", Kind::String, 0, 0.f, "12"},
    {"\"// not a comment\"", Kind::String, 0, 0.f, "// not a comment"},
    {"High", Kind::String, 0, 0.f, "High"},
    {"EQuality::High", Kind::String, 0, 0.f, "EQuality::High"},
    {"a + b * 2", Kind::Expr, 0, 0.f, ""},
    {"-Foo", Kind::Expr, 0, 0.f, ""},
    {"max(1, 2)", Kind::Expr, 0, 0.f, ""},
};

TEST(ScriptParse, EveryLiteralForm) {
  for (const LiteralCase& c : kLiteralCases) {
    SCOPED_TRACE(c.arg);
    std::string text = std::string("Value(") + c.arg + ")\n";
    TreePtr t = ParseText(text.c_str());
    ASSERT_TRUE(t);
    parser::func_iterator it(t.get());
    ASSERT_EQ(it.get_num_params(), 1);
    parser::param_iterator p = it.get_param(0);
    EXPECT_EQ(KindOf(p), c.kind);
    if (c.kind == Kind::Int || c.kind == Kind::Float || c.kind == Kind::Bool) {
      EXPECT_EQ(p.get_int(), c.i);
      EXPECT_FLOAT_EQ(p.get_float(), c.f);
    }
    EXPECT_EQ(it.get_string(0), c.s);
  }
}

TEST(ScriptParse, RawExpressionTextIsKeptForEveryArgument) {
  TreePtr t = ParseText("If( RES_3D > 2 && !AO_ON , \"==\",  vec3(1, 2, x) )");
  ASSERT_TRUE(t);
  parser::func_iterator it(t.get());
  ASSERT_EQ(it.get_num_params(), 3);
  EXPECT_EQ(it.get_param(0).get_raw_exp(), "RES_3D > 2 && !AO_ON");
  EXPECT_EQ(it.get_param(1).get_raw_exp(), "\"==\"");
  EXPECT_EQ(it.get_param(2).get_raw_exp(), "vec3(1, 2, x)");
  EXPECT_FALSE(it.get_param(2).is_vec3());  // not constant
}

TEST(ScriptParse, VectorAndMatrixLiterals) {
  TreePtr t = ParseText(
      "V(vec2(1, -2), float3(0.5, 1e1, -3), vec4(1,2,3,4), vec3(1, 2), "
      "mtx44(1,0,0,0, 0,2,0,0, 0,0,3,0, 4,5,6,1))");
  ASSERT_TRUE(t);
  parser::func_iterator it(t.get());
  ASSERT_EQ(it.get_num_params(), 5);
  EXPECT_EQ(it.get_param(0).get_vec2(), vec2(1.f, -2.f));
  EXPECT_EQ(it.get_param(1).get_vec3(), vec3(0.5f, 10.f, -3.f));
  EXPECT_EQ(it.get_param(2).get_vec4(), vec4(1.f, 2.f, 3.f, 4.f));
  EXPECT_FALSE(it.get_param(3).is_vec3());  // wrong component count stays an expression
  EXPECT_FALSE(it.get_param(3).is_vec2());
  ASSERT_TRUE(it.get_param(4).is_mtx());
  mtx44 m = it.get_param(4).get_mtx();
  EXPECT_FLOAT_EQ(m.m[1][1], 2.f);
  EXPECT_FLOAT_EQ(m.m[3][0], 4.f);
  EXPECT_FLOAT_EQ(m.m[3][2], 6.f);
  // A vector argument is not a number, a string or another vector size.
  EXPECT_FALSE(it.get_param(2).is_vec3());
  EXPECT_EQ(it.get_param(2).get_int(), 0);
  EXPECT_EQ(it.get_param(2).get_string(), "");
}

TEST(ScriptParse, GettersConvertBetweenNumbers) {
  TreePtr t = ParseText("N(3, 2.75, true, \"7\")");
  ASSERT_TRUE(t);
  parser::func_iterator it(t.get());
  EXPECT_FLOAT_EQ(it.get_param(0).get_float(), 3.f);
  EXPECT_EQ(it.get_param(1).get_int(), 2);
  EXPECT_TRUE(it.get_param(1).get_bool());
  EXPECT_EQ(it.get_param(2).get_int(), 1);
  // A string is never read as a number.
  EXPECT_EQ(it.get_param(3).get_int(), 0);
  EXPECT_FALSE(it.get_param(3).is_int());
}

TEST(ScriptParse, AbsentArgumentsAnswerNothing) {
  TreePtr t = ParseText("One(5)");
  ASSERT_TRUE(t);
  parser::func_iterator it(t.get());
  for (int index : {-1, 1, 7}) {
    SCOPED_TRACE(index);
    parser::param_iterator p = it.get_param(index);
    EXPECT_FALSE(p.is_valid());
    EXPECT_FALSE(p.is_bool() || p.is_int() || p.is_float() || p.is_vec2() || p.is_vec3() ||
                 p.is_vec4() || p.is_mtx() || p.is_string());
    EXPECT_EQ(p.get_int(), 0);
    EXPECT_FALSE(p.get_bool());
    EXPECT_EQ(p.get_float(), 0.f);
    EXPECT_EQ(p.get_vec4(), vec4());
    EXPECT_EQ(p.get_string(), "");
    EXPECT_EQ(p.get_raw_exp(), "");
  }
  // The statement after the last one is null and answers nothing too.
  ++it;
  EXPECT_TRUE(it.is_null());
  EXPECT_STREQ(it.get_name(), "");
  EXPECT_EQ(it.get_num_params(), 0);
  EXPECT_EQ(it.get_debug_line(), 0);
  EXPECT_FALSE(it.iequal(""));
  EXPECT_TRUE(it.get_child_stmt().is_null());
  EXPECT_FALSE(it.get_param(0).is_valid());
  ++it;
  EXPECT_TRUE(it.is_null());
}

// --- Statements and blocks

TEST(ScriptParse, StatementsInFileOrderWithLinesAndLocation) {
  kvl::string_base<char> error;
  TreePtr t(parser::ParseBuffer(
      "// header comment\n"
      "First(1)\n"
      "\n"
      "Second(\"x\");  Third()\n"
      "/* a block\n comment */ Fourth(2,\n"
      "  3)\n",
      "main", parser::kParseLooseMain, nullptr, nullptr, nullptr, &error, nullptr, "cfg/test.scr"));
  ASSERT_TRUE(t) << ToStd(error);
  parser::func_iterator it(t.get());
  EXPECT_EQ(Names(it), (std::vector<std::string>{"First", "Second", "Third", "Fourth"}));
  std::vector<int> lines;
  for (parser::func_iterator s(t.get()); s; ++s) lines.push_back(s.get_debug_line());
  EXPECT_EQ(lines, (std::vector<int>{2, 4, 4, 6}));
  EXPECT_STREQ(it.get_debug_text(), "cfg/test.scr");
}

TEST(ScriptParse, NestedBlocksAndChildren) {
  TreePtr t = ParseText(
      "sub main\n"
      "{\n"
      "  PresetDef(\"A\")\n"
      "  {\n"
      "    AddField(\"x\", \"1\")\n"
      "    Preset(\"P\") { SetField(\"x\", \"2\"); }\n"
      "  }\n"
      "  Empty() {}\n"
      "  Flat(1);\n"
      "  Else { Inner() }\n"
      "}\n");
  ASSERT_TRUE(t);
  parser::func_iterator it(t.get());
  EXPECT_EQ(Names(it), (std::vector<std::string>{"PresetDef", "Empty", "Flat", "Else"}));
  parser::func_iterator def = it;
  EXPECT_TRUE(def.has_block());
  EXPECT_EQ(Names(def.get_child_stmt()), (std::vector<std::string>{"AddField", "Preset"}));
  parser::func_iterator preset = def.get_child_stmt();
  ++preset;
  EXPECT_EQ(Names(preset.get_child_stmt()), (std::vector<std::string>{"SetField"}));
  EXPECT_EQ(preset.get_child_stmt().get_string(1), "2");
  ++it;  // Empty() {}
  EXPECT_TRUE(it.has_block());
  EXPECT_TRUE(it.get_child_stmt().is_null());
  ++it;  // Flat(1);
  EXPECT_FALSE(it.has_block());
  ++it;  // Else without parentheses
  EXPECT_EQ(it.get_num_params(), 0);
  EXPECT_EQ(Names(it.get_child_stmt()), (std::vector<std::string>{"Inner"}));
}

TEST(ScriptParse, NameTestsIgnoreAsciiCaseOnly) {
  TreePtr t = ParseText("SetField_I(1)");
  ASSERT_TRUE(t);
  parser::func_iterator it(t.get());
  EXPECT_TRUE(it.iequal("setfield_i"));
  EXPECT_TRUE(it.iequal("SETFIELD_I"));
  EXPECT_FALSE(it.iequal("SetField"));
  EXPECT_FALSE(it.iequal("SetField_II"));
  EXPECT_FALSE(it.iequal(nullptr));
  EXPECT_TRUE(it.equal("SetField_I"));
  EXPECT_FALSE(it.equal("setfield_i"));
}

TEST(ScriptParse, BlockLookupByName) {
  const char* text =
      "sub Buffers { Buffer(\"a\") }\n"
      "sub Ppfx() { Draw(1) }\n"
      "sub main_var { Var(0, \"label\", \"f_x\") }\n";
  TreePtr ppfx = ParseText(text, "Ppfx");
  ASSERT_TRUE(ppfx);
  EXPECT_STREQ(ppfx->get_name(), "Ppfx");
  EXPECT_EQ(Names(parser::func_iterator(ppfx.get())), (std::vector<std::string>{"Draw"}));
  TreePtr var = ParseText(text, "main_var");
  ASSERT_TRUE(var);
  EXPECT_EQ(parser::func_iterator(var.get()).get_string(2), "f_x");
  // Block names are exact.
  {
    qe::test::ExpectLog warn(MessageSeverity::Warning, 1);
    EXPECT_FALSE(ParseText(text, "ppfx"));
  }
  parser::tree_vec_auto all;
  ASSERT_TRUE(parser::ParseBuffer(text, all));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_STREQ(all[0]->get_name(), "Buffers");
  EXPECT_STREQ(all[2]->get_name(), "main_var");
  EXPECT_EQ(all.find("Ppfx"), all[1]);
  EXPECT_EQ(all.find("Missing"), nullptr);
}

TEST(ScriptParse, SubKeepsItsParametersAndSourceText) {
  TreePtr t = ParseText("extern int health = P 0;\nsub main() { expr(health > 3); }\n");
  ASSERT_TRUE(t);
  EXPECT_STREQ(t->get_text(), "sub main() { expr(health > 3); }");
  EXPECT_STREQ(t->get_params_text(), "");
  TreePtr p = ParseText("sub tpl(float a = 1.0, int b) { X() }", "tpl");
  ASSERT_TRUE(p);
  EXPECT_STREQ(p->get_params_text(), "float a = 1.0, int b");
  EXPECT_EQ(parser::func_iterator(t.get()).get_param(0).get_raw_exp(), "health > 3");
}

TEST(ScriptParse, LooseStatementsFormMainOnlyWithTheOption) {
  const char* text = "Voiceover(\"En\")\nSubtitle(\"De\")\n";
  TreePtr loose = ParseText(text);
  ASSERT_TRUE(loose);
  EXPECT_EQ(Names(parser::func_iterator(loose.get())), (std::vector<std::string>{"Voiceover", "Subtitle"}));
  {
    qe::test::ExpectLog warn(MessageSeverity::Warning, 1);
    EXPECT_FALSE(parser::ParseBuffer(text, "main", 0));
  }
  // An explicit sub main wins over loose statements.
  TreePtr both = ParseText("Loose()\nsub main { Inside() }\n");
  ASSERT_TRUE(both);
  EXPECT_EQ(Names(parser::func_iterator(both.get())), (std::vector<std::string>{"Inside"}));
  // An empty file is an empty main.
  TreePtr empty = ParseText("// nothing here\n");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(parser::func_iterator(empty.get()).is_null());
}

TEST(ScriptParse, OptionHeadersAreAccepted) {
  TreePtr t = ParseText(
      "!WindowMode(i)                 // 0 windowed, 1 borderless, 2 fullscreen\r\n"
      "!RT_AO()\r\n"
      "!VarVec3(s, v3) \r\n"
      "\r\n"
      "WindowMode(2)\r\n"
      "RT_AO()\r\n");
  ASSERT_TRUE(t);
  EXPECT_EQ(Names(parser::func_iterator(t.get())), (std::vector<std::string>{"WindowMode", "RT_AO"}));
}

// --- Errors

struct ErrorCase {
  const char* name;
  const char* text;
  const char* where;  // expected "location(line)" in the message
};

constexpr ErrorCase kErrorCases[] = {
    {"unterminated_string", "A(1)\nB(\"abc)\nC()\n", "bad.scr(2)"},
    {"missing_paren", "A(1)\n\nB(1, 2\nC()\n", "bad.scr(3)"},
    {"missing_close_brace", "sub main {\n A()\n", "bad.scr(1)"},
    {"unbalanced_close_brace", "A()\n}\n", "bad.scr(2)"},
    {"junk_words", "A()\nthis is junk\n", "bad.scr(2)"},
    {"junk_symbols", "A()\n@@@\n", "bad.scr(2)"},
    {"empty_argument", "A(1,,2)\n", "bad.scr(1)"},
    {"trailing_comma", "A(1,)\n", "bad.scr(1)"},
    {"unbalanced_bracket", "A(1])\n", "bad.scr(1)"},
    {"unterminated_comment", "A()\n/* open\n\n", "bad.scr(2)"},
    {"malformed_number", "A(12abc)\n", "bad.scr(1)"},
    {"exponent_without_digits", "A(1e)\n", "bad.scr(1)"},
    {"nested_sub", "sub main { sub inner { } }\n", "bad.scr(1)"},
    {"import_without_name", "import main\n", "bad.scr(1)"},
    {"header_without_paren", "!Foo\nA()\n", "bad.scr(2)"},
    {"control_character", "A(\x01)\n", "bad.scr(1)"},
};

TEST(ScriptParse, MalformedInputIsALoggedErrorNamingFileAndLine) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.name);
    kvl::string_base<char> error;
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    TreePtr t(parser::ParseBuffer(c.text, "main", parser::kParseLooseMain, nullptr, nullptr, nullptr,
                                  &error, nullptr, "bad.scr"));
    EXPECT_FALSE(t);
    EXPECT_NE(ToStd(error).find(c.where), std::string::npos) << ToStd(error);
    ASSERT_EQ(expect.messages().size(), 1u);
    EXPECT_NE(expect.messages()[0].find(c.where), std::string::npos) << expect.messages()[0];
  }
}

TEST(ScriptParse, DeepNestingIsRejectedWithoutOverflowingTheStack) {
  {
    std::string blocks;
    for (int i = 0; i < 100000; ++i) blocks += "A(){";
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(ParseText(blocks.c_str()));
  }
  {
    std::string parens = "A(";
    for (int i = 0; i < 100000; ++i) parens += "(";
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(ParseText(parens.c_str()));
  }
  // Moderate nesting is fine.
  std::string ok;
  for (int i = 0; i < 50; ++i) ok += "B(" + std::to_string(i) + ") {\n";
  for (int i = 0; i < 50; ++i) ok += "}\n";
  TreePtr t = ParseText(ok.c_str());
  ASSERT_TRUE(t);
  parser::func_iterator it(t.get());
  int depth = 0;
  while (it) {
    EXPECT_EQ(it.get_param(0).get_int(), depth);
    it = it.get_child_stmt();
    ++depth;
  }
  EXPECT_EQ(depth, 50);
}

TEST(ScriptParse, ManyStatementsReadInOrder) {
  std::string text;
  constexpr int kCount = 200000;
  for (int i = 0; i < kCount; ++i) text += "S(" + std::to_string(i) + ")\n";
  TreePtr t = ParseText(text.c_str());
  ASSERT_TRUE(t);
  int n = 0;
  for (parser::func_iterator it(t.get()); it; ++it, ++n) {
    if (it.get_param(0).get_int() != n) {
      ADD_FAILURE() << "statement " << n;
      break;
    }
  }
  EXPECT_EQ(n, kCount);
}

// --- Files, imports and caches

// Serves script texts from memory, counting what the parser asks for.
class MemoryScripts : public parser::iocache {
 public:
  bool fetch(const char* file, kvl::string_base<char>& text) override {
    ++fetches[file];
    auto it = files.find(file);
    if (it == files.end()) {
      text.clear();
      return false;
    }
    text = it->second.c_str();
    return true;
  }
  std::map<std::string, std::string> files;
  std::map<std::string, int> fetches;
};

TEST(ScriptParse, ImportsAreReadAndRecorded) {
  MemoryScripts io;
  io.files["presets/a.pre"] =
      "import \"common.pre\"\n"
      "import \"shared/base.pre\";\n"
      "sub main { Version(2) }\n";
  io.files["presets/common.pre"] = "sub Common { C() }\nimport \"a.pre\"\n";
  io.files["shared/base.pre"] = "sub Base { B() }\n";

  kvl::vector<kvl::string_base<char>> imports;
  imports.push_back("stale");
  kvl::string_base<char> error;
  TreePtr t(parser::Parse("presets/a.pre", "main", 3, imports, &error, nullptr, &io));
  ASSERT_TRUE(t) << ToStd(error);
  std::vector<std::string> got;
  for (const kvl::string_base<char>& s : imports) got.push_back(ToStd(s));
  EXPECT_EQ(got, (std::vector<std::string>{"common.pre", "shared/base.pre"}));

  // Blocks of imported files are found, and statements report their own file.
  std::set<std::string> read;
  TreePtr base(parser::Parse("presets/a.pre", "Base", 2, nullptr, nullptr, nullptr, &read, nullptr, &io));
  ASSERT_TRUE(base);
  EXPECT_STREQ(parser::func_iterator(base.get()).get_debug_text(), "shared/base.pre");
  EXPECT_EQ(read, (std::set<std::string>{"presets/a.pre", "presets/common.pre", "shared/base.pre"}));

  parser::tree_vec_auto all;
  ASSERT_TRUE(parser::Parse("presets/a.pre", all, 2, nullptr, nullptr, nullptr, nullptr, nullptr, &io));
  std::vector<std::string> names;
  for (parser::tree* b : all) names.emplace_back(b->get_name());
  EXPECT_EQ(names, (std::vector<std::string>{"main", "Common", "Base"}));
}

TEST(ScriptParse, BadImportsFailTheParse) {
  struct Case {
    const char* name;
    const char* text;
  };
  constexpr Case kCases[] = {
      {"missing", "import \"nowhere.scr\"\nsub main {}\n"},
      {"climbs_out", "import \"../secret.scr\"\nsub main {}\n"},
      {"malformed_import", "import \"broken.scr\"\nsub main {}\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    MemoryScripts io;
    io.files["root.scr"] = c.text;
    io.files["broken.scr"] = "A(\n";
    io.files["../secret.scr"] = "sub main {}\n";
    kvl::vector<kvl::string_base<char>> imports;
    imports.push_back("stale");
    kvl::string_base<char> error;
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(parser::Parse("root.scr", "main", 2, imports, &error, nullptr, &io));
    EXPECT_TRUE(imports.empty());
    EXPECT_FALSE(ToStd(error).empty());
  }
}

TEST(ScriptParse, MissingFileFailsQuietly) {
  qe::test::ExpectLog expect(MessageSeverity::Error, 0);
  kvl::string_base<char> error;
  EXPECT_FALSE(parser::Parse(qe::test::TestDataPath("platform/basekit/parser/data/absent.scr").c_str(),
                             "main", 2, nullptr, nullptr, nullptr, nullptr, &error));
  EXPECT_NE(ToStd(error).find("cannot open"), std::string::npos);
}

TEST(ScriptParse, ReadsFilesFromDisk) {
  std::string path = qe::test::TestDataPath("platform/basekit/parser/data/settings.scr");
  kvl::string_base<char> error;
  TreePtr t(parser::Parse(path.c_str(), "main", 2, nullptr, nullptr, nullptr, nullptr, &error));
  ASSERT_TRUE(t) << ToStd(error);
  parser::func_iterator it(t.get());
  ASSERT_TRUE(it.iequal("RendererMode"));
  EXPECT_EQ(it.get_string(0), "d3d12");
  ++it;
  EXPECT_TRUE(it.iequal("Resolution"));
  EXPECT_EQ(it.get_param(0).get_int(), 1920);
  EXPECT_EQ(it.get_param(1).get_int(), 1080);
  ++it;
  EXPECT_TRUE(it.iequal("Sharpness"));
  EXPECT_FLOAT_EQ(it.get_param(0).get_float(), 0.35f);
  EXPECT_STREQ(it.get_debug_text(), path.c_str());
}

TEST(ScriptParse, CacheReadsEachFileOnceUntilCleared) {
  MemoryScripts io;
  io.files["a.scr"] = "import \"b.scr\"\nsub main { A() }\n";
  io.files["b.scr"] = "sub Other { B() }\n";
  parser::cache c;
  for (int i = 0; i < 3; ++i) {
    TreePtr t(parser::Parse("a.scr", "Other", 2, nullptr, nullptr, &c, nullptr, nullptr, &io));
    ASSERT_TRUE(t);
  }
  EXPECT_EQ(io.fetches["a.scr"], 1);
  EXPECT_EQ(io.fetches["b.scr"], 1);
  EXPECT_EQ(c.size(), 2u);
  // A tree stays valid after the cache forgets its file.
  TreePtr keep(parser::Parse("a.scr", "main", 2, nullptr, nullptr, &c, nullptr, nullptr, &io));
  c.clear();
  EXPECT_EQ(c.size(), 0u);
  EXPECT_STREQ(parser::func_iterator(keep.get()).get_name(), "A");
  io.files["a.scr"] = "sub main { Changed() }\n";
  TreePtr fresh(parser::Parse("a.scr", "main", 2, nullptr, nullptr, &c, nullptr, nullptr, &io));
  ASSERT_TRUE(fresh);
  EXPECT_STREQ(parser::func_iterator(fresh.get()).get_name(), "Changed");
}

TEST(ScriptParse, DefaultIoCacheKeepsTexts) {
  std::string path = qe::test::TestDataPath("platform/basekit/parser/data/settings.scr");
  parser::iocache io;
  kvl::string_base<char> a, b;
  EXPECT_TRUE(io.fetch(path.c_str(), a));
  EXPECT_TRUE(io.fetch(path.c_str(), b));
  EXPECT_EQ(ToStd(a), ToStd(b));
  EXPECT_NE(ToStd(a).find("Resolution(1920,1080)"), std::string::npos);
  kvl::string_base<char> missing = "x";
  EXPECT_FALSE(io.fetch((path + ".absent").c_str(), missing));
  EXPECT_EQ(missing.size(), 0u);
  EXPECT_FALSE(io.fetch(nullptr, missing));
}

}  // namespace
