#include "platform/basekit/parser/Writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/basekit/parser/IOCache.h"
#include "platform/basekit/parser/Parse.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

// The parser's texts are engine strings; tests compare them as std::string.
std::string WrittenStd(const kvl::string_base<char>& s) { return std::string(s.data(), s.size()); }

struct WriterTreeDeleter {
  void operator()(parser::tree* t) const {
    if (t) t->release();
  }
};
using WrittenTree = std::unique_ptr<parser::tree, WriterTreeDeleter>;

struct Word {
  std::string text;  // written bare
};
using Attr = std::variant<std::string, int, float, bool, Word>;

struct Node {
  std::string name;
  std::vector<Attr> attrs;
  std::vector<Node> children;
};

void WriteNode(parser::writer& w, const Node& n) {
  w.StartNode(n.name.c_str());
  for (const Attr& a : n.attrs) {
    if (auto s = std::get_if<std::string>(&a)) w.AddAttribute(*s);
    if (auto i = std::get_if<int>(&a)) w.AddAttribute(*i);
    if (auto f = std::get_if<float>(&a)) w.AddAttribute(*f);
    if (auto b = std::get_if<bool>(&a)) w.AddAttribute(*b);
    if (auto word = std::get_if<Word>(&a)) w.AddAttribute(word->text, false);
  }
  for (const Node& c : n.children) WriteNode(w, c);
  w.EndNode();
}

void ExpectSame(parser::func_iterator it, const std::vector<Node>& nodes) {
  for (const Node& n : nodes) {
    SCOPED_TRACE(n.name);
    ASSERT_FALSE(it.is_null());
    EXPECT_TRUE(it.equal(n.name.c_str()));
    ASSERT_EQ(it.get_num_params(), static_cast<int>(n.attrs.size()));
    for (std::size_t i = 0; i < n.attrs.size(); ++i) {
      SCOPED_TRACE(i);
      parser::param_iterator p = it.get_param(static_cast<int>(i));
      const Attr& a = n.attrs[i];
      if (auto s = std::get_if<std::string>(&a)) {
        EXPECT_TRUE(p.is_string());
        EXPECT_EQ(WrittenStd(p.get_string()), *s);
      }
      if (auto v = std::get_if<int>(&a)) {
        EXPECT_TRUE(p.is_int());
        EXPECT_EQ(p.get_int(), *v);
      }
      if (auto f = std::get_if<float>(&a)) {
        EXPECT_TRUE(p.is_float());
        EXPECT_EQ(p.get_float(), *f);  // exact: the writer keeps every bit
      }
      if (auto b = std::get_if<bool>(&a)) {
        EXPECT_TRUE(p.is_bool());
        EXPECT_EQ(p.get_bool(), *b);
      }
      if (auto word = std::get_if<Word>(&a)) {
        EXPECT_EQ(p.get_raw_exp(), word->text);
      }
    }
    ExpectSame(it.get_child_stmt(), n.children);
    ++it;
  }
  EXPECT_TRUE(it.is_null());
}

const std::vector<Node>& RoundTripNodes() {
  static const std::vector<Node> kNodes = {
      {"Version", {3}, {}},
      {"NoArgs", {}, {}},
      {"Strings",
       {std::string(""), std::string("plain"), std::string("with \"quotes\""),
        std::string("back\\slash\\n"), std::string("line\nbreak\ttab\r"), std::string("// not a comment"),
        std::string("{ } ( ) , ;"), std::string("/* x */")},
       {}},
      {"Ints", {0, -1, INT_MAX, INT_MIN}, {}},
      {"Floats", {1.0f, -0.1f, 1e-20f, 3.4e38f, 0.0f, 123456.789f}, {}},
      {"Bools", {true, false}, {}},
      {"Words", {Word{"High"}, Word{"EQuality::Low"}, Word{"0x10"}, Word{"a + b"}}, {}},
      {"PresetDef",
       {std::string("Group")},
       {{"AddField_I", {std::string("x"), std::string("1|4"), 0, true, true, false}, {}},
        {"Preset", {std::string("P"), std::string("Base")}, {{"SetField_I", {0, std::string("7")}, {}}}},
        {"Empty", {}, {{"Deep", {}, {{"Deeper", {1}, {}}}}}}}},
  };
  return kNodes;
}

TEST(ScriptWriter, WrittenStatementsParseBackTheSame) {
  parser::writer w("unused.scr");
  ASSERT_TRUE(w.StartDocument());
  w.StartNode("sub main");
  for (const Node& n : RoundTripNodes()) WriteNode(w, n);
  w.EndNode();
  kvl::string_base<char> error;
  WrittenTree t(parser::ParseBuffer(w.GetText().c_str(), "main", 0, nullptr, nullptr, nullptr, &error));
  ASSERT_TRUE(t) << WrittenStd(error) << "\n" << w.GetText();
  ExpectSame(parser::func_iterator(t.get()), RoundTripNodes());
}

// Imported files served from memory.
class WriterImportFiles : public parser::iocache {
 public:
  bool fetch(const char* file, kvl::string_base<char>& text) override {
    auto it = files.find(file);
    text = it == files.end() ? "" : it->second.c_str();
    return it != files.end();
  }
  std::map<std::string, std::string> files;
};

TEST(ScriptWriter, PresetStyleDocumentWithTextCommentsAndImports) {
  parser::writer w("unused.scr");
  ASSERT_TRUE(w.StartDocument());
  w.AddComment("Empty file\nsecond line");
  w.AddImport("common.pre");
  w.AddImport("dir\\other.pre");
  w.AddNewLine();
  w.StartNode("sub main");
  w.AddText("NotEditable();");
  w.AddText("Version(4);");
  w.AddComment("no content");
  w.StartNode("sub_like_name");
  w.EndNode();
  w.EndNode();
  w.StartNode("sub Other");
  w.EndNode();

  WriterImportFiles io;
  io.files["common.pre"] = "sub Common {}";
  io.files["dir/other.pre"] = "";
  kvl::string_base<char> error;
  parser::tree_vec_auto all;
  ASSERT_TRUE(parser::ParseBuffer(w.GetText().c_str(), all, 0, nullptr, nullptr, nullptr, &error, &io))
      << WrittenStd(error);
  ASSERT_EQ(all.size(), 3u) << w.GetText();
  EXPECT_STREQ(all[2]->get_name(), "Common");
  parser::func_iterator it(all.find("main"));
  EXPECT_TRUE(it.equal("NotEditable"));
  ++it;
  EXPECT_EQ(it.get_param(0).get_int(), 4);
  ++it;
  EXPECT_TRUE(it.equal("sub_like_name"));
  ++it;
  EXPECT_TRUE(it.is_null());
  EXPECT_TRUE(parser::func_iterator(all.find("Other")).is_null());
  EXPECT_NE(w.GetText().find("import \"common.pre\""), std::string::npos);
  EXPECT_NE(w.GetText().find("import \"dir\\\\other.pre\""), std::string::npos);
}

TEST(ScriptWriter, LayoutIsStable) {
  parser::writer w("unused.scr");
  ASSERT_TRUE(w.StartDocument());
  w.StartNode("sub main");
  w.StartNode("Entity");
  w.AddAttribute("prefab");
  w.AddAttribute(2);
  w.EndNode();
  w.StartNode("Block");
  w.StartNode("Child");
  w.EndNode();
  w.EndNode();
  w.EndNode();
  EXPECT_EQ(w.GetText(),
            "sub main\n"
            "{\n"
            "\tEntity(\"prefab\", 2)\n"
            "\tBlock()\n"
            "\t{\n"
            "\t\tChild()\n"
            "\t}\n"
            "}\n");
}

std::string TempScriptPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("qe_scr_") + std::to_string(::getpid()) + "_" + name))
      .string();
}

TEST(ScriptWriter, WritesTheFileThatParsesBack) {
  std::string path = TempScriptPath("written.scr");
  parser::writer w(path.c_str());
  ASSERT_TRUE(w.StartDocument());
  w.StartNode("sub main");
  w.StartNode("Entity");
  w.AddAttribute(kvl::string_base<char>("a \"b\" c"));
  w.AddAttribute(1.5f);
  w.EndNode();
  w.EndNode();
  ASSERT_TRUE(w.EndDocument());
  kvl::string_base<char> error;
  WrittenTree t(parser::Parse(path.c_str(), "main", 2, nullptr, nullptr, nullptr, nullptr, &error));
  std::filesystem::remove(path);
  ASSERT_TRUE(t) << WrittenStd(error);
  parser::func_iterator it(t.get());
  EXPECT_EQ(it.get_string(0), "a \"b\" c");
  EXPECT_FLOAT_EQ(it.get_param(1).get_float(), 1.5f);
}

TEST(ScriptWriter, MisuseIsLoggedAndTheOutputStillParses) {
  struct Case {
    const char* name;
    void (*write)(parser::writer&);
    int errors;
  };
  const Case kCases[] = {
      {"attribute_after_child",
       [](parser::writer& w) {
         w.StartNode("A");
         w.StartNode("B");
         w.EndNode();
         w.AddAttribute("late");
         w.EndNode();
       },
       1},
      {"attribute_without_node", [](parser::writer& w) { w.AddAttribute(1); }, 1},
      {"unsafe_bare_attribute",
       [](parser::writer& w) {
         w.StartNode("A");
         w.AddAttribute("x) B(", false);
         w.EndNode();
       },
       1},
      {"bad_node_name",
       [](parser::writer& w) {
         w.StartNode("two words");
         w.EndNode();
       },
       1},
      {"non_finite_float",
       [](parser::writer& w) {
         w.StartNode("A");
         w.AddAttribute(std::numeric_limits<float>::infinity());
         w.EndNode();
       },
       1},
      {"end_without_start", [](parser::writer& w) { w.EndNode(); }, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    parser::writer w("unused.scr");
    ASSERT_TRUE(w.StartDocument());
    {
      qe::test::ExpectLog expect(MessageSeverity::Error, c.errors);
      c.write(w);
    }
    parser::tree_vec_auto all;
    EXPECT_TRUE(parser::ParseBuffer(w.GetText().c_str(), all, 2)) << w.GetText();
  }
}

TEST(ScriptWriter, OpenNodesAreClosedAndUnwritablePathsFail) {
  std::string path = TempScriptPath("open.scr");
  parser::writer w(path.c_str());
  ASSERT_TRUE(w.StartDocument());
  w.StartNode("sub main");
  w.StartNode("A");
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_TRUE(w.EndDocument());
  }
  WrittenTree t(parser::Parse(path.c_str(), "main", 2));
  std::filesystem::remove(path);
  ASSERT_TRUE(t);
  EXPECT_TRUE(parser::func_iterator(t.get()).equal("A"));

  parser::writer bad("/nonexistent-dir-for-test/x.scr");
  ASSERT_TRUE(bad.StartDocument());
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_FALSE(bad.EndDocument());
}

}  // namespace
