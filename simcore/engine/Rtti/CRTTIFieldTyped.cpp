#include "simcore/engine/Rtti/CRTTIFieldTyped.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"
#include "simcore/engine/Rtti/ValueBuffer.h"
#include "simcore/engine/Rtti/ValueDom.h"

template <class T>
bool CRTTIFieldWithType<T>::ParseInitToken(char key, const char* value) {
  if (key == 'r' || key == 'R') {
    // atoi, kept in the 8-bit member as the metadata parser always did.
    this->SetPrecision(std::atoi(value ? value : ""));
    this->m_EditFlags |= rtti::editflags::kPrecision;
    return true;
  }
  return CRTTIField::ParseInitToken(key, value);
}

template <class T>
bool CRTTIFieldTyped<T>::GetValueInternal(const CRTTIObject& obj, void* out) const {
  T value{};
  Get(&obj, value);
  std::memcpy(out, &value, sizeof(T));
  return true;
}

template <class T>
kvl::string_base<char> CRTTIFieldTyped<T>::ToString(const CRTTIObject* obj) {
  T value{};
  Get(obj, value);
  return this->ConvertToString(value);
}

template <class T>
void CRTTIFieldTyped<T>::FromString(CRTTIObject* obj, const char* text) const {
  T value{};
  this->ConvertFromString(text, value);
  Set(obj, value);
}

template <class T>
bool CRTTIFieldTyped<T>::CompareStringA(const CRTTIObject* obj, const char* text) const {
  T parsed{};
  this->ConvertFromString(text, parsed);
  T current{};
  Get(obj, current);
  return parsed == current;
}

template <class T>
void CRTTIFieldTyped<T>::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  T value{};
  rtti::LoadValueText(in, value);
  Set(obj, value);
}

template <class T>
void CRTTIFieldTyped<T>::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  T value{};
  // In-memory files hand the bytes over in place, without a virtual call: a copy through
  // read() cost as much as the rest of the field.
  constexpr std::size_t kStoredSize = std::is_same_v<T, bool> ? 1 : sizeof(T);
  if (fs::vectorfile* memory = fs::vectorfile::from(in)) {
    const std::int64_t at = memory->position();
    if (at >= 0 && at < static_cast<std::int64_t>(memory->size()) &&
        memory->size() - static_cast<std::size_t>(at) >= kStoredSize) {
      rtti::ValueFromBuffer(reinterpret_cast<const char*>(memory->bytes() + at), value);
      memory->set_position(at + static_cast<std::int64_t>(kStoredSize));
      Set(obj, value);
      return;
    }
  }
  if constexpr (std::is_same_v<T, bool>) {
    const bool failedBefore = in.read_failed();
    in >> value;
    if (in.read_failed() && !failedBefore) {
      SC_LOG_ERROR("CRTTIFieldTyped: field '{}' ends past the end of the file; value kept", this->GetName());
      return;
    }
  } else {
    char bytes[sizeof(T)];
    const std::size_t got = in.read(bytes, sizeof(T));
    if (got != sizeof(T)) {
      SC_LOG_ERROR("CRTTIFieldTyped: field '{}' needs {} bytes, the file holds {}; value kept", this->GetName(),
                   sizeof(T), got);
      return;
    }
    rtti::ValueFromBuffer(bytes, value);
  }
  Set(obj, value);
}

template <class T>
int CRTTIFieldTyped<T>::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  if (capacity < rtti::ValueBufferSize<T>) return 0;
  T value{};
  Get(obj, value);
  return rtti::ValueToBuffer(value, out, capacity);
}

template <class T>
int CRTTIFieldTyped<T>::FromBuffer(CRTTIObject* obj, const char* in) const {
  T value{};
  const int used = rtti::ValueFromBuffer(in, value);
  Set(obj, value);
  return used;
}

template <class T>
int CRTTIFieldTyped<T>::GetBufferDataSize(const CRTTIObject*) const {
  return rtti::ValueBufferSize<T>;
}

template <class T>
int CRTTIFieldTyped<T>::FromBufferToDom(dom::IWriter& out, const char* in) const {
  T value{};
  const int used = rtti::ValueFromBuffer(in, value);
  rtti::WriteValueToDom(out, value);
  return used;
}

template <class T>
void CRTTIFieldTyped<T>::WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const {
  T value{};
  Get(obj, value);
  rtti::WriteValueToDom(out, value);
  out.SetOneLine(true);
}

template <class T>
void CRTTIFieldTyped<T>::ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const {
  T value{};
  rtti::ReadValueFromDom(in[1], value);
  Set(obj, value);
}

template <class T>
void CRTTIFieldTyped<T>::FromStringClamped(CRTTIObject* obj, const char* text) const {
  T value{};
  this->ConvertFromString(text, value);
  SetClamped(obj, value);
}

template <class T>
CRTTIField* CRTTIFieldTyped<T>::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldVirtual<T, CRTTIFieldTyped<T>>();
}

#define QE_RTTI_INSTANTIATE_VALUE_FIELD(T) \
  template class CRTTIFieldWithType<T>;    \
  template class CRTTIFieldTyped<T>;
QE_RTTI_FOR_EACH_VALUE_TYPE(QE_RTTI_INSTANTIATE_VALUE_FIELD)
#undef QE_RTTI_INSTANTIATE_VALUE_FIELD

// The string element type of vector fields shares the precision item.
template class CRTTIFieldWithType<kvl::string_base<char>>;
