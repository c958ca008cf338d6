#include "simcore/engine/Rtti/CRTTIField.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include <string>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/kvl/format.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

struct FieldFlagToken {
  const char* keyword;
  std::uint32_t set;
  std::uint32_t clear;
  bool advanced;  // sets the ADVANCED editor bit instead of a behaviour flag
};

// Tried in this order; the first keyword the token is a prefix of wins.
constexpr FieldFlagToken kFieldFlagTokens[] = {
    {"EDIT", RTTI_FLAG_EDIT, 0, false},
    {"EXPOSE", RTTI_FLAG_EXPOSE, 0, false},
    {"DONT_SERIALIZE", 0, RTTI_FLAG_SERIALIZE, false},
    {"SAVEGAME", RTTI_FLAG_SAVEGAME | RTTI_FLAG_STORAGE, 0, false},
    {"REPLICATE", RTTI_FLAG_REPLICATE, 0, false},
    {"GATHER", RTTI_FLAG_GATHER, 0, false},
    {"PARTIAL", RTTI_FLAG_PARTIAL, 0, false},
    {"SUBFIELDS", RTTI_FLAG_SUBFIELDS, 0, false},
    {"QUEST", RTTI_FLAG_QUEST, 0, false},
    {"DONT_ANIMATE", 0, RTTI_FLAG_ANIMATE, false},
    {"GRAPH_READ_ONLY", RTTI_FLAG_GRAPH_READ_ONLY, 0, false},
    {"FIELD_INTERNAL", RTTI_FLAG_FIELD_INTERNAL, 0, false},
    {"SEARCH", RTTI_FLAG_SEARCH, 0, false},
    {"NO_COPY", RTTI_FLAG_NO_COPY, 0, false},
    {"SIMPLE", RTTI_FLAG_SIMPLE, 0, false},
    {"STORAGE", RTTI_FLAG_STORAGE, 0, false},
    {"OPTIONAL", RTTI_FLAG_OPTIONAL, 0, false},
    {"IS_UID", RTTI_FLAG_IS_UID, 0, false},
    {"DONT_REINITIALIZE", 0, RTTI_FLAG_REINITIALIZE, false},
    {"SAVE_ON_GENERATE", RTTI_FLAG_SAVE_ON_GENERATE, 0, false},
    {"ADVANCED", 0, 0, true},
    {"MUTABLE", RTTI_FLAG_MUTABLE, 0, false},
};

struct EditFlagToken {
  const char* keyword;
  std::uint64_t bits;
  bool clear;
};

constexpr EditFlagToken kEditFlagTokens[] = {
    {"EDIT", 1ull << 0, false},
    {"COMBO", 1ull << 1, false},
    {"SPINNER", 1ull << 2, false},
    {"CHECKBOX", 1ull << 3, false},
    {"SLIDER", 1ull << 4, false},
    {"RICH_EDIT", 1ull << 54, false},
    {"PERCENTAGE", 1ull << 5, false},
    {"RANDOMIZE_BUTTON", 1ull << 6, false},
    {"TRIGGER_BUTTON", 1ull << 7, false},
    {"TAGS", 1ull << 8, false},
    {"GRADIENT", 1ull << 9, false},
    {"CURVE", 1ull << 10, false},
    {"ACTIONS", 1ull << 11, false},
    {"GIZMO", 1ull << 12, false},
    {"EXPANDABLE", 1ull << 13, false},
    {"ADVANCED", 1ull << 14, false},
    {"BASIC", 1ull << 14, true},
    {"CALLBACK", 1ull << 15, false},
    {"CONTEXT", 1ull << 16, false},
    {"CHECK_STATUS", 1ull << 17, false},
    {"NOAUTOAPPLY", 1ull << 18, false},
    {"SAVE_FILE", 1ull << 30, false},
    {"FNAME_EXT_ONLY", 1ull << 31, false},
    {"SKIP", 1ull << 19, false},
    {"OVERRIDE", 1ull << 20, false},
    {"NO_EDIT_CTRLS", 1ull << 21, false},
    {"AS_CATEGORY", 1ull << 22, false},
    {"INLINE", 1ull << 23, false},
    {"AUTO_CREATE", 1ull << 24, false},
    {"NO_PARENT_NOTIFICATION", 1ull << 25, false},
    {"RANGE", 1ull << 34, false},
    {"BROWSE_COLOR", 1ull << 35, false},
    {"BROWSE_OBJECT", 1ull << 36, false},
    {"BROWSE_FILE", 1ull << 37, false},
    {"BROWSE_MESH", 1ull << 38, false},
    {"BROWSE_SOUND", 1ull << 39, false},
    {"BROWSE_ELEM", 1ull << 41, false},
    {"BROWSE_CLASS", 1ull << 42, false},
    {"BROWSE_FX", 1ull << 43, false},
    {"BROWSE_SKIN", 1ull << 44, false},
    {"BROWSE_MIMIC", 1ull << 45, false},
    {"BROWSE_STRINGS", 1ull << 46, false},
    {"BROWSE_ANIM", 1ull << 47, false},
    {"BROWSE_RTTIOBJECT", 1ull << 48, false},
    {"BROWSE_CONFIGURATION", 1ull << 49, false},
    {"BROWSE_MODEL", 1ull << 50, false},
    {"UI_TEXTURE", 1ull << 38, false},
    {"UI_SCRIPT", 1ull << 37, false},
    {"UI_MATERIAL", 1ull << 43, false},
    {"UI_ELEMENT", 1ull << 41, false},
    {"UI_VISUAL", 1ull << 44, false},
    {"UI_FONT", 1ull << 47, false},
    {"UI_MULTILINE", 1ull << 8, false},
    {"UI_PERCENTAGE", 1ull << 45, false},
    {"GUI_LARGE_EDITOR", 1ull << 51, false},
    {"GUI_HIDDEN_IN_INPSECTOR", 1ull << 52, false},
    {"GUI_EVENT_RETURN", 1ull << 53, false},
};

// A token matches a keyword it is a prefix of; the keyword's terminator counts, so a token
// longer than the keyword never matches.
bool FieldTokenMatches(const char* keyword, const char* token, std::size_t length) {
  return length <= std::strlen(keyword) && std::strncmp(keyword, token, length) == 0;
}

bool FieldMetaIsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool FieldMetaIsTokenSeparator(char c) { return FieldMetaIsBlank(c) || c == '|'; }

// Splits a value into tokens at runs of blanks and '|'.
template <class Fn>
void FieldMetaForEachToken(const char* value, Fn fn) {
  const char* p = value;
  while (*p) {
    while (*p && FieldMetaIsTokenSeparator(*p)) ++p;
    const char* start = p;
    while (*p && !FieldMetaIsTokenSeparator(*p)) ++p;
    if (p > start) fn(start, static_cast<std::size_t>(p - start));
  }
}

// Variant types: the kinds a field value can take outside an object.
bool IsFieldVariantType(ERTTIType t) {
  return (t >= 1 && t <= 15) || t == 20 || t == 21 || t == 29 || t == 32 || t == 33 || t == 69 || t == 83 ||
         t == 84 || (t >= 88 && t <= 93);
}

}  // namespace

// --- Section: Variant

CRTTIField::Variant::Variant() {
  std::memset(m_Bytes, 0, sizeof(m_Bytes));
  new (m_Bytes) kvl::string_base<char>();
}

CRTTIField::Variant& CRTTIField::Variant::operator=(Variant&& other) noexcept {
  std::memmove(m_Bytes, other.m_Bytes, sizeof(m_Bytes));
  return *this;
}

void CRTTIField::Variant::SetString(kvl::string_const<char> text) { String() = kvl::string_base<char>(text.view()); }

void CRTTIField::Variant::Release(ERTTIType type) {
  if (type == RTTI_TYPE_STRING) {
    String().~string_base();
    new (m_Bytes) kvl::string_base<char>();
  }
}

kvl::string_base<char>& CRTTIField::Variant::String() {
  return *std::launder(reinterpret_cast<kvl::string_base<char>*>(m_Bytes));
}
const kvl::string_base<char>& CRTTIField::Variant::String() const {
  return *std::launder(reinterpret_cast<const kvl::string_base<char>*>(m_Bytes));
}

// --- Section: per-class defaults

struct CRTTIField::SDefaultEntry {
  const CRTTI* m_Class = nullptr;
  Variant m_Value;
};

const CRTTI* CRTTIField::DefaultEntryClass(const SDefaultEntry* entry) { return entry ? entry->m_Class : nullptr; }

CRTTIField::CRTTIField() = default;

CRTTIField::CRTTIField(const CRTTIField& other)
    : m_Name(other.m_Name),
      m_InitFlags(other.m_InitFlags),
      m_Precision(other.m_Precision),
      m_Type(other.m_Type),
      m_Flags(other.m_Flags),
      m_EditFlags(other.m_EditFlags),
      m_InitString(other.m_InitString),
      m_OwnerClass(other.m_OwnerClass),
      m_Defaults(nullptr),
      m_PreviousName(other.m_PreviousName),
      m_Subtype(other.m_Subtype) {}

CRTTIField::CRTTIField(ClassReaderResolve const& image) {
  std::string name, initString, ownerName, previousName, subtype;
  std::uint16_t type = static_cast<std::uint16_t>(RTTI_TYPE_VOID);
  std::uint32_t flags = m_Flags;
  std::uint64_t editFlags = 0;
  std::uint8_t initFlags = 0;
  std::uint8_t precision = m_Precision;
  // Reads stop at the first missing token; the later ones keep their starting values.
  const bool complete = image.ReadString(name) && image.ReadValue(&initFlags, 1) && image.ReadValue(&precision, 1) &&
                        image.ReadValue(&type, 2) && image.ReadU32(flags) && image.ReadValue(&editFlags, 8) &&
                        image.ReadString(initString) && image.ReadString(ownerName) &&
                        image.ReadString(previousName) && image.ReadString(subtype);
  auto intern = [](const std::string& text) { return kvl::pstring(text.c_str(), static_cast<std::uint32_t>(text.size())); };
  m_Name = intern(name);
  m_InitFlags = initFlags;
  m_Precision = precision;
  m_Type = static_cast<ERTTIType>(type);
  m_Flags = flags;
  m_EditFlags = editFlags;
  m_InitString = intern(initString);
  m_PreviousName = intern(previousName);
  m_Subtype = intern(subtype);
  if (!complete)
    SC_LOG_ERROR("CRTTIField image '{}' (block 0x{:08X}): block ends early; members not read keep their defaults", name,
                 image.GetClassId());
  if (!ownerName.empty()) {
    m_OwnerClass = GetRTTIManager()->FindClass(ownerName.c_str(), CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK, true);
    if (m_OwnerClass == nullptr)
      SC_LOG_ERROR("CRTTIField image '{}': unknown owner class '{}'; left without one", name, ownerName);
  }
}

CRTTIField::~CRTTIField() {
  if (!m_Defaults) return;
  for (SDefaultEntry* e : *m_Defaults) {
    e->m_Value.Release(m_Type);
    delete e;
  }
  delete m_Defaults;
}

bool CRTTIField::Initialize(kvl::string_const<char> name, kvl::string_const<char> info, std::uint8_t initFlags,
                            InitCallback) {
  m_InitFlags = initFlags;
  m_Name = kvl::pstring(name);
  SetPropertyFlag();
  SetVirtualFlag();
  if (info.length() == 0) return true;
  m_InitString = kvl::pstring(info);

  kvl::string_base<char> copy(info.view());
  char* p = const_cast<char*>(copy.c_str());
  for (;;) {
    while (FieldMetaIsBlank(*p)) ++p;
    if (*p == '\0') return true;
    const char key = *p++;
    if (*p != ':') return false;
    char* value = ++p;
    char* end = std::strchr(value, ';');
    if (!end) return false;
    *end = '\0';
    ParseInitToken(key, value);
    p = end + 1;
  }
}

void CRTTIField::SetPropertyFlag() {
  if (m_InitFlags & 0x02) m_Flags |= RTTI_FLAG_PROPERTY | RTTI_FLAG_PROPERTY_IN;
  if (m_InitFlags & 0x04) m_Flags |= RTTI_FLAG_PROPERTY | RTTI_FLAG_PROPERTY_OUT;
}

void CRTTIField::SetVirtualFlag() {
  if (m_InitFlags & 0x08) m_Flags |= RTTI_FLAG_VIRTUAL;
}

bool CRTTIField::ParseInitToken(char key, const char* value) {
  switch (key) {
    case 'f':
    case 'F':
      FieldMetaForEachToken(value, [this](const char* t, std::size_t n) { ParseFlagsTokenData(t, n); });
      break;
    case 'e':
    case 'E': {
      ERTTIEditFlags acc = 0;
      FieldMetaForEachToken(value, [this, &acc](const char* t, std::size_t n) { ParseEditorFlagsTokenData(acc, t, n); });
      if (acc & rtti::editflags::kWidgetMask)
        m_EditFlags = acc;
      else
        m_EditFlags |= acc;
      break;
    }
    case 'n':
    case 'N':
      m_PreviousName = kvl::pstring(value);
      break;
    default:
      break;
  }
  return true;
}

void CRTTIField::ParseFlagsTokenData(const char* token, std::size_t length) {
  for (const FieldFlagToken& t : kFieldFlagTokens) {
    if (!FieldTokenMatches(t.keyword, token, length)) continue;
    if (t.advanced) m_EditFlags |= rtti::editflags::kAdvanced;
    m_Flags |= t.set;
    m_Flags &= ~t.clear;
    return;
  }
}

void CRTTIField::ParseEditorFlagsTokenData(ERTTIEditFlags& acc, const char* token, std::size_t length) {
  for (const EditFlagToken& t : kEditFlagTokens) {
    if (!FieldTokenMatches(t.keyword, token, length)) continue;
    if (t.clear)
      acc &= ~t.bits;
    else
      acc |= t.bits;
    return;
  }
}

bool CRTTIField::CmpName(const char* name) const {
  if (!name) return m_Name.empty();
  return std::strcmp(m_Name.c_str(), name) == 0;
}

void CRTTIField::AssignName(kvl::string_const<char> name, std::uint8_t) { m_Name = kvl::pstring(name); }

const char* CRTTIField::ExtractClassName(const CRTTI* cls) { return cls ? cls->GetClassNameA() : ""; }

// --- Section: default values

CRTTIField::SDefaultEntry* CRTTIField::DefaultEntryFor(const CRTTI* cls, bool create, bool& inserted) {
  inserted = false;
  if (m_Defaults)
    for (SDefaultEntry* e : *m_Defaults)
      if (e->m_Class == cls) return e;
  if (!create) return nullptr;
  if (!m_Defaults) m_Defaults = new DefaultList();
  SDefaultEntry* e = new SDefaultEntry();
  e->m_Class = cls;
  m_Defaults->push_back(e);
  inserted = true;
  return e;
}

CRTTIField::Variant* CRTTIField::GetFieldDefaultVariantPtr(const CRTTI& cls) const {
  if (!m_Defaults) return nullptr;
  for (const CRTTI* c = &cls; c; c = CRTTI::NextOnChain(&cls, c))
    for (SDefaultEntry* e : *m_Defaults)
      if (e->m_Class == c) return &e->m_Value;
  return nullptr;
}

const CRTTIObject* CRTTIField::GetDefaultObject(const CRTTI& cls) const {
  bool viaNative = false;
  const CRTTI* c = &cls;
  while (c && c != m_OwnerClass) c = CRTTI::NextOnChain(&cls, c, &viaNative);
  if (!c) return nullptr;
  if (viaNative) return m_OwnerClass->GetDefaultObject();
  for (const CRTTI* k = &cls; k; k = CRTTI::NextOnChain(&cls, k)) {
    if (k->GetDefaultObjectFn())
      if (const CRTTIObject* obj = k->GetDefaultObject()) return obj;
    if (k == m_OwnerClass) break;
  }
  return nullptr;
}

bool CRTTIField::HasDefaultValue(const CRTTI* cls) const {
  if (cls && GetFieldDefaultVariantPtr(*cls)) return true;
  if (!IsFieldVariantType(m_Type) || !cls) return false;
  bool viaNative = false;
  const CRTTI* c = cls;
  while (c && c != m_OwnerClass) c = CRTTI::NextOnChain(cls, c, &viaNative);
  if (!c) return false;
  const CRTTI* deciding = viaNative ? m_OwnerClass : cls;
  return deciding->GetDefaultObjectFn() != nullptr && deciding->IsDefaultObjectRuntimeSupported();
}

bool CRTTIField::GetDefaultValue(const CRTTI* cls, Variant& out) const {
  if (!cls) return false;
  if (Variant* v = GetFieldDefaultVariantPtr(*cls)) {
    if (m_Type == RTTI_TYPE_STRING)
      out.SetString(kvl::string_const<char>(v->String()));
    else
      std::memcpy(out.Data(), v->Data(), 64);
    return true;
  }
  return GetValueFromDefaultObject(*cls, out);
}

bool CRTTIField::GetValueFromDefaultObject(const CRTTI& cls, Variant& out) const {
  const CRTTIObject* obj = GetDefaultObject(cls);
  return obj && GetValue(*obj, out);
}

bool CRTTIField::GetValue(const CRTTIObject& obj, Variant& out) const {
  if (!IsFieldVariantType(m_Type) && m_Type != RTTI_TYPE_STRING) return false;
  if (m_Type == RTTI_TYPE_STRING) {
    kvl::string_base<char> text;
    if (!GetValueInternal(obj, &text)) return false;
    out.SetString(kvl::string_const<char>(text));
    return true;
  }
  alignas(16) unsigned char temp[64] = {};
  float* f = reinterpret_cast<float*>(temp);
  if (m_Type == RTTI_TYPE_QUAT) {
    f[3] = 1.f;
  } else if (m_Type == RTTI_TYPE_MTX34) {
    f[0] = f[5] = f[10] = 1.f;
  } else if (m_Type == RTTI_TYPE_MTX44) {
    f[0] = f[5] = f[10] = f[15] = 1.f;
  }
  if (!GetValueInternal(obj, temp)) return false;
  std::memcpy(out.Data(), temp, sizeof(temp));
  return true;
}

bool CRTTIField::GetValueInternal(const CRTTIObject&, void*) const { return false; }

void CRTTIField::RestoreDefaultValue(const CRTTI* cls, CRTTIObject* obj) const {
  Variant v;
  if (!GetDefaultValue(cls, v)) return;
  // A string variant holds a string object, not the field's NUL-terminated buffer form:
  // restore it as text so the object's string never receives pointer bytes.
  if (m_Type == RTTI_TYPE_STRING) {
    FromString(obj, v.String().c_str());
    v.Release(m_Type);
    return;
  }
  FromBuffer(obj, static_cast<const char*>(v.Data()));
}

bool CRTTIField::SetDefaultValueBytes(const CRTTI* cls, const void* bytes, std::size_t size) {
  if (size > 64) return false;
  bool inserted = false;
  SDefaultEntry* e = DefaultEntryFor(cls, true, inserted);
  std::memcpy(e->m_Value.Data(), bytes, size);
  return inserted;
}

bool CRTTIField::SetDefaultValue(const CRTTI* cls, std::int8_t value) { return SetDefaultValueBytes(cls, &value, 1); }
bool CRTTIField::SetDefaultValue(const CRTTI* cls, int value) { return SetDefaultValueBytes(cls, &value, 4); }
bool CRTTIField::SetDefaultValue(const CRTTI* cls, float value) { return SetDefaultValueBytes(cls, &value, 4); }
bool CRTTIField::SetDefaultValue(const CRTTI* cls, double value) { return SetDefaultValueBytes(cls, &value, 8); }
bool CRTTIField::SetDefaultValue(const CRTTI* cls, __int64 value) { return SetDefaultValueBytes(cls, &value, 8); }

bool CRTTIField::SetDefaultValue(const CRTTI* cls, kvl::string_const<char> value) {
  bool inserted = false;
  SDefaultEntry* e = DefaultEntryFor(cls, true, inserted);
  e->m_Value.SetString(value);
  return inserted;
}

bool CRTTIField::SetDefaultValueSigned(const CRTTI* cls, const char* text) {
  int v = 0;
  if (!text || !*text || std::sscanf(text, "%d", &v) != 1) return false;
  return SetDefaultValue(cls, v);
}

bool CRTTIField::SetDefaultValueUnsigned(const CRTTI* cls, const char* text) {
  unsigned v = 0;
  if (!text || !*text || std::sscanf(text, "%u", &v) != 1) return false;
  return SetDefaultValueBytes(cls, &v, 4);
}

// --- Section: virtual base behaviour

bool CRTTIField::GetValidValuesEditor(CRTTIObject* obj, kvl::vector<kvl::string_base<char>>& values,
                                      kvl::vector<kvl::string_base<char>>& texts) const {
  return obj && obj->GetValidFieldValuesEditor(*this, values, texts);
}

bool CRTTIField::GetDataRange(unsigned*, unsigned*) const { return false; }

bool CRTTIField::Copy(CRTTIObject* dst, const CRTTIObject* src) const {
  if (!dst || !src) return false;
  kvl::string_base<char> text = const_cast<CRTTIField*>(this)->ToString(src);
  FromString(dst, text.c_str());
  return true;
}

bool CRTTIField::Exchange(CRTTIObject* a, CRTTIObject* b) const {
  if (!a || !b) return false;
  CRTTIField* self = const_cast<CRTTIField*>(this);
  kvl::string_base<char> ta = self->ToString(a);
  kvl::string_base<char> tb = self->ToString(b);
  FromString(a, tb.c_str());
  FromString(b, ta.c_str());
  return true;
}

const kvl::string_base<char> CRTTIField::ClampString(const char* text) const {
  return text ? kvl::string_base<char>(kvl::string_view_base<char>(text)) : kvl::string_base<char>();
}

bool CRTTIField::AddVirtualFieldDestination(const CRTTIField*, unsigned, kvl::string_base<char>* errors) {
  if (!errors) return false;
  char line[512];
  std::snprintf(line, sizeof(line), "Adding virtual field not supported! Field '%s' of type '%s'\n", GetName(),
                RTTITypeToString(m_Type));
  errors->append(line);
  return false;
}

bool CRTTIField::OverwriteVirtualFieldFlags(const CRTTIField* destination) {
  if (!IsVirtual() || !destination) return false;
  m_Flags |= destination->m_Flags & RTTI_FLAG_SIMPLE;
  if (!(m_EditFlags & rtti::editflags::kOverride)) m_EditFlags = destination->m_EditFlags;
  return true;
}

void CRTTIField::WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const {
  kvl::string_base<char> text = const_cast<CRTTIField*>(this)->ToString(obj);
  out.String(std::string_view(text.c_str(), text.length()));
}

void CRTTIField::ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const {
  const char* text = in.Size() > 1 && in[1].IsString() ? in[1].GetString() : "";
  FromString(obj, text);
}
