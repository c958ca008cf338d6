#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

#include <cstring>

#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/IPtrResolver.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace qe::test {
namespace {

template <class C, class T>
class IoMemberField final : public CRTTIFieldTyped<T> {
 public:
  explicit IoMemberField(T C::*member) : m_Member(member) {}
  void Get(const CRTTIObject* obj, T& out) const override {
    out = static_cast<const C*>(obj)->*m_Member;
  }
  void Set(CRTTIObject* obj, typename CRTTIFieldTyped<T>::SetArg value) const override {
    static_cast<C*>(obj)->*m_Member = value;
  }

 private:
  T C::*m_Member;
};

template <class C>
class IoStringField final : public CRTTIField {
 public:
  explicit IoStringField(kvl::string_base<char> C::*member) : m_Member(member) {
    m_Type = RTTI_TYPE_STRING;
  }
  kvl::string_base<char> ToString(const CRTTIObject* obj) override {
    return static_cast<const C*>(obj)->*m_Member;
  }
  void FromString(CRTTIObject* obj, const char* text) const override {
    static_cast<C*>(obj)->*m_Member = kvl::string_base<char>(text ? text : "");
  }
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override {
    return std::strcmp((static_cast<const C*>(obj)->*m_Member).c_str(), text ? text : "") == 0;
  }
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const override {
    FromString(obj, in.GetNodeValue());
  }
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const override {
    kvl::string_base<char> text;
    in >> text;
    static_cast<C*>(obj)->*m_Member = text;
  }
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

 private:
  kvl::string_base<char> C::*m_Member;
};

constexpr const char* kIoModeNames[] = {"Off", "On", "Auto"};

template <class C>
class IoEnumField final : public CRTTIField {
 public:
  explicit IoEnumField(IoMode C::*member) : m_Member(member) { m_Type = RTTI_TYPE_ENUM; }
  kvl::string_base<char> ToString(const CRTTIObject* obj) override {
    return kIoModeNames[static_cast<int>(static_cast<const C*>(obj)->*m_Member)];
  }
  void FromString(CRTTIObject* obj, const char* text) const override {
    for (int i = 0; i < 3; ++i)
      if (text && std::strcmp(text, kIoModeNames[i]) == 0)
        static_cast<C*>(obj)->*m_Member = IoMode(i);
  }
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override {
    return std::strcmp(kIoModeNames[static_cast<int>(static_cast<const C*>(obj)->*m_Member)],
                       text) == 0;
  }
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const override {
    FromString(obj, in.GetNodeValue());
  }
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const override {
    std::uint8_t b[4] = {};
    if (in.read(b, 4) != 4) return;
    const int v = b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24;
    if (v >= 0 && v < 3) static_cast<C*>(obj)->*m_Member = IoMode(v);
  }
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    if (capacity < 4) return 0;
    const int v = static_cast<int>(static_cast<const C*>(obj)->*m_Member);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
    return 4;
  }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 4; }

 private:
  IoMode C::*m_Member;
};

template <class C>
class IoRawPtrField final : public CRTTIFieldRawPtr {
 public:
  explicit IoRawPtrField(CRTTIObject* C::*member)
      : CRTTIFieldRawPtr(CRTTIObject::GetSTTI()), m_Member(member) {}
  void Get(const CRTTIObject* owner, CRTTIObject*& out) const override {
    out = static_cast<const C*>(owner)->*m_Member;
  }
  void Set(CRTTIObject* owner, CRTTIObject* value) const override {
    static_cast<C*>(owner)->*m_Member = value;
  }

 private:
  CRTTIObject* C::*m_Member;
};

template <class C>
class IoRawPtrListField final : public CRTTIFieldRawPtrContainer {
 public:
  explicit IoRawPtrListField(List C::*member)
      : CRTTIFieldRawPtrContainer(CRTTIObject::GetSTTI()), m_Member(member) {}
  kvl::string_base<char> ToString(const CRTTIObject*) override { return {}; }
  void FromString(CRTTIObject*, const char*) const override {}
  bool CompareStringA(const CRTTIObject*, const char*) const override { return false; }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  void Get(const CRTTIObject* owner, List& out) const override {
    out = static_cast<const C*>(owner)->*m_Member;
  }
  void Set(CRTTIObject* owner, const List& value) const override {
    static_cast<C*>(owner)->*m_Member = value;
  }

 private:
  List C::*m_Member;
};

template <class C>
class IoScriptPtrField final : public CRTTIFieldPtr {
 public:
  explicit IoScriptPtrField(IGSObject* C::*member) : CRTTIFieldPtr(nullptr), m_Member(member) {}
  // Addresses as text, so copies and exchanges through text carry the pointer.
  kvl::string_base<char> ToString(const CRTTIObject* owner) override {
    return CRTTIFieldRawPtr::ConvertToString(
        reinterpret_cast<const CRTTIObject*>(static_cast<const C*>(owner)->*m_Member));
  }
  void FromString(CRTTIObject* owner, const char* text) const override {
    static_cast<C*>(owner)->*m_Member =
        reinterpret_cast<IGSObject*>(CRTTIFieldRawPtr::ConvertFromString(text));
  }
  bool CompareStringA(const CRTTIObject*, const char*) const override { return false; }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  void Get(const CRTTIObject* owner, IGSObject*& out) const override {
    out = static_cast<const C*>(owner)->*m_Member;
  }
  void Set(CRTTIObject* owner, IGSObject* value) const override {
    static_cast<C*>(owner)->*m_Member = value;
  }

 private:
  IGSObject* C::*m_Member;
};

template <class C>
class IoScriptPtrListField final : public CRTTIFieldPtrContainer {
 public:
  explicit IoScriptPtrListField(List C::*member)
      : CRTTIFieldPtrContainer(nullptr), m_Member(member) {}
  kvl::string_base<char> ToString(const CRTTIObject*) override { return {}; }
  void FromString(CRTTIObject*, const char*) const override {}
  bool CompareStringA(const CRTTIObject*, const char*) const override { return false; }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  void Get(const CRTTIObject* owner, List& out) const override {
    out = static_cast<const C*>(owner)->*m_Member;
  }
  void Set(CRTTIObject* owner, const List& value) const override {
    static_cast<C*>(owner)->*m_Member = value;
  }

 private:
  List C::*m_Member;
};

void IoAppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void IoAppendName(std::vector<std::uint8_t>& out, const std::string& name) {
  out.push_back(static_cast<std::uint8_t>(name.size()));
  out.push_back(static_cast<std::uint8_t>(name.size() >> 8));
  out.insert(out.end(), name.begin(), name.end());
}

std::vector<std::uint8_t> IoFieldPayload(const CRTTIObject& object, const CRTTIField& field,
                                         const IoIdOf& idOf) {
  std::vector<std::uint8_t> payload;
  if (field.GetType() == RTTI_TYPE_STRING) {
    const std::string text = const_cast<CRTTIField&>(field).ToString(&object).c_str();
    IoAppendName(payload, text);
  } else if (field.GetType() == RTTI_TYPE_RAWPTR) {
    CRTTIObject* target = nullptr;
    static_cast<const CRTTIFieldRawPtr&>(field).Get(&object, target);
    const auto id = static_cast<std::uint64_t>(target ? idOf(target) : 0);
    IoAppendU32(payload, static_cast<std::uint32_t>(id));
    IoAppendU32(payload, static_cast<std::uint32_t>(id >> 32));
  } else {
    payload.resize(static_cast<std::size_t>(field.GetBufferDataSize(&object)));
    field.ToBuffer(&object, reinterpret_cast<char*>(payload.data()),
                   static_cast<int>(payload.size()));
  }
  return payload;
}

}  // namespace

std::vector<long long>& IoDeleteOrder() {
  static std::vector<long long> s_Order;
  return s_Order;
}

IoDeleteProbe::~IoDeleteProbe() {
  IoDeleteOrder().push_back(m_Id);
}

bool IoTestObject::OnUnknownTextField(const char* name, ITextDeserializer&) {
  m_UnknownText.push_back(name);
  return false;
}

bool IoTestObject::OnFailedToLoadField(const char* name, fs::ifile& in, std::uint8_t, int) {
  m_FailedBinary.push_back(name);
  if (std::strcmp(name, "Custom") != 0) return false;
  std::uint8_t two[2];
  return in.read(two, 2) == 2;
}

bool IoTestObject::OnFieldChanged(const CRTTIField*, bool) {
  ++m_Changed;
  return true;
}

void IoAppendRecord(std::vector<std::uint8_t>& out, std::uint8_t type, const std::string& name,
                    std::int32_t size, const std::vector<std::uint8_t>& payload) {
  out.push_back(type);
  IoAppendName(out, name);
  IoAppendU32(out, static_cast<std::uint32_t>(size));
  out.insert(out.end(), payload.begin(), payload.end());
}

std::vector<std::uint8_t> IoWriteBinaryFields(const CRTTIObject& object, const IoIdOf& idOf) {
  std::vector<std::uint8_t> out;
  const CRTTI* start = object.GetRTTI();
  for (const CRTTI* cls = start; cls != nullptr; cls = cls->GetBaseClass(start)) {
    for (const CRTTIField* field : cls->GetFields()) {
      const std::vector<std::uint8_t> payload = IoFieldPayload(object, *field, idOf);
      IoAppendRecord(out, static_cast<std::uint8_t>(field->GetType()), field->GetName(),
                     static_cast<std::int32_t>(payload.size()), payload);
    }
  }
  out.push_back(0xFF);
  return out;
}

std::string IoWriteTextFields(const CRTTIObject& object, const IoIdOf& idOf) {
  std::string out;
  const CRTTI* start = object.GetRTTI();
  for (const CRTTI* cls = start; cls != nullptr; cls = cls->GetBaseClass(start)) {
    for (const CRTTIField* field : cls->GetFields()) {
      std::string value;
      if (field->GetType() == RTTI_TYPE_RAWPTR) {
        CRTTIObject* target = nullptr;
        static_cast<const CRTTIFieldRawPtr*>(field)->Get(&object, target);
        value = std::to_string(target ? idOf(target) : 0);
      } else {
        value = const_cast<CRTTIField*>(field)->ToString(&object).c_str();
      }
      out += std::string(field->GetName()) + ": '" + value + "'\n";
    }
  }
  return out;
}

}  // namespace qe::test

using qe::test::IoDeleteProbe;
using qe::test::IoMode;
using qe::test::IoScriptedList;
using qe::test::IoTestBase;
using qe::test::IoTestList;
using qe::test::IoTestObject;

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<IoTestBase>, IoTestBase, CRTTIObject, 0x7E20,
                        EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<IoTestObject>, IoTestObject, IoTestBase, 0x7E21,
                        EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<IoTestList>, IoTestList, CRTTIObject, 0x7E22,
                        EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<IoDeleteProbe>, IoDeleteProbe, CRTTIObject, 0x7E23,
                        EMem::MEM_UNKNOWN)

void IoDeleteProbe::RegisterSTTI(CRTTI*) {}

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<IoScriptedList>, IoScriptedList, nullptr, 0x10E50, false,
                           false, false, EMem::MEM_UNKNOWN)

void IoScriptedList::RegisterSTTI(CRTTI* rtti) {
  rtti->SetNativeClass(IoTestList::GetSTTI());
  rtti::RegisterField(rtti, new qe::test::IoScriptPtrField<IoScriptedList>(&IoScriptedList::m_Own),
                      "Own", "", 0);
}

void IoTestBase::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new qe::test::IoMemberField<IoTestBase, int>(&IoTestBase::m_BaseValue),
                      "BaseValue", "", 0);
}

void IoTestObject::RegisterSTTI(CRTTI* rtti) {
  using namespace qe::test;
  rtti::RegisterField(rtti, new IoMemberField<IoTestObject, int>(&IoTestObject::m_Count), "Count",
                      "n:OldCount;", 0);
  rtti::RegisterField(rtti, new IoMemberField<IoTestObject, float>(&IoTestObject::m_Scale), "Scale",
                      "", 0);
  rtti::RegisterField(rtti, new IoMemberField<IoTestObject, vec3>(&IoTestObject::m_Position),
                      "Position", "", 0);
  rtti::RegisterField(rtti, new IoStringField<IoTestObject>(&IoTestObject::m_Label), "Label", "",
                      0);
  rtti::RegisterField(rtti, new IoEnumField<IoTestObject>(&IoTestObject::m_Mode), "Mode", "", 0);
  rtti::RegisterField(rtti, new IoRawPtrField<IoTestObject>(&IoTestObject::m_Target), "Target", "",
                      0);
}

void IoTestList::RegisterSTTI(CRTTI* rtti) {
  using namespace qe::test;
  rtti::RegisterField(rtti, new IoRawPtrListField<IoTestList>(&IoTestList::m_Items), "Items", "",
                      0);
  rtti::RegisterField(rtti, new IoRawPtrField<IoTestList>(&IoTestList::m_One), "One", "", 0);
  rtti::RegisterField(rtti, new IoScriptPtrField<IoTestList>(&IoTestList::m_Script), "Script", "",
                      0);
  rtti::RegisterField(rtti, new IoScriptPtrListField<IoTestList>(&IoTestList::m_Scripts), "Scripts",
                      "", 0);
}
