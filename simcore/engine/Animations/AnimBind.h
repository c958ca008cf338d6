#pragma once
// AnimBind, least form of the legacy binding: made for a mesh file and a sequence bank on
// behalf of an owner. It answers the bank's animation ids and lengths and keeps one player
// that Play starts (telling the owner) and Stop ends; evaluation of animation curves comes
// with the animation runtime, so it animates no element. The bank is borrowed: the owner
// keeps it open while the binding lives.
#include "simcore/engine/Animations/IAnimBind.h"

class AnimBankContainer;
class IAnimBindOwner;
class IMeshFile;

class AnimBind : public IAnimBind {
 public:
  AnimBind(const IMeshFile* meshFile, const AnimBankContainer* bank, IAnimBindOwner* owner)
      : m_MeshFile(meshFile), m_Bank(bank), m_Owner(owner) {}

  bool IsActive() const override { return m_Playing.IsValid(); }
  bool WantsUpdate() const override { return false; }
  void SetFrameTime(float seconds) override { m_FrameTime = seconds; }
  bool HasPlayer() const override { return m_HasPlayer; }
  void CompleteUpdate(float seconds) override;
  void CreateDefaultSlot() override { m_HasDefaultSlot = true; }
  TAnimId GetAnimationId(const char* name) const override;
  float GetAnimLength(TAnimId id) const override;
  void Dump() const override;

  // Plays an animation of the bank; false (nothing changed) for an unknown id.
  bool Play(TAnimId id);
  void Stop() { m_Playing = TAnimId::INVALID; }
  bool HasDefaultSlot() const { return m_HasDefaultSlot; }
  float GetFrameTime() const { return m_FrameTime; }
  int GetCompleteUpdates() const { return m_CompleteUpdates; }
  const IMeshFile* GetMeshFile() const { return m_MeshFile; }

 private:
  const IMeshFile* m_MeshFile;
  const AnimBankContainer* m_Bank;
  IAnimBindOwner* m_Owner;
  TAnimId m_Playing;
  float m_FrameTime = 0.f;
  int m_CompleteUpdates = 0;
  bool m_HasPlayer = false;
  bool m_HasDefaultSlot = false;
};
