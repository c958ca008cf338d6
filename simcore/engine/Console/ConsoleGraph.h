#pragma once
// The sample history of one graphed console value.
#include <cstdint>
#include <vector>

class CVariable;

struct ConsoleGraph {
  static constexpr int kPoints = 1280;

  std::vector<float> m_History;     // kPoints samples while on, empty when off
  std::int32_t m_WriteCursor = 0;
  std::uint32_t m_Color = 0xFFFFFFFFu;  // set by the page from its palette
  CVariable* m_Source = nullptr;    // the variable a variable graph samples
  bool m_Active = false;            // sampled from m_Source by the display update
  float m_AccumulatedValue = 0.0f;
  std::int32_t m_AccumulatedCount = 0;
  float m_PreviousScale = 1.0f;
  float m_Scale = 1.0f;
};
