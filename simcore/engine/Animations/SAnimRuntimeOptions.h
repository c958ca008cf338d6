#pragma once
// Anim::SAnimRuntimeOptions: options of the animation runtime that the game hands on when it
// loads the animation packs. The runtime's options come with the animation runtime; the
// pack loading does not consult them.
namespace Anim {

struct SAnimRuntimeOptions {};

}  // namespace Anim
