#include "platform/basekit/dom/IReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "platform/basekit/dom/CYamlObject.h"
#include "platform/basekit/dom/Detail/ReadNode.h"
#include "platform/basekit/dom/Detail/YamlParse.h"
#include "platform/basekit/dom/Detail/YamlScalar.h"
#include "platform/basekit/logger/Logger.h"

namespace dom {

using detail::ReadKey;
using detail::ReadNode;
using Kind = ReadNode::Kind;

// --- Section: Value

bool IReader::Value::IsNull() const { return !m_Node || m_Node->kind == Kind::Null; }
bool IReader::Value::IsObject() const { return m_Node && m_Node->kind == Kind::Object; }
bool IReader::Value::IsArray() const { return m_Node && m_Node->kind == Kind::Array; }
bool IReader::Value::IsString() const { return m_Node && m_Node->kind == Kind::String; }
bool IReader::Value::IsBool() const { return m_Node && m_Node->kind == Kind::Bool; }
bool IReader::Value::IsNumber() const {
  return m_Node && (m_Node->kind == Kind::Int || m_Node->kind == Kind::BigUint || m_Node->kind == Kind::Double);
}
bool IReader::Value::IsInt() const {
  return m_Node && m_Node->kind == Kind::Int && m_Node->intValue >= std::numeric_limits<std::int32_t>::min() &&
         m_Node->intValue <= std::numeric_limits<std::int32_t>::max();
}
bool IReader::Value::IsUint() const {
  return m_Node && m_Node->kind == Kind::Int && m_Node->intValue >= 0 &&
         m_Node->intValue <= static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max());
}
bool IReader::Value::IsInt64() const { return m_Node && m_Node->kind == Kind::Int; }
bool IReader::Value::IsUint64() const {
  return m_Node && ((m_Node->kind == Kind::Int && m_Node->intValue >= 0) || m_Node->kind == Kind::BigUint);
}
bool IReader::Value::IsDouble() const { return m_Node && m_Node->kind == Kind::Double; }

bool IReader::Value::GetBool() const {
  if (!m_Node) return false;
  if (m_Node->kind == Kind::Bool) return m_Node->boolValue;
  if (m_Node->kind == Kind::Int) return m_Node->intValue != 0;
  return false;
}

std::int64_t IReader::Value::GetInt64() const {
  if (!m_Node) return 0;
  switch (m_Node->kind) {
    case Kind::Int: return m_Node->intValue;
    case Kind::BigUint: return static_cast<std::int64_t>(m_Node->uintValue);
    case Kind::Double: {
      double d = m_Node->doubleValue;
      // Casting a double outside the range is undefined; clamp instead.
      if (std::isnan(d)) return 0;
      if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
      if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
      return static_cast<std::int64_t>(d);
    }
    case Kind::Bool: return m_Node->boolValue ? 1 : 0;
    default: return 0;
  }
}

std::uint64_t IReader::Value::GetUint64() const {
  if (m_Node && m_Node->kind == Kind::BigUint) return m_Node->uintValue;
  if (m_Node && m_Node->kind == Kind::Double) {
    double d = m_Node->doubleValue;
    if (std::isnan(d) || d <= 0) return static_cast<std::uint64_t>(GetInt64());
    if (d >= 1.8446744073709552e19) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(d);
  }
  return static_cast<std::uint64_t>(GetInt64());
}

std::int32_t IReader::Value::GetInt() const { return static_cast<std::int32_t>(GetInt64()); }
std::uint32_t IReader::Value::GetUint() const { return static_cast<std::uint32_t>(GetUint64()); }

double IReader::Value::GetDouble() const {
  if (!m_Node) return 0.0;
  switch (m_Node->kind) {
    case Kind::Double: return m_Node->doubleValue;
    case Kind::Int: return static_cast<double>(m_Node->intValue);
    case Kind::BigUint: return static_cast<double>(m_Node->uintValue);
    default: return 0.0;
  }
}

float IReader::Value::GetFloat() const { return static_cast<float>(GetDouble()); }

const char* IReader::Value::GetString() const { return IsString() ? m_Node->text : nullptr; }
std::size_t IReader::Value::GetStringLength() const { return IsString() ? m_Node->size : 0; }

std::size_t IReader::Value::Size() const { return (IsArray() || IsObject()) ? m_Node->size : 0; }

IReader::Value IReader::Value::At(std::size_t index) const {
  if (!IsArray() || index >= m_Node->size) return Value();
  return Value(&m_Node->items[index]);
}

IReader::MemberIterator IReader::Value::FindMember(std::string_view name) const {
  if (!IsObject()) return MemberEnd();
  for (std::size_t i = 0; i < m_Node->size; ++i) {
    const ReadKey& key = m_Node->keys[i];
    if (key.m_Length == name.size() && std::memcmp(key.m_Text, name.data(), name.size()) == 0)
      return MemberIterator(m_Node, i);
  }
  return MemberEnd();
}

bool IReader::Value::HasMember(std::string_view name) const { return FindMember(name) != MemberEnd(); }

IReader::Value IReader::Value::operator[](std::string_view name) const {
  MemberIterator it = FindMember(name);
  return it == MemberEnd() ? Value() : it.GetValue();
}

IReader::MemberIterator IReader::Value::MemberBegin() const {
  return IsObject() ? MemberIterator(m_Node, 0) : MemberIterator();
}
IReader::MemberIterator IReader::Value::MemberEnd() const {
  return IsObject() ? MemberIterator(m_Node, m_Node->size) : MemberIterator();
}
IReader::ValueIterator IReader::Value::Begin() const {
  return IsArray() ? ValueIterator(m_Node, 0) : ValueIterator();
}
IReader::ValueIterator IReader::Value::End() const {
  return IsArray() ? ValueIterator(m_Node, m_Node->size) : ValueIterator();
}

IReader::Array IReader::Value::GetArray() const { return Array(*this); }
IReader::Object IReader::Value::GetObject() const { return Object(*this); }

IReader::Value IReader::ValueIterator::operator*() const { return Value(&m_Node->items[m_Index]); }

const char* IReader::MemberIterator::GetName() const { return m_Node->keys[m_Index].m_Text; }
std::size_t IReader::MemberIterator::GetNameLength() const { return m_Node->keys[m_Index].m_Length; }
IReader::Value IReader::MemberIterator::GetValue() const { return Value(&m_Node->items[m_Index]); }

// --- Section: Parsing

namespace {

constexpr int kDomMaxDepth = 512;
const core::logger::LogCategory kDomCategory("Dom");

const char* DomFormatName(EFormat::TYPE format) {
  switch (format) {
    case EFormat::BINARY: return "binary";
    case EFormat::YAML: return "YAML";
    case EFormat::JSON: return "JSON";
  }
  return "unknown";
}

// Builds the tree straight from the parser's events (going through the parser's own
// document and copying that cost more than the parse). Values wait on one stack until their
// container closes, then move to the arena at its exact size. Number kinds follow the
// parser's: integers that fit 64 signed bits are Int, larger ones BigUint, the rest Double.
class DomJsonBuilder {
 public:
  using Ch = char;

  DomJsonBuilder(detail::ReadArena& arena, std::string& error) : m_Arena(arena), m_Error(error) {}

  bool Null() { return Add() != nullptr; }
  bool Bool(bool b) {
    ReadNode* n = Add();
    if (n == nullptr) return false;
    n->kind = Kind::Bool;
    n->boolValue = b;
    return true;
  }
  bool Int(int i) { return Integer(i); }
  bool Uint(unsigned u) { return Integer(u); }
  bool Int64(std::int64_t i) { return Integer(i); }
  bool Uint64(std::uint64_t u) {
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return Integer(static_cast<std::int64_t>(u));
    ReadNode* n = Add();
    if (n == nullptr) return false;
    n->kind = Kind::BigUint;
    n->uintValue = u;
    return true;
  }
  bool Double(double d) {
    ReadNode* n = Add();
    if (n == nullptr) return false;
    n->kind = Kind::Double;
    n->doubleValue = d;
    return true;
  }
  // Only offered with a parse flag this reader does not set.
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    ReadNode* n = Add();
    if (n == nullptr) return false;
    n->kind = Kind::String;
    n->text = m_Arena.Text(text, length);
    n->size = length;
    return true;
  }
  bool StartObject() { return Open(Kind::Object); }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    m_Keys.push_back(ReadKey{m_Arena.Text(text, length), length});
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(Kind::Array); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  // The one top-level value, once the parse succeeded.
  ReadNode Root() const { return m_Values.empty() ? ReadNode() : m_Values.front(); }

 private:
  struct SOpen {
    std::size_t m_Node;      // the container's place in m_Values
    std::size_t m_FirstKey;  // its first key's place in m_Keys
  };

  bool Integer(std::int64_t v) {
    ReadNode* n = Add();
    if (n == nullptr) return false;
    n->kind = Kind::Int;
    n->intValue = v;
    return true;
  }
  ReadNode* Add() {
    if (m_Open.size() > static_cast<std::size_t>(kDomMaxDepth)) {
      m_Error = "nesting deeper than 512 levels";
      return nullptr;
    }
    m_Values.emplace_back();
    return &m_Values.back();
  }
  bool Open(Kind kind) {
    ReadNode* n = Add();
    if (n == nullptr) return false;
    n->kind = kind;
    m_Open.push_back(SOpen{m_Values.size() - 1, m_Keys.size()});
    return true;
  }
  bool Close() {
    const SOpen open = m_Open.back();
    m_Open.pop_back();
    const std::size_t count = m_Values.size() - open.m_Node - 1;
    ReadNode* items = m_Arena.Nodes(count);
    std::copy(m_Values.begin() + static_cast<std::ptrdiff_t>(open.m_Node + 1), m_Values.end(), items);
    m_Values.resize(open.m_Node + 1);
    ReadNode& container = m_Values.back();
    container.items = items;
    container.size = static_cast<std::uint32_t>(count);
    if (container.kind == Kind::Object) {
      ReadKey* keys = m_Arena.Keys(count);
      std::copy(m_Keys.begin() + static_cast<std::ptrdiff_t>(open.m_FirstKey), m_Keys.end(), keys);
      m_Keys.resize(open.m_FirstKey);
      container.keys = keys;
    }
    return true;
  }

  detail::ReadArena& m_Arena;
  std::string& m_Error;
  std::vector<ReadNode> m_Values;
  std::vector<ReadKey> m_Keys;
  std::vector<SOpen> m_Open;
};

void SetReadText(ReadNode& out, const std::string& text, detail::ReadArena& arena) {
  out.kind = Kind::String;
  out.text = arena.Text(text.data(), text.size());
  out.size = static_cast<std::uint32_t>(text.size());
}

bool ConvertYaml(const CYamlObject& in, ReadNode& out, int depth, std::string& error, detail::ReadArena& arena) {
  if (depth > kDomMaxDepth) {
    error = "nesting deeper than 512 levels";
    return false;
  }
  switch (in.GetType()) {
    case CYamlObject::EType::Null:
      out.kind = Kind::Null;
      return true;
    case CYamlObject::EType::Scalar: {
      if (in.IsQuoted()) {
        SetReadText(out, in.GetString(), arena);
        return true;
      }
      detail::YamlScalarValue v = detail::ResolvePlainScalar(in.GetString());
      switch (v.kind) {
        case detail::YamlScalarKind::Null: out.kind = Kind::Null; break;
        case detail::YamlScalarKind::Bool: out.kind = Kind::Bool; out.boolValue = v.boolValue; break;
        case detail::YamlScalarKind::Int: out.kind = Kind::Int; out.intValue = v.intValue; break;
        case detail::YamlScalarKind::BigUint: out.kind = Kind::BigUint; out.uintValue = v.uintValue; break;
        case detail::YamlScalarKind::Double: out.kind = Kind::Double; out.doubleValue = v.doubleValue; break;
        case detail::YamlScalarKind::String: SetReadText(out, in.GetString(), arena); break;
      }
      return true;
    }
    case CYamlObject::EType::Sequence: {
      ReadNode* items = arena.Nodes(in.Size());
      out.kind = Kind::Array;
      out.items = items;
      out.size = static_cast<std::uint32_t>(in.Size());
      for (std::size_t i = 0; i < in.Size(); ++i)
        if (!ConvertYaml(in.At(i), items[i], depth + 1, error, arena)) return false;
      return true;
    }
    case CYamlObject::EType::Map: {
      ReadNode* items = arena.Nodes(in.Size());
      ReadKey* keys = arena.Keys(in.Size());
      out.kind = Kind::Object;
      out.items = items;
      out.keys = keys;
      out.size = static_cast<std::uint32_t>(in.Size());
      for (std::size_t i = 0; i < in.Size(); ++i) {
        const CYamlObject& key = in.KeyAt(i);
        if (!key.IsScalar()) {
          error = "a mapping key is not a scalar";
          return false;
        }
        const std::string& name = key.GetString();
        keys[i] = ReadKey{arena.Text(name.data(), name.size()), static_cast<std::uint32_t>(name.size())};
        if (!ConvertYaml(in.At(i), items[i], depth + 1, error, arena)) return false;
      }
      return true;
    }
  }
  return true;
}

std::string JsonErrorText(const std::string& text, rapidjson::ParseErrorCode code, std::size_t offset) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}: {}", line, column, rapidjson::GetParseError_En(code));
}

bool DomIsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

class DomTextReader final : public IReader {
 public:
  DomTextReader(std::string text, EFormat::TYPE format) : m_Text(std::move(text)), m_Format(format) {}

  bool Parse() override {
    if (!m_Parsed) {
      m_Parsed = true;
      if (!ParseText()) {
        m_Root = ReadNode();
        m_Arena.Clear();
        if (m_Error.empty()) m_Error = "unreadable document";
        SC_LOGC_ERROR(kDomCategory, "dom reader: cannot read {} document: {}", DomFormatName(m_Format), m_Error);
      }
      // The text is only needed for parsing.
      std::string().swap(m_Text);
    }
    return m_Error.empty();
  }

  const char* GetError() override {
    Parse();
    return m_Error.c_str();
  }

  EFormat::TYPE GetFormat() const override { return m_Format; }

  Value GetRoot() override {
    return Parse() ? Value(&m_Root) : Value();
  }

 private:
  bool ParseText() {
    if (DomIsBlank(m_Text)) {
      m_Error = "empty document";
      return false;
    }
    if (m_Format == EFormat::JSON) {
      constexpr unsigned kFlags =
          rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag | rapidjson::kParseFullPrecisionFlag;
      rapidjson::MemoryStream bytes(m_Text.data(), m_Text.size());
      rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
      rapidjson::Reader reader;
      DomJsonBuilder builder(m_Arena, m_Error);
      const rapidjson::ParseResult result = reader.Parse<kFlags>(in, builder);
      if (!result) {
        // A nesting complaint of the builder stands; otherwise the parser's own.
        if (m_Error.empty()) m_Error = JsonErrorText(m_Text, result.Code(), result.Offset());
        return false;
      }
      m_Root = builder.Root();
      return true;
    }
    CYamlObject yaml;
    if (!detail::ParseYamlDocument(m_Text, yaml, m_Error)) return false;
    return ConvertYaml(yaml, m_Root, 0, m_Error, m_Arena);
  }

  std::string m_Text;
  EFormat::TYPE m_Format;
  bool m_Parsed = false;
  std::string m_Error;
  detail::ReadArena m_Arena;
  ReadNode m_Root;
};

EFormat::TYPE DomDetectFormat(std::string_view text) {
  std::size_t i = 0;
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    i = 3;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return (c == '{' || c == '[') ? EFormat::JSON : EFormat::YAML;
  }
  return EFormat::YAML;
}

std::string DomStripBom(const char* text, std::size_t size) {
  if (size >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF)
    return std::string(text + 3, size - 3);
  return std::string(text, size);
}

}  // namespace

ReaderPtr CreateReader(const char* text, std::size_t size) {
  if (!text) {
    SC_LOGC_ERROR(kDomCategory, "dom reader: no text given; no reader made");
    return nullptr;
  }
  return CreateReaderForceFormat(text, size, DomDetectFormat(std::string_view(text, size)));
}

ReaderPtr CreateReaderInSitu(char* text, std::size_t size) { return CreateReader(text, size); }

ReaderPtr CreateReaderForceFormat(const char* text, std::size_t size, EFormat::TYPE format) {
  if (!text) {
    SC_LOGC_ERROR(kDomCategory, "dom reader: no text given; no reader made");
    return nullptr;
  }
  if (format != EFormat::JSON && format != EFormat::YAML) {
    SC_LOGC_ERROR(kDomCategory, "dom reader: format {} cannot be read; no reader made", static_cast<int>(format));
    return nullptr;
  }
  return std::make_unique<DomTextReader>(DomStripBom(text, size), format);
}

ReaderPtr CreateReaderInSituForceFormat(char* text, std::size_t size, EFormat::TYPE format) {
  return CreateReaderForceFormat(text, size, format);
}

// --- Section: arena

namespace detail {

namespace {
constexpr std::size_t kReadArenaBlock = 256 * 1024;
}  // namespace

void* ReadArena::Allocate(std::size_t bytes, std::size_t align) {
  std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(m_At) % align) % align;
  if (m_At == nullptr || pad + bytes > m_Left) {
    // A request that does not fit starts a new block, at least as large as itself.
    const std::size_t size = std::max(kReadArenaBlock, bytes + align);
    m_Blocks.push_back(std::make_unique<unsigned char[]>(size));
    m_At = m_Blocks.back().get();
    m_Left = size;
    pad = (align - reinterpret_cast<std::uintptr_t>(m_At) % align) % align;
  }
  void* at = m_At + pad;
  m_At += pad + bytes;
  m_Left -= pad + bytes;
  return at;
}

ReadNode* ReadArena::Nodes(std::size_t count) {
  if (count == 0) return nullptr;
  auto* nodes = static_cast<ReadNode*>(Allocate(count * sizeof(ReadNode), alignof(ReadNode)));
  for (std::size_t i = 0; i < count; ++i) new (nodes + i) ReadNode();
  return nodes;
}

ReadKey* ReadArena::Keys(std::size_t count) {
  if (count == 0) return nullptr;
  auto* keys = static_cast<ReadKey*>(Allocate(count * sizeof(ReadKey), alignof(ReadKey)));
  for (std::size_t i = 0; i < count; ++i) new (keys + i) ReadKey{"", 0};
  return keys;
}

const char* ReadArena::Text(const char* text, std::size_t length) {
  auto* copy = static_cast<char*>(Allocate(length + 1, 1));
  if (length != 0) std::memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

void ReadArena::Clear() {
  m_Blocks.clear();
  m_At = nullptr;
  m_Left = 0;
}

}  // namespace detail

}  // namespace dom
