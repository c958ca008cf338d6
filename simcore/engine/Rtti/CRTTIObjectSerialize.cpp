// Field-wise load and save of reflected objects: binary field lists, text trees and DOM
// objects in, DOM out, and field copies between objects of related classes.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/basekit/compat/Types.h"
#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/fs/vectorfile.h"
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

  // Inlined into the record loops (a call per record showed in profiles); the rest is out
  // of line.
  [[gnu::always_inline]] const CRTTIField* Find(const char* name, std::size_t length) {
    if (m_Index == nullptr || m_Version != m_Class->GetFieldTableVersion())
      return FindAfterRefresh(name, length);
    if (const CRTTIField* field = m_Index->FindNext(name, length, m_Cursor)) return field;
    return m_Index->FindRenamed(name, length);
  }
  const CRTTIField* Find(const char* name) {
    return name != nullptr ? Find(name, std::strlen(name)) : nullptr;
  }

 private:
  [[gnu::noinline]] const CRTTIField* FindAfterRefresh(const char* name, std::size_t length) {
    if (m_Class == nullptr) return nullptr;
    Refresh();
    if (const CRTTIField* field = m_Index->FindNext(name, length, m_Cursor)) return field;
    return m_Index->FindRenamed(name, length);
  }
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

  // In-memory files: well-formed records are parsed in place through the file's own
  // members (no virtual call per header, position or seek, no name copy unless a message or
  // hook needs it). The first record that is not (the list cut short, a long name, a bad
  // size) is left to the stream loop below, which reports it exactly as for other files.
  if (fs::vectorfile* const memory = fs::vectorfile::from(in)) {
    std::int64_t position = memory->position();
    for (;;) {
      const std::size_t fileSize = memory->size();
      if (position < 0 || position >= static_cast<std::int64_t>(fileSize)) break;
      const std::size_t available = fileSize - static_cast<std::size_t>(position);
      const std::uint8_t* at = memory->bytes() + position;
      if (at[0] == kFieldListEnd) {
        memory->set_position(position + 1);
        return;
      }
      if (available < 3) break;
      const std::size_t nameLength = std::size_t{at[1]} | std::size_t{at[2]} << 8;
      const std::size_t headerSize = 3 + nameLength + 4;
      if (nameLength >= kStoredFieldNameSlot || headerSize > available) break;
      const std::uint8_t* sizeAt = at + 3 + nameLength;
      const auto size = static_cast<std::int32_t>(
          std::uint32_t{sizeAt[0]} | std::uint32_t{sizeAt[1]} << 8 |
          std::uint32_t{sizeAt[2]} << 16 | std::uint32_t{sizeAt[3]} << 24);
      if (size < 0 || size > static_cast<std::int64_t>(available - headerSize)) break;
      const std::uint8_t type = at[0];
      const std::int64_t start = position + static_cast<std::int64_t>(headerSize);
      const std::int64_t end = start + size;

      // A stored name equal to a field's holds no zero byte; any other is looked up as its
      // C string, up to the first zero byte, as it has always been.
      const char* stored = reinterpret_cast<const char*>(at + 3);
      std::size_t nameUsed = nameLength;
      const CRTTIField* field = finder.Find(stored, nameLength);
      if (field == nullptr) {
        if (const void* zero = std::memchr(stored, 0, nameLength)) {
          nameUsed = static_cast<std::size_t>(static_cast<const char*>(zero) - stored);
          field = finder.Find(stored, nameUsed);
        }
      }
      // The name's copy for messages and hooks, taken only when one needs it (the bytes stay
      // while the file is open; a hook that closed it leaves the name empty).
      const std::int64_t nameAt = position + 3;
      auto storedName = [&]() -> std::string_view {
        const bool held = static_cast<std::int64_t>(memory->size()) >=
                          nameAt + static_cast<std::int64_t>(nameUsed);
        const std::size_t length = held ? nameUsed : 0;
        if (length != 0) std::memcpy(nameBuffer, memory->bytes() + nameAt, length);
        nameBuffer[length] = 0;
        return std::string_view(nameBuffer, length);
      };

      memory->set_position(start);
      in.clear_read_failed();
      if (field != nullptr && LoadField(field, type, in, resolver, notify)) {
        const std::int64_t now = memory->position();
        if (now != end) {
          SC_LOG_WARNING(
              "LoadFields: field '{}' of '{}' read {} of its {} bytes; moved to the next record",
              storedName(), GetClassNameA(), now - start, size);
          if (!in.seek(end, fs::ifile::SEEK_FROM_START)) {
            SC_LOG_ERROR(
                "LoadFields: cannot move to offset {} after field '{}' in '{}'; rest not loaded",
                end, storedName(), GetClassNameA());
            return;
          }
        }
      } else {
        storedName();
        if (!OnFailedToLoadField(nameBuffer, in, type, size))
          in.seek(end, fs::ifile::SEEK_FROM_START);
        if (in.tell() != end && !in.seek(end, fs::ifile::SEEK_FROM_START)) {
          SC_LOG_ERROR(
              "LoadFields: cannot move to offset {} after field '{}' in '{}'; rest not loaded", end,
              storedName(), GetClassNameA());
          return;
        }
      }
      position = end;
    }
  }

  for (;;) {
    std::uint8_t type = 0;
    if (in.read(&type, 1) != 1) {
      SC_LOG_ERROR(
          "LoadFields: field list of '{}' ends at offset {} without its end marker; rest not "
          "loaded",
          GetClassNameA(), in.tell());
      return;
    }
    if (type == kFieldListEnd) return;

    const std::int64_t recordAt = in.tell() - 1;
    in.clear_read_failed();
    // A name too long for the buffer is stepped over and reported once the size is known.
    std::size_t nameLength = 0;
    std::int32_t size = 0;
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
    const std::int64_t start = in.tell();
    const std::int64_t remaining = in.length() - start;
    nameBuffer[nameLength] = 0;
    // Up to the first zero byte, as the name's C string has always been looked up.
    const std::string_view name(nameBuffer, std::strlen(nameBuffer));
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
