#include "simcore/engine/CBS/Prefab/PrefabMessagePipeSet.h"

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Messages/StaticMessagePipeSet.h"

namespace cbs {

bool PrefabMessagePipeSet::Contains(const kvl::pstring& name) const {
  return FindPipeId(name).IsValid();
}

bool PrefabMessagePipeSet::Load(kvl::vector<PrefabMessagePipe>& list, kvl::string_const<char> name, bool in) {
  const kvl::pstring pooled(name);
  // A name is declared once across both lists; a repeat is not an error.
  if (Contains(pooled)) return true;
  // Ids keep 12 bits of position: a 4097th pipe would answer for the first one.
  if (list.size() > msg::MessagePipeId::kIndexMask) {
    SC_LOG_ERROR("PrefabMessagePipeSet: pipe '{}' refused; {} pipes of one direction are the most a prefab may declare",
                 pooled.c_str(), msg::MessagePipeId::kIndexMask + 1);
    return false;
  }
  list.push_back(PrefabMessagePipe(pooled, msg::MessagePipeId::Make(list.size(), in)));
  return true;
}

bool PrefabMessagePipeSet::LoadPipeIn(kvl::string_const<char> name) { return Load(m_PipesIn, name, true); }
bool PrefabMessagePipeSet::LoadPipeOut(kvl::string_const<char> name) { return Load(m_PipesOut, name, false); }

bool PrefabMessagePipeSet::Unload(kvl::vector<PrefabMessagePipe>& list, kvl::string_const<char> name, bool in) {
  const kvl::pstring pooled(name);
  for (unsigned i = 0; i < list.size(); ++i) {
    if (!(list[i].m_Name == pooled)) continue;
    list.remove_at_stable(i);
    // Ids are positions: the pipes after the removed one move up.
    for (unsigned j = i; j < list.size(); ++j) list[j].m_Id = msg::MessagePipeId::Make(j, in);
    return true;
  }
  return false;
}

bool PrefabMessagePipeSet::UnloadPipeIn(kvl::string_const<char> name) { return Unload(m_PipesIn, name, true); }
bool PrefabMessagePipeSet::UnloadPipeOut(kvl::string_const<char> name) { return Unload(m_PipesOut, name, false); }

void PrefabMessagePipeSet::Clear() {
  m_PipesIn.clear();
  m_PipesOut.clear();
}

msg::MessagePipeId PrefabMessagePipeSet::FindPipeId(const kvl::pstring& name) const {
  for (unsigned i = 0; i < m_PipesIn.size(); ++i)
    if (m_PipesIn[i].m_Name == name) return msg::MessagePipeId::Make(i, true);
  for (unsigned i = 0; i < m_PipesOut.size(); ++i)
    if (m_PipesOut[i].m_Name == name) return msg::MessagePipeId::Make(i, false);
  return msg::MessagePipeId::Invalid();
}

const PrefabMessagePipe* PrefabMessagePipeSet::FindPrefabMessagePipe(const kvl::pstring& name) const {
  return GetPrefabMessagePipe(FindPipeId(name));
}

const PrefabMessagePipe* PrefabMessagePipeSet::GetPrefabMessagePipe(msg::MessagePipeId id) const {
  if (!id.IsValid()) return nullptr;
  const kvl::vector<PrefabMessagePipe>& list = id.IsPipeIn() ? m_PipesIn : m_PipesOut;
  return id.GetIndex() < list.size() ? &list[id.GetIndex()] : nullptr;
}

const char* PrefabMessagePipeSet::GetPipeName(msg::MessagePipeId id) const {
  const PrefabMessagePipe* pipe = GetPrefabMessagePipe(id);
  return pipe != nullptr ? pipe->GetName().c_str() : nullptr;
}

void PrefabMessagePipeSet::CreateMessagePipes(msg::IMessagePipeSet* set) const {
  if (set == nullptr) return;
  set->SetPipesIn(GetPipesIn());
  set->SetPipesOut(GetPipesOut());
}

}  // namespace cbs
