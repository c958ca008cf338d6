#include "simcore/engine/Levels/CCtrlObjGrid.h"

#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/ctrlobj/COFlags.h"

CCtrlObjGrid::~CCtrlObjGrid() {
  for (SEntry& e : m_Cell) {
    e.m_Object->SetGrid(nullptr);
    e.m_Object->GridData() = CControlObject::SCOGridData{};
    e.m_Object->_SetMovedInfo(0);
  }
}

void CCtrlObjGrid::InsertObject(CControlObject* object) {
  if (!object || object->GetGrid()) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  object->SetGrid(this);
  CControlObject::SCOGridData& data = object->GridData();
  data.m_Cell = 0;
  data.m_EntryIndex = static_cast<std::uint32_t>(m_Cell.size());
  m_Cell.push_back({object, object->GetFlags()});
  object->SetActiveOnLevel(true);
}

void CCtrlObjGrid::RemoveObject(CControlObject* object, bool deactivate, bool unlisting) {
  if (!object || object->GetGrid() != this) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (deactivate) object->SetActiveOnLevel(false);
  if (unlisting && object->_GetMovedInfo() != 0) {
    const std::uint32_t slot = object->_GetMovedInfo() - 1;
    if (slot < m_Moved.size() && m_Moved[slot] == object) m_Moved[slot] = nullptr;
    object->_SetMovedInfo(0);
  }
  object->SetGrid(nullptr);
  const std::uint32_t index = object->GridData().m_EntryIndex;
  if (index < m_Cell.size() && m_Cell[index].m_Object == object) {
    m_Cell[index] = m_Cell.back();
    m_Cell[index].m_Object->GridData().m_EntryIndex = index;
    m_Cell.pop_back();
  }
  object->GridData() = CControlObject::SCOGridData{};
}

void CCtrlObjGrid::UpdateObject(CControlObject* object) {
  if (!object) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (object->_GetMovedInfo() != 0) return;
  m_Moved.push_back(object);
  object->_SetMovedInfo(static_cast<std::uint32_t>(m_Moved.size()));
}

void CCtrlObjGrid::OnObjectFlagsChanged(CControlObject* object, std::uint32_t newFlags) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (!object || object->GetGrid() != this || object->GridData().m_Cell < 0) return;
  const std::uint32_t index = object->GridData().m_EntryIndex;
  if (index >= m_Cell.size() || m_Cell[index].m_Object != object) return;
  constexpr std::uint32_t kRefileBits = COFlags::HORIZON | COFlags::IGNORE_OCCLUDERS;
  if ((m_Cell[index].m_Flags ^ newFlags) & kRefileBits) ++m_Refiles;
  m_Cell[index].m_Flags = newFlags;
}

void CCtrlObjGrid::ProcessMovedObjects() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  for (CControlObject* object : m_Moved)
    if (object) object->_SetMovedInfo(0);
  m_Moved.clear();
}

std::size_t CCtrlObjGrid::GetMovedCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  std::size_t n = 0;
  for (const CControlObject* object : m_Moved) n += object != nullptr;
  return n;
}

const CCtrlObjGrid::SEntry* CCtrlObjGrid::FindEntry(const CControlObject* object) const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  for (const SEntry& e : m_Cell)
    if (e.m_Object == object) return &e;
  return nullptr;
}
