#pragma once
// CoWorldXformStatic: a light transform for things that never move after placement and
// notify nobody: one copy, no revision, no listeners, no history.
#include "simcore/engine/CBS/Core/ICoWorldXform.h"

class CoWorldXformStatic : public ICoWorldXform {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoWorldXformStatic)

 public:
  CoWorldXformStatic() = default;
  ~CoWorldXformStatic() override = default;

  const mtx34& GetWorldXform() const override { return m_WorldXform; }
  const mtx34& GetInvWorldXform() const override { return m_InvWorldXform; }
  const mtx34& GetPrevWorldXform() const override { return m_WorldXform; }
  mtx34 GetWorldXformElement(int) const override { return m_WorldXform; }
  mtx34 GetInvWorldXformElement(int) const override { return m_InvWorldXform; }
  // Stores the matrix and its inverse (identity inverse for a singular matrix).
  void SetWorldXform(const mtx34& xform) override;
  void SetWorldXformElement(int, const mtx34& xform) override { SetWorldXform(xform); }
  std::uint32_t GetRootUpdateRevision() const override { return 0; }
  const mtx34& GetLocalXform() const override { return m_WorldXform; }
  void SetLocalXform(const mtx34& xform) override { SetWorldXform(xform); }
  void AddOnXformChanged(cbs::CComponent*) override {}
  void RemoveOnXformChanged(const cbs::CComponent*) override {}

  mtx34 m_WorldXform;
  mtx34 m_InvWorldXform;
};
