#pragma once
// Lists of component handles. Text and prefab forms give prefab component ids ("-1" for
// none), each followed by ';'; object documents give "Ptr" children (text) or a signed
// 32-bit count and 64-bit ids (binary), which reach the resolver for a later resolve pass.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"

class CRTTIFieldObjPtrContainer : public CRTTIFieldWithPtr {
 public:
  using List = kvl::vector<rtti::ObjPtr>;

  // Points at cbs::CBaseObject (null while that class is not registered).
  CRTTIFieldObjPtrContainer();
  explicit CRTTIFieldObjPtrContainer(const CRTTI* ptrClass);
  // Rebuilds the field from a stored class block (the pointer field's members).
  explicit CRTTIFieldObjPtrContainer(ClassReaderResolve const& image) : CRTTIFieldWithPtr(image) {}

  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // Each id looked up in the owner's entity; ids that find nothing (or an owner that is no
  // component or has no entity) keep their place as empty handles.
  void FromString(CRTTIObject* owner, const char* text) const override;
  // Byte-exact compare with ToString.
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  // Text: "Ptr" children; binary: count and 64-bit ids, bounded by the bytes left. No ids
  // (or a count of 0 or less) leaves the field untouched.
  void Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver,
            bool notify) const override;
  void Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;

  // The text's ids, then ResolvePtrs (even with no ids: the resolve pass then stores an
  // empty list).
  void FromString(CRTTIObject* owner, const char* text, IPtrResolver& resolver) const;
  // "pcid;" per handle, "-1;" for a handle whose target has none.
  static kvl::string_base<char> ConvertToString(const List& handles);
  // Appends one id per token (leading decimal, 0 for an empty token).
  static void ConvertFromString(const char* text, IPtrResolver::IdVector& ids);
  // Does nothing: ids mean nothing without an owner.
  void ConvertFromString(const char* text, List& handles) const;
  // A virtual field of this kind with no destinations; null when out of memory.
  CRTTIField* CreateVirtualField() const override;
  virtual void Get(const CRTTIObject* owner, List& out) const = 0;
  virtual void Set(CRTTIObject* owner, const List& value) const = 0;
  // Hands (owner, this field, ids) to the resolver.
  void ResolvePtrs(CRTTIObject* owner, const IPtrResolver::IdVector& ids,
                   IPtrResolver& resolver) const;
};

namespace rtti::detail {
// Little-endian u32 helpers of the handle list record.
void ObjPtrListWriteU32(char* out, std::uint32_t value);
std::uint32_t ObjPtrListReadU32(const char* in);
// The byte count N of a record of `available` bytes; -1, logged, when there is no count, N
// exceeds the bytes after it or does not end on a handle of `handleSize` bytes.
long long ObjPtrListRecordBytes(const char* fieldName, const char* in, int available,
                                int handleSize);
}  // namespace rtti::detail

// A list V of cbs::CPointer<T> at a member offset of the holder, with callbacks on every
// change. Its buffer form is a u32 byte count N and the serialized handles.
template <class V, class T>
class CRTTIFieldVectorObjPtrNative : public CRTTIFieldObjPtrContainer,
                                     public rtti::IBoundedBufferField {
 public:
  using AddCallback = bool (*)(CRTTIObject* owner, const CRTTIFieldObjPtrContainer* field,
                               V& member, cbs::CPointer<T> value);
  using RemoveCallback = void (*)(CRTTIObject* owner, const CRTTIFieldObjPtrContainer* field,
                                  V& member, cbs::CPointer<T> value);
  using ChangeCallback = void (*)(CRTTIObject* owner, const CRTTIFieldObjPtrContainer* field,
                                  V& member);

  CRTTIFieldVectorObjPtrNative(const CRTTI* ptrClass, std::int32_t offset,
                               AddCallback add = nullptr, RemoveCallback remove = nullptr,
                               ChangeCallback change = nullptr)
      : CRTTIFieldObjPtrContainer(ptrClass),
        m_Offset(offset),
        m_Add(add),
        m_Remove(remove),
        m_Change(change) {}

  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  // The component property holding the member; null unless the field is a property.
  cbs::prop::IProperty* GetProperty(const CRTTIObject* owner) const override {
    if (!this->IsProperty() || owner == nullptr) return nullptr;
    return reinterpret_cast<cbs::prop::IProperty*>(reinterpret_cast<char*>(&Member(owner)) -
                                                   rtti::detail::kPropertyValueOffset<V>);
  }
  int GetBufferDataSize(const CRTTIObject* owner) const override {
    return PointersDataSize(owner) + 4;
  }
  // 0 (nothing written) when `capacity` < N + 4.
  int ToBuffer(const CRTTIObject* owner, char* out, int capacity) const override {
    const int n = PointersDataSize(owner);
    if (capacity < n + 4) return 0;
    rtti::detail::ObjPtrListWriteU32(out, static_cast<std::uint32_t>(n));
    int at = 4;
    for (const cbs::CPointer<T>& p : Member(owner)) {
      const cbs::CPointer<const cbs::CBaseObject> handle(p.GetHandle());
      Serializer::Serialize(out + at, handle);
      at += Serializer::Size(handle);
    }
    return at;
  }
  // Trusts the record's count (see FromBufferBounded).
  int FromBuffer(CRTTIObject* owner, const char* in) const override {
    return ReadRecord(owner, in, rtti::detail::ObjPtrListReadU32(in));
  }
  // As FromBuffer, refusing a record longer than `available` or whose count does not end on
  // a handle boundary: -1, logged, nothing stored.
  int FromBufferBounded(CRTTIObject* owner, const char* in, int available) const override {
    const long long bytes =
        rtti::detail::ObjPtrListRecordBytes(GetName(), in, available, Serializer::kSize);
    return bytes < 0 ? -1 : ReadRecord(owner, in, static_cast<std::uint32_t>(bytes));
  }
  void Get(const CRTTIObject* owner, List& out) const override {
    out.clear();
    for (const cbs::CPointer<T>& p : Member(owner)) out.push_back(rtti::ObjPtr(p.GetHandle()));
  }
  // Each old handle is reset and reported to remove; the list is rebuilt from the handles
  // add accepts (all without add); change runs once.
  void Set(CRTTIObject* owner, const List& value) const override {
    V& member = Member(owner);
    const List incoming = value;
    for (unsigned i = 0; i < member.size(); ++i) {
      const cbs::CPointer<T> old = member[i];
      member[i] = cbs::CPointer<T>();
      if (m_Remove) m_Remove(owner, this, member, old);
    }
    member.clear();
    member.reserve(incoming.size());
    for (const rtti::ObjPtr& p : incoming) {
      const cbs::CPointer<T> typed(p.GetHandle());
      if (!m_Add || m_Add(owner, this, member, typed)) member.push_back(typed);
    }
    if (m_Change) m_Change(owner, this, member);
  }
  int GetSize(const CRTTIObject* owner) const { return static_cast<int>(Member(owner).size()); }

 private:
  using Serializer = Replication::Support::PointerSerializer;

  V& Member(const CRTTIObject* owner) const {
    return *reinterpret_cast<V*>(
        rtti::detail::PtrFieldMember(rtti::detail::GetFieldHolder(owner, m_Flags), m_Offset));
  }
  int PointersDataSize(const CRTTIObject* owner) const {
    int total = 0;
    for (const cbs::CPointer<T>& p : Member(owner))
      total += Serializer::Size(cbs::CPointer<const cbs::CBaseObject>(p.GetHandle()));
    return total;
  }
  int ReadRecord(CRTTIObject* owner, const char* in, std::uint32_t bytes) const {
    List list;
    if (bytes > 13) list.reserve(bytes / 14);
    std::uint32_t used = 0;
    while (used < bytes) {
      list.push_back(Serializer::Deserialize(in + 4 + used, *owner));
      used += static_cast<std::uint32_t>(Serializer::Size(in + 4 + used));
    }
    Set(owner, list);
    return static_cast<int>(used + 4);
  }

  std::int32_t m_Offset;
  AddCallback m_Add;
  RemoveCallback m_Remove;
  ChangeCallback m_Change;
};
