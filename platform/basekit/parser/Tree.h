#pragma once
// A parsed block ("sub name { ... }") of a script, or the loose top-level statements read as
// "main". Trees come from parser::Parse / ParseBuffer; the caller owns each one and releases
// it (release() or delete). Several trees may share one parsed file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/Fwd.h"

namespace parser {

class tree {
 public:
  // `sub` indexes the model's subs; -1 is the model's loose top-level statements.
  tree(std::shared_ptr<const Detail::ScriptModel> model, std::int32_t sub);
  ~tree();
  tree(const tree&) = delete;
  tree& operator=(const tree&) = delete;

  // Destroys the tree; iterators taken from it become invalid.
  void release() { delete this; }

  // The first statement; null for an empty block.
  func_iterator get_first_stmt(void* context = nullptr) const;
  // The block's name ("main" for loose top-level statements).
  const char* get_name() const;
  // The block's source text from "sub" to its closing brace; "" for loose statements.
  const char* get_text() const;
  // The raw text between the parentheses of "sub name(...)"; "" when there were none.
  const char* get_params_text() const;
  // The file (or buffer name) the block was read from.
  const char* get_file() const;
  // 1-based line where the block starts.
  int get_line() const;

 private:
  std::shared_ptr<const Detail::ScriptModel> m_Model;
  std::int32_t m_Sub;
};

// Owns a list of trees (every block of a file, in file order) and releases them.
class tree_vec_auto {
 public:
  tree_vec_auto() = default;
  ~tree_vec_auto();
  tree_vec_auto(const tree_vec_auto&) = delete;
  tree_vec_auto& operator=(const tree_vec_auto&) = delete;
  tree_vec_auto(tree_vec_auto&& other) noexcept;
  tree_vec_auto& operator=(tree_vec_auto&& other) noexcept;

  // Takes ownership; null is ignored.
  void push_back(tree* t);
  // Releases every tree.
  void clear();
  std::size_t size() const { return m_Trees.size(); }
  bool empty() const { return m_Trees.empty(); }
  tree* operator[](std::size_t i) const { return m_Trees[i]; }
  std::vector<tree*>::const_iterator begin() const { return m_Trees.begin(); }
  std::vector<tree*>::const_iterator end() const { return m_Trees.end(); }
  // The first tree whose block name equals `name` exactly; null when none.
  tree* find(const char* name) const;

 private:
  std::vector<tree*> m_Trees;
};

}  // namespace parser
