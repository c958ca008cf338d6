#pragma once
// cbs::PrefabMessagePipeSet: the message pipes a prefab's interface declares, one list of
// incoming and one of outgoing pipes in declaration order. Entities made from the prefab get
// a dynamic pipe set that names its transmitters through this one, so the prefab must
// outlive them. A pipe's id is (position in its list, direction), computed on lookup: removing
// a pipe renumbers the pipes after it.
#include <span>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Messages/MessagePipeId.h"

class CRTTIObject;

namespace cbs {

namespace msg {
class IMessagePipeSet;
}

class PrefabMessagePipe {
 public:
  PrefabMessagePipe() = default;
  PrefabMessagePipe(const kvl::pstring& name, msg::MessagePipeId id) : m_Name(name), m_Id(id) {}

  const kvl::pstring& GetName() const { return m_Name; }
  msg::MessagePipeId GetId() const { return m_Id; }

 private:
  friend class PrefabMessagePipeSet;
  kvl::pstring m_Name;
  msg::MessagePipeId m_Id = msg::MessagePipeId::Invalid();
};

class PrefabMessagePipeSet {
 public:
  // Declares an incoming pipe; true, adding nothing, when either list already has the name;
  // false (logged) when the list already holds the 4096 pipes a direction allows.
  bool LoadPipeIn(kvl::string_const<char> name);
  // The same for an outgoing pipe.
  bool LoadPipeOut(kvl::string_const<char> name);
  // Removes the first incoming (outgoing) pipe of that name; false when there is none.
  bool UnloadPipeIn(kvl::string_const<char> name);
  bool UnloadPipeOut(kvl::string_const<char> name);
  void Clear();
  bool Empty() const { return m_PipesIn.empty() && m_PipesOut.empty(); }

  // (position, direction) of the first incoming, else outgoing, pipe of that name; the
  // invalid id when none.
  msg::MessagePipeId FindPipeId(const kvl::pstring& name) const;
  // The pipe FindPipeId finds; null when none.
  const PrefabMessagePipe* FindPrefabMessagePipe(const kvl::pstring& name) const;
  // The pipe at the id's position in its direction's list; null for the invalid id or a
  // position past the list.
  const PrefabMessagePipe* GetPrefabMessagePipe(msg::MessagePipeId id) const;
  // That pipe's name; null where GetPrefabMessagePipe gives null.
  const char* GetPipeName(msg::MessagePipeId id) const;

  std::span<const PrefabMessagePipe> GetPipesIn() const { return {m_PipesIn.data(), m_PipesIn.size()}; }
  std::span<const PrefabMessagePipe> GetPipesOut() const { return {m_PipesOut.data(), m_PipesOut.size()}; }

  // Sizes `set`'s incoming, then outgoing, transmitters to the declarations. Nothing for null.
  void CreateMessagePipes(msg::IMessagePipeSet* set) const;

 private:
  bool Contains(const kvl::pstring& name) const;
  bool Load(kvl::vector<PrefabMessagePipe>& list, kvl::string_const<char> name, bool in);
  static bool Unload(kvl::vector<PrefabMessagePipe>& list, kvl::string_const<char> name, bool in);

  kvl::vector<PrefabMessagePipe> m_PipesIn;
  kvl::vector<PrefabMessagePipe> m_PipesOut;
};

}  // namespace cbs
