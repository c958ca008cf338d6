#pragma once
// CoSkeleton: a skeleton of bones placed under its hierarchy, read from a skeleton mesh file.
// Created in pool memory by its system CoSkeletonSystem. Least form: the mesh file by name,
// the element lookups over it, the elements' model transforms in the mesh's reference pose
// (and the world transforms hierarchies hang from) and the skeleton's own pose element;
// animated element transforms, static poses, listeners and the render copy come with the rest
// of the mesh code.
#include <cstdint>
#include <vector>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/Animations/CPoseElement.h"
#include "simcore/engine/CBS/Meshes/ICoSkeleton.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSkeletonSystem;
class IMeshFile;

class CoSkeleton : public ICoSkeleton {
  QE_GEN_DECLARE_COMPONENT(CoSkeleton, CoSkeletonSystem)

 public:
  // The pose element of the skeleton's bones; belongs to (and dies with) its skeleton.
  class CSkeletonPoseElement : public Anim::CPoseElement {
   public:
    explicit CSkeletonPoseElement(CoSkeleton* owner) : m_Owner(owner) { AnimEnableWorldXFormRestoring(true); }
    CoSkeleton* GetOwner() const { return m_Owner; }

   private:
    CoSkeleton* m_Owner;
  };

  CoSkeleton() = default;
  CoSkeleton(const CoSkeleton&) = delete;
  CoSkeleton& operator=(const CoSkeleton&) = delete;
  ~CoSkeleton() override;

  // Creation: the base step, then Initialize.
  void OnPreCreate(cbs::contracts::ApiComponentOnPreCreate = {}) override;

  // Loads the mesh named by the skeleton name. False (state "failed") for an empty name, a
  // missing mesh or the mesh manager's placeholder; the skeleton is then not initialized.
  bool Initialize();
  // Lets the mesh go; the skeleton is no longer initialized.
  void Shutdown();
  bool IsInitialized() const { return m_State == kInitialized; }

  // A name that differs ignoring case is stored and the skeleton re-initialized; else nothing.
  void SetSkeletonName(const kvl::string_base<char>& name);
  kvl::string_const<char> GetSkeletonName() const { return kvl::string_const<char>(m_SkeletonName.c_str()); }

  // Null when not initialized.
  const IMeshFile* GetMeshFile() const { return IsInitialized() ? m_Mesh : nullptr; }
  // 0 when not initialized.
  std::uint32_t GetNumElements() const;

  // Model transform of element i (relative to the skeleton); the identity when not initialized
  // or for an index outside the elements.
  const mtx34& GetModelXformElement(int i) const;
  // World transform of element i: the skeleton's world times the element's model transform;
  // the skeleton's own world when not initialized or for an index outside the elements.
  mtx34 GetWorldXformElement(int i) const override;
  // Affine inverse of GetWorldXformElement(i); the identity when that is singular.
  mtx34 GetInvWorldXformElement(int i) const override;

  // --- res::ISkeleton: through the mesh file; -1 when not initialized.
  int FindElement(std::uint32_t nameHash) const override;
  int FindElement(const char* name) const override;
  int FindElementByLowercaseName(const char* name) const override;

  Anim::IPoseElement* AnimGetSkeletonPoseElement() override { return &m_PoseElement; }
  const Anim::IPoseElement* AnimGetSkeletonPoseElement() const override { return &m_PoseElement; }
  CSkeletonPoseElement& GetPoseElement() { return m_PoseElement; }

 private:
  static constexpr std::uint8_t kNotInitialized = 0;
  static constexpr std::uint8_t kInitialized = 1;
  static constexpr std::uint8_t kInitializationFailed = 2;

  kvl::string_base<char> m_SkeletonName;
  CSkeletonPoseElement m_PoseElement{this};
  std::uint8_t m_State = kNotInitialized;
  // Mesh files stay alive in the mesh manager; the skeleton only reads.
  const IMeshFile* m_Mesh = nullptr;
  // One per mesh element, parents before children (the mesh's own order).
  std::vector<mtx34> m_ModelXforms;
};
