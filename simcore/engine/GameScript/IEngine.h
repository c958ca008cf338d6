#pragma once
// What the engine asks of the game-script module to make and unmake game objects. The
// module installs its implementation at start-up; until then nothing can be created.
class CGSObject;
class CLevel;

class IEngine {
 public:
  virtual ~IEngine() = default;
  // A new game object of the named script class for `owner`; null when the class is
  // unknown or the object cannot be made.
  virtual CGSObject* CreateScriptObject(const char* className, CGSObject* owner, bool initialize) = 0;
  // Destroys a game object made by CreateScriptObject; `level` may be null.
  virtual void DestroyScriptObject(CLevel* level, CGSObject* object) = 0;
};
