#include "platform/basekit/dom/IReader.h"

#include <cmath>
#include <limits>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/basekit/dom/CYamlObject.h"
#include "platform/basekit/dom/Detail/DomNode.h"
#include "platform/basekit/dom/Detail/YamlParse.h"
#include "platform/basekit/dom/Detail/YamlScalar.h"
#include "platform/basekit/logger/Logger.h"

namespace dom {

using detail::DomNode;
using Kind = DomNode::Kind;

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

const char* IReader::Value::GetString() const { return IsString() ? m_Node->text.c_str() : nullptr; }
std::size_t IReader::Value::GetStringLength() const { return IsString() ? m_Node->text.size() : 0; }

std::size_t IReader::Value::Size() const {
  return (IsArray() || IsObject()) ? m_Node->items.size() : 0;
}

IReader::Value IReader::Value::At(std::size_t index) const {
  if (!IsArray() || index >= m_Node->items.size()) return Value();
  return Value(&m_Node->items[index]);
}

IReader::MemberIterator IReader::Value::FindMember(std::string_view name) const {
  if (!IsObject()) return MemberEnd();
  for (std::size_t i = 0; i < m_Node->keys.size(); ++i)
    if (m_Node->keys[i] == name) return MemberIterator(m_Node, i);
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
  return IsObject() ? MemberIterator(m_Node, m_Node->items.size()) : MemberIterator();
}
IReader::ValueIterator IReader::Value::Begin() const {
  return IsArray() ? ValueIterator(m_Node, 0) : ValueIterator();
}
IReader::ValueIterator IReader::Value::End() const {
  return IsArray() ? ValueIterator(m_Node, m_Node->items.size()) : ValueIterator();
}

IReader::Array IReader::Value::GetArray() const { return Array(*this); }
IReader::Object IReader::Value::GetObject() const { return Object(*this); }

IReader::Value IReader::ValueIterator::operator*() const { return Value(&m_Node->items[m_Index]); }

const char* IReader::MemberIterator::GetName() const { return m_Node->keys[m_Index].c_str(); }
std::size_t IReader::MemberIterator::GetNameLength() const { return m_Node->keys[m_Index].size(); }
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

bool ConvertJson(const rapidjson::Value& in, DomNode& out, int depth, std::string& error) {
  if (depth > kDomMaxDepth) {
    error = "nesting deeper than 512 levels";
    return false;
  }
  if (in.IsNull()) {
    out.kind = Kind::Null;
  } else if (in.IsBool()) {
    out.kind = Kind::Bool;
    out.boolValue = in.GetBool();
  } else if (in.IsInt64()) {
    out.kind = Kind::Int;
    out.intValue = in.GetInt64();
  } else if (in.IsUint64()) {
    out.kind = Kind::BigUint;
    out.uintValue = in.GetUint64();
  } else if (in.IsNumber()) {
    out.kind = Kind::Double;
    out.doubleValue = in.GetDouble();
  } else if (in.IsString()) {
    out.kind = Kind::String;
    out.text.assign(in.GetString(), in.GetStringLength());
  } else if (in.IsArray()) {
    out.kind = Kind::Array;
    out.items.resize(in.Size());
    for (rapidjson::SizeType i = 0; i < in.Size(); ++i)
      if (!ConvertJson(in[i], out.items[i], depth + 1, error)) return false;
  } else if (in.IsObject()) {
    out.kind = Kind::Object;
    out.items.reserve(in.MemberCount());
    out.keys.reserve(in.MemberCount());
    for (auto it = in.MemberBegin(); it != in.MemberEnd(); ++it) {
      out.keys.emplace_back(it->name.GetString(), it->name.GetStringLength());
      out.items.emplace_back();
      if (!ConvertJson(it->value, out.items.back(), depth + 1, error)) return false;
    }
  }
  return true;
}

bool ConvertYaml(const CYamlObject& in, DomNode& out, int depth, std::string& error) {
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
        out.kind = Kind::String;
        out.text = in.GetString();
        return true;
      }
      detail::YamlScalarValue v = detail::ResolvePlainScalar(in.GetString());
      switch (v.kind) {
        case detail::YamlScalarKind::Null: out.kind = Kind::Null; break;
        case detail::YamlScalarKind::Bool: out.kind = Kind::Bool; out.boolValue = v.boolValue; break;
        case detail::YamlScalarKind::Int: out.kind = Kind::Int; out.intValue = v.intValue; break;
        case detail::YamlScalarKind::BigUint: out.kind = Kind::BigUint; out.uintValue = v.uintValue; break;
        case detail::YamlScalarKind::Double: out.kind = Kind::Double; out.doubleValue = v.doubleValue; break;
        case detail::YamlScalarKind::String: out.kind = Kind::String; out.text = in.GetString(); break;
      }
      return true;
    }
    case CYamlObject::EType::Sequence:
      out.kind = Kind::Array;
      out.items.resize(in.Size());
      for (std::size_t i = 0; i < in.Size(); ++i)
        if (!ConvertYaml(in.At(i), out.items[i], depth + 1, error)) return false;
      return true;
    case CYamlObject::EType::Map:
      out.kind = Kind::Object;
      out.items.resize(in.Size());
      out.keys.reserve(in.Size());
      for (std::size_t i = 0; i < in.Size(); ++i) {
        const CYamlObject& key = in.KeyAt(i);
        if (!key.IsScalar()) {
          error = "a mapping key is not a scalar";
          return false;
        }
        out.keys.push_back(key.GetString());
        if (!ConvertYaml(in.At(i), out.items[i], depth + 1, error)) return false;
      }
      return true;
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
        m_Root = DomNode();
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
      rapidjson::Document doc;
      constexpr unsigned kFlags =
          rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag | rapidjson::kParseFullPrecisionFlag;
      doc.Parse<kFlags>(m_Text.data(), m_Text.size());
      if (doc.HasParseError()) {
        m_Error = JsonErrorText(m_Text, doc.GetParseError(), doc.GetErrorOffset());
        return false;
      }
      return ConvertJson(doc, m_Root, 0, m_Error);
    }
    CYamlObject yaml;
    if (!detail::ParseYamlDocument(m_Text, yaml, m_Error)) return false;
    return ConvertYaml(yaml, m_Root, 0, m_Error);
  }

  std::string m_Text;
  EFormat::TYPE m_Format;
  bool m_Parsed = false;
  std::string m_Error;
  DomNode m_Root;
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

}  // namespace dom
