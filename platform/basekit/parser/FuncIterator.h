#pragma once
// Walks the statements of one block in file order. A null iterator (past the last
// statement, or of an empty block) answers every query with nothing: "", 0, null.
// Iterators borrow the tree they came from and are valid while it lives.
#include <cstdint>
#include <string>

#include "platform/basekit/parser/Fwd.h"
#include "platform/basekit/parser/ParamIterator.h"

namespace parser {

class func_iterator {
 public:
  func_iterator() = default;
  // The first statement of the tree's block; null for a null or empty tree. The context is
  // handed on to child iterators for extern evaluators.
  explicit func_iterator(const tree* t, void* context = nullptr);

  bool is_null() const { return m_Model == nullptr || m_Index < 0; }
  explicit operator bool() const { return !is_null(); }

  // The statement's name; "" for a null statement.
  const char* get_name() const;
  // Exact name test; false for a null statement.
  bool equal(const char* name) const;
  // Name test ignoring ASCII case; false for a null statement.
  bool iequal(const char* name) const;

  // Argument count; 0 for a null statement.
  int get_num_params() const;
  // The argument at a position; an absent argument for a bad index or a null statement.
  param_iterator get_param(int index) const;
  // Shorthand for get_param(index).get_string(): empty for a missing or non-string argument.
  kvl::string_base<char> get_string(int index) const;

  // 1-based line of the statement's name; 0 for a null statement.
  int get_debug_line() const;
  // The location text: the file (or buffer name) the statement came from; "" when null.
  const char* get_debug_text() const;

  // The first statement of this statement's block; null when it has no block, an empty one,
  // or is null itself.
  func_iterator get_child_stmt() const;
  // True when the statement was written with a block, even an empty one.
  bool has_block() const;

  // Moves to the next statement of the same block; stays null once null.
  func_iterator& operator++();

  void* get_context() const { return m_Context; }

 private:
  friend class tree;
  func_iterator(const Detail::ScriptModel* model, std::int32_t index, void* context)
      : m_Model(model), m_Index(index), m_Context(context) {}

  const Detail::ScriptModel* m_Model = nullptr;
  std::int32_t m_Index = -1;
  void* m_Context = nullptr;
};

}  // namespace parser
