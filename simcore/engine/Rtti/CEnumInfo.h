#pragma once
// CEnumInfoT<T>: the values an enum or flags field of width T may take. Its own entries
// answer every query while there is at least one; with none, the enumeration registered
// under m_EnumName answers (bound by name through the shared proxy, so it may register
// later). Filled while classes register, read-only afterwards; nothing is locked.
#include <cstdint>

#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/rtti/EnumType.h"
#include "simcore/engine/Rtti/EnumRegistry.h"
#include "simcore/engine/Rtti/Fwd.h"
#include "simcore/engine/Rtti/IRTTIEnumeration.h"


template <class T>
class CEnumInfoT {
 public:
  using EnumerateFn = kvl::function_ref<bool(unsigned, const rtti::EnumTypeEntry&)>;

  CEnumInfoT() = default;
  // Restores the entries and the name from a stored class block (V4 entry count; per entry
  // V8 value, S name, S description; then S enumeration name) and binds the proxy again by
  // that name. Texts are interned, so they outlive the block. A short block logs an error
  // and keeps the entries read before it.
  explicit CEnumInfoT(ClassReaderResolve const& image);
  CEnumInfoT(const CEnumInfoT& other);
  CEnumInfoT& operator=(const CEnumInfoT& other);
  virtual ~CEnumInfoT() = default;

  // First entry with this value (sign-extended); null when none.
  virtual const rtti::EnumTypeEntry* FindByValue(T value) const;
  // First entry whose name equals `name` exactly (case-sensitive, not shortened); null when
  // none or `name` is null.
  virtual const rtti::EnumTypeEntry* FindByName(const char* name) const;
  // Entry number `index`; null past the end.
  virtual const rtti::EnumTypeEntry* FindByIndex(unsigned index) const;
  // Calls fn(index, entry) in order until it returns true; true when one did, false when all
  // were visited or there is nothing to visit.
  virtual bool Enumerate(EnumerateFn fn) const;

  // Replaces the entries by copies of other's and binds other's name again by lookup.
  void CopyFrom(const CEnumInfoT& other);
  // Appends an entry under the short form of `name`; nothing is checked (first match wins).
  void Add(T value, const char* name, const char* description);
  // Drops the entries, keeping the storage.
  void Clear();
  // Trims the storage to the entry count (frees it when there are no entries).
  void CreationDone();
  // Stores the name and binds its proxy (null for an empty name).
  void SetEnumName(kvl::pstring name);
  // Binds the enumeration by the name it reports; a null type clears the name.
  void SetEnumType(const IRTTIEnumeration* type);
  // The text after the last "::", interned; "" for null or empty text.
  static const char* ProcessString(const char* text);

  // Own entries when there are any, else the registered enumeration's count; 0 for neither.
  unsigned GetCount() const;
  const kvl::pstring& GetEnumName() const { return m_EnumName; }
  // The enumeration registered under the name; null when unbound or not registered yet.
  const rtti::EnumType* GetEnumType() const { return m_EnumProxy ? m_EnumProxy->m_EnumType : nullptr; }
  const kvl::vector<rtti::EnumTypeEntry>& GetEntries() const { return m_Info; }

  // Report lines of the differences from `rhs` (this is the left side); empty when equal.
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass, const CEnumInfoT& rhs) const;

 protected:
  kvl::vector<rtti::EnumTypeEntry> m_Info;
  rtti::detail::EnumProxy* m_EnumProxy = nullptr;
  kvl::pstring m_EnumName;
};

extern template class CEnumInfoT<signed char>;
extern template class CEnumInfoT<short>;
extern template class CEnumInfoT<int>;
extern template class CEnumInfoT<long long>;
