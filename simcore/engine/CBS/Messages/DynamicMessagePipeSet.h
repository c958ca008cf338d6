#pragma once
// The pipe set of an object whose prefab adds pipes to those its class declares: the class's
// set, the prefab's pipe declarations (borrowed: the prefab outlives its entities) and one
// transmitter pipe per declaration, which the set owns. Transmitter i of a direction stands
// for declaration i of that direction. Lives in a 56-byte cell of entity-system memory.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Messages/MessagePipeId.h"
#include "simcore/engine/CBS/Messages/StaticMessagePipeSet.h"

namespace cbs::msg {

class MessageTransmitterPipe;

class DynamicMessagePipeSet : public StaticMessagePipeSet {
 public:
  DynamicMessagePipeSet() = default;
  DynamicMessagePipeSet(const DynamicMessagePipeSet&) = delete;
  DynamicMessagePipeSet& operator=(const DynamicMessagePipeSet&) = delete;
  ~DynamicMessagePipeSet() override;

  // Stores the prefab's declarations and nothing else; null leaves only the class's pipes.
  void InitWithDynamicSource(const PrefabMessagePipeSet* source) override { m_DynamicSource = source; }
  const PrefabMessagePipeSet* GetDynamicSource() const { return m_DynamicSource; }

  // Makes the incoming (outgoing) transmitters exactly as many as `pipes`: new ones are
  // appended without receivers, surplus ones destroyed from the end.
  void SetPipesIn(std::span<const PrefabMessagePipe> pipes) override;
  void SetPipesOut(std::span<const PrefabMessagePipe> pipes) override;
  unsigned GetPipeInCount() const { return m_PipesIn.size(); }
  unsigned GetPipeOutCount() const { return m_PipesOut.size(); }

  // The transmitter the id names; null for the invalid id or an id past the transmitters
  // (declarations added after the set was sized).
  MessageTransmitterPipe* GetMessagePipeTransmitter(MessagePipeId id) const;
  // The transmitter of the declaration of that name; null without declarations or such a name.
  MessageTransmitterPipe* GetMessagePipeTransmitter(const kvl::pstring& name) const;
  // The transmitter of the declaration of that name through a lookup hint: an unresolved
  // hint is resolved by name (and left unresolved when no declaration has the name); a
  // resolved one names its declaration directly and gives null when that declaration has
  // another name (a stale hint never falls back to a search).
  MessageTransmitterPipe* GetMessagePipeTransmitter(const kvl::pstring& name, unsigned short& hint) const;
  // The class's declared pipe of that name, else the transmitter of that name.
  MessagePipe* GetMessagePipe(const CRTTIObject* owner, const kvl::pstring& name) const override;
  // The same through a hint: a pipe-field hint answers from the class only, a declaration
  // hint from the transmitters only.
  MessagePipe* GetMessagePipe(CRTTIObject* owner, const kvl::pstring& name, unsigned short& hint) const override;
  // The class's pipes, then every incoming (outgoing) transmitter in order.
  void GetMessagePipesIn(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const override;
  void GetMessagePipesOut(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const override;
  // A pipe field or a transmitter of that name exists.
  bool IsPipeDefined(const kvl::pstring& name) const override;
  // The pipe field's name, else the declaration name of the transmitter; null when neither.
  const char* GetMessagePipeName(const CRTTIObject* owner, const MessagePipe* pipe) const override;

 private:
  using TransmitterList = kvl::vector<MessageTransmitterPipe*>;
  static void Resize(TransmitterList& list, unsigned count);

  const PrefabMessagePipeSet* m_DynamicSource = nullptr;
  TransmitterList m_PipesIn;
  TransmitterList m_PipesOut;
};

}  // namespace cbs::msg
