#pragma once
// renderer_status: what the game chose for the renderer before it starts (the graphics API
// and the shader set). The back end reads it when it starts; there is no back end on this
// platform yet, so the marks are only kept. Thread-safe.
namespace renderer_status {

// Direct3D 12 is to be used.
void MarkDx12Usage();
bool IsDx12Used();
// Direct3D 11 shaders run on Direct3D 12.
void MarkUseDx11ShadersOnDx12();
bool UsesDx11ShadersOnDx12();
// Clears both marks (a restarted game chooses again).
void Reset();

}  // namespace renderer_status
