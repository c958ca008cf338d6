#pragma once
// Net::Repl::Rtti::Serializer: what one replicated class writes into a replication buffer:
// raw memory ranges of its objects, then fields by size kind, chained to the nearest base
// class's serializer. Built once by the registry's network pass; read-only afterwards.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace Net::Repl::Rtti {

class Serializer {
 public:
  enum EState : std::int32_t { STATE_NEW = 0, STATE_CREATED = 1, STATE_PREINITIALIZED = 2, STATE_INITIALIZED = 3 };

  struct SRange {
    std::uint32_t m_Offset;
    std::uint32_t m_Size;
    const CRTTIField* m_FirstField;
    const CRTTIField* m_LastField;
  };
  using FieldVector =
      kvl::vector<const CRTTIField*, kvl::vector_allocators::heap_allocator<const CRTTIField*>, 1>;

  explicit Serializer(CRTTI* owner) : m_State(STATE_CREATED), m_pOwnerClass(owner) {}

  std::int32_t m_State = STATE_NEW;
  const Serializer* m_pBaseSerializer = nullptr;
  CRTTI* m_pOwnerClass = nullptr;
  std::int32_t m_StaticSize = 0;
  kvl::vector<SRange> m_Ranges;
  FieldVector m_StaticFields;
  FieldVector m_DynamicFields;
  FieldVector m_IndividualFields;
};

}  // namespace Net::Repl::Rtti
