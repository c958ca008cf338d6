#pragma once
// CEditorData, least form: what the world editor keeps on a game object, reduced to what
// control objects read: the editor flags (matrix lock, hiding, highlight, visibility) and
// the visibility mesh that stands for the object in the editor, with its world extents.
// Exists only when classes load for the editor (CGameObject::s_bLoad2Editor); the game
// object owns it and destroys it with itself. Logic side only.
#include <cstdint>
#include <vector>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/ctrlobj/EdDataFlags.h"

class CGameObject;
class CMesh;

class CEditorData {
 public:
  // 0x1A84: deletable, physics active, may be static, visible, renderable.
  static constexpr std::uint32_t kInitialFlags = EdDataFlags::EDDATA_CAN_BE_DELETED |
                                                 EdDataFlags::EDDATA_PHYSICS_ACTIVE |
                                                 EdDataFlags::EDDATA_CAN_BE_STATIC | EdDataFlags::EDDATA_VISIBLE |
                                                 EdDataFlags::EDDATA_RENDERABLE;

  explicit CEditorData(CGameObject* owner) : m_Owner(owner) {}
  CEditorData(const CEditorData&) = delete;
  CEditorData& operator=(const CEditorData&) = delete;
  // Deletes the visibility mesh.
  virtual ~CEditorData();

  CGameObject* GetOwner() const { return m_Owner; }
  std::uint32_t GetFlags() const { return m_Flags; }

  bool IsHidden() const { return HasFlag(EdDataFlags::EDDATA_HIDDEN); }
  void SetHidden(bool on) { SetFlag(EdDataFlags::EDDATA_HIDDEN, on); }
  bool IsMatrixLocked() const { return HasFlag(EdDataFlags::EDDATA_MATRIX_LOCKED); }
  void SetMatrixLocked(bool on) { SetFlag(EdDataFlags::EDDATA_MATRIX_LOCKED, on); }
  bool IsHighlighted() const { return HasFlag(EdDataFlags::EDDATA_HIGHLIGHTED); }
  void SetHighlighted(bool on) { SetFlag(EdDataFlags::EDDATA_HIGHLIGHTED, on); }
  void SetVisible(bool on) { SetFlag(EdDataFlags::EDDATA_VISIBLE, on); }

  // --- Visibility mesh
  // Replaces the mesh by one made from `mesh` and `skin`. Nothing unless the owner is a
  // control object and `mesh` is not empty; a mesh that cannot be initialised leaves none
  // (and EDDATA_VISIBILITY_MESH_ENABLED clear).
  void CreateVisibilityMesh(const char* mesh, const char* skin);
  // Deletes the mesh (if any), zeroes the cached world extents, forgets the element
  // matrices and clears EDDATA_VISIBILITY_MESH_ENABLED.
  void DeleteVisibilityMesh();
  CMesh* GetVisibilityMesh() { return m_VisibilityMesh; }
  const CMesh* GetVisibilityMesh() const { return m_VisibilityMesh; }
  // Places every mesh element at `m` times its stored local matrix and caches the mesh's
  // extents carried by `m`; an owner in a level is told it moved (OnObjectMoved(2, 3)).
  // Nothing without a mesh.
  void SetVisibilityMeshXform(const mtx34& m);
  // The mesh's extents in world space as last placed; all 0 without a mesh.
  const extents& GetWorldExtents() const { return m_WorldExtents; }

 private:
  bool HasFlag(std::uint32_t f) const { return (m_Flags & f) != 0; }
  void SetFlag(std::uint32_t f, bool on) { m_Flags = on ? (m_Flags | f) : (m_Flags & ~f); }

  extents m_WorldExtents = extents::ZERO;
  CGameObject* m_Owner = nullptr;
  CMesh* m_VisibilityMesh = nullptr;
  std::vector<mtx34> m_ElementMatrices;
  std::uint32_t m_Flags = kInitialFlags;
};
