#include "platform/basekit/dom/CYamlDeserializer.h"

#include <cstring>
#include <string>

#include "platform/basekit/dom/CYamlObject.h"
#include "platform/basekit/dom/Detail/YamlParse.h"
#include "platform/basekit/logger/Logger.h"

struct CYamlDeserializer::TextNode {
  std::string name;
  bool hasValue = false;
  std::string value;
  std::vector<TextNode> children;
};

namespace {

void BuildTextNode(const CYamlObject& in, CYamlDeserializer::TextNode& out);

void AddTextChildren(const std::string& name, const CYamlObject& value, CYamlDeserializer::TextNode& parent) {
  if (value.IsSequence()) {
    for (std::size_t i = 0; i < value.Size(); ++i) {
      parent.children.emplace_back();
      parent.children.back().name = name;
      BuildTextNode(value.At(i), parent.children.back());
    }
    return;
  }
  parent.children.emplace_back();
  parent.children.back().name = name;
  BuildTextNode(value, parent.children.back());
}

void BuildTextNode(const CYamlObject& in, CYamlDeserializer::TextNode& out) {
  switch (in.GetType()) {
    case CYamlObject::EType::Null: break;
    case CYamlObject::EType::Scalar:
      out.hasValue = true;
      out.value = in.GetString();
      break;
    case CYamlObject::EType::Map:
      for (std::size_t i = 0; i < in.Size(); ++i)
        AddTextChildren(in.KeyAt(i).IsScalar() ? in.KeyAt(i).GetString() : std::string(), in.At(i), out);
      break;
    case CYamlObject::EType::Sequence:
      // A list inside a list has no names to give its items.
      AddTextChildren(std::string(), in, out);
      break;
  }
}

}  // namespace

CYamlDeserializer::CYamlDeserializer() : m_Root(std::make_unique<TextNode>()) {}
CYamlDeserializer::~CYamlDeserializer() = default;

bool CYamlDeserializer::LoadFromString(std::string_view text) {
  m_Root = std::make_unique<TextNode>();
  m_Path.clear();
  m_LeftParent = nullptr;
  CYamlObject doc;
  std::string error;
  if (!dom::detail::ParseYamlDocument(text, doc, error)) {
    SC_LOG_ERROR("CYamlDeserializer: cannot read text document: {}; nothing loaded", error);
    return false;
  }
  BuildTextNode(doc, *m_Root);
  return true;
}

const char* CYamlDeserializer::EnterFrom(std::size_t first, const char* name) {
  TextNode* current = m_Path.empty() ? m_Root.get() : m_Path.back().node;
  for (std::size_t i = first; i < current->children.size(); ++i) {
    TextNode& child = current->children[i];
    if (name && child.name != name) continue;
    m_Path.push_back({&child, i});
    m_LeftParent = nullptr;
    return child.name.c_str();
  }
  return nullptr;
}

bool CYamlDeserializer::EnterChild(const char* name) { return name && EnterFrom(0, name) != nullptr; }

const char* CYamlDeserializer::EnterFirstChild() { return EnterFrom(0, nullptr); }

bool CYamlDeserializer::EnterNextSibling(const char* name) {
  TextNode* current = m_Path.empty() ? m_Root.get() : m_Path.back().node;
  if (!name || m_LeftParent != current) return false;
  return EnterFrom(m_LeftIndex + 1, name) != nullptr;
}

const char* CYamlDeserializer::EnterNextChild() {
  TextNode* current = m_Path.empty() ? m_Root.get() : m_Path.back().node;
  if (m_LeftParent != current) return nullptr;
  return EnterFrom(m_LeftIndex + 1, nullptr);
}

int CYamlDeserializer::CountChildren(const char* name) {
  TextNode* current = m_Path.empty() ? m_Root.get() : m_Path.back().node;
  int count = 0;
  for (const TextNode& child : current->children)
    if (name && child.name == name) ++count;
  return count;
}

void CYamlDeserializer::LeaveNode() {
  if (m_Path.empty()) return;
  m_LeftIndex = m_Path.back().index;
  m_Path.pop_back();
  m_LeftParent = m_Path.empty() ? m_Root.get() : m_Path.back().node;
}

const char* CYamlDeserializer::GetNodeValue() {
  TextNode* current = m_Path.empty() ? m_Root.get() : m_Path.back().node;
  return current->hasValue ? current->value.c_str() : nullptr;
}
