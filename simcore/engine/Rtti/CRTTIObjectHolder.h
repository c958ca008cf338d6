#pragma once
// Owning handle of one reflected object that is either a plain engine object or a game
// object made by the game-script module; it knows which, so it creates, copies and destroys
// each the right way. Copies are deep (a new object with all fields copied).
#include <memory>

#include "simcore/engine/Rtti/CRTTIObject.h"

class CGSObject;
class IEngine;

class CRTTIObjectHolder {
 public:
  CRTTIObjectHolder() = default;
  CRTTIObjectHolder(std::unique_ptr<CRTTIObject> object, CGSObject* owner);
  CRTTIObjectHolder(CRTTIObjectHolder&& other) noexcept;
  CRTTIObjectHolder(const CRTTIObjectHolder& other);
  CRTTIObjectHolder& operator=(CRTTIObjectHolder&& other) noexcept;
  CRTTIObjectHolder& operator=(const CRTTIObjectHolder& other);
  ~CRTTIObjectHolder();

  // A holder of a new object of the class for `owner`; empty for a null class, a class that
  // makes no instance, or a game-script class while no engine is installed.
  static CRTTIObjectHolder CommonCreate(const CRTTI* cls, CGSObject* owner);
  // Destroys the object the right way and empties the pointer; nothing for null. Game
  // objects are left alone while no engine is installed.
  static void CommonDestroy(std::unique_ptr<CRTTIObject>&& object);
  // True for classes with the game-object class flag.
  static bool IsGameScript(const CRTTI* cls);
  static bool IsGameScript(const std::unique_ptr<CRTTIObject>& object);
  bool IsGameScript() const { return IsGameScript(m_Object); }
  // Set by the game-script module; null until then.
  static void SetEngine(IEngine* engine) { s_Engine = engine; }

  // Destroys the held object and holds `object` as given, with no owner.
  void Reset(CRTTIObject* object);
  CRTTIObject* Get() const { return m_Object.get(); }
  CGSObject* GetOwner() const { return m_Owner; }

  static const CRTTIObjectHolder s_EmptyHolder;

 private:
  // Replaces the held object by a deep copy of the source's; stays empty when the class
  // cannot make one.
  void DeepCopy(const CRTTIObjectHolder& source);

  static IEngine* s_Engine;

  std::unique_ptr<CRTTIObject> m_Object;
  CGSObject* m_Owner = nullptr;
};
