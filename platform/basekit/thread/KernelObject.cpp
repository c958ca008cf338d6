#include "platform/basekit/thread/KernelObject.h"

#include <mutex>
#include <unordered_set>

namespace core::sync {

namespace {
// Never destroyed: handles may be closed from static destructors of other libraries.
struct HandleTable {
  std::mutex lock;
  std::unordered_set<KernelObject*> live;
};
HandleTable& Handles() {
  static HandleTable* table = new HandleTable;
  return *table;
}
}  // namespace

KernelObject::~KernelObject() = default;

bool KernelObject::SetPriority(int) { return false; }
int KernelObject::GetPriority() const { return 0; }

void* KernelObject::Publish() {
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> guard(t.lock);
  t.live.insert(this);
  return this;
}

KernelObject* KernelObject::Acquire(void* handle) {
  if (handle == nullptr) return nullptr;
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.live.find(static_cast<KernelObject*>(handle));
  if (it == t.live.end()) return nullptr;
  (*it)->AddRef();
  return *it;
}

bool KernelObject::Close(void* handle) {
  if (handle == nullptr) return false;
  KernelObject* object = nullptr;
  {
    HandleTable& t = Handles();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.live.find(static_cast<KernelObject*>(handle));
    if (it == t.live.end()) return false;
    object = *it;
    t.live.erase(it);
  }
  object->Release();
  return true;
}

void KernelObject::Release() {
  if (m_Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

}  // namespace core::sync
