#pragma once
// Moved: the game-object interface lives with the game-script bridge. Kept only so includes
// made before the move still build; include the header below instead.
#include "simcore/engine/GameScript/IGSObject.h"
