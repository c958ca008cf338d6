#pragma once
// CSerializableObject: a game object that loads its data from a chunked binary file, one
// chunk (u16 id, u32 size, data) after another, each offered to LoadChunk. The class also
// holds the process-wide resolver and loaded-object list that a level file's load sets up
// for the objects it creates.
#include <cstdint>

#include "platform/basekit/kvl/list.h"
#include "simcore/engine/Game/CGameObject.h"

class CGSObject;
class CRTTI;
class IPtrResolver;
namespace fs {
class ifile;
}

class CSerializableObject : public CGameObject {
 public:
  CSerializableObject() = default;
  ~CSerializableObject() override = default;

  // Reads chunks until `size` bytes are used, skipping the chunks LoadChunk declines. The
  // load is complete when the chunks add up to `size` exactly (also for size <= 0); a chunk
  // that runs past `size`, or a file that ends before it, leaves it incomplete (logged).
  virtual void Load(fs::ifile& file, int size);
  // One chunk of the object's data, the file placed at its data. True when the chunk was
  // consumed; the base takes none (false) and the caller skips it.
  virtual bool LoadChunk(fs::ifile& file, unsigned short id, int size);
  // Reads one stored object of `size` bytes (class-name chunk 23 or 119, then the object's
  // chunks), creates it through the class factory under `parent`, lets it load and
  // initialises it. Null, with the object's data skipped, when its class is unknown and has
  // no substitute, lies outside `requiredClass` or cannot be created; null, with the object
  // destroyed, when its load came out incomplete. A malformed record (no class-name chunk,
  // sizes that do not fit, a class of another kind than `expectedClassKind`) logs an error
  // and gives null as well.
  virtual CGSObject* ChunkLoadGSObject(fs::ifile& file, int size, int expectedClassKind, CGSObject* parent,
                                       const CRTTI* requiredClass);

  bool IsLoadComplete() const { return m_LoadComplete; }

  // Not owned; null outside a level file's load.
  static IPtrResolver* GetFieldPtrResolver() { return s_FieldPtrResolver; }
  static void SetFieldPtrResolver(IPtrResolver* resolver) { s_FieldPtrResolver = resolver; }
  // Not owned; when set, every object created by the stored-object load is appended.
  static kvl::list<CGSObject*>* GetLoadedGSObjectsList() { return s_LoadedGSObjects; }
  static void SetLoadedGSObjectsList(kvl::list<CGSObject*>* list) { s_LoadedGSObjects = list; }

 protected:
  std::uint8_t m_FirstFlag = 1;  // kept for class snapshots; nothing here reads it
  bool m_LoadComplete = false;

 private:
  static inline IPtrResolver* s_FieldPtrResolver = nullptr;
  static inline kvl::list<CGSObject*>* s_LoadedGSObjects = nullptr;
};
