#include "simcore/engine/Game/CCountersSystem.h"

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/ParamIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"

const char* CCountersSystem::GetName(int index) const {
  const SCounter* c = At(index);
  return c ? c->m_Name.c_str() : nullptr;
}
float CCountersSystem::GetValue(int index) const {
  const SCounter* c = At(index);
  return c ? c->m_Value : 0.f;
}
float CCountersSystem::GetLimit1(int index) const {
  const SCounter* c = At(index);
  return c ? c->m_Limit1 : 0.f;
}
float CCountersSystem::GetLimit2(int index) const {
  const SCounter* c = At(index);
  return c ? c->m_Limit2 : 0.f;
}
bool CCountersSystem::IsInteger(int index) const {
  const SCounter* c = At(index);
  return c && c->m_Integer;
}

std::uint32_t CCountersSystem::FindCounter(const char* name) const {
  if (!name) return 0xFFFFFFFFu;
  for (int i = 0; i < kCounters; ++i)
    if (m_Counters[i].m_Name == name) return static_cast<std::uint32_t>(i);
  return 0xFFFFFFFFu;
}

void CCountersSystem::SetValue(int index, float value) {
  if (index >= 0 && index < kCounters) m_Counters[index].m_Value = value;
}

bool CCountersSystem::Configure(const char* path) {
  if (!path || !fs::exists(path)) return false;
  parser::tree* script = parser::Parse(path, "main");
  if (!script) return false;
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    const bool integer = stmt.iequal("icntr");
    if (!integer && !stmt.iequal("fcntr")) continue;
    if (stmt.get_num_params() < 4) {
      SC_LOG_ERROR("Counters: {}({}): {} needs index, name and two limits; line skipped", path,
                   stmt.get_debug_line(), stmt.get_name());
      continue;
    }
    const int index = stmt.get_param(0).get_int();
    if (index < 0 || index >= kCounters) continue;
    SCounter& c = m_Counters[index];
    c.m_Name = stmt.get_string(1).c_str();
    // An integer counter's limits are whole numbers: a fraction in the file is dropped.
    c.m_Limit1 = integer ? static_cast<float>(stmt.get_param(2).get_int()) : stmt.get_param(2).get_float();
    c.m_Limit2 = integer ? static_cast<float>(stmt.get_param(3).get_int()) : stmt.get_param(3).get_float();
    c.m_Integer = integer;
  }
  script->release();
  return true;
}
