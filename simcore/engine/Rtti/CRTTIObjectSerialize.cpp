// Field-wise load and save of reflected objects: binary field lists, text trees and DOM
// objects in, DOM out, and field copies between objects of related classes.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/basekit/compat/Types.h"
#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/Detail/FieldNameIndex.h"

namespace {

// A stored field name occupies at most this many bytes in memory, terminator included.
constexpr std::size_t kStoredFieldNameSlot = 288;
static_assert(kStoredFieldNameSlot % 4 == 0, "names are copied 4 bytes at a time");
constexpr std::uint8_t kFieldListEnd = 0xFF;

// Stored lists name their fields in about the order the class declares them, so each
// lookup first tries the field after the last one found (`cursor`), then the name index,
// then former names. The index is taken again whenever the class's own field table changed
// (a hook may add or remove fields); it must not change along the bases during a load.
class StoredFieldFinder {
 public:
  explicit StoredFieldFinder(const CRTTI* cls) : m_Class(cls) {}

  const CRTTIField* Find(const char* name, std::size_t length) {
    if (m_Index == nullptr || m_Version != m_Class->GetFieldTableVersion()) {
      if (m_Class == nullptr) return nullptr;
      Refresh();
    }
    if (const CRTTIField* field = m_Index->FindNext(name, length, m_Cursor)) return field;
    return m_Index->FindRenamed(name, length);
  }
  const CRTTIField* Find(const char* name) {
    return name != nullptr ? Find(name, std::strlen(name)) : nullptr;
  }

 private:
  void Refresh() {
    m_Index = &m_Class->GetFieldNameIndex();
    m_Version = m_Class->GetFieldTableVersion();
    m_Cursor = 0;
  }

  const CRTTI* m_Class;
  const rtti::detail::FieldNameIndex* m_Index = nullptr;
  std::uint64_t m_Version = 0;
  std::uint32_t m_Cursor = 0;
};

// Stored types a field accepts besides its own: documents written before a field changed
// between list and vector, or between raw pointer and selector, and tags stored as strings.
bool AcceptsStoredType(ERTTIType fieldType, std::uint8_t stored) {
  if (stored == fieldType) return true;
  switch (fieldType) {
    case RTTI_TYPE_PTRLIST:
      return stored == RTTI_TYPE_PTRVECTOR;
    case RTTI_TYPE_PTRVECTOR:
      return stored == RTTI_TYPE_PTRLIST;
    case RTTI_TYPE_RAWPTR:
      return stored == RTTI_TYPE_RAWPTR_SELECTOR;
    case RTTI_TYPE_RAWPTR_SELECTOR:
      return stored == RTTI_TYPE_RAWPTR;
    case RTTI_TYPE_TAG:
      return stored == RTTI_TYPE_STRING;
    default:
      return false;
  }
}

// Copies a name of `length` (< kStoredFieldNameSlot) bytes that the 4 size bytes follow in
// memory, and gives the position of its first zero byte (`length` when none). Names are a
// few bytes, so this goes 4 at a time: the last step may read into the size and write into
// the slot's rest, both of which are there.
std::size_t CopyStoredName(char* to, const std::uint8_t* from, std::size_t length) {
  std::size_t zeroAt = length;
  for (std::size_t i = 0; i < length; i += 4) {
    std::uint32_t word;
    std::memcpy(&word, from + i, 4);
    std::memcpy(to + i, &word, 4);
    // Bytes past the name (the size's) must not count as its zero: set them.
    if (length - i < 4) word |= ~std::uint32_t{0} << (8 * (length - i));
    if (((word - 0x01010101u) & ~word & 0x80808080u) != 0 && zeroAt == length) {
      for (std::size_t k = i; k < i + 4 && k < length; ++k)
        if (from[k] == 0) {
          zeroAt = k;
          break;
        }
    }
  }
  return zeroAt;
}

bool ReadFieldRecordSize(fs::ifile& in, std::int32_t& size) {
  unsigned char bytes[4];
  if (in.read(bytes, 4) != 4) return false;
  const std::uint32_t v = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                          std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
  size = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

bool CRTTIObject::DefaultMissingFieldCallback(const char*, CRTTIObject*) {
  return true;
}

bool CRTTIObject::ShouldSaveField(const CRTTIField*) const {
  return true;
}

bool CRTTIObject::OnUnknownTextField(const char*, ITextDeserializer&) {
  return false;
}

bool CRTTIObject::OnFailedToLoadField(const char*, fs::ifile&, std::uint8_t, int) {
  return false;
}

bool CRTTIObject::LoadField(const CRTTIField* field, std::uint8_t storedType, fs::ifile& in,
                            IPtrResolver& resolver, bool notify) {
  if (field == nullptr || !AcceptsStoredType(field->GetType(), storedType)) return false;
  field->Load(this, in, resolver, notify);
  if (notify) OnFieldChanged(field, true);
  return true;
}

// Every record is bounded by its stored size: the size must fit in what is left of the
// file, and after each record the file is put at its end whatever the field read, so a
// field that reads too little or too much cannot desynchronise the rest of the list.
void CRTTIObject::LoadFields(fs::ifile& in, IPtrResolver& resolver, bool notify) {
  StoredFieldFinder finder(GetRTTI());
  // The name goes to a stack buffer: a heap string per record cost more than the value.
  char nameBuffer[kStoredFieldNameSlot];
  // Each record ends where the file is then put, so only the first start needs asking.
  std::int64_t position = in.tell();
  for (;;) {
    std::uint8_t type = 0;
    std::size_t nameLength = 0;
    std::int32_t size = 0;
    std::int64_t recordAt = 0;
    std::int64_t start = 0;
    std::int64_t remaining = 0;
    std::size_t zeroAt = kStoredFieldNameSlot;  // first zero byte of the name, when known

    // In-memory files: a whole header that is in the bytes left is parsed in place and
    // stepped over with one seek. Anything else (the end marker, a long or cut-off name)
    // takes the stream path below, which reports what is wrong.
    std::size_t available = 0;
    const std::uint8_t* at = in.peek(available);
    bool parsed = false;
    if (at != nullptr && available >= 3 && at[0] != kFieldListEnd) {
      nameLength = std::size_t{at[1]} | std::size_t{at[2]} << 8;
      const std::size_t headerSize = 3 + nameLength + 4;
      if (nameLength < kStoredFieldNameSlot && headerSize <= available) {
        type = at[0];
        zeroAt = CopyStoredName(nameBuffer, at + 3, nameLength);
        const std::uint8_t* sizeAt = at + 3 + nameLength;
        size = static_cast<std::int32_t>(std::uint32_t{sizeAt[0]} | std::uint32_t{sizeAt[1]} << 8 |
                                         std::uint32_t{sizeAt[2]} << 16 |
                                         std::uint32_t{sizeAt[3]} << 24);
        recordAt = position;
        start = recordAt + static_cast<std::int64_t>(headerSize);
        remaining = static_cast<std::int64_t>(available - headerSize);
        parsed = in.seek(static_cast<std::int64_t>(headerSize), fs::ifile::SEEK_FROM_CURRENT);
        if (parsed) in.clear_read_failed();
      }
    }

    if (!parsed) {
      if (in.read(&type, 1) != 1) {
        SC_LOG_ERROR(
            "LoadFields: field list of '{}' ends at offset {} without its end marker; rest not "
            "loaded",
            GetClassNameA(), in.tell());
        return;
      }
      if (type == kFieldListEnd) return;

      recordAt = in.tell() - 1;
      in.clear_read_failed();
      // A name too long for the buffer is stepped over and reported once the size is known.
      bool nameRead = in.read_string_length(nameLength);
      if (nameRead) {
        nameRead = nameLength < kStoredFieldNameSlot
                       ? in.read(nameBuffer, nameLength) == nameLength
                       : in.seek(static_cast<std::int64_t>(nameLength), fs::ifile::SEEK_FROM_CURRENT);
      }
      if (!nameRead || !ReadFieldRecordSize(in, size)) {
        SC_LOG_ERROR("LoadFields: truncated field record at offset {} in '{}'; rest not loaded",
                     recordAt, GetClassNameA());
        return;
      }
      if (nameLength >= kStoredFieldNameSlot) {
        SC_LOG_ERROR(
            "LoadFields: field name of {} bytes at offset {} in '{}' is longer than {}; rest not "
            "loaded",
            nameLength, recordAt, GetClassNameA(), kStoredFieldNameSlot - 1);
        return;
      }
      start = in.tell();
      remaining = in.length() - start;
    }
    nameBuffer[nameLength] = 0;
    // Up to the first zero byte, as the name's C string has always been looked up.
    const std::string_view name(nameBuffer, zeroAt <= nameLength ? zeroAt : std::strlen(nameBuffer));
    if (size < 0 || size > remaining) {
      SC_LOG_ERROR("LoadFields: field '{}' in '{}' has size {} with {} bytes left; rest not loaded",
                   name, GetClassNameA(), size, remaining);
      return;
    }
    const std::int64_t end = start + size;

    const CRTTIField* field = finder.Find(name.data(), name.size());
    bool atEnd = false;
    if (field == nullptr || !LoadField(field, type, in, resolver, notify)) {
      if (!OnFailedToLoadField(nameBuffer, in, type, size))
        in.seek(end, fs::ifile::SEEK_FROM_START);
      atEnd = in.tell() == end;
    } else {
      const std::int64_t now = in.tell();
      atEnd = now == end;
      if (!atEnd)
        SC_LOG_WARNING(
            "LoadFields: field '{}' of '{}' read {} of its {} bytes; moved to the next record",
            name, GetClassNameA(), now - start, size);
    }
    if (!atEnd && !in.seek(end, fs::ifile::SEEK_FROM_START)) {
      SC_LOG_ERROR("LoadFields: cannot move to offset {} after field '{}' in '{}'; rest not loaded",
                   end, name, GetClassNameA());
      return;
    }
    position = end;
  }
}

void CRTTIObject::LoadFields(ITextDeserializer& in, IPtrResolver& resolver, bool notify) {
  StoredFieldFinder finder(GetRTTI());
  for (const char* name = in.EnterFirstChild(); name != nullptr; name = in.EnterNextChild()) {
    if (const CRTTIField* field = finder.Find(name)) {
      field->Load(this, in, resolver, notify);
      if (notify) OnFieldChanged(field, true);
    } else {
      OnUnknownTextField(name, in);
    }
    in.LeaveNode();
  }
}

void CRTTIObject::LoadFields(const dom::IReader::Object& in, IPtrResolver&, bool notify,
                             MissingFieldCallback missing) {
  StoredFieldFinder finder(GetRTTI());
  for (auto it = in.MemberBegin(); it != in.MemberEnd(); ++it) {
    const char* name = it.GetName();
    const dom::IReader::Value value = it.GetValue();
    const CRTTIField* field = finder.Find(name);
    if (field != nullptr && value.IsArray() && value.Size() >= 1) {
      const dom::IReader::Array array(value);
      const auto stored = static_cast<std::uint16_t>(array[0].GetUint());
      if (stored == field->GetType()) {
        field->ReadFromDom(array, this);
        if (notify) OnFieldChanged(field, true);
        continue;
      }
    }
    if (missing != nullptr) missing(name, this);
  }
}

void CRTTIObject::SaveFields(dom::IWriter& out, ERTTIFlags mask, bool filter) const {
  const CRTTI* start = GetRTTI();
  for (const CRTTI* cls = start; cls != nullptr; cls = cls->GetBaseClass(start)) {
    for (const CRTTIField* field : cls->GetFields()) {
      if ((field->GetFlags() & static_cast<std::uint32_t>(mask)) !=
          static_cast<std::uint32_t>(mask))
        continue;
      if (filter && !ShouldSaveField(field)) continue;
      out.Key(field->GetName());
      out.BeginArray();
      out.SetOneLine(true);
      out.Uint(field->GetType());
      field->WriteToDom(out, this);
      out.EndArray();
      out.SetOneLine(false);
    }
  }
}

bool CRTTIObject::CopyFields(const CRTTIObject* other, bool withPointers) {
  if (other == nullptr) return false;
  const CRTTI* shared = GetRTTIManager()->GetBaseClass(this, other);
  if (shared == nullptr) return false;
  for (const CRTTI* cls = shared; cls != nullptr; cls = cls->GetBaseClass(shared))
    cls->CopyFields(this, other, withPointers);
  return true;
}

bool CRTTIObject::CopyPointerFields(const CRTTIObject* other) {
  if (other == nullptr) return false;
  const CRTTI* shared = GetRTTIManager()->GetBaseClass(this, other);
  if (shared == nullptr) return false;
  for (const CRTTI* cls = shared; cls != nullptr; cls = cls->GetBaseClass(shared))
    cls->CopyPointerFields(this, other);
  return true;
}

bool CRTTIObject::ExchangePointerFields(CRTTIObject* other) {
  if (other == nullptr) return false;
  const CRTTI* shared = GetRTTIManager()->GetBaseClass(this, other);
  if (shared == nullptr) return false;
  // Only the script-side chain: the native class's pointers stay with their objects.
  bool all = true;
  for (const CRTTI* cls = shared; cls != nullptr; cls = cls->GetBaseClassPtr())
    if (!cls->ExchangePointerFields(this, other)) all = false;
  return all;
}
