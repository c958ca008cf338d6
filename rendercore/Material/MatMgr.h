#pragma once
// The material API: materials are acquired by name and given back.
class IMaterial;

namespace MatMgr {
// Loads (or shares) the named material. Returns null when it cannot be loaded; callers
// draw without it.
IMaterial* MatLoad(const char* name, int type, void* options, const char* requester);
// Gives back one MatLoad; null is ignored.
void MatRelease(IMaterial* material);
// Whether a material nobody holds any more is deleted (the default) or kept loaded.
void DeleteWhenReleased(bool on);
bool IsDeletingWhenReleased();
}  // namespace MatMgr
