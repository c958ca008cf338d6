#pragma once
// IGpuFx_Manager, least form: the interface of the process-wide GPU particle manager that
// levels and game objects hand out. The particle system proper (sequences, emitters,
// trails) fills this interface in place; until it starts, no manager exists.
class IGpuFx_Manager {
 public:
  virtual ~IGpuFx_Manager() = default;
};

// The engine's single particle manager; null until the particle system starts.
inline IGpuFx_Manager* g_pGpuFxManager = nullptr;
