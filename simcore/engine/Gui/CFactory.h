#pragma once
// gui::CFactory, least form: the GUI's object factory. It creates objects of reflected GUI
// classes, keeps the live ones in a list (newest first), destroys them at once and frees
// them later (ReleaseDestroyedObjects). Component creation, packages and display lists come
// with the GUI framework. One factory is registered at a time; logic thread only.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"

class CRTTI;

namespace gui {

class CObject;
class CPackage;
class CDisplayList;

class CFactory {
 public:
  using ObjectVector = kvl::vectorm<93, CObject*>;

  // Registers itself when no factory is registered.
  CFactory();
  // Frees every object it holds and unregisters itself.
  ~CFactory();
  CFactory(const CFactory&) = delete;
  CFactory& operator=(const CFactory&) = delete;

  // The registered factory; null before creation and after destruction.
  static CFactory* GetInstance();

  // A new object of `cls` (which must derive from gui::CObject and be creatable), linked into
  // the live list; null, logged, otherwise.
  CObject* CreateObject(const CRTTI& cls, CPackage* package, CDisplayList* displayList);
  // Destroys now (unlinks from the live list), frees at ReleaseDestroyedObjects. Null and
  // objects already destroyed are ignored.
  void DestroyObject(CObject* object);
  void ReleaseDestroyedObjects();

  // Appends the live objects whose class is `cls` or derives from it, in list order.
  void FindCObjects(ObjectVector& out, const CRTTI* cls) const;
  // Empties `out`, then FindCObjects on the registered factory; true when `out` is not empty.
  static bool FindAllCObjects(ObjectVector& out, const CRTTI* cls);

  std::uint32_t GetAliveObjectsCount() const { return m_Alive; }
  std::uint32_t GetObjectsToDeleteCount() const { return m_ToDelete; }
  CObject* GetObjectsList() const { return m_Objects; }

 private:
  static void AddToLinkedList(CObject* object, CObject** head);
  static void RemoveFromLinkedList(CObject* object, CObject** head);

  CObject* m_Objects = nullptr;
  CObject* m_Destroyed = nullptr;
  std::uint32_t m_Alive = 0;
  std::uint32_t m_ToDelete = 0;
};

}  // namespace gui
