#pragma once
// Level: the script class of a level. Level files name it in their level record; its native
// class is CLevel, so the factory pairs each Level (and any game class derived from it) with
// a CLevel. It is also the stand-in the stored-object loader uses for an unknown level class.
#include "simcore/engine/GameScript/IGSObject.h"

class Level : public IGSObject {
  QE_RTTI_DECLARE_CLASS(Level)

 public:
  // Creation, game and editor: every registered component system learns that the level's
  // world exists (its per-world data and hooks). Nothing while the level has no engine level
  // or no world index below 64.
  void OnCreate(IGSObject* creator) override;
  void OnCreateEditor(IGSObject* creator) override;

 private:
  void NotifyWorldCreated() const;
};
