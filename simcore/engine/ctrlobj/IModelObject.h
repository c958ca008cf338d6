#pragma once
// IModelObject: the model face of a script object. A script class of a model derives from
// IGSObject, IControlObject and IModelObject, and sets its native class to
// GetNativeClass(). The forwarders answer neutral values (false, 0, "") or do nothing while
// the object is not paired.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/mtx.h"
#include "rendercore/Scene/MeshConstBuffer.h"
#include "simcore/engine/Animations/TAnimId.h"

class CGSObject;
class CHierarchyElement;
class IAnimBind;
struct AnimEventInfo;
class CModelObject;
class CRTTI;
namespace cbs {
class CEntity;
}

class IModelObject {
 public:
  IModelObject() = default;
  IModelObject(const IModelObject& other) : m_EngineObject(other.m_EngineObject) {}
  IModelObject& operator=(const IModelObject&) = delete;
  virtual ~IModelObject() = default;

  // The engine object when it is a model object, else null.
  virtual void SetEngineObject(CGSObject* engine);
  // Copies the mesh and skin names out (empty when not paired).
  virtual void GatherMeshAndSkinName(kvl::string_base<char>& mesh, kvl::string_base<char>& skin) const;

  void SetMeshName(kvl::string_const<char> name);
  // "" when not paired.
  const char* GetMeshName() const;
  void SetSkinName(kvl::string_const<char> skin);
  const char* GetSkinName() const;
  // The skin the mesh wears; "" when not paired.
  const char* GetSkin() const;
  // Applies the object's own skin settings; false when not paired.
  bool SetSkin();
  bool SkinExists(const kvl::string_base<char>& skin) const;
  // Requires a paired object.
  void LoadMesh(bool forceSkin);
  void EnableHierarchySerialization(bool on);
  void SetInitializeMesh(bool on);
  // 0 when not paired.
  int GetSkinSeed() const;
  long long GetSkinMustHaveTags() const;
  long long GetSkinMustNotHaveTags() const;

  // --- Elements: unpaired objects and indices outside 0..count-1 answer the default
  // (-1, 0, false, identity, the zero vector) and change nothing.
  int GetElementID(const char* name) const;
  int GetElementsNumber() const;
  bool IsElementIDValid(int i) const;
  // Type 4 marks a bone.
  bool IsElementABone(int i) const;
  bool IsElementHidden(int i) const;
  bool HideElement(int i);
  bool UnhideElement(int i);
  // Hides (or shows) every element whose name starts with `prefix`, ignoring case; an
  // empty prefix matches all.
  void HideElementsByMask(bool hide, const kvl::string_base<char>& prefix);
  mtx34 GetElementLocalMatrix(int i) const;
  mtx34 GetElementWorldMatrix(int i) const;
  vec3 GetElementWorldPos(int i) const;
  // Local write: the element and its subtree follow on the next read; the model is told
  // its elements moved (children attached to elements follow).
  void SetElementLocalMatrix(int i, const mtx34& m);
  // World write: the local matrix is derived on the next read; descendants move along.
  void SetElementWorldMatrix(int i, const mtx34& m);

  // --- Skins of the mesh file
  // Requires a paired object; 0 without mesh or mesh file.
  unsigned GetSkinCount() const;
  // "?" for a skin without a name, "" for an index at or past the count.
  void GetSkinName(unsigned index, kvl::string_base<char>& out) const;
  // Names of the skins not excluded from the editor, into both lists; false without a mesh
  // file (or when not paired).
  bool GetValidSkinsEditor(std::vector<kvl::string_base<char>>& names, std::vector<kvl::string_base<char>>& values) const;
  // A tag mask from space-separated tag names (unknown names get new bits).
  static long long GetSkinTagsFromStr(const char* text);
  // Fills every non-null output from the mesh and skin settings; always true (nothing
  // filled when not paired).
  virtual bool GetMeshDataForSimpleObjectsEditor(kvl::string_base<char>* mesh, kvl::string_base<char>* skin,
                                                 long long* mustHave, long long* mustNot, int* seed) const;
  // Whether the mesh manager has the file.
  static bool MeshExist(const kvl::string_base<char>& meshFile);
  // Whether the mesh shows the mesh manager's default file (given instead of a missing
  // one); false when unpaired, without mesh or without a default file.
  bool IsDefaultMeshLoaded() const;
  // Clears `out`, then the file's skin names in list order ("?" for nameless), without the
  // excluded ones when asked; nothing for an unknown file.
  static void CollectMeshSkins(const kvl::string_base<char>& meshFile, bool skipExcluded,
                               std::vector<kvl::string_base<char>>& out);
  // Whether the mesh exists and `skin` names one of its skins (ignoring case).
  static bool MeshAndSkinExists(const kvl::string_base<char>& meshFile, const kvl::string_base<char>& skin);

  // More element writes and conversions (same guarding; notify = the model's move
  // notification for element changes).
  void SetElementLocalMatrixNoPropagate(int i, const mtx34& m);
  void SetElementWorldMatrixNoPropagate(int i, const mtx34& m);
  void SetElementLocalPos(int i, const vec3& p);
  void SetElementWorldPos(int i, const vec3& p);
  // Local rotation times the turn by `angleRad` about `axis`, translation kept.
  void RotateElement(int i, const vec3& axis, float angleRad);
  vec3 GetElementLocalPos(int i) const;
  vec3 PointLocalToWorld(int i, const vec3& p) const;
  vec3 VectorLocalToWorld(int i, const vec3& v) const;
  vec3 PointWorldToLocal(int i, const vec3& p) const;
  vec3 VectorWorldToLocal(int i, const vec3& v) const;
  int GetElementParent(int i) const;
  int GetElementChild(int i) const;
  int GetElementNext(int i) const;
  int GetChildrenElementsNumber(int i) const;
  std::uint32_t GetElementFlags(int i) const;
  // Clears (allow) or sets the skin-lock element flag.
  void AllowSkinsToModifyElementFlags(int i, bool allow);
  bool AreSkinsAllowedToModifyElementFlags(int i) const;

  // Lookups by name, name hash and name ignoring case; -1 when unpaired or not found.
  int GetElementIndex(const char* name) const { return GetElementID(name); }
  int GetElementID(unsigned int nameHash) const;
  int GetElementIDByLowercaseName(const char* name) const;
  // Node name of element i; empty when unpaired or out of range.
  kvl::string_base<char> GetElementName(int i) const;
  const char* GetElementNameCStr(int i) const;
  // The mesh's biped bit; false when unpaired.
  bool IsBiped() const;
  // Hierarchy element of element i (index not checked); null when unpaired.
  CHierarchyElement* GetHElement(int i) const;
  // Set (true) or clear the element's collision / trace-collision flag; false when
  // unpaired or out of range.
  bool EnableCollisionsElement(int i, bool enable);
  bool EnableElementTraceColl(int i, bool enable);
  bool IsElementCollsionsEnabled(int i) const;
  bool IsElementTraceCollEnabled(int i) const;
  // Clears (enable) or sets the element's physics-disabled flag, with `recursive` on every
  // mesh-element descendant too; false when unpaired or out of range.
  bool EnableElementPhysics(int i, bool enable, bool recursive);
  bool IsElementPhysicsEnabled(int i) const;
  mtx34 GetElementWorldMtx(int i) const { return GetElementWorldMatrix(i); }
  void GetElementInvWorldMatrix(int i, mtx34& out) const;
  // The object's own world matrix; identity when unpaired.
  mtx34 GetWorldXform() const;
  // Local matrices of the listed elements in list order; an id outside the element range
  // reads identity.
  void GetElementLocalMatrices(const int* ids, unsigned n, mtx34* out) const;
  // Writes the listed elements' local matrices in order (ids outside the range are passed
  // over, their matrix skipped); one move notification, also for n = 0.
  void SetElementLocalMatrices(const int* ids, unsigned n, const mtx34* matrices);
  // World write of the turn by `angleRad` about `axis` placed at `pos`.
  void ElementSetWorldMatrixFromQuatPos(int i, const vec3& axis, float angleRad, const vec3& pos);
  // Local / world write of the matrix looking along `forward` with the `up` hint at `pos`.
  void FromUpForwardPosElementLocal(int i, const vec3& up, const vec3& forward, const vec3& pos);
  void FromUpForwardPosElementWorld(int i, const vec3& up, const vec3& forward, const vec3& pos);
  // CModelObject::SetPivotPointFromElement (guarded).
  void SetPivotPointFromElement(int i);
  // Copies the source's element locals by index; nothing unless both sides are paired.
  void CopyElementsPosition(IModelObject* source);
  // The mesh's matrix attribute; identity when unpaired or without a mesh.
  mtx34 GetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index) const;
  void SetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index, const mtx34& m);

  // --- Animation (unpaired: nothing, and the default answer)
  // Called when the engine shuts the object's animation down outside its destruction;
  // nothing here, game classes may override.
  virtual void OnAnimShutdown() {}
  // An animation event other than an action stop; nothing here, game classes may override.
  virtual void OnAnimEvent(const AnimEventInfo&) {}
  // CModelObject::AnimReInit; false when unpaired.
  bool AnimReInit(const kvl::string_base<char>& bank);
  // Shuts animation down and starts it with `bank`; false when unpaired or without bank.
  bool InitAnimSeqFile(const kvl::string_base<char>& bank);
  // Null when unpaired or without binding.
  IAnimBind* GetAnimBind() const;
  // INVALID when unpaired or without binding; `useless` has no effect.
  TAnimId GetAnimationId(kvl::string_const<char> name, bool useless) const;
  // Seconds; 0 when unpaired, without binding or for INVALID.
  float GetAnimLength(TAnimId anim) const;
  float GetAnimLength(const kvl::string_base<char>& name) const;
  kvl::string_base<char> GetAnimationFile(const kvl::string_base<char>& anim) const;
  // Cleared, then the bank's names and ids.
  void GetAnimationNames(std::map<kvl::string_base<char>, TAnimId>& out) const;
  float GetAnimTimeDelta() const;
  float GetLastAnimUpdateTime() const;
  float GetLastAnimApplyTime() const;
  // 0xFF when unpaired.
  std::uint8_t GetForcedAnimLod() const;
  void SetForcedAnimLod(char lod);
  void ForceUpdateAnimations();
  void SetDontApplyAnim(bool on);
  bool ShouldApplyAnim() const;
  void UnlockAnimationUpdateAbility(bool& wasUnlocked, std::vector<bool>& elementStates);
  void RestoreAnimationUpdateAbility(const bool& wasUnlocked, const std::vector<bool>& elementStates);
  void ExecuteAnimActions(int actionKey, int param, TAnimId anim, const void* instance, unsigned extra);
  void StopAnimActions(int actionKey, TAnimId anim, const void* instance, float blend);
  // The binding's state into the log.
  void DumpAnims() const;

  CModelObject* ToCModelObject() const { return m_EngineObject; }
  // The model face of the script object an entity carries; null for a null entity, one
  // without the game-object binding, or a carried object that is no model object.
  static IModelObject* GetModelObject(const cbs::CEntity* entity);
  // The CModelObject descriptor: script classes take it as their native class.
  static const CRTTI* GetNativeClass();
  // 0x4200216E.
  static std::uint32_t GetDefaultCOFlags();

 private:
  friend class CModelObject;
  CModelObject* m_EngineObject = nullptr;
};
