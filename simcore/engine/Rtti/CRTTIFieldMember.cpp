#include "simcore/engine/Rtti/CRTTIFieldMember.h"

#include <cstring>
#include <string>

#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/MemberObjectDom.h"

namespace {

constexpr ERTTIEditFlags kMemberEditFlags = 1;  // "EDIT"

void MemberWriteObject(dom::IWriter& out, const CRTTI* cls, const CRTTIObject* member) {
  out.BeginObject();
  out.Key("class");
  out.String(cls != nullptr ? cls->GetClassNameA() : "");
  out.Key("fields");
  out.BeginObject();
  if (member != nullptr) member->SaveFields(out, static_cast<ERTTIFlags>(0), false);
  out.EndObject();
  out.EndObject();
}

// Pointers inside a member read on its own have no enclosing load to resolve them; the
// reader resolves what it can against objects it created and drops the rest.
void MemberReadValue(const dom::IReader::Value& value, CRTTIObject* member) {
  rtti::ReadMemberObjectFromDom(value, member);
}

}  // namespace

// --- Section: one member object

CRTTIFieldMember::CRTTIFieldMember(const CRTTI* memberClass) : m_MemberClass(memberClass) {
  m_Type = RTTI_TYPE_MEMBER;
  m_EditFlags = kMemberEditFlags;
}

kvl::string_base<char> CRTTIFieldMember::ToString(const CRTTIObject* owner) {
  dom::WriterPtr writer = dom::CreateWriter(dom::EFormat::JSON);
  if (!writer) return {};
  WriteToDom(*writer, owner);
  return kvl::string_base<char>(writer->GetText());
}

void CRTTIFieldMember::FromString(CRTTIObject* owner, const char* text) const {
  CRTTIObject* member = nullptr;
  GetMember(owner, member);
  rtti::ReadMemberObjectFromDomText(text, member);
}

bool CRTTIFieldMember::CompareStringA(const CRTTIObject* owner, const char* text) const {
  const kvl::string_base<char> mine = const_cast<CRTTIFieldMember*>(this)->ToString(owner);
  return std::strcmp(mine.c_str(), text != nullptr ? text : "") == 0;
}

void CRTTIFieldMember::Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const {
  CRTTIObject* member = nullptr;
  GetMember(owner, member);
  if (member != nullptr) member->LoadFields(in, resolver, notify);
}

void CRTTIFieldMember::Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const {
  CRTTIObject* member = nullptr;
  GetMember(owner, member);
  if (member != nullptr) {
    member->LoadFields(in, resolver, notify);
    return;
  }
  CRTTIObject scratch;  // keeps the file in step
  scratch.LoadFields(in, resolver, notify);
}

void CRTTIFieldMember::WriteToDom(dom::IWriter& out, const CRTTIObject* owner) const {
  CRTTIObject* member = nullptr;
  GetMember(owner, member);
  MemberWriteObject(out, m_MemberClass, member);
}

void CRTTIFieldMember::ReadFromDom(const dom::IReader::Array& in, CRTTIObject* owner) const {
  CRTTIObject* member = nullptr;
  GetMember(owner, member);
  MemberReadValue(in[1], member);
}

// --- Section: member container

CRTTIFieldMemberContainer::CRTTIFieldMemberContainer(const CRTTI* elementClass) : m_ElementClass(elementClass) {
  m_Type = RTTI_TYPE_MEMBER_CONTAINER;
  m_EditFlags = kMemberEditFlags;
}

kvl::string_base<char> CRTTIFieldMemberContainer::ToString(const CRTTIObject* owner) {
  dom::WriterPtr writer = dom::CreateWriter(dom::EFormat::JSON);
  if (!writer) return {};
  // Wrapped as the field's DOM array (kind first) so FromString reads the text back.
  writer->BeginArray();
  writer->Int(static_cast<std::int32_t>(m_Type));
  WriteToDom(*writer, owner);
  writer->EndArray();
  return kvl::string_base<char>(writer->GetText());
}

void CRTTIFieldMemberContainer::FromString(CRTTIObject* owner, const char* text) const {
  std::string copy(text != nullptr ? text : "");
  dom::ReaderPtr reader = dom::CreateReaderInSituForceFormat(copy.data(), copy.size(), dom::EFormat::JSON);
  if (!reader || !reader->Parse()) {
    SC_LOG_ERROR("Member container '{}': malformed text; elements unchanged", GetName());
    return;
  }
  const dom::IReader::Value root = reader->GetRoot();
  if (!root.IsArray()) {
    SC_LOG_ERROR("Member container '{}': text is not an array; elements unchanged", GetName());
    return;
  }
  ReadFromDom(root.GetArray(), owner);
}

void CRTTIFieldMemberContainer::Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver,
                                     bool notify) const {
  Clear(owner);
  for (bool more = in.EnterChild("$Object"); more; more = in.EnterNextSibling("$Object")) {
    if (CRTTIObject* element = AddElement(owner)) element->LoadFields(in, resolver, notify);
    in.LeaveNode();
  }
}

void CRTTIFieldMemberContainer::Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const {
  const std::uint32_t count = in.get_uint();
  if (in.read_failed()) {
    SC_LOG_ERROR("Member container '{}': document ends before its count; elements unchanged", GetName());
    return;
  }
  // Every element's field list holds at least its end marker.
  const std::int64_t left = in.length() - in.tell();
  if (static_cast<std::int64_t>(count) > left) {
    SC_LOG_ERROR("Member container '{}': {} elements but {} bytes remain; elements unchanged", GetName(), count,
                 left);
    return;
  }
  Resize(owner, count);
  for (std::uint32_t i = 0; i < count; ++i) {
    CRTTIObject* element = nullptr;
    GetElement(owner, i, element);
    if (element != nullptr) {
      element->LoadFields(in, resolver, notify);
    } else {
      CRTTIObject scratch;
      scratch.LoadFields(in, resolver, notify);
    }
  }
}

void CRTTIFieldMemberContainer::WriteToDom(dom::IWriter& out, const CRTTIObject* owner) const {
  const unsigned size = GetSize(owner);
  for (unsigned i = 0; i < size; ++i) {
    CRTTIObject* element = nullptr;
    GetElement(owner, i, element);
    MemberWriteObject(out, m_ElementClass, element);
  }
}

void CRTTIFieldMemberContainer::ReadFromDom(const dom::IReader::Array& in, CRTTIObject* owner) const {
  const std::size_t n = in.Size();
  Clear(owner);
  if (n == 0) return;
  Resize(owner, static_cast<unsigned>(n - 1));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    CRTTIObject* element = nullptr;
    GetElement(owner, static_cast<unsigned>(i), element);
    MemberReadValue(in[i + 1], element);
  }
}
