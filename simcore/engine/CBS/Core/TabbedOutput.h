#pragma once
// Tabbed text output: tables of text cells with aligned columns, written through a writer
// (anything with write(const void*, size_t)), optionally wrapped so the same file opens in a
// browser as a sortable table. All rows, cells and texts of one table come from one bump
// allocator: an inline block, then heap blocks freed together. One thread per instance.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

class ITabbedOutput {
 public:
  enum EAlign : unsigned { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };
  static constexpr unsigned kMaxColumns = 64;

  virtual ~ITabbedOutput() = default;
  // Appends a row without cells (written as a dashed line).
  virtual void AddSeparator() = 0;
  // Appends a row of `first` and the further texts up to a null pointer.
  virtual bool AddRow(const char* first, ...) = 0;
  // Cuts `text` in place at each `separator` and appends the pieces as a row; a separator at
  // the very end makes no empty last cell. Nothing for null.
  virtual void AddRowSplit(char* text, char separator) = 0;
  // Appends the packed cells ("a\0b\0\0"; a leading '<', '>' or '?' sets the column's
  // alignment and is dropped), marks it as the header and, unless `noSeparator`, adds a
  // separator row.
  virtual void AddHeader(const char* packedCells, bool noSeparator) = 0;
  // With line flush every write hands over whole lines only.
  virtual void SetLineFlush(bool on) = 0;
  // The last row added becomes the header.
  virtual void MarkHeader() = 0;
  // Columns past the 64th are ignored.
  virtual void SetColumnAlign(unsigned column, EAlign align) = 0;
  // Columns listed up to the first negative value.
  virtual void SetColumnsAlign(EAlign align, ...) = 0;
  virtual void SetAllColumnsAlign(EAlign align) = 0;
  // Forgets rows, header and widths (alignments stay) and gives back the heap blocks.
  virtual void Clear() = 0;

  // The server the browser form takes its style sheet and scripts from ("" = this one).
  static inline const char* s_ReportServer = "";
};

// Bump allocator: an inline block of InlineSize bytes, then heap blocks of at least
// HeapSize bytes; nothing is freed one by one.
template <std::size_t InlineSize, std::size_t HeapSize>
class CTabbedOutputStackAllocator {
 public:
  CTabbedOutputStackAllocator() { Reset(); }
  ~CTabbedOutputStackAllocator() { FreeHeapBlocks(); }
  CTabbedOutputStackAllocator(const CTabbedOutputStackAllocator&) = delete;
  CTabbedOutputStackAllocator& operator=(const CTabbedOutputStackAllocator&) = delete;

  // Never fails short of running out of heap. Sizes are rounded up to 8 bytes so rows and
  // cells that follow odd-length texts stay aligned.
  void* Allocate(std::size_t size) {
    size = (size + 7) & ~std::size_t{7};
    if (size > m_Left) {
      const std::size_t bytes = size > HeapSize ? size : HeapSize;
      auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + bytes));
      block->m_Data = reinterpret_cast<char*>(block + 1);
      block->m_Next = nullptr;
      m_Last->m_Next = block;
      m_Last = block;
      m_Position = block->m_Data;
      m_Left = bytes;
    }
    void* result = m_Position;
    m_Position += size;
    m_Left -= size;
    return result;
  }
  void Reset() {
    FreeHeapBlocks();
    m_First.m_Data = m_Inline;
    m_First.m_Next = nullptr;
    m_Last = &m_First;
    m_Position = m_Inline;
    m_Left = InlineSize;
  }

 private:
  struct Block {
    char* m_Data;
    Block* m_Next;
  };
  static_assert(sizeof(Block) == 16);
  void FreeHeapBlocks() {
    Block* block = m_First.m_Next;
    while (block != nullptr) {
      Block* next = block->m_Next;
      std::free(block);
      block = next;
    }
    m_First.m_Next = nullptr;
  }

  alignas(16) char m_Inline[InlineSize];
  Block m_First{};
  Block* m_Last = &m_First;
  char* m_Position = nullptr;
  std::size_t m_Left = 0;
};

template <class Allocator, class Writer>
class CTabbedOutputT final : public ITabbedOutput {
 public:
  static constexpr std::size_t kBufferSize = 4096;

  CTabbedOutputT() { TakeBuffer(); }
  CTabbedOutputT(const CTabbedOutputT&) = delete;
  CTabbedOutputT& operator=(const CTabbedOutputT&) = delete;

  void AddSeparator() override { AppendRow(); }

  bool AddRow(const char* first, ...) override {
    Row* row = AppendRow();
    unsigned cells = 0;
    va_list args;
    va_start(args, first);
    for (const char* text = first; text != nullptr; text = va_arg(args, const char*)) AddCell(row, cells, text);
    va_end(args);
    return true;
  }

  void AddRowSplit(char* text, char separator) override {
    if (text == nullptr) return;
    Row* row = AppendRow();
    unsigned cells = 0;
    char* start = text;
    for (char* p = text;; ++p) {
      if (*p == '\0') {
        AddCell(row, cells, start);
        return;
      }
      if (*p != separator) continue;
      *p = '\0';
      AddCell(row, cells, start);
      start = p + 1;
      if (*start == '\0') return;  // a trailing separator adds no empty cell
    }
  }

  void AddHeader(const char* packedCells, bool noSeparator) override {
    Row* row = AppendRow();
    unsigned cells = 0;
    for (const char* cell = packedCells; cell != nullptr && *cell != '\0'; cell += std::strlen(cell) + 1) {
      const char* text = cell;
      if (cells < kMaxColumns) {
        if (*text == '<') SetColumnAlign(cells, ALIGN_LEFT), ++text;
        else if (*text == '>') SetColumnAlign(cells, ALIGN_RIGHT), ++text;
        else if (*text == '?') SetColumnAlign(cells, ALIGN_CENTER), ++text;
      }
      AddCell(row, cells, text);
    }
    MarkHeader();
    if (!noSeparator) AddSeparator();
  }

  void SetLineFlush(bool on) override { m_LineFlush = on; }
  void MarkHeader() override { m_Header = m_LastRow; }
  void SetColumnAlign(unsigned column, EAlign align) override {
    if (column < kMaxColumns) m_Columns[column].m_Align = align;
  }
  void SetColumnsAlign(EAlign align, ...) override {
    va_list args;
    va_start(args, align);
    for (int column = va_arg(args, int); column >= 0; column = va_arg(args, int))
      SetColumnAlign(static_cast<unsigned>(column), align);
    va_end(args);
  }
  void SetAllColumnsAlign(EAlign align) override {
    for (Column& c : m_Columns) c.m_Align = align;
  }
  void Clear() override {
    m_FirstRow = m_LastRow = m_Header = nullptr;
    m_ColumnCount = 0;
    for (Column& c : m_Columns) c.m_Width = 0;
    m_Allocator.Reset();
    TakeBuffer();
  }

  // Writes the table through `writer`: cells padded to their column's width and joined by
  // `separator`; the header block again after every `interval` rows (0: never); with `html`
  // wrapped for the browser's table scripts.
  void WriteTable(Writer& writer, const char* separator, unsigned interval, bool html) {
    m_Writer = &writer;
    if (html) Text(".<!--\n");
    unsigned counter = interval != 0 ? interval + 1 : 0;
    unsigned lastCells = 0;
    for (const Row* row = m_FirstRow; row != nullptr; row = row->m_Next) {
      if (row->m_FirstCell == nullptr) {
        SeparatorLine(lastCells, separator);
        continue;
      }
      lastCells = WriteRow(*row, separator);
      HeaderCheck(counter, interval, lastCells, separator);
    }
    HeaderCheck(counter, interval, lastCells, separator);
    Flush();
    if (html) {
      const char* server = s_ReportServer != nullptr ? s_ReportServer : "";
      Text("--TableProcessor-->\n<head>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"");
      Text(server);
      Text("/versions/tb/TableSorter.css\">\n</head>\n<script src='");
      Text(server);
      Text("/versions/tb/TableSorter.js'></script>\n<script src='");
      Text(server);
      Text("/versions/tb/TableCreator.js'></script>\n");
      Flush();
    }
    m_Writer = nullptr;
  }

  unsigned GetColumnCount() const { return m_ColumnCount; }
  unsigned GetColumnWidth(unsigned column) const { return column < kMaxColumns ? m_Columns[column].m_Width : 0; }
  EAlign GetColumnAlign(unsigned column) const {
    return column < kMaxColumns ? static_cast<EAlign>(m_Columns[column].m_Align) : ALIGN_LEFT;
  }

 private:
  struct Cell {
    const char* m_Text;
    Cell* m_Next;
  };
  struct Row {
    Cell* m_FirstCell;
    Row* m_Next;
  };
  struct Column {
    std::uint16_t m_Width : 13;
    std::uint16_t m_Align : 3;
  };

  void TakeBuffer() {
    m_Buffer = static_cast<char*>(m_Allocator.Allocate(kBufferSize));
    m_Used = 0;
  }
  Row* AppendRow() {
    auto* row = static_cast<Row*>(m_Allocator.Allocate(sizeof(Row)));
    row->m_FirstCell = nullptr;
    row->m_Next = nullptr;
    (m_LastRow != nullptr ? m_LastRow->m_Next : m_FirstRow) = row;
    m_LastRow = row;
    return row;
  }
  // Cells past the 64th are dropped.
  void AddCell(Row* row, unsigned& cells, const char* text) {
    if (cells >= kMaxColumns) return;
    const std::size_t length = std::strlen(text);
    auto* cell = static_cast<Cell*>(m_Allocator.Allocate(sizeof(Cell)));
    char* copy = static_cast<char*>(m_Allocator.Allocate(length + 1));
    std::memcpy(copy, text, length + 1);
    cell->m_Text = copy;
    cell->m_Next = nullptr;
    Cell** tail = &row->m_FirstCell;
    while (*tail != nullptr) tail = &(*tail)->m_Next;
    *tail = cell;
    const unsigned clipped = length > 8191 ? 8191u : static_cast<unsigned>(length);
    if (clipped > m_Columns[cells].m_Width) m_Columns[cells].m_Width = clipped;
    ++cells;
    if (cells > m_ColumnCount) m_ColumnCount = cells;
  }

  unsigned WriteRow(const Row& row, const char* separator) {
    unsigned column = 0;
    for (const Cell* cell = row.m_FirstCell; cell != nullptr; cell = cell->m_Next, ++column) {
      const std::size_t length = std::strlen(cell->m_Text);
      const long pad = static_cast<long>(m_Columns[column].m_Width) - static_cast<long>(length);
      const bool more = cell->m_Next != nullptr;
      switch (m_Columns[column].m_Align) {
        case ALIGN_RIGHT:
          if (pad > 0) Repeat(' ', static_cast<std::size_t>(pad));
          Bytes(cell->m_Text, length);
          break;
        case ALIGN_CENTER:
          if (pad > 0) Repeat(' ', static_cast<std::size_t>(pad / 2));
          Bytes(cell->m_Text, length);
          if (pad > 0) Repeat(' ', static_cast<std::size_t>(pad - pad / 2));
          break;
        default:
          Bytes(cell->m_Text, length);
          if (pad > 0 && more) Repeat(' ', static_cast<std::size_t>(pad));
          break;
      }
      if (more) Text(separator);
    }
    Text("\n");
    return column;
  }
  void SeparatorLine(unsigned cells, const char* separator) {
    for (unsigned c = 0; c < cells; ++c) {
      Repeat('-', m_Columns[c].m_Width);
      if (c + 1 < m_ColumnCount) Text(separator);
    }
    Text("\n");
  }
  void HeaderCheck(unsigned& counter, unsigned interval, unsigned cells, const char* separator) {
    if (m_Header == nullptr || counter == 0) return;
    if (counter-- != 1) return;
    SeparatorLine(cells, separator);
    WriteRow(*m_Header, separator);
    SeparatorLine(cells, separator);
    counter = interval;
  }

  void Text(const char* text) { Bytes(text, std::strlen(text)); }
  void Repeat(char c, std::size_t count) {
    char run[32];
    std::memset(run, c, sizeof(run));
    while (count > 0) {
      const std::size_t n = count < sizeof(run) ? count : sizeof(run);
      Bytes(run, n);
      count -= n;
    }
  }
  void Bytes(const char* data, std::size_t size) {
    while (size > 0) {
      if (m_Used == kBufferSize) Flush();
      std::size_t n = kBufferSize - m_Used;
      if (n > size) n = size;
      std::memcpy(m_Buffer + m_Used, data, n);
      m_Used += n;
      data += n;
      size -= n;
    }
  }
  void Flush() {
    if (m_Writer == nullptr || m_Used == 0) return;
    if (!m_LineFlush) {
      m_Writer->write(m_Buffer, m_Used);
      m_Used = 0;
      return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < m_Used; ++i) {
      if (m_Buffer[i] != '\n') continue;
      m_Writer->write(m_Buffer + start, i + 1 - start);
      start = i + 1;
    }
    // A line longer than the whole buffer cannot wait for its end: it goes out as it is.
    if (start == 0 && m_Used == kBufferSize) {
      m_Writer->write(m_Buffer, m_Used);
      m_Used = 0;
      return;
    }
    std::memmove(m_Buffer, m_Buffer + start, m_Used - start);
    m_Used -= start;
  }

  Row* m_FirstRow = nullptr;
  Row* m_LastRow = nullptr;
  Row* m_Header = nullptr;
  unsigned m_ColumnCount = 0;
  Column m_Columns[kMaxColumns] = {};
  bool m_LineFlush = false;
  Allocator m_Allocator;
  char* m_Buffer = nullptr;
  std::size_t m_Used = 0;
  Writer* m_Writer = nullptr;
};
