#pragma once
// The property set embedded in every class descriptor. It holds no data: every answer comes
// from the property fields of the object's class chain, so properties that prefabs add at run
// time (external fields) are found like declared ones.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {
class PrefabPropertySet;
}

namespace cbs::prop {

using PropertyList = kvl::vector<IProperty*, kvl::vector_allocators::heap_allocator<IProperty*>, 1>;

// Lists and finds the properties of a reflected object by field name.
class IPropertySet {
 public:
  virtual ~IPropertySet() = default;
  // Appends every property of `object` in class-chain and field order; nothing for null.
  virtual void GetProperties(const CRTTIObject* object, PropertyList& result) const = 0;
  // The property whose field has this pooled name (identity); null when none or a cached
  // position no longer fits. `index` starts at 0xFFFF and is filled in; `object` is not null.
  virtual IProperty* GetProperty(const CRTTIObject* object, const kvl::pstring& name,
                                 std::uint16_t& index) const = 0;
  // The property whose field has this pooled name (identity); null when none or for null.
  virtual IProperty* GetProperty(const CRTTIObject* object, const kvl::pstring& name) const = 0;
  // Lets the prefab set destroy the prefab-declared properties of `object`; nothing when
  // either is null.
  virtual void OnOwnerDestroyed(CRTTIObject* object, const cbs::PrefabPropertySet* prefabSet) const = 0;
  // Difference lines against `right` for the class writer; empty when equal.
  virtual kvl::string_base<char> ClassWriterCompare(const CRTTI* left, const CRTTI* right,
                                                    const IPropertySet& rightSet) const = 0;
};

class StaticPropertySet : public IPropertySet {
 public:
  StaticPropertySet() = default;
  StaticPropertySet(const StaticPropertySet&) : IPropertySet() {}
  StaticPropertySet(StaticPropertySet&&) noexcept : IPropertySet() {}
  explicit StaticPropertySet(ClassReaderResolve&) {}
  StaticPropertySet& operator=(const StaticPropertySet&) { return *this; }
  StaticPropertySet& operator=(StaticPropertySet&&) noexcept { return *this; }
  ~StaticPropertySet() override = default;

  void GetProperties(const CRTTIObject* object, PropertyList& result) const override;
  IProperty* GetProperty(const CRTTIObject* object, const kvl::pstring& name, std::uint16_t& index) const override;
  IProperty* GetProperty(const CRTTIObject* object, const kvl::pstring& name) const override;
  void OnOwnerDestroyed(CRTTIObject* object, const cbs::PrefabPropertySet* prefabSet) const override;
  // Two static sets are always equal; another implementation gives the mismatch lines.
  kvl::string_base<char> ClassWriterCompare(const CRTTI* left, const CRTTI* right,
                                            const IPropertySet& rightSet) const override;
};

}  // namespace cbs::prop
