#pragma once
// CRTTIFieldVectorRawPtrNative<V, T>: a list V of T* at a member offset of the holder, for
// reflected objects the holder owns. Text, document and resolution behaviour is that of
// CRTTIFieldRawPtrContainer; this class locates the list and creates or deletes its
// elements. Set only replaces pointers (it deletes nothing); RemoveObjectAt deletes.
#include <cstdint>
#include <type_traits>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

template <class V, class T>
class CRTTIFieldVectorRawPtrNative : public CRTTIFieldRawPtrContainer {
  static_assert(std::is_same_v<typename V::value_type, T*>, "the member list holds T pointers");

 public:
  using List = CRTTIFieldRawPtrContainer::List;
  // The getter fills the output list; the setter's answer is not used.
  using Getter = void (*)(const CRTTIObject* holder, List& out);
  using Setter = bool (*)(CRTTIObject* holder, const List& value);

  // `ptrClass` is T's class, through which CreateObjectAt creates elements.
  CRTTIFieldVectorRawPtrNative(const CRTTI* ptrClass, int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldRawPtrContainer(ptrClass), m_Offset(offset), m_Setter(setter), m_Getter(getter) {}
  CRTTIFieldVectorRawPtrNative(const CRTTIFieldVectorRawPtrNative&) = default;

  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }

  void Get(const CRTTIObject* owner, List& out) const override {
    out.clear();
    const CRTTIObject* holder = rtti::detail::GetFieldHolder(owner, m_Flags);
    if (m_Getter) {
      m_Getter(holder, out);
      return;
    }
    for (T* p : Member(holder)) out.push_back(p);
  }

  void Set(CRTTIObject* owner, const List& value) const override {
    CRTTIObject* holder = rtti::detail::GetFieldHolder(owner, m_Flags);
    if (m_Setter) {
      m_Setter(holder, value);
      return;
    }
    V& member = Member(holder);
    member.clear();
    for (CRTTIObject* p : value) member.push_back(static_cast<T*>(p));
  }

  // A new T at min(index, count); a failed creation inserts a null entry and returns null.
  CRTTIObject* CreateObjectAt(CRTTIObject* owner, unsigned index) const override {
    V& member = Member(rtti::detail::GetFieldHolder(owner, m_Flags));
    T* created = nullptr;
    if (const CRTTI* cls = GetPtrClass()) {
      CRTTIObject* obj = cls->CreateInstance();
      created = dynamic_cast<T*>(obj);
      if (obj && !created) delete obj;
    }
    const unsigned at = index < member.size() ? index : member.size();
    member.insert(member.begin() + at, created);
    return created;
  }

  // False when index is past the end; otherwise deletes the element's object (if any) and
  // removes the entry, keeping the order of the rest.
  bool RemoveObjectAt(CRTTIObject* owner, unsigned index) const override {
    V& member = Member(rtti::detail::GetFieldHolder(owner, m_Flags));
    if (index >= member.size()) return false;
    delete member[index];
    member.remove_at_stable(index);
    return true;
  }

 private:
  V& Member(const CRTTIObject* holder) const {
    return *reinterpret_cast<V*>(rtti::detail::PtrFieldMember(holder, m_Offset));
  }

  std::int32_t m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};
