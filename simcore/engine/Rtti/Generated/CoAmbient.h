#pragma once
// CoAmbient: an ambient sound zone. The audio world's ambient manager reads its zone, event
// and bus settings; the zone geometry comes from the area entities or the zone marker.
// Owns the embedded objects of m_AudioExtraData.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CEmbeddedObject;

namespace EAmbientZoneContext {
enum TYPE : int { street = 0, none = 1 };
}  // namespace EAmbientZoneContext

class CAmbientMgr;

class CoAmbient : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoAmbient, CAmbientMgr)

 public:
  using EntityList = kvl::vector<cbs::CEntityPointer>;

  CoAmbient() = default;
  ~CoAmbient() override;
  CoAmbient(const CoAmbient&) = delete;
  CoAmbient& operator=(const CoAmbient&) = delete;

  // The position-changed pipe's handler. The audio world's position update is not built, so
  // the request is only counted.
  void OnPositionChanged() { ++m_PositionChanges; }
  unsigned GetPositionChanges() const { return m_PositionChanges; }

  // Setters of the string fields; each stores the text itself (so the field does not).
  static bool SetEventName(CRTTIObject* holder, const kvl::string_base<char>& value);
  static bool SetAuxBusName(CRTTIObject* holder, const kvl::string_base<char>& value);
  static bool SetInOutSwitchName(CRTTIObject* holder, const kvl::string_base<char>& value);
  static bool SetAudioSwitchData(CRTTIObject* holder, const kvl::string_base<char>& value);
  static bool SetAudioParamData(CRTTIObject* holder, const kvl::string_base<char>& value);

  cbs::prop::PropertyIn<vec3> m_WorldPositionOverride;
  cbs::prop::PropertyIn<float> m_ActiveRadius{0.0f};
  cbs::prop::PropertyIn<EntityList> m_AreaEntities;
  cbs::prop::PropertyIn<cbs::CPointer<ICoMarker>> m_AmbientZone;
  cbs::msg::SignalPipeOut m_OnAreaEntered;
  cbs::msg::SignalPipeOut m_OnAreaLeft;

  kvl::string_base<char> m_EventName;
  bool m_SoundRadiusVis = false;
  kvl::string_base<char> m_AuxBusName;
  float m_AuxBusValue = 1.0f;
  int m_AmbientZonePriority = 1;
  kvl::string_base<char> m_InOutSwitchName;
  int m_AcousticInsulation = 50;
  bool m_ForceDynamic = false;
  bool m_CalculateRooftopDistance = false;
  float m_BottomOffset = 0.0f;
  kvl::string_base<char> m_AudioSwitchData;
  kvl::string_base<char> m_AudioParamData;
  kvl::vector<CEmbeddedObject*> m_AudioExtraData;
  rtti::VectorFieldValue<vec3> m_PortalPositions;
  EAmbientZoneContext::TYPE m_AZContext = EAmbientZoneContext::none;
  vec4 m_CenterAndScale2D{1.0f, 1.0f, 1.0f, 1.0f};

 protected:
  // The fields from the event name on (the continuation of the table).
  static void RegisterRTTIInternal(CRTTI* rtti);

 private:
  unsigned m_PositionChanges = 0;
};
