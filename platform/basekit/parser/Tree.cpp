#include "platform/basekit/parser/Tree.h"

#include <cstring>
#include <utility>

#include "platform/basekit/parser/Detail/ScriptModel.h"

namespace parser {

tree::tree(std::shared_ptr<const Detail::ScriptModel> model, std::int32_t sub)
    : m_Model(std::move(model)), m_Sub(sub) {}

tree::~tree() = default;

func_iterator tree::get_first_stmt(void* context) const {
  std::int32_t first = m_Sub < 0 ? m_Model->looseFirst : m_Model->subs[static_cast<std::size_t>(m_Sub)].first;
  if (first < 0) return func_iterator();
  return func_iterator(m_Model.get(), first, context);
}

const char* tree::get_name() const {
  return m_Sub < 0 ? "main" : m_Model->subs[static_cast<std::size_t>(m_Sub)].name.c_str();
}

const char* tree::get_text() const {
  return m_Sub < 0 ? "" : m_Model->subs[static_cast<std::size_t>(m_Sub)].text.c_str();
}

const char* tree::get_params_text() const {
  return m_Sub < 0 ? "" : m_Model->subs[static_cast<std::size_t>(m_Sub)].paramsText.c_str();
}

const char* tree::get_file() const { return m_Model->path.c_str(); }

int tree::get_line() const {
  return m_Sub < 0 ? m_Model->looseLine : m_Model->subs[static_cast<std::size_t>(m_Sub)].line;
}

tree_vec_auto::~tree_vec_auto() { clear(); }

tree_vec_auto::tree_vec_auto(tree_vec_auto&& other) noexcept : m_Trees(std::move(other.m_Trees)) {
  other.m_Trees.clear();
}

tree_vec_auto& tree_vec_auto::operator=(tree_vec_auto&& other) noexcept {
  if (this != &other) {
    clear();
    m_Trees = std::move(other.m_Trees);
    other.m_Trees.clear();
  }
  return *this;
}

void tree_vec_auto::push_back(tree* t) {
  if (t) m_Trees.push_back(t);
}

void tree_vec_auto::clear() {
  for (tree* t : m_Trees) delete t;
  m_Trees.clear();
}

tree* tree_vec_auto::find(const char* name) const {
  if (!name) return nullptr;
  for (tree* t : m_Trees) {
    if (std::strcmp(t->get_name(), name) == 0) return t;
  }
  return nullptr;
}

}  // namespace parser
