#pragma once
// A reflected object living inside one field of its owner (one object or a vector of them).
// The holding field creates, replaces and destroys it; the object only knows its owner and
// field, and keeps the prefab record of its authored values, which it may own (see
// SetPrefabEmbeddedObject). Ownership points from owner to embedded object, never back.
#include <cstdint>

#include "simcore/engine/Rtti/CRTTIObject.h"

namespace cbs {
class PrefabEmbeddedObject;
}

class CEmbeddedObject : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(CEmbeddedObject)

 public:
  CEmbeddedObject() = default;
  // Copies owner and field; the copy has no record.
  CEmbeddedObject(const CEmbeddedObject& other);
  // Takes owner, field and record; the source is left empty.
  CEmbeddedObject(CEmbeddedObject&& other) noexcept;
  CEmbeddedObject& operator=(const CEmbeddedObject& other);
  CEmbeddedObject& operator=(CEmbeddedObject&& other) noexcept;
  // Destroys the record when it owns it.
  ~CEmbeddedObject() override;

  // Saved fields are those the record holds a value for.
  bool ShouldSaveField(const CRTTIField* field) const override;
  // True when a record holds a value for the field; false without a record.
  virtual bool IsFieldChanged(const CRTTIField* field) const;
  // Drops the field's value from the record, if there is one.
  virtual void RemoveFieldFromChanged(const CRTTIField* field);
  // Class-preset text; null (no data) here.
  virtual const char* GetPresetsData() const { return nullptr; }
  virtual void SetPresetsData(const char*) {}
  // Called before a nested embedded value changes; nothing here.
  virtual void PreEmbeddedObjectValueChanged(CEmbeddedObject*) {}
  // Records the field's new text in the record (when held), then reports the change to the
  // owner: as a change of the owner's vector when this object sits in one, else of this
  // object. True when the record's text changed or an owner answered true.
  bool OnEmbeddedObjectChanged(CEmbeddedObject* object, const rtti::EmbeddedObjectList* vector,
                               const CRTTIField* field, bool changed) override;

  // Sets owner and field. Under an embedded owner the record is shared as given; under a
  // top-level owner the object keeps its own copy (null stays null).
  void Initialize(cbs::PrefabEmbeddedObject* record, CRTTIObject* owner, const CRTTIField* field);
  // Moves the object to a new owner and field; the record follows.
  void UpdateOwner(CRTTIObject& owner, const CRTTIField& field);
  // Replaces the record (an owned one is destroyed first); `owned` hands it over.
  void SetPrefabEmbeddedObject(cbs::PrefabEmbeddedObject* record, bool owned);
  cbs::PrefabEmbeddedObject* GetPrefabEmbeddedObject() { return RecordPtr(); }
  const cbs::PrefabEmbeddedObject* GetPrefabEmbeddedObject() const { return RecordPtr(); }
  bool OwnsPrefabEmbeddedObject() const { return (m_PrefabEmbeddedObject >> kFlagShift) == 1; }

  CRTTIObject* GetOwner() const { return m_Owner; }
  const CRTTIField* GetOwnerField() const { return m_OwnerField; }
  // The first owner up the chain that is not an embedded object; null when the chain ends.
  CRTTIObject* GetContainingObject() const;

  // Deletes the object; nothing for null.
  static void DestroyEmbeddedObject(CEmbeddedObject* object);
  // A new object of the named class (a prefab of that name as fallback), initialised with
  // owner and field and no record; null when a name or base is missing, the class is
  // unknown or it or the base is not an embedded-object class.
  static CEmbeddedObject* CreateRawEmbeddedObject(const CRTTI* baseClass, const char* className, CRTTIObject* owner,
                                                  const CRTTIField* field);

 protected:
  // The field's own change handler, then the record (value text stored, or removed on a
  // reset), then the owner as in OnEmbeddedObjectChanged unless the handler answered true.
  bool OnFieldChanged(const CRTTIField* field, bool changed) override;

 private:
  static constexpr int kFlagShift = 48;
  static constexpr std::uint64_t kPointerMask = (std::uint64_t(1) << kFlagShift) - 1;

  cbs::PrefabEmbeddedObject* RecordPtr() const {
    return reinterpret_cast<cbs::PrefabEmbeddedObject*>(static_cast<std::uintptr_t>(m_PrefabEmbeddedObject & kPointerMask));
  }
  void StoreRecord(cbs::PrefabEmbeddedObject* record, bool owned);
  // Reports a change of this object (or of the owner's vector holding it) to the owner.
  bool NotifyOwner(bool changed);
  void ReleaseRecord();

  CRTTIObject* m_Owner = nullptr;
  const CRTTIField* m_OwnerField = nullptr;
  // Record pointer in the low 48 bits, ownership flag (1 = ours) in the high 16.
  std::uint64_t m_PrefabEmbeddedObject = 0;
};
