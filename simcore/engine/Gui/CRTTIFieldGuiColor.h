#pragma once
// gui::CRTTIFieldGuiColor: the reflected field of a gui::Color (kind 45). Its text is the
// colour's hex form; reading text needs the converter the owning class binds (it knows the
// colour library of the object), and without one text is ignored. The buffer form is the
// four float channels (16 bytes).
#include "simcore/engine/Gui/Color.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedEngineNativeScript.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

namespace gui {

class CRTTIFieldGuiColor : public CRTTIField {
 public:
  using SetArg = const Color&;
  // Reads `text` as a colour in the context of the object; false when it names none.
  using TextConverter = bool (*)(CRTTIObject* target, const char* text, Color& out);

  explicit CRTTIFieldGuiColor(TextConverter converter = nullptr);
  CRTTIFieldGuiColor(const CRTTIFieldGuiColor&) = default;

  void SetColorResolverFn(TextConverter converter) { m_Converter = converter; }

  // The hex form of the value (opaque white when the accessor writes nothing).
  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  // Through the converter only: no converter, or one answering false, leaves the value.
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // One stored string, applied as FromString; a string cut short by the file's end logs an
  // error and leaves the value.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  // R, G, B, A as floats; 0 (nothing written) below 16 bytes.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  // Reads 16 bytes into a colour naming no library colour.
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject*) const override { return 16; }

  static kvl::string_base<char> ConvertToString(const Color& value);
  static kvl::string_base<char> ValueToString(const Color& value) { return ConvertToString(value); }
  virtual void Get(const CRTTIObject* obj, Color& out) const = 0;
  virtual void Set(CRTTIObject* obj, const Color& value) const = 0;

 protected:
  TextConverter m_Converter;
};

// A colour member of the engine object at a fixed offset, with optional accessors.
class CRTTIFieldGuiColorNative : public CRTTIFieldTypedNative<Color, CRTTIFieldGuiColor> {
 public:
  CRTTIFieldGuiColorNative(int offset, TextConverter converter, Setter setter = nullptr, Getter getter = nullptr)
      : CRTTIFieldTypedNative(offset, getter, setter) {
    SetColorResolverFn(converter);
  }
};

// A colour member of the object's script part; no converter.
class CRTTIFieldGuiColorNativeScript : public CRTTIFieldTypedEngineNativeScript<Color, CRTTIFieldGuiColor> {
 public:
  using CRTTIFieldTypedEngineNativeScript::CRTTIFieldTypedEngineNativeScript;
};

}  // namespace gui
