#pragma once
// CFactory: the engine-side part of the class factory: the list of every live engine half
// (newest first), the queue of destroyed objects awaiting deletion, and the statistics dump.
// Everything but list linking runs on the logic thread.
#include <cstdint>
#include <mutex>
#include <vector>

class CGSObject;
class CLevel;
class IScriptManager;

class CFactory {
 public:
  CFactory() = default;
  CFactory(const CFactory&) = delete;
  CFactory& operator=(const CFactory&) = delete;
  // Clears the process's factory globals; frees only the factory's own storage.
  virtual ~CFactory();

  // Deletes every queued object: marks it, deletes the script half, then the engine half.
  virtual void DeletePendingObjects();
  // Exchanges the script halves of two objects of the same native class (or one the native
  // class of the other). Returns whether they were swapped.
  virtual bool SwapScriptObjects(CGSObject* a, CGSObject* b);
  // Writes the statistics dump to `path` (text); false, nothing written, for a null path or
  // a file that cannot be opened.
  virtual bool DumpObjects(const char* path);

  CGSObject* GetFirst() const { return m_First; }
  int GetCount() const { return m_Count; }
  std::size_t GetPendingCount() const { return m_PendingDeletion.size(); }
  bool IsDeferredCreation() const { return m_DeferredCreation; }
  void SetDeferredCreation(bool on) { m_DeferredCreation = on; }
  bool IsEditorLoad() const { return m_EditorLoad; }
  void SetEditorLoad(bool on) { m_EditorLoad = on; }
  CLevel* GetLevelBeingCleared() const { return m_LevelBeingCleared; }
  void AddDestroyListener(IScriptManager* listener) { m_DestroyListeners.push_back(listener); }

 protected:
  // Links at the head of the list (under the process-wide list lock).
  void LinkObject(CGSObject* object);
  void UnlinkObject(CGSObject* object);

  CGSObject* m_First = nullptr;
  int m_Count = 0;
  std::vector<CGSObject*> m_PendingDeletion;
  CLevel* m_LevelBeingCleared = nullptr;
  std::vector<IScriptManager*> m_DestroyListeners;
  bool m_DeferredCreation = false;
  bool m_EditorLoad = false;
  bool m_VerifyOnDestroy = false;
};
