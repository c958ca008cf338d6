#pragma once
// Base of every entity the renderer draws; each operation has a default.
#include <cstddef>

class IHLRenderContext;
struct SRenderItemSort;

class CEntity {
 public:
  CEntity() = default;
  virtual ~CEntity() = default;
  virtual void SetupRendering() {}
  // Called for each render item of the entity.
  virtual void SetupDynRendering(IHLRenderContext* /*context*/, const SRenderItemSort* /*item*/, int /*index*/) {}
  virtual void SetupInstancing() {}
  virtual void SetupConsts() {}
  // The entity kind's number; 0 for a plain entity.
  virtual int GetImplementationId() const { return 0; }
  // A text describing the entity for dumps; null when it has none.
  virtual const char* GetDumpInfo() const { return nullptr; }
  // The prefab that made the entity; null when none.
  virtual void* GetOwnerPrefab() const { return nullptr; }
  // Bit mask of scene types the entity belongs to; 0 for none.
  virtual unsigned GetSceneTypes() const { return 0; }
  // Bytes owned by the entity beyond its own size.
  virtual std::size_t GetMemoryUsage() const { return 0; }
};
