#pragma once
// The static message-pipe set embedded in every class descriptor. This is the least form
// the reflection core needs (binding to the owning descriptor, compare report); the pipe
// table itself belongs to the component-message subsystem.
#include <span>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

class CRTTI;
class CRTTIObject;

namespace cbs {
class PrefabMessagePipe;
class PrefabMessagePipeSet;
}

namespace cbs::msg {

class MessagePipe;

class IMessagePipeSet {
 public:
  virtual ~IMessagePipeSet() = default;
  // Names the prefab's pipe set as the source of pipes added by the prefab (borrowed; null
  // clears it). Sets without added pipes ignore it.
  virtual void InitWithDynamicSource(const PrefabMessagePipeSet* source) { (void)source; }
  // Appends `owner`'s incoming (outgoing) pipes to `out`, which is not cleared; a pipe field
  // that gives no pipe is skipped; a null owner has no class pipes.
  virtual void GetMessagePipesIn(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const = 0;
  virtual void GetMessagePipesOut(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const = 0;
  // The pipe of that name of `owner`; null when the set names no such pipe or owner is null.
  virtual MessagePipe* GetMessagePipe(const CRTTIObject* owner, const kvl::pstring& name) const = 0;
  // The same with a lookup hint the caller keeps between lookups of one name (kNoHint until
  // resolved; the lookup fills it). A hint kept from another name finds nothing (null).
  virtual MessagePipe* GetMessagePipe(CRTTIObject* owner, const kvl::pstring& name, unsigned short& hint) const = 0;
  // Whether the set names a pipe of that name.
  virtual bool IsPipeDefined(const kvl::pstring& name) const = 0;
  // The name under which the set holds `pipe` of `owner`; null when it holds no such pipe.
  virtual const char* GetMessagePipeName(const CRTTIObject* owner, const MessagePipe* pipe) const = 0;
  // Size the set's incoming (outgoing) pipes to a prefab's declarations; sets without added
  // pipes ignore them.
  virtual void SetPipesIn(std::span<const PrefabMessagePipe> pipes) { (void)pipes; }
  virtual void SetPipesOut(std::span<const PrefabMessagePipe> pipes) { (void)pipes; }
  // Differences from another set as report lines (class-writer check); empty here.
  virtual kvl::string_base<char> ClassWriterCompare(const CRTTI* lhs, const CRTTI* rhs,
                                                    const IMessagePipeSet& other) const {
    (void)lhs, (void)rhs, (void)other;
    return kvl::string_base<char>();
  }

  // An unresolved lookup hint.
  static constexpr unsigned short kNoHint = 0xFFFF;
};

class StaticMessagePipeSet : public IMessagePipeSet {
 public:
  StaticMessagePipeSet() = default;
  StaticMessagePipeSet(const StaticMessagePipeSet&) = default;
  StaticMessagePipeSet& operator=(const StaticMessagePipeSet&) = default;
  ~StaticMessagePipeSet() override = default;
  // Binds the set to the descriptor that embeds it; called once by the descriptor's
  // constructor. Cannot fail.
  virtual void Bind(const CRTTI* owner) { m_Owner = owner; }
  // The class whose declared pipes the set names (for sets made outside a descriptor).
  void InitWithStaticSource(const CRTTI* cls) { m_Owner = cls; }
  const CRTTI* GetOwner() const { return m_Owner; }
  // The pipe field of that name declared by the set's class (or a base), resolved in `owner`.
  MessagePipe* GetMessagePipe(const CRTTIObject* owner, const kvl::pstring& name) const override;
  // The same through the class's pipe-field index kept in `hint`.
  MessagePipe* GetMessagePipe(CRTTIObject* owner, const kvl::pstring& name, unsigned short& hint) const override;
  // The pipes of `owner`'s own class (owner->GetRTTI(), bases included, own fields first).
  void GetMessagePipesIn(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const override;
  void GetMessagePipesOut(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const override;
  // Whether the class (or a base) declares a pipe field of that name.
  bool IsPipeDefined(const kvl::pstring& name) const override;
  // The name of the class's pipe field that holds `pipe` in `owner`; null when none does.
  const char* GetMessagePipeName(const CRTTIObject* owner, const MessagePipe* pipe) const override;
  // Differences from another set as report lines: the sets' kinds, then their classes by
  // name; empty when they agree.
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhs, const CRTTI* rhs,
                                            const IMessagePipeSet& other) const override;
  // Gives the incoming pipes of a newly constructed `object` of the set's class (bases
  // included) the handler tables of the class chain; run once per object, when it is
  // constructed. Nothing for a null object or a set bound to no class.
  void SetupMessagePipeSetUser(CRTTIObject* object) const;

 private:
  const CRTTI* m_Owner = nullptr;
};

}  // namespace cbs::msg
