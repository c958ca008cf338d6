#pragma once
// Anim::CAnimBindRegistry: per reflected class, the animation bindings its objects hold
// now. Bindings are borrowed: an owner adds its binding when it makes it and removes it
// before destroying it. Thread-safe.
#include <cstddef>
#include <map>
#include <mutex>
#include <set>

class CRTTI;
class IAnimBind;

namespace Anim {

class CAnimBindRegistry {
 public:
  static CAnimBindRegistry& Instance();
  void Add(const CRTTI* cls, IAnimBind* bind);
  // False when the binding was not listed under `cls`.
  bool Remove(const CRTTI* cls, IAnimBind* bind);
  std::size_t GetCount(const CRTTI* cls) const;

 private:
  mutable std::mutex m_Lock;
  std::map<const CRTTI*, std::set<IAnimBind*>> m_Binds;
};

}  // namespace Anim
