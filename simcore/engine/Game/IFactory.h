#pragma once
// IFactory: the class factory as the game-script module sees it. Creation and lookups
// answer script halves.
class CLevel;
class CRTTI;
class IGSObject;
namespace rtti {
class Type;
}
namespace Replication {
struct CreateObjectOptions;
}

class IFactory {
 public:
  virtual ~IFactory() = default;

  // Finds the class by name (prefab fallback) and creates it; null for an unknown name.
  virtual IGSObject* CreateObject(const char* className, IGSObject* creator, bool init,
                                  const Replication::CreateObjectOptions* options, int rootType, bool assignId,
                                  bool usePrefab) = 0;
  // Creates an object of `cls`; null for a null class or a failed allocation.
  virtual IGSObject* CreateObject(const CRTTI* cls, IGSObject* creator, bool init,
                                  const Replication::CreateObjectOptions* options, int rootType, bool assignId,
                                  bool usePrefab) = 0;
  // The type record's class, as above.
  virtual IGSObject* CreateObject(const rtti::Type& type, IGSObject* creator, bool init,
                                  const Replication::CreateObjectOptions* options, int rootType, bool assignId,
                                  bool usePrefab) = 0;
  // Destroys the pair; it is deleted at the next DeletePendingObjects. Null is ignored.
  virtual void DestroyObject(IGSObject* object) = 0;
  virtual int GetObjectCount() const = 0;
  // The newest live object; null when there is none.
  virtual IGSObject* GetFirstObject() const = 0;
  // The level's index first, then the list; null when no object of the level has the ID.
  virtual IGSObject* FindObjectByID(CLevel* level, int id) const = 0;
  virtual IGSObject* Reserved() const { return nullptr; }
  // Deletes every destroyed object waiting for deletion.
  virtual void DeletePendingObjects() = 0;
  // The allocation step alone; null when the script half cannot be created.
  virtual IGSObject* CreateEngineObject(const CRTTI* cls, IGSObject* creator, bool assignId) = 0;
};
