#pragma once
// CCtrlObjGrid, least form: the level's grid of control objects. Objects are filed in one
// cell (the spatial cells and the renderer notifications come with the level subsystem);
// moved objects wait in a list, each at most once, until the grid updates their cells.
#include <cstdint>
#include <mutex>
#include <vector>

class CControlObject;

class CCtrlObjGrid {
 public:
  struct SEntry {
    CControlObject* m_Object = nullptr;
    std::uint32_t m_Flags = 0;
  };

  CCtrlObjGrid() = default;
  CCtrlObjGrid(const CCtrlObjGrid&) = delete;
  CCtrlObjGrid& operator=(const CCtrlObjGrid&) = delete;
  // Objects still filed are let go (their grid pointer cleared).
  ~CCtrlObjGrid();

  // Files the object (its grid becomes this grid) and marks it active; nothing for null or
  // an object already in a grid.
  void InsertObject(CControlObject* object);
  // Leaves the cell; `deactivate` marks the object inactive, `unlisting` drops it from the
  // waiting list. Nothing for an object of another grid.
  void RemoveObject(CControlObject* object, bool deactivate, bool unlisting);
  // Queues the object for a cell update unless it is queued (its moved info is its 1-based
  // place in the list).
  void UpdateObject(CControlObject* object);
  // Stores the new flags in the object's entry (re-filing when HORIZON or IGNORE_OCCLUDERS
  // changed).
  void OnObjectFlagsChanged(CControlObject* object, std::uint32_t newFlags);
  // Updates the cells of the waiting objects and empties the list.
  void ProcessMovedObjects();

  std::size_t GetObjectCount() const { return m_Cell.size(); }
  // Clears `out` and appends the filed objects in filing order.
  void GetObjects(std::vector<CControlObject*>& out) const {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    out.clear();
    for (const SEntry& e : m_Cell) out.push_back(e.m_Object);
  }
  std::size_t GetMovedCount() const;
  // The stored entry of a filed object; null when it is not filed here.
  const SEntry* FindEntry(const CControlObject* object) const;
  std::uint32_t GetRefileCount() const { return m_Refiles; }

 private:
  mutable std::recursive_mutex m_Lock;
  std::vector<SEntry> m_Cell;
  std::vector<CControlObject*> m_Moved;
  std::uint32_t m_Refiles = 0;
};
