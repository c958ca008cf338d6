#include "platform/basekit/dom/CYamlObject.h"

#include <yaml-cpp/yaml.h>

#include "platform/basekit/dom/Detail/YamlParse.h"
#include "platform/basekit/dom/Detail/YamlScalar.h"
#include "platform/basekit/logger/Assert.h"
#include "platform/basekit/logger/Logger.h"

namespace {

// yaml-cpp guards its own recursion; this bounds ours when copying its tree.
constexpr int kYamlMaxDepth = 512;

bool ConvertYamlNode(const YAML::Node& node, CYamlObject& out, int depth, std::string& error) {
  if (depth > kYamlMaxDepth) {
    error = "nesting deeper than 512 levels";
    return false;
  }
  switch (node.Type()) {
    case YAML::NodeType::Undefined:
    case YAML::NodeType::Null:
      out = CYamlObject();
      return true;
    case YAML::NodeType::Scalar:
      // yaml-cpp tags quoted and block scalars "!" and plain ones "?".
      out = CYamlObject::MakeScalar(node.Scalar(), node.Tag() == "!");
      return true;
    case YAML::NodeType::Sequence:
      out = CYamlObject::MakeSequence();
      for (const YAML::Node& item : node) {
        CYamlObject child;
        if (!ConvertYamlNode(item, child, depth + 1, error)) return false;
        out.Append(std::move(child));
      }
      return true;
    case YAML::NodeType::Map:
      out = CYamlObject::MakeMap();
      for (const auto& entry : node) {
        CYamlObject key, value;
        if (!ConvertYamlNode(entry.first, key, depth + 1, error)) return false;
        if (!ConvertYamlNode(entry.second, value, depth + 1, error)) return false;
        out.Insert(std::move(key), std::move(value));
      }
      return true;
  }
  return true;
}

std::string DescribeYamlError(const YAML::Exception& e) {
  if (e.mark.is_null()) return e.msg;
  return fmt::format("line {}, column {}: {}", e.mark.line + 1, e.mark.column + 1, e.msg);
}

void YamlObjectAppendScalar(std::string& out, const CYamlObject& node) {
  if (node.IsNull()) return;
  if (node.IsQuoted()) {
    dom::detail::AppendQuotedString(out, node.GetString());
  } else if (dom::detail::ResolvePlainScalar(node.GetString()).kind != dom::detail::YamlScalarKind::String) {
    out += node.GetString();
  } else {
    dom::detail::AppendYamlString(out, node.GetString());
  }
}

bool YamlObjectIsBlock(const CYamlObject& node) { return (node.IsMap() || node.IsSequence()) && node.Size() > 0; }

void YamlObjectAppendInline(std::string& out, const CYamlObject& node) {
  if (node.IsMap())
    out += "{}";
  else if (node.IsSequence())
    out += "[]";
  else
    YamlObjectAppendScalar(out, node);
}

void YamlObjectEmitBlock(const CYamlObject& node, int indent, std::string& out, bool firstInline) {
  for (std::size_t i = 0; i < node.Size(); ++i) {
    if (!(i == 0 && firstInline)) out.append(static_cast<std::size_t>(indent), ' ');
    const CYamlObject& value = node.At(i);
    if (node.IsMap()) {
      const CYamlObject& key = node.KeyAt(i);
      if (key.IsScalar())
        YamlObjectAppendScalar(out, key);
      else
        out += "\"\"";
      out += ':';
    } else {
      out += '-';
    }
    if (YamlObjectIsBlock(value)) {
      if (node.IsSequence()) {
        out += ' ';
        YamlObjectEmitBlock(value, indent + 2, out, true);
      } else {
        out += '\n';
        YamlObjectEmitBlock(value, indent + 2, out, false);
      }
    } else {
      if (!value.IsNull()) out += ' ';
      YamlObjectAppendInline(out, value);
      out += '\n';
    }
  }
}

}  // namespace

namespace dom::detail {

bool ParseYamlDocument(std::string_view text, CYamlObject& out, std::string& error) {
  out = CYamlObject();
  error.clear();
  try {
    YAML::Node root = YAML::Load(std::string(text));
    CYamlObject converted;
    if (!ConvertYamlNode(root, converted, 0, error)) return false;
    out = std::move(converted);
    return true;
  } catch (const YAML::Exception& e) {
    error = DescribeYamlError(e);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty()) error = "unreadable YAML";
  return false;
}

}  // namespace dom::detail

CYamlObject CYamlObject::MakeScalar(std::string_view text, bool quoted) {
  CYamlObject o;
  o.SetString(text, quoted);
  return o;
}

CYamlObject CYamlObject::MakeSequence() {
  CYamlObject o;
  o.m_Type = EType::Sequence;
  return o;
}

CYamlObject CYamlObject::MakeMap() {
  CYamlObject o;
  o.m_Type = EType::Map;
  return o;
}

bool CYamlObject::Parse(std::string_view text, CYamlObject& out, std::string* error) {
  std::string message;
  if (dom::detail::ParseYamlDocument(text, out, message)) return true;
  SC_LOG_ERROR("CYamlObject: cannot read YAML text: {}; nothing read", message);
  if (error) *error = message;
  return false;
}

bool CYamlObject::ParseMultipleDocuments(std::string_view text, std::vector<CYamlObject>& out,
                                         std::string* error) {
  out.clear();
  std::string message;
  try {
    std::vector<YAML::Node> roots = YAML::LoadAll(std::string(text));
    std::vector<CYamlObject> docs;
    docs.reserve(roots.size());
    for (const YAML::Node& root : roots) {
      CYamlObject converted;
      if (!ConvertYamlNode(root, converted, 0, message)) break;
      docs.push_back(std::move(converted));
    }
    if (message.empty()) {
      out = std::move(docs);
      return true;
    }
  } catch (const YAML::Exception& e) {
    message = DescribeYamlError(e);
  } catch (const std::exception& e) {
    message = e.what();
  }
  SC_LOG_ERROR("CYamlObject: cannot read YAML documents: {}; nothing read", message);
  if (error) *error = message;
  return false;
}

std::string CYamlObject::CreateMultipleDocumentsStr(const std::vector<CYamlObject>& documents) {
  std::string out;
  for (const CYamlObject& doc : documents) {
    out += "---\n";
    out += doc.ToString();
  }
  return out;
}

std::string CYamlObject::ToString() const {
  std::string out;
  if (YamlObjectIsBlock(*this)) {
    YamlObjectEmitBlock(*this, 0, out, false);
  } else if (IsNull()) {
    out += "~\n";
  } else {
    YamlObjectAppendInline(out, *this);
    out += '\n';
  }
  return out;
}

bool CYamlObject::IsString() const {
  if (m_Type != EType::Scalar) return false;
  return m_Quoted || dom::detail::ResolvePlainScalar(m_Text).kind == dom::detail::YamlScalarKind::String;
}

void CYamlObject::SetString(std::string_view text, bool quoted) {
  m_Type = EType::Scalar;
  m_Quoted = quoted;
  m_Text.assign(text);
  m_Items.clear();
  m_Keys.clear();
}

CYamlObject& CYamlObject::At(std::size_t index) {
  SC_ASSERT(index < m_Items.size());
  return m_Items[index];
}

const CYamlObject& CYamlObject::At(std::size_t index) const {
  SC_ASSERT(index < m_Items.size());
  return m_Items[index];
}

const CYamlObject& CYamlObject::KeyAt(std::size_t index) const {
  SC_ASSERT(m_Type == EType::Map && index < m_Keys.size());
  return m_Keys[index];
}

CYamlObject* CYamlObject::Find(std::string_view key) {
  if (m_Type != EType::Map) return nullptr;
  for (std::size_t i = 0; i < m_Keys.size(); ++i)
    if (m_Keys[i].IsScalar() && m_Keys[i].m_Text == key) return &m_Items[i];
  return nullptr;
}

const CYamlObject* CYamlObject::Find(std::string_view key) const {
  return const_cast<CYamlObject*>(this)->Find(key);
}

CYamlObject& CYamlObject::Append(CYamlObject item) {
  if (m_Type == EType::Null) m_Type = EType::Sequence;
  SC_ASSERT(m_Type == EType::Sequence);
  m_Items.push_back(std::move(item));
  return m_Items.back();
}

CYamlObject& CYamlObject::Insert(CYamlObject key, CYamlObject value) {
  if (m_Type == EType::Null) m_Type = EType::Map;
  SC_ASSERT(m_Type == EType::Map);
  m_Keys.push_back(std::move(key));
  m_Items.push_back(std::move(value));
  return m_Items.back();
}

CYamlObject& CYamlObject::Insert(std::string_view key, CYamlObject value) {
  return Insert(MakeScalar(key), std::move(value));
}

void CYamlObject::Erase(std::size_t index) {
  SC_ASSERT(index < m_Items.size());
  m_Items.erase(m_Items.begin() + static_cast<std::ptrdiff_t>(index));
  if (m_Type == EType::Map) m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(index));
}
