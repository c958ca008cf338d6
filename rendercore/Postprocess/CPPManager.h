#pragma once
// CPPManager: the post-processing manager behind g_pPostProcess. Least form: it keeps the
// script chosen for each viewport and the commits, which the null renderer draws nothing
// with.
#include <string>
#include <unordered_map>

class CPPManager {
 public:
  // Sets the viewport's script; false for a null or empty name (the viewport keeps its
  // script). Any other name is accepted: no script library exists yet.
  bool SetScript(int viewport, const char* name);
  // "" when the viewport has none.
  const char* GetScript(int viewport) const;
  // The script forced on the viewport by the console; "" when none.
  const char* GetForcedScript(int viewport) const;
  void SetForcedScript(int viewport, const char* name);
  void ApplyVideoSettings(int viewport, int width, int height, float scale3D, float scalePostProcess);
  void Commit(int viewport) { ++m_Commits[viewport]; }
  int GetCommitCount(int viewport) const;
  // The wireframe switch the frame's pre-render copies into "i_wireframe"; off at start.
  void SetWireframe(bool on) { m_Wireframe = on; }
  bool IsWireframe() const { return m_Wireframe; }

 private:
  std::unordered_map<int, std::string> m_Scripts;
  std::unordered_map<int, std::string> m_Forced;
  std::unordered_map<int, int> m_Commits;
  bool m_Wireframe = false;
};

// Created by r_Initialize, deleted by r_Shutdown; null without a renderer.
extern CPPManager* g_pPostProcess;
