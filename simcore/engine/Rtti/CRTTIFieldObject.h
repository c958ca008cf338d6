#pragma once
// A raw pointer to an object whose fields travel with the owner: loading the owner loads
// the pointed object's fields in place (the pointer itself is not stored in documents).
#include <cstdint>

#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"

class CRTTIFieldObject : public CRTTIFieldRawPtr {
 public:
  explicit CRTTIFieldObject(const CRTTI* ptrClass);

  // The pointed object loads its fields from the current entry; nothing with no object.
  void Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // The pointed object loads its fields from the file; with no object the data is read into
  // a scratch object and dropped so the file stays in step.
  void Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
};

// The pointer at a member offset of the holder, or from a getter. Set does nothing: the
// holder owns the object and the setter is kept for tools only.
template <class T>
class CRTTIFieldObjectNative : public CRTTIFieldObject {
 public:
  using Getter = void (*)(const CRTTIObject* holder, CRTTIObject*& out);
  using Setter = void (*)(CRTTIObject* holder, CRTTIObject* value);

  CRTTIFieldObjectNative(const CRTTI* cls, std::int32_t offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldObject(cls), m_Offset(offset), m_Setter(setter), m_Getter(getter) {}

  void Get(const CRTTIObject* owner, CRTTIObject*& out) const override {
    const CRTTIObject* holder =
        (m_Flags & RTTI_FLAG_GAMESCRIPT) ? owner->GetScriptRTTIObject() : owner->GetEngineRTTIObject();
    if (m_Getter) {
      m_Getter(holder, out);
      return;
    }
    out = *reinterpret_cast<T**>(rtti::detail::PtrFieldMember(holder, m_Offset));
  }
  void Set(CRTTIObject*, CRTTIObject*) const override {}

 private:
  std::int32_t m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};
