#pragma once
// CTinyObjectsEx, least form: a tiny-objects manager as the LOD multiplier sees it, a LOD
// group. Each runtime layer carries the three LOD render ranges of its script layer; its
// generation radius and squared release radius follow from them and the manager's LOD
// distance multiplier. Every live manager is in a process-wide registry, in creation order.
// No cells are generated yet: a regeneration only counts itself. Header-only: the
// scene-object folder has no compiled sources.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

class CTinyObjectsEx {
 public:
  // Half the diagonal of a 32 m generation cell (16 * sqrt(2)).
  static constexpr float kCellHalfDiagonal = 22.627417f;

  struct SRuntimeLayer {
    float m_Ranges[3] = {0.f, 0.f, 0.f};  // LOD 0..2 render ranges of the script layer
    float m_GenerationRadius = 0.f;
    float m_ReleaseRadiusSq = 0.f;
  };

  CTinyObjectsEx() {
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    Registry().push_back(this);
  }
  ~CTinyObjectsEx() {
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    std::vector<CTinyObjectsEx*>& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
  }
  CTinyObjectsEx(const CTinyObjectsEx&) = delete;
  CTinyObjectsEx& operator=(const CTinyObjectsEx&) = delete;

  // Appends a runtime layer with the script layer's three ranges (negative ranges read as
  // 0, as the script loader stores them) and computes its radii.
  void AddLayer(float range0, float range1, float range2) {
    SRuntimeLayer layer;
    layer.m_Ranges[0] = std::max(range0, 0.f);
    layer.m_Ranges[1] = std::max(range1, 0.f);
    layer.m_Ranges[2] = std::max(range2, 0.f);
    ComputeRadii(layer, m_LodDistanceMultiplier);
    m_Layers.push_back(layer);
  }
  const std::vector<SRuntimeLayer>& GetLayers() const { return m_Layers; }
  float GetLodDistanceMultiplier() const { return m_LodDistanceMultiplier; }

  // Drops and regrows every layer's cells around the last generation position.
  void Regenerate() { ++m_Regenerations; }
  std::uint32_t GetRegenerationCount() const { return m_Regenerations; }

  // The engine's LOD multiplier changed to `m` (not clamped here): every registered manager
  // whose multiplier differs takes it, recomputes its layers' radii and, with
  // `regenerate`, regenerates at once. Managers already at `m` are left alone.
  static void SetLodDistanceMultiplier(float m, bool regenerate) {
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    for (CTinyObjectsEx* manager : Registry()) {
      if (manager->m_LodDistanceMultiplier == m) continue;
      manager->m_LodDistanceMultiplier = m;
      for (SRuntimeLayer& layer : manager->m_Layers) ComputeRadii(layer, m);
      if (regenerate) manager->Regenerate();
    }
  }
  // Live managers, in creation order.
  static std::size_t GetRegisteredCount() {
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    return Registry().size();
  }

  static void ComputeRadii(SRuntimeLayer& layer, float m) {
    layer.m_GenerationRadius =
        std::max(std::max(m * layer.m_Ranges[0], m * layer.m_Ranges[1]), m * layer.m_Ranges[2]) + kCellHalfDiagonal;
    layer.m_ReleaseRadiusSq = (layer.m_GenerationRadius + 1.f) * (layer.m_GenerationRadius + 1.f);
  }

 private:
  static std::vector<CTinyObjectsEx*>& Registry() {
    static std::vector<CTinyObjectsEx*> registry;
    return registry;
  }
  static std::recursive_mutex& RegistryLock() {
    static std::recursive_mutex lock;
    return lock;
  }

  float m_LodDistanceMultiplier = 1.f;
  std::vector<SRuntimeLayer> m_Layers;
  std::uint32_t m_Regenerations = 0;
};
