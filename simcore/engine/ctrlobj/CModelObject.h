#pragma once
// CModelObject: a control object that shows a mesh. It owns one CMesh (kept in frame data
// with a logic and a render copy, so a replaced mesh lives until the renderer stops seeing
// it), the mesh file name and the skin settings that dress it, and two pose elements that
// expose the mesh to animation. The script half is an IModelObject (with IControlObject and
// IGSObject); the class factory makes both for engine kind 0x4001.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/vec.h"
#include "platform/basekit/thread/ThreadContextData.h"
#include "rendercore/Scene/MeshConstBuffer.h"
#include "simcore/engine/Animations/IAnimBindOwner.h"
#include "simcore/engine/Animations/TAnimId.h"
#include "simcore/engine/ctrlobj/CControlObject.h"

class AnimBankContainer;
class CBaseCamera;
class CMesh;
class CRTTI;
class CMeshElement;
class CTimeHandlerManager;
class CVariable;
class IAnimBind;
class IMeshFile;
class IMissingMeshReporter;
class IModelObject;
struct multielement_model_layout;

class CModelObject : public CControlObject, public IAnimBindOwner {
  QE_RTTI_DECLARE_CLASS(CModelObject)

 public:
  // Mesh of one thread-context copy, with the dissolve state.
  struct SMOFrameData {
    CMesh* m_Mesh = nullptr;
    std::uint32_t m_DissolveState = 0;
    bool m_DissolveFlag = false;
  };
  // The two copies; the synchronisation step deletes a render mesh the logic copy dropped.
  class CFrameData : public CThreadContextDataNode<1, 0> {
   public:
    const SMOFrameData& Get() const;
    SMOFrameData& GetForWrite();
    const SMOFrameData& GetLogic() const { return m_Logic; }
    const SMOFrameData& GetRender() const { return m_Render; }
    void Copy() override;

   private:
    SMOFrameData m_Logic;
    SMOFrameData m_Render;
  };
  // A pose element of the model (mesh elements or morph weights); owned by the object.
  class CModelObjectPoseElement : public Anim::CPoseElement {
   public:
    explicit CModelObjectPoseElement(CModelObject* owner) : m_Owner(owner) {}
    CModelObject* GetOwner() const { return m_Owner; }

   private:
    CModelObject* m_Owner;
  };
  using CModelObjectMorphPoseElement = CModelObjectPoseElement;

  // MO flag bits.
  static constexpr std::uint8_t kHierarchySerialization = 0x01;
  static constexpr std::uint8_t kDontApplyAnim = 0x08;
  static constexpr std::uint8_t kUpdateExtents = 0x10;
  // 0x4200216E: the control-object defaults plus MODEL_OBJECT, NO_ANIMATION and RENDERABLE.
  static constexpr std::uint32_t kModelDefaultFlags =
      kDefaultFlags | COFlags::MODEL_OBJECT | COFlags::NO_ANIMATION | COFlags::RENDERABLE;
  static constexpr const char* kNoMeshName = "Interface\\NoMesh.msh";

  // The engine half for a script object of a model class: null (logged) when the script
  // object is no IModelObject or no IControlObject. Used by the class factory.
  static CModelObject* CreateEngineHalf(IGSObject* script);

  // Pairs with the script object (which may be null); thread context 0.
  explicit CModelObject(IModelObject* script);
  ~CModelObject() override;

  // --- CGSObject / CControlObject operations
  void SetGameScriptObject(IGSObject* script) override;
  // Presets the mesh and skin names from the script class's "m_sMeshName" and
  // "m_sSkinName" string fields when it declares them (non-empty values only).
  void ConstructObject(CGSObject* creator) override;
  // InitializeMesh, then the game-object creation phases.
  void InitializeObject(CGSObject* creator) override;
  void DestroyObject() override;
  COFlags::TYPE GetClassDefaultFlags() const override { return static_cast<COFlags::TYPE>(kModelDefaultFlags); }
  bool KeepsWorldWhenLoadedAsChild() const override { return IsHierarchySerializationEnabled(); }
  // Without mesh elements of that name the child's script hears OnParentElementNotFound
  // and the child hangs under the model itself.
  void AttachChildToNamedElement(CControlObject* child, const kvl::string_base<char>& element,
                                 bool keepWorld) override;

  // --- Mesh (Part of the object's initialisation and of scripts)
  // Stores the file-name part of `name`; empty clears it. Loads nothing.
  virtual void SetMeshName(kvl::string_const<char> name);
  // Makes the mesh match MeshName and the skin settings; reloads only when the file differs.
  virtual void LoadMesh(bool forceSkin);
  // Replaces the mesh by one loaded from `meshFile`, whatever is loaded now.
  virtual void LoadMesh(kvl::string_const<char> meshFile);
  virtual void EnableHierarchySerialization(bool on) { SetMOFlag(kHierarchySerialization, on); }
  virtual bool IsHierarchySerializationEnabled() const { return GetMOFlag(kHierarchySerialization); }
  // A new mesh from `meshFile` with the current skin settings; false (object left without
  // a mesh) when it cannot be initialised.
  bool InitMesh(const char* meshFile, int unused = 0);
  // The editor's reporter of missing meshes (null: a warning is logged instead). In the
  // editor a failed load (then replaced by kNoMeshName) or a name the file system does not
  // find is reported once per load, unless the game switches the file check off.
  static void SetMissingMeshReporter(IMissingMeshReporter* reporter) { sm_MissingMeshReporter = reporter; }
  static IMissingMeshReporter* GetMissingMeshReporter() { return sm_MissingMeshReporter; }
  // The mesh step of initialisation: load, then complete the class flags.
  void InitializeMesh();
  // The mesh of the calling context's copy; null after a failed load.
  CMesh* GetEmbeddedMesh() const { return m_FrameData.Get().m_Mesh; }
  IMeshFile* GetMeshFile() const;
  // The mesh file's path, or "not initialized" without one.
  std::string GetPathName() const;
  const char* GetMeshName() const { return m_MeshName.c_str(); }
  // Mesh flags word of the mesh; 0 (and nothing changed) without a mesh.
  std::uint32_t GetMeshFlags(std::uint32_t mask) const;
  void SetMeshFlags(std::uint32_t mask);
  void ClearMeshFlags(std::uint32_t mask);

  // --- Elements of the mesh of the calling context (none without a mesh)
  // The element of that node name in the mesh file; -1 without mesh or file, or unknown.
  int FindElement(const char* name) const;
  int GetNumElements() const;
  // Null for an index at or past the count.
  const char* GetElementName(unsigned i) const;
  // The hierarchy element of element i (index not checked).
  CHierarchyElement* GetHElement(unsigned i) const;
  // Sets / clears the hidden element flag; false for an index at or past the count.
  bool HideElement(unsigned i);
  bool UnhideElement(unsigned i);
  virtual bool IsBiped() const;
  // Mesh-element parent, first mesh-element child and next mesh-element sibling; -1 for
  // none. Elements of attached objects are skipped.
  int GetElementParent(unsigned i) const;
  int GetElementChild(unsigned i) const;
  int GetElementNext(unsigned i) const;
  // Mesh-element descendants of element i; 0 for an index at or past the count.
  int GetChildrenNumElements(unsigned i) const;
  // Linear search, case-sensitive, of `name` lowered (node names are lower case); -1 for
  // null or not found.
  int FindElementEditor(const char* name) const;
  // Bone lookups with the "bip01 " prefix of biped skeletons; -1 when not found. A
  // prefixed name past 63 characters is not found.
  virtual int FindBoneElement(const char* name) const;
  int FindElementOrBoneElement(const char* name) const;
  // The same by name hash (CRC-32 of the node name) / by name ignoring case; -1 as above.
  int FindElement(unsigned int nameHash) const;
  int FindElementByLowercaseName(const char* name) const;
  // The element of FindElement(name); null when not found.
  CMeshElement* FindMeshElement(const char* name) const;
  CMeshElement* FindMeshElementEditor(const char* name) const { return FindMeshElement(name); }
  // The i-th mesh element (index not checked; a mesh is required).
  CMeshElement& Element(unsigned i) const;
  CMeshElement& GetElement(unsigned i) const { return Element(i); }
  CMeshElement& GetElementEditor(unsigned i) const { return Element(i); }
  // First element of the element array; null without a mesh.
  CMeshElement* GetElements() const;
  CMeshElement* GetElementsEditor() const { return GetElements(); }
  int GetNumElementsEditor() const { return GetNumElements(); }
  CHierarchyElement* HElement(unsigned i) const { return GetHElement(i); }
  CHierarchyElement* GetHElementEditor(unsigned i) const { return GetHElement(i); }
  // First hierarchy element of the mesh's pool; null without a mesh.
  CHierarchyElement* GetHElements() const;
  CHierarchyElement* GetHElementsEditor() const { return GetHElements(); }
  // Whether `element` lies inside the element array of the calling context's mesh.
  bool HasMeshElement(const CMeshElement* element) const;
  // Entity type of element i (index not checked).
  std::uint32_t GetElementTypeEditor(unsigned i) const;
  int GetChildrenNumElementsEditor(unsigned i) const { return GetChildrenNumElements(i); }
  // Matrices of element i's hierarchy element (index not checked).
  const mtx34& GetLocalMatrix(unsigned i) const;
  const mtx34& GetWorldMatrix(unsigned i) const;
  void GetInvWorldMatrix(unsigned i, mtx34& out) const;
  const mtx34& GetLocalMatrixEditor(unsigned i) const { return GetLocalMatrix(i); }
  const mtx34& GetWorldMatrixEditor(unsigned i) const { return GetWorldMatrix(i); }
  void GetInvWorldMatrixEditor(unsigned i, mtx34& out) const { GetInvWorldMatrix(i, out); }
  virtual bool IsBipedEditor() const { return IsBiped(); }
  // A matrix shader attribute of the mesh; identity (reader) or nothing (writer) without one.
  mtx34 GetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index) const;
  void SetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index, const mtx34& m);
  // Makes element i the object's pivot: the object moves so that the element sits at the
  // origin of the parent space, elements keeping their places relative to the object.
  // Index not checked.
  void SetPivotPointFromElement(unsigned i);
  // The flags word of element i, calling context's copy / logic copy written (index not checked).
  std::uint32_t GetElementFlags(unsigned i) const;
  void SetElementFlags(unsigned i, std::uint32_t flags);

  // Copies each element's local matrix from `source` by index; elements past the source's
  // count are left as they are. One move notification.
  void CopyElementsPosition(CModelObject* source);
  // Hides (or shows) the model whose own element is `element`: rendering switches and the
  // collision flags; `recurse` passes the call to attached model children.
  void HideInHierarchy(CHierarchyElement* element, bool hide, bool recurse);
  // Hangs `child` under a mesh element (null: under the object itself, as AttachChild).
  virtual void AttachChildToMeshElement(CControlObject* child, CHierarchyElement* element, bool keepWorld);

  // --- Skins
  // Stores `skin` in lower case; applies nothing.
  void SetSkinName(kvl::string_const<char> skin);
  const char* GetSkinName() const { return m_SkinName.c_str(); }
  // The skin the mesh wears now; "" without a mesh.
  const char* GetSkin() const;
  // Applies a skin to the mesh; false without a mesh (or what the mesh answers).
  bool SetSkin(const char* skin, long long mustHave, long long mustNot, unsigned seed, bool clean);
  bool SetSkinEditor(const char* skin, long long mustHave, long long mustNot, unsigned seed) {
    return SetSkin(skin, mustHave, mustNot, seed, true);
  }
  bool SkinExists(const kvl::string_base<char>& skin) const;
  void SetSeed(int seed) { m_Seed = seed; }
  int GetSeed() const { return m_Seed; }
  void SetMustHaveTags(long long tags) { m_MustHaveTags = tags; }
  void SetMustNotHaveTags(long long tags) { m_MustNotHaveTags = tags; }
  long long GetMustHaveTags() const { return m_MustHaveTags; }
  long long GetMustNotHaveTags() const { return m_MustNotHaveTags; }

  // --- MO flags and switches
  bool GetMOFlag(std::uint8_t bits) const { return (m_MOFlags & bits) != 0; }
  void SetMOFlag(std::uint8_t bits, bool on) {
    m_MOFlags = static_cast<std::uint8_t>(on ? (m_MOFlags | bits) : (m_MOFlags & ~bits));
  }
  void SetInitializeMesh(bool on) { m_InitializeMesh = on; }
  bool ShouldInitializeMesh() const { return m_InitializeMesh; }
  std::uint8_t GetTraceCollisionType() const { return m_TraceCollType; }
  std::uint8_t GetForcedAnimLod() const { return m_ForcedAnimLod; }
  IModelObject* ToIModelObject() const { return m_ModelScript; }
  const CModelObjectPoseElement& GetPoseElement() const { return m_PoseElement; }
  const CModelObjectMorphPoseElement& GetMorphPoseElement() const { return m_MorphPoseElement; }
  const CFrameData& GetModelFrameData() const { return m_FrameData; }

  // --- Animation
  // Takes ownership of a binding (replacing and destroying the old one); null releases it.
  void SetAnimBind(std::unique_ptr<IAnimBind> bind);
  IAnimBind* GetAnimBind() const { return m_AnimBind.get(); }
  // Opens sequence bank `bank` (the second name is passed on) and makes a binding for the
  // mesh file; false without a bank (none open before, none valid now), leaving no binding.
  // Serialised by one process-wide lock.
  bool AnimInit(kvl::string_const<char> bank, kvl::string_const<char> second);
  // Shuts animation down and starts it again with `bank`, or with the bank the mesh file
  // names when `bank` is empty; true without mesh or mesh file.
  bool AnimReInit(const kvl::string_base<char>& bank);
  // Destroys the binding (telling the script unless the object is being destroyed) and
  // closes the sequence bank.
  void AnimShutdown();
  // Joins the level's animation-update list (GSO animation bit); nothing when listed,
  // destroyed or without level. With a binding the animation clock restarts at now.
  void AnimRegisterUpdate();
  // Leaves the list; the time delta is zeroed and a pending result dropped.
  void AnimUnregisterUpdate();
  // One model's share of the per-frame list walk at level time `now`: appended to `full`
  // (evaluate and apply), to `updateOnly` (advance time only), or neither.
  void AnimUpdateStep(float now, std::vector<CModelObject*>& full, std::vector<CModelObject*>& updateOnly);
  // The console counter "UpdateObject count" (page "Simulation"): each update of a level's
  // animation-update list adds the number of its entries, removed ones included.
  static CVariable& GetUpdateObjectCounter();
  // Walks the level's animation-update list (AnimUpdateStep for each model), after adding
  // the list's size to "UpdateObject count".
  static void UpdateAnimations(CTimeHandlerManager& handlers, float now, std::vector<CModelObject*>& full,
                               std::vector<CModelObject*>& updateOnly);
  // The animation level of detail for a camera: 3 when culled (`inFrustum` false) or past
  // the last threshold, else the mesh's forced LOD when not 0xFF, else how many of the four
  // squared-distance thresholds the distance from the model's bounding sphere reaches.
  static std::uint8_t ComputeAnimLod(bool inFrustum, const extents& local, const mtx34& world,
                                     const vec3& cameraPos, float distanceScale2, const float thresholds[4],
                                     std::uint8_t meshForcedLod);
  // Forced LOD, else the LOD for the camera of the object's level (levels carry no camera
  // yet, so 3, as for a null camera).
  void AnimCalculateLod();
  // The animation LOD for `camera`: 3 for null or culled, else ComputeAnimLod with the mesh
  // file's thresholds and the mesh's forced LOD; 3 without mesh or mesh file.
  std::uint8_t AnimCalculateLod(const CBaseCamera* camera) const;
  // PreUpdateAnim, phase 2 and a complete binding update of zero time; only with a binding
  // that has a player.
  void ForceUpdateAnimations();
  // Names (and ids) of the sequence bank's animations; cleared without a bank.
  void AnimGetAnimNames(std::map<kvl::string_base<char>, TAnimId>& out) const;
  void AnimGetAnimNames(std::vector<kvl::string_base<char>>& out) const;
  // The bank's file of the animation; empty without bank or for an unknown name.
  kvl::string_base<char> AnimGetFileName(const kvl::string_base<char>& anim) const;
  // Runs (stops) every action the bank lists under `actionKey` on the script object;
  // nothing without bank or list.
  void ExecuteAnimActions(int actionKey, int param, TAnimId anim, const void* instance, unsigned extra);
  void StopAnimAction(int actionKey, TAnimId anim, const void* instance, float blend);
  // The sequence bank held; null when none.
  AnimBankContainer* GetSequenceBank() const { return m_SequenceBank; }

  // --- IAnimBindOwner
  void OnAnimationPlayed() override { AnimRegisterUpdate(); }
  // Bits 12-14 of the attribute word of the element's mesh-file node; 0 without one.
  std::uint8_t GetAnimLod(unsigned element) const override;
  std::uint8_t GetAnimLod() const override { return m_AnimLod; }
  mtx34* GetAnimLocalMatricesConteiner() override;
  bool IsAnimUpdateEnabled(unsigned element) const override;
  // Type 4 stops actions; others go to the script's event hook, and type 3 then runs actions.
  // Nothing without a script object.
  void SendAnimEvents(std::span<const AnimEventInfo> events) override;
  // Pose animators come with the animation runtime: false.
  bool IsAnimatorValid(const Anim::IPoseAnimator*) const override { return false; }
  IAnimBind* GetAnimBindInternal() const override { return m_AnimBind.get(); }
  int FindElementAnim(const char* name) const override { return FindElement(name); }
  void AnimUpdate_PreUpdateAnimPhase1_msync() override { PreUpdateAnim(); }
  void AnimUpdate_PreUpdateAnimPhase2_msafe() override { PreUpdateAnimPhase2(); }
  void AnimUpdate_PostUpdateAnimPhase2_msync() override { PostUpdateAnim(); }
  const char* Debug_GetName() const override;
  // Phase 1 (logic thread): the object's own transform is brought up to date and attached
  // objects get valid local matrices, so they keep their world places while elements move.
  void PreUpdateAnim();
  // Phase 2 (one job per model): every element becomes world-stale with a valid local
  // matrix that the binding may overwrite.
  void PreUpdateAnimPhase2();
  // After the jobs: the model tells of its moved elements and attached objects follow them.
  void PostUpdateAnim();
  // The binding's transform of element i becomes its local matrix (unless the element keeps
  // its local); nothing while the element's animation is disabled or without a binding.
  void AnimUpdate(unsigned i);
  // The same for an element of this model's mesh; nothing for another pointer.
  void AnimUpdate(CMeshElement* element);
  void EnableAnimUpdate(unsigned i);
  void DisableAnimUpdate(unsigned i);
  // Lets every element animate (and clears NO_ANIMATION), remembering the previous state.
  void UnlockAnimationUpdateAbility(bool& wasUnlocked, std::vector<bool>& elementStates);
  void RestoreAnimationUpdateAbility(const bool& wasUnlocked, const std::vector<bool>& elementStates);
  std::uint8_t AnimGetLod() const { return m_AnimLod; }
  void AnimSetLod(std::uint8_t lod) { m_AnimLod = lod; }
  void SetForcedAnimLod(char lod) { m_ForcedAnimLod = static_cast<std::uint8_t>(lod); }
  float AnimGetTimeDelta() const { return m_AnimTimeDelta; }
  void AnimSetTimeDelta(float dt) { m_AnimTimeDelta = dt; }
  void SetDontApplyAnim(bool on) { SetMOFlag(kDontApplyAnim, on); }
  bool ShouldApplyAnim() const { return !GetMOFlag(kDontApplyAnim); }
  static void BlockAnimLoad(bool block) { sm_AnimLoadBlocked = block; }

  // While true, InitMesh sets up no animation.
  static inline bool sm_AnimLoadBlocked = false;
  static inline IMissingMeshReporter* sm_MissingMeshReporter = nullptr;

 private:
  friend class IModelObject;
  // Takes the old mesh's elements off the object's element; objects attached to them move
  // to the object's own element (keeping their local matrices).
  void DetachMeshElements();
  // Hangs the new mesh's roots at the end of the object's element's child list.
  void LinkMeshElements();

  CFrameData m_FrameData;
  IModelObject* m_ModelScript = nullptr;
  long long m_MustHaveTags = 0;
  long long m_MustNotHaveTags = 0;
  kvl::string_base<char> m_MeshName;
  kvl::string_base<char> m_SkinName;
  int m_Seed = 0;
  multielement_model_layout* m_StoredLayout = nullptr;
  AnimBankContainer* m_SequenceBank = nullptr;
  std::unique_ptr<IAnimBind> m_AnimBind;
  // The class the binding is listed under: during destruction GetRTTI no longer answers
  // the most derived class.
  const CRTTI* m_AnimBindClass = nullptr;
  float m_AnimTimeDelta = 0.f;
  std::uint8_t m_AnimLod = 0;
  std::uint8_t m_ForcedAnimLod = 0xFF;
  std::uint8_t m_TraceCollType = 2;
  std::uint8_t m_MOFlags = 0;
  bool m_InitializeMesh = true;
  std::int16_t m_ElementBoxesRange[2] = {-1, -1};
  CModelObjectPoseElement m_PoseElement{this};
  CModelObjectMorphPoseElement m_MorphPoseElement{this};
};
