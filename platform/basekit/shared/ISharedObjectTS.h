#pragma once
// Thread-safe tracking of objects that other threads may hold on to.
//
// An ISharedObjectTS keeps the tracking pointers registered with it; when the object is
// destroyed it clears every one of them, so a holder sees "gone" instead of a dangling
// address. Registration, removal and clearing share one lock, so a tracking pointer may be
// released on one thread while its object dies on another.
#include <cstdint>

class ISharedObjectTS;

// Owner record and target address; both null when unset or after the owner died.
// Ownership points from the object to its trackers: trackers never keep an object alive.
class BaseSmartPtrTS {
 public:
  BaseSmartPtrTS() = default;
  // Tracks `target`, whose lifetime is that of `owner`; both null tracks nothing.
  BaseSmartPtrTS(ISharedObjectTS* owner, void* target);
  BaseSmartPtrTS(const BaseSmartPtrTS& other);
  BaseSmartPtrTS& operator=(const BaseSmartPtrTS& other);
  ~BaseSmartPtrTS() { Reset(); }

  // Unregisters from the owner (if any) and clears both words. Cannot fail.
  void Reset();
  // True while the owner is alive and the target is set.
  bool IsValid() const;
  // The target, or null once the owner is gone. Reading it races with the owner's death
  // unless the caller knows the owner outlives the use.
  void* GetTarget() const;
  ISharedObjectTS* GetOwner() const;

 private:
  friend class ISharedObjectTS;
  ISharedObjectTS* m_Owner = nullptr;
  void* m_Target = nullptr;
};
static_assert(sizeof(BaseSmartPtrTS) == 16);

class ISharedObjectTS {
 public:
  // Registers `ptr` (setting its owner to this object); a second registration of the same
  // pointer is ignored. Cannot fail.
  void ISharedObject_Add(BaseSmartPtrTS* ptr);
  // Unregisters `ptr` and clears it; does nothing when `ptr` is not registered here.
  void ISharedObject_Remove(BaseSmartPtrTS* ptr);
  // Clears and unregisters every tracking pointer of this object.
  void ISharedObject_RemoveAll();
  // Number of tracking pointers registered now.
  std::uint32_t ISharedObject_Count() const;

 protected:
  ISharedObjectTS() = default;
  // A copy is a new object: the trackers of the source stay with the source.
  ISharedObjectTS(const ISharedObjectTS&) {}
  ISharedObjectTS& operator=(const ISharedObjectTS&) { return *this; }
  virtual ~ISharedObjectTS();

 private:
  friend class BaseSmartPtrTS;
  struct TrackerList;
  // Takes `ptr` off `list`; the caller holds the lock.
  static void Unlink(TrackerList* list, BaseSmartPtrTS* ptr);
  TrackerList* m_Trackers = nullptr;  // made on first registration
};
