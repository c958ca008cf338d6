#pragma once
// Trigger fields: value-less fields the editor shows as buttons captioned with the field
// name. A press reaches the object only as a change notification of the field; the field
// itself reads -1, ignores writes and is never saved, loaded or shown as text.
#include "simcore/engine/Rtti/CRTTIField.h"

class CRTTIFieldTrigger : public CRTTIField {
 public:
  using SetArg = int;
  // Kind 36; exactly the edit and serialize flags; the TRIGGER_BUTTON widget.
  CRTTIFieldTrigger();
  CRTTIFieldTrigger(const CRTTIFieldTrigger&) = default;
  // Snapshot read-back: members come from the snapshot.
  explicit CRTTIFieldTrigger(const ClassReaderResolve& image) : CRTTIField(image) {}
  ~CRTTIFieldTrigger() override = default;

  // Always -1.
  virtual void Get(const CRTTIObject*, int& out) const { out = -1; }
  // Does nothing.
  virtual void Set(CRTTIObject*, int) const {}

  kvl::string_base<char> ToString(const CRTTIObject*) override { return kvl::string_base<char>(); }
  void FromString(CRTTIObject*, const char*) const override {}
  // Always false: a trigger has no value to compare.
  bool CompareStringA(const CRTTIObject*, const char*) const override { return false; }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  // A virtual trigger (same kind, flags and widget), owned by the caller.
  CRTTIField* CreateVirtualField() const override;
};

// The form the engine's field registration creates.
class CRTTIFieldTriggerNative : public CRTTIFieldTrigger {};
class CRTTIFieldTriggerNativeScript : public CRTTIFieldTrigger {};
