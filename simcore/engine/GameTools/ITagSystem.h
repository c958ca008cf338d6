#pragma once
// ITagSystem: relates reflected objects and tags in both directions. The game object owns
// the one implementation (CTagSystem); game code reaches it through the game interface.
// The slot order is shared with the game-script module: append only.
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/GameTools/CTag.h"

class CRTTI;
class CRTTIObject;

class ITagSystem {
 public:
  virtual ~ITagSystem() = default;
  // Adds the pair; false for the empty tag, true (nothing added) when already present.
  virtual bool AddTag(CRTTIObject* object, const CTag& tag) = 0;
  // Removes the pair; false for the empty tag, true also when the pair was not there.
  virtual bool RemoveTag(CRTTIObject* object, const CTag& tag) = 0;
  virtual void RemoveAllTags(CRTTIObject* object) = 0;
  // Appends the tag's objects of `cls` (null: any) implementing `iface` (null: any); the
  // output is not emptied. False when nothing was appended.
  virtual bool FindObjectsWithTag(const CTag& tag, kvl::vector<CRTTIObject*>& out, const CRTTI* cls,
                                  const CRTTI* iface) = 0;
  // Appends the object's tags; false when it has none.
  virtual bool GetTags(CRTTIObject* object, kvl::vector<CTag>& out) = 0;
};
