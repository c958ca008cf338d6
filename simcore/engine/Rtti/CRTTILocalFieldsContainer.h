#pragma once
// The set of local fields that one owner (a GUI data source, a variables component...)
// offers as its data-defined variables. The container owns every field in its list and
// destroys them with itself; it is embedded in its owner and never copied.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "simcore/engine/Rtti/Fwd.h"

class CRTTIField;

class IRTTILocalFieldsContainer {
 public:
  using FieldList = kvl::vectorm<107, CRTTIField*, kvl::vector_allocators::heap_allocator<CRTTIField*>, 1>;

  virtual ~IRTTILocalFieldsContainer() = default;
  // Appends the field (taking ownership); duplicates are not looked for.
  virtual void AddLocalField(CRTTIField* field) = 0;
  // Takes every occurrence of the field out of the list; the caller owns it again.
  virtual void RemoveLocalField(CRTTIField* field) = 0;
  // A new local field of `type`, added through AddLocalField; null for an unsupported type
  // or when out of memory (nothing added).
  virtual const CRTTIField* CreateLocalField(const kvl::string_base<char>& name, ERTTIType type,
                                             const kvl::string_base<char>& metadata,
                                             const kvl::string_base<char>& extra1,
                                             const kvl::string_base<char>& extra2) = 0;
  // The fields in their current order.
  virtual const FieldList& GetLocalFieldsContainer() const = 0;
};

class CRTTILocalFieldsContainer : public IRTTILocalFieldsContainer {
 public:
  CRTTILocalFieldsContainer() = default;
  CRTTILocalFieldsContainer(const CRTTILocalFieldsContainer&) = delete;
  CRTTILocalFieldsContainer& operator=(const CRTTILocalFieldsContainer&) = delete;
  // Destroys every field still in the list.
  ~CRTTILocalFieldsContainer() override;

  void AddLocalField(CRTTIField* field) override;
  // Each occurrence is replaced by the last entry, so the order of the others changes.
  void RemoveLocalField(CRTTIField* field) override;
  // Makes int, float, bool, string, vec2, vec3, vec4 and quaternion fields; the two extra
  // texts are for containers that support more types.
  const CRTTIField* CreateLocalField(const kvl::string_base<char>& name, ERTTIType type,
                                     const kvl::string_base<char>& metadata, const kvl::string_base<char>& extra1,
                                     const kvl::string_base<char>& extra2) override;
  const FieldList& GetLocalFieldsContainer() const override { return m_Fields; }

 private:
  FieldList m_Fields;
};
