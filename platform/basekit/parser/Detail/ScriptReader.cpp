#include "platform/basekit/parser/Detail/ScriptReader.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include <fmt/core.h>

namespace parser::Detail {

bool AsciiIEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace {

struct ScriptReadError {
  int line;
  std::string message;
};

enum class ScrTokType : std::uint8_t { End, Ident, Number, String, Punct };

struct ScriptToken {
  ScrTokType type = ScrTokType::End;
  std::size_t begin = 0;
  std::size_t end = 0;
  int line = 1;
  char punct = 0;
  std::string value;  // unescaped text of a String
};

bool ScrIdentStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool ScrDigit(char c) { return c >= '0' && c <= '9'; }
bool ScrIdentChar(char c) { return ScrIdentStart(c) || ScrDigit(c); }
bool ScrHexDigit(char c) {
  return ScrDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string ScrPrintable(std::string_view s) {
  std::string out;
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) {
      out += fmt::format("\\x{:02x}", u);
    } else {
      out += c;
    }
  }
  return out;
}

class ScriptLexer {
 public:
  explicit ScriptLexer(std::string_view text) : m_Text(text) {
    // A UTF-8 byte order mark is an editor artefact, not content.
    if (m_Text.size() >= 3 && m_Text.substr(0, 3) == "\xEF\xBB\xBF") m_Pos = 3;
    Advance();
  }

  const ScriptToken& Peek() const { return m_Cur; }
  ScriptToken Take() {
    ScriptToken t = std::move(m_Cur);
    Advance();
    return t;
  }
  std::string_view Source(std::size_t begin, std::size_t end) const {
    return m_Text.substr(begin, end - begin);
  }

 private:
  void SkipSpaceAndComments() {
    for (;;) {
      if (m_Pos >= m_Text.size()) return;
      char c = m_Text[m_Pos];
      if (c == '\n') {
        ++m_Line;
        ++m_Pos;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++m_Pos;
      } else if (c == '/' && m_Pos + 1 < m_Text.size() && m_Text[m_Pos + 1] == '/') {
        while (m_Pos < m_Text.size() && m_Text[m_Pos] != '\n') ++m_Pos;
      } else if (c == '/' && m_Pos + 1 < m_Text.size() && m_Text[m_Pos + 1] == '*') {
        int startLine = m_Line;
        m_Pos += 2;
        for (;;) {
          if (m_Pos + 1 >= m_Text.size()) {
            throw ScriptReadError{startLine, "unterminated comment '/*'"};
          }
          if (m_Text[m_Pos] == '*' && m_Text[m_Pos + 1] == '/') {
            m_Pos += 2;
            break;
          }
          if (m_Text[m_Pos] == '\n') ++m_Line;
          ++m_Pos;
        }
      } else {
        return;
      }
    }
  }

  void Advance() {
    SkipSpaceAndComments();
    ScriptToken t;
    t.line = m_Line;
    t.begin = m_Pos;
    if (m_Pos >= m_Text.size()) {
      t.type = ScrTokType::End;
      t.end = m_Pos;
      m_Cur = std::move(t);
      return;
    }
    char c = m_Text[m_Pos];
    if (ScrIdentStart(c)) {
      ++m_Pos;
      for (;;) {
        while (m_Pos < m_Text.size() && ScrIdentChar(m_Text[m_Pos])) ++m_Pos;
        // Scoped enum names ("EQuality::High") are one word.
        if (m_Pos + 2 < m_Text.size() && m_Text[m_Pos] == ':' && m_Text[m_Pos + 1] == ':' &&
            ScrIdentStart(m_Text[m_Pos + 2])) {
          m_Pos += 2;
          continue;
        }
        break;
      }
      t.type = ScrTokType::Ident;
    } else if (ScrDigit(c) || (c == '.' && m_Pos + 1 < m_Text.size() && ScrDigit(m_Text[m_Pos + 1]))) {
      LexNumber(t);
    } else if (c == '"') {
      LexString(t);
    } else {
      unsigned char u = static_cast<unsigned char>(c);
      if (u < 0x20 || u >= 0x7f) {
        throw ScriptReadError{m_Line, fmt::format("unexpected character '{}'",
                                                  ScrPrintable(m_Text.substr(m_Pos, 1)))};
      }
      t.type = ScrTokType::Punct;
      t.punct = c;
      ++m_Pos;
    }
    t.end = m_Pos;
    m_Cur = std::move(t);
  }

  void LexNumber(ScriptToken& t) {
    t.type = ScrTokType::Number;
    std::size_t p = m_Pos;
    if (m_Text[p] == '0' && p + 1 < m_Text.size() && (m_Text[p + 1] == 'x' || m_Text[p + 1] == 'X')) {
      p += 2;
      std::size_t digits = p;
      while (p < m_Text.size() && ScrHexDigit(m_Text[p])) ++p;
      if (p == digits) throw ScriptReadError{m_Line, "malformed number"};
    } else {
      while (p < m_Text.size() && ScrDigit(m_Text[p])) ++p;
      if (p < m_Text.size() && m_Text[p] == '.') {
        ++p;
        while (p < m_Text.size() && ScrDigit(m_Text[p])) ++p;
      }
      if (p < m_Text.size() && (m_Text[p] == 'e' || m_Text[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < m_Text.size() && (m_Text[q] == '+' || m_Text[q] == '-')) ++q;
        if (q >= m_Text.size() || !ScrDigit(m_Text[q])) {
          throw ScriptReadError{m_Line, "malformed number: exponent without digits"};
        }
        while (q < m_Text.size() && ScrDigit(m_Text[q])) ++q;
        p = q;
      }
      if (p < m_Text.size() && (m_Text[p] == 'f' || m_Text[p] == 'F')) ++p;
    }
    if (p < m_Text.size() && (ScrIdentChar(m_Text[p]) || m_Text[p] == '.')) {
      std::size_t e = p;
      while (e < m_Text.size() && (ScrIdentChar(m_Text[e]) || m_Text[e] == '.')) ++e;
      throw ScriptReadError{m_Line, fmt::format("malformed number '{}'",
                                                ScrPrintable(m_Text.substr(m_Pos, e - m_Pos)))};
    }
    m_Pos = p;
  }

  void LexString(ScriptToken& t) {
    t.type = ScrTokType::String;
    int startLine = m_Line;
    ++m_Pos;
    std::string value;
    for (;;) {
      if (m_Pos >= m_Text.size() || m_Text[m_Pos] == '\n') {
        throw ScriptReadError{startLine, "unterminated string"};
      }
      char c = m_Text[m_Pos];
      if (c == '"') {
        ++m_Pos;
        break;
      }
      if (c == '\\' && m_Pos + 1 < m_Text.size()) {
        // Only these escapes are decoded; any other backslash stays as written so
        // Windows-style paths survive ("data\\meshes" and "data\meshes" read the same).
        char n = m_Text[m_Pos + 1];
        char decoded = 0;
        switch (n) {
          case '"': decoded = '"'; break;
          case '\\': decoded = '\\'; break;
          case 'n': decoded = '\n'; break;
          case 'r': decoded = '\r'; break;
          case 't': decoded = '\t'; break;
          default: break;
        }
        if (decoded != 0) {
          value += decoded;
          m_Pos += 2;
          continue;
        }
      }
      value += c;
      ++m_Pos;
    }
    t.value = std::move(value);
  }

  std::string_view m_Text;
  std::size_t m_Pos = 0;
  int m_Line = 1;
  ScriptToken m_Cur;
};

// --- Section: literal classification

bool ScrParseNumber(std::string_view text, bool negative, ScriptParam& out) {
  bool isFloat = false;
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (!hex) {
    for (char c : text) {
      if (c == '.' || c == 'e' || c == 'E' || c == 'f' || c == 'F') isFloat = true;
    }
  }
  if (hex) {
    std::uint64_t v = 0;
    auto r = std::from_chars(text.data() + 2, text.data() + text.size(), v, 16);
    if (r.ec != std::errc() || v > 0xFFFFFFFFull) return false;
    // Hex literals are bit masks: 0xFFFFFFFF is the int whose bits are all set.
    std::int32_t bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    out.kind = ParamKind::Int;
    out.i = negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(bits)) : bits;
    out.f[0] = static_cast<float>(out.i);
    return true;
  }
  if (!isFloat) {
    std::int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (r.ec == std::errc()) {
      if (negative) v = -v;
      if (v >= INT32_MIN && v <= INT32_MAX) {
        out.kind = ParamKind::Int;
        out.i = static_cast<int>(v);
        out.f[0] = static_cast<float>(v);
        return true;
      }
    }
    // Too large for an int: keep its magnitude as a float rather than wrapping.
  }
  std::string_view digits = text;
  if (!digits.empty() && (digits.back() == 'f' || digits.back() == 'F')) digits.remove_suffix(1);
  // Parsed straight to float: going through double could round twice and miss the float
  // the writer printed.
  float f = 0.0f;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), f);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond float range: the largest float of that sign, never infinity.
    double d = std::strtod(std::string(digits).c_str(), nullptr);
    f = std::fabs(d) >= 1.0 ? std::copysign(FLT_MAX, static_cast<float>(d)) : 0.0f;
  } else if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) {
    return false;
  }
  if (negative) f = -f;
  out.kind = ParamKind::Float;
  out.f[0] = f;
  double d = f;
  out.i = static_cast<int>(d >= 2147483647.0 ? 2147483647.0 : (d <= -2147483648.0 ? -2147483648.0 : d));
  return true;
}

// Reads an optionally signed number starting at tokens[i]; advances i past it.
bool ScrReadSignedNumber(const std::vector<ScriptToken>& tokens, const ScriptLexer& lex,
                      std::size_t& i, float& value) {
  bool negative = false;
  if (i < tokens.size() && tokens[i].type == ScrTokType::Punct &&
      (tokens[i].punct == '-' || tokens[i].punct == '+')) {
    negative = tokens[i].punct == '-';
    ++i;
  }
  if (i >= tokens.size() || tokens[i].type != ScrTokType::Number) return false;
  ScriptParam p;
  if (!ScrParseNumber(lex.Source(tokens[i].begin, tokens[i].end), negative, p)) return false;
  value = p.kind == ParamKind::Int ? static_cast<float>(p.i) : p.f[0];
  ++i;
  return true;
}

ParamKind ScrVectorKindOf(std::string_view name, int& count) {
  struct Ctor {
    const char* name;
    ParamKind kind;
    int count;
  };
  static constexpr Ctor kCtors[] = {
      {"vec2", ParamKind::Vec2, 2},   {"float2", ParamKind::Vec2, 2},
      {"vec3", ParamKind::Vec3, 3},   {"float3", ParamKind::Vec3, 3},
      {"vec4", ParamKind::Vec4, 4},   {"float4", ParamKind::Vec4, 4},
      {"mtx", ParamKind::Mtx, 16},    {"mtx44", ParamKind::Mtx, 16},
      {"float4x4", ParamKind::Mtx, 16},
  };
  for (const Ctor& c : kCtors) {
    if (name == c.name) {
      count = c.count;
      return c.kind;
    }
  }
  count = 0;
  return ParamKind::Expr;
}

void ScrClassifyArgument(const std::vector<ScriptToken>& tokens, const ScriptLexer& lex,
                      ScriptParam& out) {
  out.kind = ParamKind::Expr;
  const ScriptToken& first = tokens.front();
  if (tokens.size() == 1) {
    std::string_view src = lex.Source(first.begin, first.end);
    switch (first.type) {
      case ScrTokType::String:
        out.kind = ParamKind::String;
        out.text = first.value;
        return;
      case ScrTokType::Number:
        if (!ScrParseNumber(src, false, out)) out.kind = ParamKind::Expr;
        return;
      case ScrTokType::Ident:
        if (AsciiIEqual(src, "true") || AsciiIEqual(src, "false")) {
          out.kind = ParamKind::Bool;
          out.b = AsciiIEqual(src, "true");
          out.i = out.b ? 1 : 0;
          out.f[0] = static_cast<float>(out.i);
        } else {
          out.kind = ParamKind::Ident;
          out.text = std::string(src);
        }
        return;
      default:
        return;
    }
  }
  if (tokens.size() == 2 && first.type == ScrTokType::Punct && (first.punct == '-' || first.punct == '+') &&
      tokens[1].type == ScrTokType::Number) {
    if (!ScrParseNumber(lex.Source(tokens[1].begin, tokens[1].end), first.punct == '-', out)) {
      out.kind = ParamKind::Expr;
    }
    return;
  }
  // vec3(1, 2, 3) and friends with constant components are literals; anything computed
  // stays an expression.
  if (first.type == ScrTokType::Ident && tokens.size() >= 3 && tokens[1].type == ScrTokType::Punct &&
      tokens[1].punct == '(' && tokens.back().type == ScrTokType::Punct && tokens.back().punct == ')') {
    int count = 0;
    ParamKind kind = ScrVectorKindOf(lex.Source(first.begin, first.end), count);
    if (kind == ParamKind::Expr) return;
    std::vector<ScriptToken> inner(tokens.begin() + 2, tokens.end() - 1);
    float values[16] = {};
    std::size_t i = 0;
    int n = 0;
    while (i < inner.size()) {
      if (n >= count) return;
      if (!ScrReadSignedNumber(inner, lex, i, values[n])) return;
      ++n;
      if (i < inner.size()) {
        if (inner[i].type != ScrTokType::Punct || inner[i].punct != ',') return;
        ++i;
        if (i >= inner.size()) return;
      }
    }
    if (n != count) return;
    out.kind = kind;
    for (int k = 0; k < count; ++k) out.f[k] = values[k];
  }
}

// --- Section: statements and blocks

class ScriptParser {
 public:
  ScriptParser(std::string_view text, ScriptModel& model) : m_Lex(text), m_Model(model) {}

  void ParseFile() {
    std::int32_t looseLast = kNoIndex;
    for (;;) {
      const ScriptToken& t = m_Lex.Peek();
      if (t.type == ScrTokType::End) return;
      if (t.type == ScrTokType::Punct && t.punct == ';') {
        m_Lex.Take();
        continue;
      }
      if (t.type == ScrTokType::Punct && t.punct == '!') {
        ParseOptionHeader();
        continue;
      }
      if (t.type == ScrTokType::Punct && t.punct == '}') {
        throw ScriptReadError{t.line, "unbalanced '}'"};
      }
      if (t.type == ScrTokType::Ident) {
        std::string_view word = Src(t);
        if (word == "sub") {
          ParseSub();
          continue;
        }
        if (word == "import") {
          ParseImport();
          continue;
        }
        if (word == "extern") {
          ParseExtern();
          continue;
        }
      }
      if (m_Model.looseFirst == kNoIndex) m_Model.looseLine = t.line;
      std::int32_t s = ParseStatement(0);
      if (looseLast == kNoIndex) {
        m_Model.looseFirst = s;
      } else {
        m_Model.stmts[static_cast<std::size_t>(looseLast)].next = s;
      }
      looseLast = s;
    }
  }

 private:
  std::string_view Src(const ScriptToken& t) const { return m_Lex.Source(t.begin, t.end); }

  static std::string Describe(const ScriptToken& t, std::string_view src) {
    if (t.type == ScrTokType::End) return "end of file";
    if (t.type == ScrTokType::String) return "a string";
    return fmt::format("'{}'", ScrPrintable(src.substr(0, 40)));
  }

  [[noreturn]] void Unexpected(const ScriptToken& t, std::string_view expected) {
    throw ScriptReadError{t.line, fmt::format("expected {}, found {}", expected, Describe(t, Src(t)))};
  }

  bool IsPunct(char c) const {
    const ScriptToken& t = m_Lex.Peek();
    return t.type == ScrTokType::Punct && t.punct == c;
  }

  void SkipSemicolon() {
    if (IsPunct(';')) m_Lex.Take();
  }

  void ParseImport() {
    ScriptToken kw = m_Lex.Take();
    if (m_Lex.Peek().type != ScrTokType::String) Unexpected(m_Lex.Peek(), "a quoted file name after 'import'");
    ScriptToken name = m_Lex.Take();
    if (name.value.empty()) throw ScriptReadError{kw.line, "empty import file name"};
    m_Model.imports.push_back(name.value);
    m_Model.importLines.push_back(kw.line);
    SkipSemicolon();
  }

  void ParseExtern() {
    ScriptToken kw = m_Lex.Take();
    ExternDecl d;
    d.line = kw.line;
    if (m_Lex.Peek().type != ScrTokType::Ident) Unexpected(m_Lex.Peek(), "a type after 'extern'");
    d.type = std::string(Src(m_Lex.Take()));
    if (m_Lex.Peek().type != ScrTokType::Ident) Unexpected(m_Lex.Peek(), "a variable name");
    d.name = std::string(Src(m_Lex.Take()));
    if (!IsPunct('=')) Unexpected(m_Lex.Peek(), "'=' in extern declaration");
    m_Lex.Take();
    if (m_Lex.Peek().type != ScrTokType::Ident) Unexpected(m_Lex.Peek(), "a provider name");
    d.value = std::string(Src(m_Lex.Take()));
    std::vector<ScriptToken> num;
    bool negative = false;
    if (IsPunct('-')) {
      negative = true;
      m_Lex.Take();
    }
    if (m_Lex.Peek().type != ScrTokType::Number) Unexpected(m_Lex.Peek(), "an integer index");
    ScriptToken n = m_Lex.Take();
    ScriptParam p;
    if (!ScrParseNumber(Src(n), negative, p) || p.kind != ParamKind::Int) {
      throw ScriptReadError{n.line, "extern index must be an integer"};
    }
    d.index = p.i;
    m_Model.externs.push_back(std::move(d));
    SkipSemicolon();
  }

  void ParseOptionHeader() {
    ScriptToken bang = m_Lex.Take();
    OptionHeader h;
    h.line = bang.line;
    if (m_Lex.Peek().type != ScrTokType::Ident) Unexpected(m_Lex.Peek(), "a statement name after '!'");
    h.name = std::string(Src(m_Lex.Take()));
    if (!IsPunct('(')) Unexpected(m_Lex.Peek(), fmt::format("'(' after '!{}'", h.name));
    m_Lex.Take();
    if (!IsPunct(')')) {
      for (;;) {
        const ScriptToken& t = m_Lex.Peek();
        if (t.type != ScrTokType::Ident) Unexpected(t, "a parameter type");
        h.types.emplace_back(Src(m_Lex.Take()));
        if (IsPunct(',')) {
          m_Lex.Take();
          continue;
        }
        break;
      }
    }
    if (!IsPunct(')')) Unexpected(m_Lex.Peek(), fmt::format("')' closing '!{}'", h.name));
    m_Lex.Take();
    m_Model.headers.push_back(std::move(h));
  }

  void ParseSub() {
    ScriptToken kw = m_Lex.Take();
    ScriptSub sub;
    sub.line = kw.line;
    if (m_Lex.Peek().type != ScrTokType::Ident) Unexpected(m_Lex.Peek(), "a block name after 'sub'");
    sub.name = std::string(Src(m_Lex.Take()));
    if (IsPunct('(')) {
      ScriptToken open = m_Lex.Take();
      int depth = 1;
      std::size_t end = open.end;
      for (;;) {
        const ScriptToken& t = m_Lex.Peek();
        if (t.type == ScrTokType::End || (t.type == ScrTokType::Punct && (t.punct == '{' || t.punct == '}'))) {
          throw ScriptReadError{open.line, fmt::format("missing ')' after the parameters of 'sub {}'", sub.name)};
        }
        if (t.type == ScrTokType::Punct && t.punct == '(') {
          if (++depth > kMaxNesting) throw ScriptReadError{t.line, "parentheses nested too deeply"};
        }
        if (t.type == ScrTokType::Punct && t.punct == ')' && --depth == 0) {
          end = t.begin;
          m_Lex.Take();
          break;
        }
        m_Lex.Take();
      }
      sub.paramsText = Trim(m_Lex.Source(open.end, end));
    }
    if (!IsPunct('{')) Unexpected(m_Lex.Peek(), fmt::format("'{{' opening 'sub {}'", sub.name));
    ScriptToken open = m_Lex.Take();
    std::size_t close = 0;
    sub.first = ParseBlockBody(1, open.line, close);
    sub.text = std::string(m_Lex.Source(kw.begin, close));
    SkipSemicolon();
    m_Model.subs.push_back(std::move(sub));
  }

  static std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
      s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
      s.remove_suffix(1);
    }
    return std::string(s);
  }

  // Reads statements up to the closing brace (consumed); `closeEnd` receives the offset just
  // past it. Returns the first statement or kNoIndex for an empty block.
  std::int32_t ParseBlockBody(int depth, int openLine, std::size_t& closeEnd) {
    if (depth > kMaxNesting) throw ScriptReadError{openLine, "blocks nested too deeply"};
    std::int32_t first = kNoIndex;
    std::int32_t last = kNoIndex;
    for (;;) {
      const ScriptToken& t = m_Lex.Peek();
      if (t.type == ScrTokType::End) {
        throw ScriptReadError{openLine, "missing '}' for the block opened here"};
      }
      if (t.type == ScrTokType::Punct && t.punct == '}') {
        closeEnd = t.end;
        m_Lex.Take();
        return first;
      }
      if (t.type == ScrTokType::Punct && t.punct == ';') {
        m_Lex.Take();
        continue;
      }
      std::int32_t s = ParseStatement(depth);
      if (last == kNoIndex) {
        first = s;
      } else {
        m_Model.stmts[static_cast<std::size_t>(last)].next = s;
      }
      last = s;
    }
  }

  std::int32_t ParseStatement(int depth) {
    const ScriptToken& head = m_Lex.Peek();
    if (head.type != ScrTokType::Ident) Unexpected(head, "a statement name");
    ScriptToken nameTok = m_Lex.Take();
    std::string_view name = Src(nameTok);
    if (name == "sub" || name == "import" || name == "extern") {
      throw ScriptReadError{nameTok.line, fmt::format("'{}' is only allowed at the top level", name)};
    }
    ScriptStmt stmt;
    stmt.name = std::string(name);
    stmt.line = nameTok.line;
    stmt.firstParam = static_cast<std::int32_t>(m_Model.params.size());
    if (IsPunct('(')) {
      m_Lex.Take();
      ParseArguments(nameTok, stmt);
      SkipSemicolonBeforeBlock();
    } else if (!IsPunct('{')) {
      Unexpected(m_Lex.Peek(), fmt::format("'(' after '{}'", name));
    }
    std::int32_t index = static_cast<std::int32_t>(m_Model.stmts.size());
    m_Model.stmts.push_back(std::move(stmt));
    if (IsPunct('{')) {
      ScriptToken open = m_Lex.Take();
      std::size_t close = 0;
      std::int32_t child = ParseBlockBody(depth + 1, open.line, close);
      ScriptStmt& s = m_Model.stmts[static_cast<std::size_t>(index)];
      s.hasBlock = true;
      s.firstChild = child;
      SkipSemicolon();
    }
    return index;
  }

  // "Name(args);" ends the statement; "Name(args) {" opens its block.
  void SkipSemicolonBeforeBlock() {
    if (IsPunct(';')) m_Lex.Take();
  }

  void ParseArguments(const ScriptToken& nameTok, ScriptStmt& stmt) {
    if (IsPunct(')')) {
      m_Lex.Take();
      return;
    }
    std::vector<ScriptToken> arg;
    int depth = 0;
    for (;;) {
      const ScriptToken& t = m_Lex.Peek();
      bool punct = t.type == ScrTokType::Punct;
      if (t.type == ScrTokType::End || (punct && (t.punct == '{' || t.punct == '}' || t.punct == ';'))) {
        throw ScriptReadError{nameTok.line, fmt::format("missing ')' in the call to '{}'", Src(nameTok))};
      }
      if (punct && (t.punct == '(' || t.punct == '[')) {
        if (++depth > kMaxNesting) throw ScriptReadError{t.line, "parentheses nested too deeply"};
      } else if (punct && (t.punct == ')' || t.punct == ']')) {
        if (depth == 0) {
          if (t.punct == ']') throw ScriptReadError{t.line, "unbalanced ']'"};
          EndArgument(nameTok, arg, stmt, t);
          m_Lex.Take();
          return;
        }
        --depth;
      } else if (punct && t.punct == ',' && depth == 0) {
        EndArgument(nameTok, arg, stmt, t);
        m_Lex.Take();
        continue;
      }
      arg.push_back(m_Lex.Take());
    }
  }

  void EndArgument(const ScriptToken& nameTok, std::vector<ScriptToken>& arg, ScriptStmt& stmt,
                   const ScriptToken& at) {
    if (arg.empty()) {
      throw ScriptReadError{at.line, fmt::format("empty argument {} in the call to '{}'",
                                                 stmt.numParams + 1, Src(nameTok))};
    }
    ScriptParam p;
    p.raw = std::string(m_Lex.Source(arg.front().begin, arg.back().end));
    ScrClassifyArgument(arg, m_Lex, p);
    m_Model.params.push_back(std::move(p));
    ++stmt.numParams;
    arg.clear();
  }

  ScriptLexer m_Lex;
  ScriptModel& m_Model;
};

}  // namespace

std::shared_ptr<ScriptModel> ReadScript(std::string_view text, const std::string& path,
                                        std::string& error) {
  auto model = std::make_shared<ScriptModel>();
  model->path = path;
  if (text.size() > kMaxScriptBytes) {
    error = fmt::format("{}(1): script is {} bytes, more than the {} allowed", path, text.size(),
                        kMaxScriptBytes);
    return nullptr;
  }
  if (text.find('\0') != std::string_view::npos) {
    // Usually a binary or UTF-16 file given where a script was expected.
    std::size_t at = text.find('\0');
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n' ? 1 : 0;
    error = fmt::format("{}({}): unexpected NUL byte; not a text script", path, line);
    return nullptr;
  }
  try {
    ScriptParser p(text, *model);
    p.ParseFile();
  } catch (const ScriptReadError& e) {
    error = fmt::format("{}({}): {}", path, e.line, e.message);
    return nullptr;
  }
  return model;
}

}  // namespace parser::Detail
