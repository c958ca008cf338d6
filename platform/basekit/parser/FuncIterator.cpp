#include "platform/basekit/parser/FuncIterator.h"

#include <cstring>

#include "platform/basekit/parser/Detail/ScriptModel.h"
#include "platform/basekit/parser/Detail/ScriptReader.h"
#include "platform/basekit/parser/Tree.h"

namespace parser {

func_iterator::func_iterator(const tree* t, void* context) {
  if (t) *this = t->get_first_stmt(context);
}

const char* func_iterator::get_name() const {
  return is_null() ? "" : m_Model->stmts[static_cast<std::size_t>(m_Index)].name.c_str();
}

bool func_iterator::equal(const char* name) const {
  return !is_null() && name && m_Model->stmts[static_cast<std::size_t>(m_Index)].name == name;
}

bool func_iterator::iequal(const char* name) const {
  return !is_null() && name &&
         Detail::AsciiIEqual(m_Model->stmts[static_cast<std::size_t>(m_Index)].name, name);
}

int func_iterator::get_num_params() const {
  return is_null() ? 0 : m_Model->stmts[static_cast<std::size_t>(m_Index)].numParams;
}

param_iterator func_iterator::get_param(int index) const {
  if (is_null()) return param_iterator();
  const Detail::ScriptStmt& s = m_Model->stmts[static_cast<std::size_t>(m_Index)];
  if (index < 0 || index >= s.numParams) return param_iterator();
  return param_iterator(&m_Model->params[static_cast<std::size_t>(s.firstParam + index)]);
}

kvl::string_base<char> func_iterator::get_string(int index) const { return get_param(index).get_string(); }

int func_iterator::get_debug_line() const {
  return is_null() ? 0 : m_Model->stmts[static_cast<std::size_t>(m_Index)].line;
}

const char* func_iterator::get_debug_text() const {
  return is_null() ? "" : m_Model->path.c_str();
}

func_iterator func_iterator::get_child_stmt() const {
  if (is_null()) return func_iterator();
  std::int32_t child = m_Model->stmts[static_cast<std::size_t>(m_Index)].firstChild;
  if (child < 0) return func_iterator();
  return func_iterator(m_Model, child, m_Context);
}

bool func_iterator::has_block() const {
  return !is_null() && m_Model->stmts[static_cast<std::size_t>(m_Index)].hasBlock;
}

func_iterator& func_iterator::operator++() {
  if (!is_null()) m_Index = m_Model->stmts[static_cast<std::size_t>(m_Index)].next;
  return *this;
}

}  // namespace parser
