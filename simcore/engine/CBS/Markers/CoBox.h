#pragma once
// CoBox: a marker holding an oriented box (origin = centre, span = half-size) placed by the
// marker's transform component; optionally inverted or clipped by another area entity.
// Least form: the registered data; the inside, distance and clipping queries come later.
#include "platform/basekit/math/vec.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class ICoWorldXform;

class CoBox : public ICoMarker {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoBox)

 public:
  static const vec3 DEFAULT_ORIGIN;
  static const vec3 DEFAULT_SPAN;

  CoBox() = default;
  CoBox(const CoBox&) = delete;
  CoBox& operator=(const CoBox&) = delete;
  // The new owner takes the modify pipe's receivers (the source is left without); assignment
  // drops the receivers it had first.
  CoBox(CoBox&&) noexcept = default;
  CoBox& operator=(CoBox&&) noexcept = default;

  const vec3& GetOrigin() const { return m_Origin; }
  const vec3& GetSpan() const { return m_Span; }
  // Store the value and signal m_PipeOnModify; never fails.
  void SetOrigin(const vec3& origin);
  void SetSpan(const vec3& span);

  // Reflected accessors: a holder that is not a box leaves `out` as it was.
  static void GetOrigin(const CRTTIObject* holder, vec3& out);
  static void GetSpan(const CRTTIObject* holder, vec3& out);
  // Reflected setters: false once the box stored the value; true (nothing changed) for a
  // holder that is not a box.
  static bool SetOrigin(CRTTIObject* holder, const vec3& value);
  static bool SetSpan(CRTTIObject* holder, const vec3& value);

  bool IsInverted() const { return m_Inverted; }
  void SetXformComponent(const cbs::CPointer<ICoWorldXform>& xform) { m_XformComponent = xform; }
  const cbs::CPointer<ICoWorldXform>& GetXformComponentPointer() const { return m_XformComponent; }

  cbs::msg::SignalPipeOut m_PipeOnModify;

 protected:
  // Everything after the modify pipe.
  static void RegisterRTTIInternal(CRTTI* rtti);

 private:
  cbs::CPointer<ICoWorldXform> m_XformComponent;
  // The box shape (areas::BoxShape is not built yet: its extents follow from these two).
  vec3 m_Origin = DEFAULT_ORIGIN;
  vec3 m_Span = DEFAULT_SPAN;

 public:
  cbs::CEntityPointer m_ClippingXformEntity;
  // Triangles of the clipped solid, three vertices each, in the box's local space.
  rtti::VectorFieldValue<vec3> m_SolidTrianglesVertices;
  bool m_Inverted = false;
};
