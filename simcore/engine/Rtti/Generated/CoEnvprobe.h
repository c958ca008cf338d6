#pragma once
// CoEnvprobe: an environment probe lighting a box of the world. Its editable values live in
// one data record that the accessor fields read and write; loading, streaming and blending
// belong to the lighting code.
#include <cstdint>

#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/ICoEnvprobe.h"

class CoBox;
class CoEnvprobeSystem;
class ICoWorldXform;
namespace cbs {
class CEntity;
}  // namespace cbs

class CoEnvprobe : public ICoEnvprobe {
  QE_GEN_DECLARE_COMPONENT(CoEnvprobe, CoEnvprobeSystem)

 public:
  // Bit numbers of the probe's flag word.
  enum EFlag : unsigned {
    kFlagMinusX = 0,
    kFlagPlusX = 1,
    kFlagMinusY = 2,
    kFlagPlusY = 3,
    kFlagBlending = 6,
    kFlagDiffuse = 9,
    kFlagLQSpecular = 10,
    kFlagHQSpecular = 11,
    kFlagDynamicHQSpecular = 12,
  };

  int GetPriority() const { return m_Data.m_Priority; }
  void SetPriority(int priority) { m_Data.m_Priority = priority; }
  float GetScale() const { return m_Data.m_Scale; }
  // Clamped to [0.001, 1].
  void SetScale(float scale);
  float GetVisibilityRange() const { return m_Data.m_VisibilityRange; }
  // A range of 0 or less (or NaN) is stored as 100.
  void SetVisibilityRange(float range);
  bool GetFlag(unsigned bit) const { return bit < 32 && (m_Data.m_Flags >> bit & 1u) != 0; }
  // Bits of 32 or more are ignored.
  void SetFlag(unsigned bit, bool on);
  int GetIndSpcOpacity() const { return m_Data.m_IndSpcOpacity; }
  void SetIndSpcOpacity(int opacity) { m_Data.m_IndSpcOpacity = opacity; }
  const cbs::CEntityPointer& GetClippingXformEntity() const { return m_ClippingXformEntity; }
  void SetClippingXformEntity(const cbs::CEntityPointer& entity) { m_ClippingXformEntity = entity; }

  cbs::prop::PropertyIn<cbs::CPointer<ICoWorldXform>> m_InMatrix;
  cbs::prop::PropertyIn<cbs::CPointer<CoBox>> m_InBox;
  cbs::prop::PropertyIn<cbs::CPointer<cbs::CEntity>> m_InBoxEntity;
  cbs::CEntityPointer m_ClippingXformEntity;

 protected:
  // The whole table: the class has no generated fields.
  static void RegisterRTTIInternal(CRTTI* rtti);

 private:
  struct SData {
    int m_Priority = 0;
    float m_Scale = 1.0f;
    float m_VisibilityRange = 100.0f;
    std::uint32_t m_Flags = 0;
    int m_IndSpcOpacity = 0;
  };
  SData m_Data;
};
