#pragma once
// CRTTIFieldPtrContainerNative<V, T>: a member vector V of engine objects T* (game objects)
// at a fixed offset in the engine half of the reflected object. Its interface exchanges the
// script halves (IGSObject), converting at the boundary; null stays null both ways.
// Removing or clearing deletes the private objects the list held; Set never deletes.
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"

class CGSObject;

template <class V, class T>
class CRTTIFieldPtrContainerNative : public CRTTIFieldPtrContainer, public rtti::IBoundedBufferField {
 public:
  using List = CRTTIFieldPtrContainer::List;
  // Answers whether `object` may enter the list of `owner`; false leaves it out.
  using AdmitCallback = bool (*)(CRTTIObject* owner, T* object);
  // Told of every element taken out of the list (after its slot was cleared).
  using RemovedCallback = void (*)(CRTTIObject* owner, T* object);
  // Told once after every change of the list.
  using ChangedCallback = void (*)(CRTTIObject* owner);

  // Callbacks may be null; callbacks receive the reflected object, not the engine half.
  CRTTIFieldPtrContainerNative(const CRTTI* ptrClass, int offset, AdmitCallback admit = nullptr,
                               RemovedCallback removed = nullptr, ChangedCallback changed = nullptr)
      : CRTTIFieldPtrContainer(ptrClass), m_Offset(offset), m_Admit(admit), m_Removed(removed), m_Changed(changed) {}
  CRTTIFieldPtrContainerNative(const CRTTIFieldPtrContainerNative&) = default;

  // u32 count, then 13 bytes per element (its network pointer, the invalid one for null).
  // 0 (nothing written) when it does not fit.
  int ToBuffer(const CRTTIObject* owner, char* out, int capacity) const override;
  // Reads a record written by ToBuffer, trusting its count; elements whose pointer no longer
  // resolves come back null. No callbacks run.
  int FromBuffer(CRTTIObject* owner, const char* in) const override;
  // As FromBuffer; -1 (list untouched, error logged) when the record runs past `available`.
  int FromBufferBounded(CRTTIObject* owner, const char* in, int available) const override;
  // 4 for a null owner; else 13 per element plus 4.
  int GetBufferDataSize(const CRTTIObject* owner) const override;

  void Get(const CRTTIObject* owner, List& out) const override;
  // Replaces the list: every old element is reported removed (none deleted), admitted new
  // ones are stored, then the change is reported.
  void Set(CRTTIObject* owner, const List& value) const override;
  int GetSize(const CRTTIObject* owner) const override;
  // Appends when admitted (then reports the change); a refused object changes nothing.
  void AddObject(CRTTIObject* owner, IGSObject* object) const override;
  // Removes every occurrence, reports the removal once, deletes the object when private.
  void RemoveObject(CRTTIObject* owner, IGSObject* object) const override;
  // Removes all, deleting the private ones.
  void Clear(CRTTIObject* owner) const override;

 private:
  V* Member(CRTTIObject* owner) const;
  const V* Member(const CRTTIObject* owner) const;
  int ReadRecord(CRTTIObject* owner, const char* in, unsigned count) const;

  int m_Offset;
  AdmitCallback m_Admit;
  RemovedCallback m_Removed;
  ChangedCallback m_Changed;
};

// The game-object list kind (CGroupingObject::m_Objects and the like).
using CGSObjectPtrVector = kvl::vector<CGSObject*, kvl::vector_allocators::heap_allocator<CGSObject*>, 1>;
extern template class CRTTIFieldPtrContainerNative<CGSObjectPtrVector, CGSObject>;
