#include "platform/basekit/parser/Writer.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/kvl/string.h"

namespace parser {

namespace {

const core::logger::LogCategory kScriptWriterLog{"Parser"};

bool ScrIsPlainWord(std::string_view s) {
  if (s.empty()) return false;
  auto start = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!start(s[0])) return false;
  for (char c : s) {
    if (!start(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}


// An unquoted attribute must stay one argument when read back.
bool ScrIsSafeBareArgument(std::string_view s) {
  if (s.empty()) return false;
  if (s.find("//") != std::string_view::npos || s.find("/*") != std::string_view::npos) return false;
  for (char c : s) {
    if (std::strchr(",(){}[];\"\n\r", c) != nullptr) return false;
  }
  return true;
}

}  // namespace

std::string QuoteScriptString(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c; break;
    }
  }
  out += '"';
  return out;
}

writer::writer(const char* path) : m_Path(path ? path : "") {}
writer::~writer() = default;

bool writer::StartDocument() {
  m_Text.clear();
  m_Nodes.clear();
  m_Started = !m_Path.empty();
  if (!m_Started) SC_LOGC_ERROR(kScriptWriterLog, "script writer: no file name given");
  return m_Started;
}

std::string writer::Header(const Node& node) const {
  std::string h = node.isSub ? "sub " + node.name : node.name;
  if (!node.isSub || !node.attributes.empty()) {
    h += '(';
    for (std::size_t i = 0; i < node.attributes.size(); ++i) {
      if (i) h += ", ";
      h += node.attributes[i];
    }
    h += ')';
  }
  return h;
}

void writer::Line(const std::string& text) {
  // Indent by the opened nodes only: a pending node is opened before anything is written.
  std::size_t depth = 0;
  for (const Node& n : m_Nodes) depth += n.opened ? 1 : 0;
  m_Text.append(depth, '\t');
  m_Text += text;
  m_Text += '\n';
}

void writer::OpenPending() {
  if (m_Nodes.empty() || m_Nodes.back().opened) return;
  Node& n = m_Nodes.back();
  std::string header = Header(n);
  // Written at the parent's depth, then the node counts as opened for its children.
  Line(header);
  Line("{");
  n.opened = true;
}

void writer::StartNode(const char* name) {
  std::string_view full = name ? name : "";
  Node node;
  if (full.size() > 4 && full.substr(0, 4) == "sub ") {
    node.isSub = true;
    full.remove_prefix(4);
  }
  if (!ScrIsPlainWord(full)) {
    SC_LOGC_ERROR(kScriptWriterLog, "script writer {}: node name '{}' is not a plain word; written as 'Invalid'",
                  m_Path, name ? name : "");
    full = "Invalid";
  }
  node.name = std::string(full);
  OpenPending();
  m_Nodes.push_back(std::move(node));
}

void writer::AddAttribute(const char* value, bool quoted) {
  if (m_Nodes.empty() || m_Nodes.back().opened) {
    SC_LOGC_ERROR(kScriptWriterLog, "script writer {}: attribute '{}' given outside a node's header; dropped",
                  m_Path, value ? value : "");
    return;
  }
  std::string_view v = value ? value : "";
  if (!quoted && !ScrIsSafeBareArgument(v)) {
    SC_LOGC_ERROR(kScriptWriterLog, "script writer {}: attribute '{}' cannot be written bare; quoted", m_Path, v);
    quoted = true;
  }
  m_Nodes.back().attributes.push_back(quoted ? QuoteScriptString(v) : std::string(v));
}

void writer::AddAttribute(const kvl::string_base<char>& value, bool quoted) {
  AddAttribute(value.c_str(), quoted);
}

void writer::AddAttribute(int value) { AddAttribute(fmt::format("{}", value).c_str(), false); }

void writer::AddAttribute(bool value) { AddAttribute(value ? "true" : "false", false); }

void writer::AddAttribute(float value) {
  if (!std::isfinite(value)) {
    SC_LOGC_ERROR(kScriptWriterLog, "script writer {}: non-finite float attribute; written as 0.0", m_Path);
    value = 0.0f;
  }
  // Shortest text that reads back to the same float, always with a '.' or exponent.
  std::string s = fmt::format("{}", value);
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  AddAttribute(s.c_str(), false);
}

void writer::AddText(const char* text) {
  OpenPending();
  std::string_view t = text ? text : "";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = t.find('\n', start);
    std::string_view line = t.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line(std::string(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void writer::AddComment(const char* text) {
  OpenPending();
  std::string_view t = text ? text : "";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = t.find('\n', start);
    std::string_view line = t.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line(line.empty() ? std::string("//") : "// " + std::string(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void writer::AddImport(const char* file) {
  OpenPending();
  Line("import " + QuoteScriptString(file ? file : ""));
}

void writer::AddNewLine() {
  OpenPending();
  m_Text += '\n';
}

void writer::EndNode() {
  if (m_Nodes.empty()) {
    SC_LOGC_ERROR(kScriptWriterLog, "script writer {}: EndNode without an open node; ignored", m_Path);
    return;
  }
  // A sub always has a block, even an empty one.
  if (m_Nodes.back().isSub) OpenPending();
  Node& n = m_Nodes.back();
  if (n.opened) {
    // The closing brace sits at the parent's depth.
    n.opened = false;
    Line("}");
  } else {
    Line(Header(n));
  }
  m_Nodes.pop_back();
}

bool writer::EndDocument() {
  if (!m_Nodes.empty()) {
    SC_LOGC_ERROR(kScriptWriterLog, "script writer {}: {} node(s) left open; closed", m_Path, m_Nodes.size());
    while (!m_Nodes.empty()) EndNode();
  }
  if (!m_Started) {
    SC_LOGC_ERROR(kScriptWriterLog, "script writer {}: EndDocument without StartDocument", m_Path);
    return false;
  }
  m_Started = false;
  // The file system logs why a file could not be written.
  return fs::save_text_file(m_Path, m_Text);
}

}  // namespace parser
