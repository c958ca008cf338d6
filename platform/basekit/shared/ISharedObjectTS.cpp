#include "platform/basekit/shared/ISharedObjectTS.h"

#include <algorithm>
#include <mutex>
#include <vector>

// One lock for every object: registrations are rare and short, and a single lock lets a
// tracker read its owner word safely while that owner is being destroyed elsewhere.
namespace {
std::mutex& SharedObjectLock() {
  static std::mutex s_Lock;
  return s_Lock;
}
}  // namespace

struct ISharedObjectTS::TrackerList {
  std::vector<BaseSmartPtrTS*> items;
};

void ISharedObjectTS::Unlink(TrackerList* list, BaseSmartPtrTS* ptr) {
  auto it = std::find(list->items.begin(), list->items.end(), ptr);
  if (it != list->items.end()) list->items.erase(it);
}

BaseSmartPtrTS::BaseSmartPtrTS(ISharedObjectTS* owner, void* target) {
  if (owner) {
    m_Target = target;
    owner->ISharedObject_Add(this);
  }
}

BaseSmartPtrTS::BaseSmartPtrTS(const BaseSmartPtrTS& other) : BaseSmartPtrTS() { *this = other; }

BaseSmartPtrTS& BaseSmartPtrTS::operator=(const BaseSmartPtrTS& other) {
  if (this == &other) return *this;
  Reset();
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  if (ISharedObjectTS* owner = other.m_Owner) {
    if (!owner->m_Trackers) owner->m_Trackers = new ISharedObjectTS::TrackerList();
    owner->m_Trackers->items.push_back(this);
    m_Owner = owner;
    m_Target = other.m_Target;
  }
  return *this;
}

void BaseSmartPtrTS::Reset() {
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  if (m_Owner && m_Owner->m_Trackers) ISharedObjectTS::Unlink(m_Owner->m_Trackers, this);
  m_Owner = nullptr;
  m_Target = nullptr;
}

bool BaseSmartPtrTS::IsValid() const {
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  return m_Owner && m_Target;
}

void* BaseSmartPtrTS::GetTarget() const {
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  return m_Owner ? m_Target : nullptr;
}

ISharedObjectTS* BaseSmartPtrTS::GetOwner() const {
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  return m_Owner;
}

void ISharedObjectTS::ISharedObject_Add(BaseSmartPtrTS* ptr) {
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  if (ptr->m_Owner == this) return;
  if (ptr->m_Owner && ptr->m_Owner->m_Trackers) Unlink(ptr->m_Owner->m_Trackers, ptr);
  if (!m_Trackers) m_Trackers = new TrackerList();
  m_Trackers->items.push_back(ptr);
  ptr->m_Owner = this;
}

void ISharedObjectTS::ISharedObject_Remove(BaseSmartPtrTS* ptr) {
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  if (ptr->m_Owner != this) return;
  if (m_Trackers) Unlink(m_Trackers, ptr);
  ptr->m_Owner = nullptr;
  ptr->m_Target = nullptr;
}

void ISharedObjectTS::ISharedObject_RemoveAll() {
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  if (!m_Trackers) return;
  for (BaseSmartPtrTS* ptr : m_Trackers->items) {
    ptr->m_Owner = nullptr;
    ptr->m_Target = nullptr;
  }
  m_Trackers->items.clear();
}

std::uint32_t ISharedObjectTS::ISharedObject_Count() const {
  std::lock_guard<std::mutex> lock(SharedObjectLock());
  return m_Trackers ? static_cast<std::uint32_t>(m_Trackers->items.size()) : 0u;
}

ISharedObjectTS::~ISharedObjectTS() {
  ISharedObject_RemoveAll();
  delete m_Trackers;
}
