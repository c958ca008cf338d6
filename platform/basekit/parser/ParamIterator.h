#pragma once
// One argument of a script statement, read by type. An absent argument (past the end, or
// of a null statement) answers false to every test and reads as zero, false or empty.
#include <string>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/vec.h"
#include "platform/basekit/parser/Fwd.h"

namespace parser {
namespace Detail {
struct ScriptParam;
}

class param_iterator {
 public:
  param_iterator() = default;
  explicit param_iterator(const Detail::ScriptParam* param) : m_Param(param) {}

  // False for an absent argument.
  bool is_valid() const { return m_Param != nullptr; }
  explicit operator bool() const { return is_valid(); }

  // Literal kind tests; all false for an absent argument or a computed expression.
  bool is_bool() const;
  bool is_int() const;
  bool is_float() const;
  bool is_vec2() const;
  bool is_vec3() const;
  bool is_vec4() const;
  bool is_mtx() const;
  // True for quoted strings and for bare words (enum names, keywords).
  bool is_string() const;

  // Getters convert between the numeric kinds (an int read as float, a float truncated to
  // int, a number as bool when non-zero); anything else reads as zero / false.
  bool get_bool() const;
  int get_int() const;
  float get_float() const;
  // Vectors read only from a vector literal of their own size; anything else is zero.
  vec2 get_vec2() const;
  vec3 get_vec3() const;
  vec4 get_vec4() const;
  // Sixteen values in the order written, row by row; the identity for anything else.
  mtx44 get_mtx() const;
  // An owned copy of a string or bare-word argument; empty for anything else.
  kvl::string_base<char> get_string() const;

  // The argument's source text as written (trimmed); empty for an absent argument. Kept for
  // every argument so expressions can be compiled later.
  const std::string& get_raw_exp() const;

 private:
  const Detail::ScriptParam* m_Param = nullptr;
};

}  // namespace parser
