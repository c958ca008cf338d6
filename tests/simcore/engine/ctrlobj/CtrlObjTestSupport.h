#pragma once
// Script classes and helpers shared by the control-object tests.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/math/mtx.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Physics/Bullet/CBulletPhysics.h"
#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/ctrlobj/IControlObject.h"

namespace ctrlobj_test {

// A placeable script class that records the engine's callbacks.
class CoScript : public IGSObject, public IControlObject {
  QE_RTTI_DECLARE_CLASS(CoScript)

 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
  }
  void OnObjectMoved(std::uint8_t flags) override { m_Moves.push_back(flags); }
  void OnDetached() override { ++m_Detached; }
  void OnMatrixChanged(const mtx34&) override { ++m_MatrixChanged; }
  bool OnParentElementNotFound(kvl::string_base<char> name) override {
    m_MissingElements.emplace_back(name.c_str());
    return false;
  }
  void OnPhysicsStepStart(IPhysics*, float) override { ++m_StepCalls; }
  void OnPhysicsStepPostCollision(IPhysics*, float) override { ++m_StepCalls; }
  void OnPhysicsStepEnd(IPhysics*, float) override { ++m_StepCalls; }
  void OnPhysicsSynchroMesh(IPhysics*, float, float) override { ++m_SynchroMeshCalls; }

  std::vector<std::uint8_t> m_Moves;
  int m_Detached = 0;
  int m_MatrixChanged = 0;
  int m_StepCalls = 0;
  int m_SynchroMeshCalls = 0;
  std::vector<std::string> m_MissingElements;
};

// A script pair made without the factory; the engine half goes first.
struct CoPair {
  CoPair() : script(std::make_unique<CoScript>()), engine(std::make_unique<CControlObject>(script.get())) {}
  ~CoPair() { engine.reset(); }
  CControlObject* operator->() const { return engine.get(); }
  CControlObject* get() const { return engine.get(); }
  std::unique_ptr<CoScript> script;
  std::unique_ptr<CControlObject> engine;
};

// A body that records what it was told.
class CoBody : public CBulletPhysics {
 public:
  explicit CoBody(std::string name = "") : m_Name(std::move(name)) {}
  void WakeUp() override { m_Log += "wake;"; }
  void Clutch(const vec3&) override { m_Log += "clutch;"; }
  void SynchroClutch(const vec3&) override { m_Log += "synchro;"; }
  void Unclutch() override { m_Log += "unclutch;"; }
  std::string GetClutchInfo() const override { return m_Name; }
  void OnOwnerMoved(std::uint8_t flags) override { m_Moves.push_back(flags); }
  void SetCollisionGroup(long long g) override { m_Groups.push_back(g); }
  void SetCollisionMask(long long m) override { m_Masks.push_back(m); }
  std::string m_Name;
  std::string m_Log;
  std::vector<std::uint8_t> m_Moves;
  std::vector<long long> m_Groups;
  std::vector<long long> m_Masks;
};

inline mtx34 CoTranslation(float x, float y, float z) {
  mtx34 m;
  m.set_translation(vec3(x, y, z));
  return m;
}

inline void CoPutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void CoPutF32(std::vector<std::uint8_t>& out, float f) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, 4);
  CoPutU32(out, bits);
}
inline void CoPutString(std::vector<std::uint8_t>& out, const std::string& s) {
  out.push_back(static_cast<std::uint8_t>(s.size()));
  out.push_back(static_cast<std::uint8_t>(s.size() >> 8));
  out.insert(out.end(), s.begin(), s.end());
}

}  // namespace ctrlobj_test

#define EXPECT_VEC3_NEAR(a, b, tol)       \
  do {                                    \
    const vec3 qeA_ = (a);                \
    const vec3 qeB_ = (b);                \
    EXPECT_NEAR(qeA_.x, qeB_.x, (tol));   \
    EXPECT_NEAR(qeA_.y, qeB_.y, (tol));   \
    EXPECT_NEAR(qeA_.z, qeB_.z, (tol));   \
  } while (0)
