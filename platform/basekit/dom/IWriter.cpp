#include "platform/basekit/dom/IWriter.h"

#include <string>
#include <vector>

#include "platform/basekit/dom/Detail/DomNode.h"
#include "platform/basekit/dom/Detail/YamlScalar.h"
#include "platform/basekit/logger/Assert.h"
#include "platform/basekit/logger/Logger.h"

namespace dom {

namespace {

using detail::DomNode;
using NodeKind = DomNode::Kind;

const core::logger::LogCategory kDomWriterCategory("Dom");

// Builds the tree first and emits it on demand: both text forms need to know whether a
// container is empty or one-line before its first byte is written.
class TreeWriter final : public IWriter {
 public:
  explicit TreeWriter(EFormat::TYPE format) : m_Format(format) {}

  void Key(std::string_view name) override {
    DomNode* top = Top();
    SC_ASSERT(top && top->kind == NodeKind::Object && !m_HaveKey);
    top->keys.emplace_back(name);
    m_HaveKey = true;
  }

  void BeginObject() override { Open(NodeKind::Object); }
  void EndObject() override { Close(NodeKind::Object); }
  void BeginArray() override { Open(NodeKind::Array); }
  void EndArray() override { Close(NodeKind::Array); }

  void String(std::string_view text) override {
    DomNode& n = Add();
    n.kind = NodeKind::String;
    n.text.assign(text);
  }
  void Bool(bool value) override {
    DomNode& n = Add();
    n.kind = NodeKind::Bool;
    n.boolValue = value;
  }
  void Int(std::int32_t value) override { Int64(value); }
  void Uint(std::uint32_t value) override { Int64(value); }
  void Int64(std::int64_t value) override {
    DomNode& n = Add();
    n.kind = NodeKind::Int;
    n.intValue = value;
  }
  void Uint64(std::uint64_t value) override {
    if (value <= static_cast<std::uint64_t>(INT64_MAX)) {
      Int64(static_cast<std::int64_t>(value));
      return;
    }
    DomNode& n = Add();
    n.kind = NodeKind::BigUint;
    n.uintValue = value;
  }
  void Float(float value) override {
    DomNode& n = Add();
    n.kind = NodeKind::Double;
    n.isFloat = true;
    n.doubleValue = value;
  }
  void Double(double value) override {
    DomNode& n = Add();
    n.kind = NodeKind::Double;
    n.doubleValue = value;
  }
  void Null() override { Add(); }
  void Pointer(const void* address) override {
    if (!address) {
      Null();
      return;
    }
    String(fmt::format("0x{:016x}", reinterpret_cast<std::uintptr_t>(address)));
  }

  void SetOneLine(bool enabled) override { m_OneLine = enabled; }
  void SetFloatPrecision(int decimals) override { m_FloatDecimals = decimals; }
  void SetDoublePrecision(int decimals) override { m_DoubleDecimals = decimals; }

  const char* GetText() override {
    Emit();
    return m_Text.c_str();
  }
  std::size_t GetTextLength() override {
    Emit();
    return m_Text.size();
  }

 private:
  DomNode* Top() { return m_Stack.empty() ? nullptr : m_Stack.back(); }

  // The slot for the next value: the root, an array item or the value of the last key.
  DomNode& Add() {
    m_Dirty = true;
    DomNode* top = Top();
    if (!top) {
      SC_ASSERT(!m_HaveRoot);
      m_HaveRoot = true;
      m_Root = DomNode();
      return m_Root;
    }
    if (top->kind == NodeKind::Object) {
      SC_ASSERT(m_HaveKey);
      m_HaveKey = false;
    }
    top->items.emplace_back();
    return top->items.back();
  }

  void Open(NodeKind kind) {
    DomNode& n = Add();
    n.kind = kind;
    m_Stack.push_back(&n);
  }

  void Close(NodeKind kind) {
    m_Dirty = true;
    SC_ASSERT(!m_Stack.empty() && m_Stack.back()->kind == kind && !m_HaveKey);
    // Callers switch the mode on after opening an entry and off after closing it, so the
    // mode at the close decides.
    if (m_OneLine) m_Stack.back()->oneLine = true;
    m_Stack.pop_back();
  }

  void Emit() {
    if (!m_Dirty) return;
    m_Dirty = false;
    m_Text.clear();
    if (!m_HaveRoot) return;
    if (m_Format == EFormat::JSON) {
      EmitJson(m_Root, 0, false);
      m_Text += '\n';
    } else if (IsYamlBlock(m_Root)) {
      EmitYamlBlock(m_Root, 0, false);
    } else {
      EmitYamlInline(m_Root);
      m_Text += '\n';
    }
  }

  std::string ScalarText(const DomNode& n, bool yaml) const {
    switch (n.kind) {
      case NodeKind::Null: return yaml ? "~" : "null";
      case NodeKind::Bool: return n.boolValue ? "true" : "false";
      case NodeKind::Int: return fmt::format("{}", n.intValue);
      case NodeKind::BigUint: return fmt::format("{}", n.uintValue);
      case NodeKind::Double:
        return n.isFloat ? detail::FormatFloat(static_cast<float>(n.doubleValue), m_FloatDecimals, yaml)
                         : detail::FormatDouble(n.doubleValue, m_DoubleDecimals, yaml);
      default: return {};
    }
  }

  void Indent(int level) { m_Text.append(static_cast<std::size_t>(level) * 4, ' '); }

  void EmitJson(const DomNode& n, int level, bool inLine) {
    if (n.kind == NodeKind::String) {
      detail::AppendQuotedString(m_Text, n.text);
      return;
    }
    if (n.kind != NodeKind::Array && n.kind != NodeKind::Object) {
      m_Text += ScalarText(n, false);
      return;
    }
    bool object = n.kind == NodeKind::Object;
    bool oneLine = inLine || n.oneLine;
    m_Text += object ? '{' : '[';
    if (n.items.empty()) {
      m_Text += object ? '}' : ']';
      return;
    }
    for (std::size_t i = 0; i < n.items.size(); ++i) {
      if (i > 0) m_Text += oneLine ? ", " : ",";
      if (!oneLine) {
        m_Text += '\n';
        Indent(level + 1);
      }
      if (object) {
        detail::AppendQuotedString(m_Text, n.keys[i]);
        m_Text += ": ";
      }
      EmitJson(n.items[i], level + 1, oneLine);
    }
    if (!oneLine) {
      m_Text += '\n';
      Indent(level);
    }
    m_Text += object ? '}' : ']';
  }

  static bool IsYamlBlock(const DomNode& n) {
    return (n.kind == NodeKind::Array || n.kind == NodeKind::Object) && !n.items.empty() && !n.oneLine;
  }

  void EmitYamlInline(const DomNode& n) {
    if (n.kind == NodeKind::String) {
      detail::AppendYamlString(m_Text, n.text);
      return;
    }
    if (n.kind != NodeKind::Array && n.kind != NodeKind::Object) {
      m_Text += ScalarText(n, true);
      return;
    }
    bool object = n.kind == NodeKind::Object;
    m_Text += object ? '{' : '[';
    for (std::size_t i = 0; i < n.items.size(); ++i) {
      if (i > 0) m_Text += ", ";
      if (object) {
        detail::AppendYamlString(m_Text, n.keys[i]);
        m_Text += ": ";
      }
      EmitYamlInline(n.items[i]);
    }
    m_Text += object ? '}' : ']';
  }

  void EmitYamlBlock(const DomNode& n, int indent, bool firstInline) {
    for (std::size_t i = 0; i < n.items.size(); ++i) {
      if (!(i == 0 && firstInline)) m_Text.append(static_cast<std::size_t>(indent), ' ');
      const DomNode& value = n.items[i];
      if (n.kind == NodeKind::Object) {
        detail::AppendYamlString(m_Text, n.keys[i]);
        m_Text += ':';
      } else {
        m_Text += '-';
      }
      if (IsYamlBlock(value)) {
        if (n.kind == NodeKind::Array) {
          m_Text += ' ';
          EmitYamlBlock(value, indent + 2, true);
        } else {
          m_Text += '\n';
          EmitYamlBlock(value, indent + 2, false);
        }
        continue;
      }
      m_Text += ' ';
      EmitYamlInline(value);
      m_Text += '\n';
    }
  }

  EFormat::TYPE m_Format;
  DomNode m_Root;
  // Open containers, innermost last. Pointers stay valid: a container's items only grow
  // while it is the innermost one.
  std::vector<DomNode*> m_Stack;
  bool m_HaveRoot = false;
  bool m_HaveKey = false;
  bool m_OneLine = false;
  bool m_Dirty = false;
  int m_FloatDecimals = -1;
  int m_DoubleDecimals = -1;
  std::string m_Text;
};

}  // namespace

WriterPtr CreateWriter(EFormat::TYPE format) {
  if (format != EFormat::JSON && format != EFormat::YAML) {
    SC_LOGC_ERROR(kDomWriterCategory, "dom writer: format {} cannot be written; no writer made",
                  static_cast<int>(format));
    return nullptr;
  }
  return std::make_unique<TreeWriter>(format);
}

}  // namespace dom
