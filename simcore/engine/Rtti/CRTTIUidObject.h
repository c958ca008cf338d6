#pragma once
// CRTTIUidObject: base of reflected objects that carry a unique id as the reflected field
// "m_Uid". Every change of the id, through SetUid or the field, is reported to the uid
// manager, and so is the object's end.
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/CBS/Spawners/Uid.h"

class CRTTIUidObject : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(CRTTIUidObject)

 public:
  CRTTIUidObject() = default;
  // Starts invalid, then takes the source's id through SetUid.
  CRTTIUidObject(const CRTTIUidObject& other);
  CRTTIUidObject& operator=(const CRTTIUidObject& other);
  // Unregisters the id it still carries.
  ~CRTTIUidObject() override;

  Uid GetUid() const override { return m_Uid; }
  // Stores the id; the manager hears of the old one leaving and the new one arriving when
  // they differ (invalid ids are never reported).
  void SetUid(const Uid& uid);
  // The field's setter: SetUid on `object` (a CRTTIUidObject); always true.
  static bool SetUidFromRTTI(CRTTIObject* object, const long long& value);

 protected:
  // Adds the "m_Uid" field ("f:IS_UID;") to `cls`; a field that cannot be initialised is
  // fatal, as for every registration.
  static void RegisterUidField(CRTTI* cls);

 private:
  Uid m_Uid = Uid::INVALID;
};
