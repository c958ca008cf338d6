#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/TabbedOutput.h"

namespace {

// Collects what the table writes, remembering each write call.
struct EcTextWriter {
  std::size_t write(const void* data, std::size_t size) {
    m_Calls.emplace_back(static_cast<const char*>(data), size);
    m_Text.append(static_cast<const char*>(data), size);
    return size;
  }
  std::string m_Text;
  std::vector<std::string> m_Calls;
};

using EcTable = CTabbedOutputT<CTabbedOutputStackAllocator<4096, 524288>, EcTextWriter>;
constexpr const char* kEnd = nullptr;

std::string Write(EcTable& table, unsigned interval = 0, bool html = false) {
  EcTextWriter writer;
  table.WriteTable(writer, " | ", interval, html);
  return writer.m_Text;
}

TEST(TabbedOutput, ColumnsTakeTheirLongestCellAndSeparatorsTheLastRowsCells) {
  EcTable table;
  table.AddRow("a", "bbb", kEnd);
  table.AddRow("cccc", kEnd);
  table.AddSeparator();
  table.AddRow("d", "e", "f", kEnd);
  EXPECT_EQ(table.GetColumnCount(), 3u);
  EXPECT_EQ(Write(table),
            "a    | bbb\n"
            "cccc\n"
            "---- | \n"
            "d    | e   | f\n");
}

TEST(TabbedOutput, HeaderPrefixesSetAlignmentAndAreNotKept) {
  EcTable table;
  table.AddHeader("<left\0>right\0?mid\0", true);
  table.AddRow("x", "y", "z", kEnd);
  table.AddRow("longer", "longer", "longer", kEnd);
  EXPECT_EQ(table.GetColumnAlign(0), ITabbedOutput::ALIGN_LEFT);
  EXPECT_EQ(table.GetColumnAlign(1), ITabbedOutput::ALIGN_RIGHT);
  EXPECT_EQ(table.GetColumnAlign(2), ITabbedOutput::ALIGN_CENTER);
  EXPECT_EQ(Write(table),
            "left   |  right |  mid  \n"
            "x      |      y |   z   \n"
            "longer | longer | longer\n")
      << "a left last cell has no trailing spaces; a centred one keeps them";
}

TEST(TabbedOutput, SplitRowsDropATrailingSeparatorAndRowsKeep64Cells) {
  EcTable table;
  char text[] = "a,b,";
  table.AddRowSplit(text, ',');
  table.AddRowSplit(nullptr, ',');
  EXPECT_EQ(Write(table), "a | b\n");

  EcTable wide;
  std::vector<std::string> cells(70);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = std::to_string(i % 10);
  std::string joined;
  for (const std::string& c : cells) joined += c + ";";
  std::vector<char> buffer(joined.begin(), joined.end());
  buffer.push_back('\0');
  wide.AddRowSplit(buffer.data(), ';');
  EXPECT_EQ(wide.GetColumnCount(), 64u);
}

TEST(TabbedOutput, HeaderRepeatsAfterEachInterval) {
  EcTable table;
  table.AddHeader("h\0", true);
  for (int i = 0; i < 3; ++i) table.AddRow("r", kEnd);
  // Interval 2: the header's own row counts; the block follows row 3 and row 5, the final
  // check counting as that fifth row.
  EXPECT_EQ(Write(table, 2), "h\nr\nr\n-\nh\n-\nr\n-\nh\n-\n");
}

TEST(TabbedOutput, HtmlFormWrapsTheTableInACommentTheScriptsRead) {
  EcTable table;
  table.AddRow("a", kEnd);
  const std::string text = Write(table, 0, true);
  EXPECT_EQ(text.rfind(".<!--\na\n--TableProcessor-->\n<head>\n", 0), 0u);
  EXPECT_NE(text.find("/versions/tb/TableSorter.css\""), std::string::npos);
  EXPECT_NE(text.find("/versions/tb/TableCreator.js'"), std::string::npos);
}

TEST(TabbedOutput, LineFlushHandsOverWholeLines) {
  EcTable table;
  table.SetLineFlush(true);
  for (int i = 0; i < 600; ++i) table.AddRow("some-cell-text", std::to_string(i).c_str(), kEnd);
  EcTextWriter writer;
  table.WriteTable(writer, " | ", 0, false);
  EXPECT_GT(writer.m_Text.size(), 4096u);
  for (const std::string& call : writer.m_Calls) {
    ASSERT_FALSE(call.empty());
    EXPECT_EQ(call.back(), '\n');
  }
}

TEST(TabbedOutput, ClearKeepsAlignmentsOnly) {
  EcTable table;
  table.SetColumnsAlign(ITabbedOutput::ALIGN_RIGHT, 1, 70, -1, 0);
  table.AddRow("abc", "de", kEnd);
  for (int i = 0; i < 2000; ++i) table.AddRow("grow the allocator past its inline block", kEnd);
  table.Clear();
  EXPECT_EQ(table.GetColumnCount(), 0u);
  EXPECT_EQ(table.GetColumnWidth(0), 0u);
  EXPECT_EQ(table.GetColumnAlign(1), ITabbedOutput::ALIGN_RIGHT);
  EXPECT_EQ(table.GetColumnAlign(0), ITabbedOutput::ALIGN_LEFT) << "the list ended at -1";
  EXPECT_EQ(Write(table), "");
  table.AddRow("x", "y", kEnd);
  table.AddRow("", "yyy", kEnd);
  EXPECT_EQ(Write(table), "x |   y\n  | yyy\n");
}

}  // namespace
