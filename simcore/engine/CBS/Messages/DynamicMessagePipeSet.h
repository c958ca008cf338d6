#pragma once
// The pipe set of an object whose prefab adds pipes to those its class declares: the class's
// set, the prefab's pipe set (borrowed) and the transmitter pipes made for the added pipes,
// which the set owns. Lives in a 56-byte cell of entity-system memory.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Messages/StaticMessagePipeSet.h"

namespace cbs::msg {

class MessageTransmitterPipe;

class DynamicMessagePipeSet : public StaticMessagePipeSet {
 public:
  DynamicMessagePipeSet() = default;
  DynamicMessagePipeSet(const DynamicMessagePipeSet&) = delete;
  DynamicMessagePipeSet& operator=(const DynamicMessagePipeSet&) = delete;
  ~DynamicMessagePipeSet() override;

  // Stores the prefab's set and nothing else; null leaves only the class's declared pipes.
  void InitWithDynamicSource(const PrefabMessagePipeSet* source) override { m_DynamicSource = source; }
  const PrefabMessagePipeSet* GetDynamicSource() const { return m_DynamicSource; }

  // The transmitter pipe added under that name, made on first request; `in` says which list
  // (pipes into the owner, or out of it). Never null.
  MessageTransmitterPipe* AddPipe(const kvl::pstring& name, bool in);
  // The added transmitter pipe of that name; null when none.
  MessageTransmitterPipe* GetMessagePipeTransmitter(const kvl::pstring& name) const;
  // The class's declared pipe of that name, else the added transmitter of that name.
  MessagePipe* GetMessagePipe(const CRTTIObject* owner, const kvl::pstring& name) const override;

 private:
  struct SNamedPipe {
    kvl::pstring m_Name;
    MessageTransmitterPipe* m_Pipe;
  };

  const PrefabMessagePipeSet* m_DynamicSource = nullptr;
  kvl::vector<SNamedPipe> m_PipesIn;
  kvl::vector<SNamedPipe> m_PipesOut;
};

}  // namespace cbs::msg
