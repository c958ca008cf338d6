#include "platform/basekit/parser/ParamIterator.h"

#include "platform/basekit/parser/Detail/ScriptModel.h"

namespace parser {

using Detail::ParamKind;

namespace {
const std::string kEmptyParamText;

bool ScrIsNumeric(ParamKind k) { return k == ParamKind::Int || k == ParamKind::Float || k == ParamKind::Bool; }

}  // namespace

bool param_iterator::is_bool() const { return m_Param && m_Param->kind == ParamKind::Bool; }
bool param_iterator::is_int() const { return m_Param && m_Param->kind == ParamKind::Int; }
bool param_iterator::is_float() const { return m_Param && m_Param->kind == ParamKind::Float; }
bool param_iterator::is_vec2() const { return m_Param && m_Param->kind == ParamKind::Vec2; }
bool param_iterator::is_vec3() const { return m_Param && m_Param->kind == ParamKind::Vec3; }
bool param_iterator::is_vec4() const { return m_Param && m_Param->kind == ParamKind::Vec4; }
bool param_iterator::is_mtx() const { return m_Param && m_Param->kind == ParamKind::Mtx; }
bool param_iterator::is_string() const {
  return m_Param && (m_Param->kind == ParamKind::String || m_Param->kind == ParamKind::Ident);
}

bool param_iterator::get_bool() const {
  if (!m_Param || !ScrIsNumeric(m_Param->kind)) return false;
  if (m_Param->kind == ParamKind::Float) return m_Param->f[0] != 0.0f;
  return m_Param->i != 0;
}

int param_iterator::get_int() const {
  return m_Param && ScrIsNumeric(m_Param->kind) ? m_Param->i : 0;
}

float param_iterator::get_float() const {
  return m_Param && ScrIsNumeric(m_Param->kind) ? m_Param->f[0] : 0.0f;
}

vec2 param_iterator::get_vec2() const {
  if (!is_vec2()) return vec2();
  return vec2(m_Param->f[0], m_Param->f[1]);
}

vec3 param_iterator::get_vec3() const {
  if (!is_vec3()) return vec3();
  return vec3(m_Param->f[0], m_Param->f[1], m_Param->f[2]);
}

vec4 param_iterator::get_vec4() const {
  if (!is_vec4()) return vec4();
  return vec4(m_Param->f[0], m_Param->f[1], m_Param->f[2], m_Param->f[3]);
}

mtx44 param_iterator::get_mtx() const {
  mtx44 m;
  if (!is_mtx()) return m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m.m[r][c] = m_Param->f[r * 4 + c];
  }
  return m;
}

kvl::string_base<char> param_iterator::get_string() const {
  if (!is_string()) return kvl::string_base<char>();
  return kvl::string_base<char>(m_Param->text.data(), static_cast<std::uint32_t>(m_Param->text.size()));
}

const std::string& param_iterator::get_raw_exp() const {
  return m_Param ? m_Param->raw : kEmptyParamText;
}

}  // namespace parser
