#pragma once
// gui::CRTTIFieldGuiAnimation: the reflected field of a gui::CAnimClipProxy (kind 49). Its
// text is the clip identifier; reading text needs the converter the owning class binds (it
// knows the package of the object), and without one text is ignored. No buffer form.
#include "simcore/engine/Gui/CAnimClipProxy.h"
#include "simcore/engine/Gui/Color.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedEngineNativeScript.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

namespace gui {

class CPackage;

class CRTTIFieldGuiAnimation : public CRTTIField {
 public:
  using SetArg = const CAnimClipProxy&;
  // Reads `text` as a clip reference in the context of the object; false when it names none.
  using TextConverter = bool (*)(CRTTIObject* target, const char* text, CAnimClipProxy& out);

  explicit CRTTIFieldGuiAnimation(TextConverter converter = nullptr);
  CRTTIFieldGuiAnimation(const CRTTIFieldGuiAnimation&) = default;

  void SetAnimResolverFn(TextConverter converter) { m_Converter = converter; }

  // The clip identifier of the value (the null identifier when the accessor writes nothing).
  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  // Through the converter only: no converter, or one answering false, leaves the value.
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // One stored string, applied as FromString; a string cut short by the file's end logs an
  // error and leaves the value.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  // A clip reference has no buffer form: nothing is written or read (0).
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

  static kvl::string_base<char> ConvertToString(const CAnimClipProxy& value) { return value.ToString(); }
  // Reads `text` as a clip of `package` into `out` when the field has a converter; without
  // one `out` is left untouched (false).
  bool ConvertFromString(const char* text, CPackage* package, CAnimClipProxy& out) const;
  // The colour text of a colour value.
  static kvl::string_base<char> ValueToString(const Color& value) { return value.ToHexString(); }
  virtual void Get(const CRTTIObject* obj, CAnimClipProxy& out) const = 0;
  virtual void Set(CRTTIObject* obj, const CAnimClipProxy& value) const = 0;

 protected:
  TextConverter m_Converter;
};

// A clip reference member of the engine object at a fixed offset, with optional accessors.
class CRTTIFieldGuiAnimationNative : public CRTTIFieldTypedNative<CAnimClipProxy, CRTTIFieldGuiAnimation> {
 public:
  CRTTIFieldGuiAnimationNative(int offset, TextConverter converter, Setter setter = nullptr, Getter getter = nullptr)
      : CRTTIFieldTypedNative(offset, getter, setter) {
    SetAnimResolverFn(converter);
  }
};

// A clip reference member of the object's script part; no converter.
class CRTTIFieldGuiAnimationNativeScript
    : public CRTTIFieldTypedEngineNativeScript<CAnimClipProxy, CRTTIFieldGuiAnimation> {
 public:
  using CRTTIFieldTypedEngineNativeScript::CRTTIFieldTypedEngineNativeScript;
};

}  // namespace gui
