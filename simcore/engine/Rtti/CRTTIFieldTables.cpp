// Field tables of a class descriptor: adding, removing and finding fields, the hashed
// my-and-base table, storage lists, hidden fields and editor field lists.
#include <algorithm>
#include <cstring>

#include "platform/basekit/kvl/map.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"

namespace {

template <class Vec, class T>
bool FieldTableRemoveAll(Vec& v, const T& value) {
  bool removed = false;
  for (unsigned i = 0; i < v.size();) {
    if (v[i] == value) {
      v[i] = v[v.size() - 1];
      v.pop_back();
      removed = true;
    } else {
      ++i;
    }
  }
  return removed;
}

template <class Vec, class T>
bool FieldTableContains(const Vec& v, const T& value) {
  for (const auto& e : v)
    if (e == value) return true;
  return false;
}

}  // namespace

std::int32_t CRTTI::HashName(const char* name, std::size_t length) {
  std::uint32_t h = 0;
  for (std::size_t i = 0; i < length; ++i)
    h = h * 41u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(name[i])));
  return static_cast<std::int32_t>(h);
}

// --- Section: field list

void CRTTI::AddField(CRTTIField* field) {
  if (!field) return;
  AddExternalField(field);
  field->SetOwnerClass(this);
}

void CRTTI::AddExternalField(const CRTTIField* field) {
  if (!field) return;
  if (!field->IsMessagePipe()) m_FieldNameIndex.Invalidate();
  if (field->IsMessagePipe())
    m_Pipes.push_back(static_cast<const CRTTIFieldMessagePipe*>(field));
  else
    m_Fields.push_back(field);
  if (field->GetFlags() & RTTI_FLAG_REPLICATE) m_ReplicatedFields.push_back(field);
}

void CRTTI::RemoveField(const CRTTIField* field) {
  if (!field) return;
  bool removed = field->IsMessagePipe()
                     ? FieldTableRemoveAll(m_Pipes, static_cast<const CRTTIFieldMessagePipe*>(field))
                     : FieldTableRemoveAll(m_Fields, field);
  if (removed) {
    ClearClassFlags(CLASS_FLAG_FIELDS_RESOLVED);
    m_FieldNameIndex.Invalidate();
  }
  if (field->GetFlags() & RTTI_FLAG_REPLICATE) FieldTableRemoveAll(m_ReplicatedFields, field);
}

void CRTTI::ClearFieldsList() {
  for (const CRTTIField* f : m_Fields) delete f;
  m_Fields.clear();
  m_FieldNameIndex.Invalidate();
  ClearClassFlags(CLASS_FLAG_FIELDS_RESOLVED);
  m_ReplicatedFields.clear();
  m_MyAndBaseFields.clear();
  m_MyAndBasePStorageFields.clear();
  m_MyAndBaseSaveGameFields.clear();
  for (const CRTTIFieldMessagePipe* p : m_Pipes) delete p;
  m_Pipes.clear();
}

void CRTTI::GetAllFields(AllFieldsVector& out) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTIField* f : c->m_Fields) out.push_back(f);
}

void CRTTI::GetAllFieldsAndPipes(AllFieldsVector& out) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c)) {
    for (const CRTTIField* f : c->m_Fields) out.push_back(f);
    for (const CRTTIFieldMessagePipe* p : c->m_Pipes) out.push_back(p);
  }
}

const CRTTIField* CRTTI::FindFieldAtOffset(unsigned offset) const {
  for (const CRTTIField* f : m_Fields) {
    unsigned start = 0;
    unsigned size = 0;
    if (f->GetDataRange(&start, &size) && start == offset) return f;
  }
  return nullptr;
}

void CRTTI::ReleaseUnusedMemory() {
  m_Fields.release_unused_memory();
  m_ReplicatedFields.release_unused_memory();
  m_Pipes.release_unused_memory();
  m_Methods.release_unused_memory();
  m_MyAndBaseFields.release_unused_memory();
  m_MyAndBasePStorageFields.release_unused_memory();
  m_MyAndBaseSaveGameFields.release_unused_memory();
  m_Interfaces.release_unused_memory();
  m_ImplementingThis.release_unused_memory();
  for (const CRTTIField* f : m_Fields) const_cast<CRTTIField*>(f)->ReleaseUnusedMemory();
  for (const CRTTIField* f : m_MyAndBasePStorageFields) const_cast<CRTTIField*>(f)->ReleaseUnusedMemory();
  for (const CRTTIField* f : m_MyAndBaseSaveGameFields) const_cast<CRTTIField*>(f)->ReleaseUnusedMemory();
  for (const CRTTIField* f : m_ReplicatedFields) const_cast<CRTTIField*>(f)->ReleaseUnusedMemory();
  for (const CRTTIFieldMessagePipe* p : m_Pipes) const_cast<CRTTIFieldMessagePipe*>(p)->ReleaseUnusedMemory();
}

// --- Section: lookups

const CRTTIField* CRTTI::FindField(const char* name) const {
  if (!name) return nullptr;
  return FindField(kvl::string_view_base<char>(name));
}

// Through the walk's name index, which follows field-table changes, so the editor (which
// adds and removes fields at run time) and a game before the resolve passes find fields the
// same way; the first field of a name along the walk wins, as in a linear search.
const CRTTIField* CRTTI::FindField(kvl::string_view_base<char> name) const {
  return GetFieldNameIndex().Find(name.data(), name.length());
}

const CRTTIField* CRTTI::FindField(const kvl::pstring& name) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTIField* f : c->m_Fields)
      if (f->GetNameRef() == name) return f;
  return nullptr;
}

const CRTTIField* CRTTI::FindField(kvl::pstring name, unsigned short& index) const {
  if (index == 0xFFFF) {
    for (const CRTTI* c = this; c; c = NextOnChain(this, c)) {
      for (unsigned i = 0; i < c->m_Fields.size(); ++i) {
        if (c->m_Fields[i]->GetNameRef() == name) {
          index = static_cast<unsigned short>(i);
          return c->m_Fields[i];
        }
      }
    }
    return nullptr;
  }
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    if (index < c->m_Fields.size() && c->m_Fields[index]->GetNameRef() == name) return c->m_Fields[index];
  return nullptr;
}

const CRTTIField* CRTTI::FindRenamedField(const char* name) const {
  if (!name) return nullptr;
  return FindRenamedField(kvl::string_view_base<char>(name));
}

const CRTTIField* CRTTI::FindRenamedField(kvl::string_view_base<char> name) const {
  return GetFieldNameIndex().FindRenamed(name.data(), name.length());
}

const CRTTIField* CRTTI::FindRenamedField(const kvl::pstring& name) const {
  if (name.empty()) return nullptr;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTIField* f : c->m_Fields)
      if (f->GetPreviousPName() == name) return f;
  return nullptr;
}

const CRTTIField* CRTTI::FindFieldIncludingAliases(const char* name) const {
  if (!name || !*name) return nullptr;
  return FindFieldIncludingAliases(kvl::string_view_base<char>(name));
}

const CRTTIField* CRTTI::FindFieldIncludingAliases(kvl::string_view_base<char> name) const {
  if (name.empty()) return nullptr;
  if (const CRTTIField* f = FindField(name)) return f;
  return FindRenamedField(name);
}

const CRTTIField* CRTTI::FindFieldIncludingAliases(const kvl::pstring& name) const {
  if (name.empty()) return nullptr;
  if (const CRTTIField* f = FindField(name)) return f;
  return FindRenamedField(name);
}

// --- Section: derived tables

void CRTTI::ResolveMyAndBaseFields() {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTIField* f : c->m_Fields) {
      const kvl::pstring& n = f->GetNameRef();
      m_MyAndBaseFields.push_back(SMyAndBaseField{f, HashName(n.c_str(), n.length())});
    }
  std::stable_sort(m_MyAndBaseFields.begin(), m_MyAndBaseFields.end(),
                   [](const SMyAndBaseField& a, const SMyAndBaseField& b) { return a.m_Hash < b.m_Hash; });
  SetClassFlags(CLASS_FLAG_FIELDS_RESOLVED);
}

void CRTTI::ReResolveMyAndBaseFields() {
  ClearClassFlags(CLASS_FLAG_FIELDS_RESOLVED);
  m_MyAndBaseFields.clear();
  ResolveMyAndBaseFields();
}

void CRTTI::ResolvePStorageAndSaveGameFields() {
  m_MyAndBasePStorageFields.clear();
  m_MyAndBaseSaveGameFields.clear();
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTIField* f : c->m_Fields) {
      if (f->GetFlags() & RTTI_FLAG_SAVEGAME)
        m_MyAndBaseSaveGameFields.push_back(f);
      else if (f->GetFlags() & RTTI_FLAG_STORAGE)
        m_MyAndBasePStorageFields.push_back(f);
    }
  for (const CRTTIField* f : m_MyAndBaseSaveGameFields) m_MyAndBasePStorageFields.push_back(f);
}

namespace {
// Sorted, de-duplicated names resolved to the first field of that name from `start`;
// unknown names are dropped. The name list is emptied.
void ResolveHiddenNameList(const CRTTI* start, kvl::list<kvl::string_base<char>>& names, CRTTI::FieldVector& out) {
  kvl::vector<kvl::string_base<char>> sorted;
  for (const kvl::string_base<char>& n : names) sorted.push_back(n);
  std::sort(sorted.begin(), sorted.end(), [](const kvl::string_base<char>& a, const kvl::string_base<char>& b) {
    return std::strcmp(a.c_str(), b.c_str()) < 0;
  });
  for (unsigned i = 0; i < sorted.size(); ++i) {
    if (i > 0 && std::strcmp(sorted[i].c_str(), sorted[i - 1].c_str()) == 0) continue;
    if (!start) continue;
    for (const CRTTI* c = start; c; c = CRTTI::NextOnChain(start, c)) {
      const CRTTIField* found = nullptr;
      for (const CRTTIField* f : c->GetFields())
        if (std::strcmp(f->GetName(), sorted[i].c_str()) == 0) {
          found = f;
          break;
        }
      if (found) {
        out.push_back(found);
        break;
      }
    }
  }
  names.clear();
}
}  // namespace

void CRTTI::ResolveHiddenFields() {
  if (!m_EditorData || !m_EditorData->m_HiddenFields) return;
  SHiddenFieldsInfo& info = *m_EditorData->m_HiddenFields;
  ResolveHiddenNameList(this, info.m_HideNames, info.m_Hidden);
  ResolveHiddenNameList(this, info.m_UnhideNames, info.m_Unhidden);
  const CRTTI* overrideStart = m_pBaseClass ? m_pBaseClass : (IsEngineClass() ? nullptr : m_pNativeClass);
  ResolveHiddenNameList(overrideStart, info.m_OverrideNames, info.m_Hidden);
}

// --- Section: editor visibility and saving

CRTTI::SEditorData* CRTTI::EditorData() {
  if (!m_EditorData) m_EditorData = CreateEditorData();
  return m_EditorData;
}

const CRTTI::SEditorData* CRTTI::GetEditorData() const {
  static const SEditorData s_Empty;
  return m_EditorData ? m_EditorData : &s_Empty;
}

namespace {
CRTTI::SHiddenFieldsInfo& HiddenInfoOf(CRTTI::SEditorData* data) {
  if (!data->m_HiddenFields) data->m_HiddenFields = new CRTTI::SHiddenFieldsInfo();
  return *data->m_HiddenFields;
}
}  // namespace

void CRTTI::HideField(const char* name) {
  if (!name || !*name) return;
  HiddenInfoOf(EditorData()).m_HideNames.push_back(kvl::string_base<char>(name));
}

void CRTTI::UnhideField(const char* name) {
  if (!name || !*name) return;
  HiddenInfoOf(EditorData()).m_UnhideNames.push_back(kvl::string_base<char>(name));
}

void CRTTI::OverrideField(const char* name) {
  if (!name || !*name) return;
  HiddenInfoOf(EditorData()).m_OverrideNames.push_back(kvl::string_base<char>(name));
}

bool CRTTI::IsFieldHidden(const CRTTIField* field) const {
  if (!field) return true;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c)) {
    const SHiddenFieldsInfo* info = c->m_EditorData ? c->m_EditorData->m_HiddenFields : nullptr;
    if (!info) continue;
    if (FieldTableContains(info->m_Hidden, field)) return true;
    if (FieldTableContains(info->m_Unhidden, field)) return false;
  }
  return false;
}

void CRTTI::GetFieldsToEdit(FieldList& out) const {
  kvl::map<const CRTTIField*, int> state;
  kvl::map<const CRTTIField*, int> order;
  int counter = 0;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c)) {
    const SHiddenFieldsInfo* info = c->m_EditorData ? c->m_EditorData->m_HiddenFields : nullptr;
    if (info) {
      for (const CRTTIField* f : info->m_Unhidden)
        if (!state.contains(f)) state[f] = 4;
      for (const CRTTIField* f : info->m_Hidden)
        if (!state.contains(f)) state[f] = 2;
    }
    counter -= static_cast<int>(c->m_Fields.size());
    for (unsigned i = 0; i < c->m_Fields.size(); ++i) {
      state[c->m_Fields[i]] |= 1;
      order[c->m_Fields[i]] = counter + static_cast<int>(i);
    }
  }
  kvl::vector<const CRTTIField*> picked;
  for (const auto& entry : state)
    if ((entry.second & 1) && !(entry.second & 2)) picked.push_back(entry.first);
  std::stable_sort(picked.begin(), picked.end(), [&order](const CRTTIField* a, const CRTTIField* b) {
    return order.find(a)->second < order.find(b)->second;
  });
  for (const CRTTIField* f : picked) out.push_back(f);
}

void CRTTI::GetFieldsToEditUnsorted(FieldList& out) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTIField* f : c->m_Fields)
      if (!IsFieldHidden(f)) out.push_back(f);
}

void CRTTI::SetForcedToSaveField(const CRTTIField& field, bool on) {
  SEditorData* data = EditorData();
  if (on) {
    if (!FieldTableContains(data->m_ForcedToSave, &field)) data->m_ForcedToSave.push_back(&field);
  } else {
    FieldTableRemoveAll(data->m_ForcedToSave, &field);
  }
}

bool CRTTI::IsSetFieldForcedToSave(const CRTTIField& field) const {
  return m_EditorData && FieldTableContains(m_EditorData->m_ForcedToSave, &field);
}
