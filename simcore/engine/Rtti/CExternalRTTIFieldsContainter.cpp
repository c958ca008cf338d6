#include "simcore/engine/Rtti/CExternalRTTIFieldsContainter.h"

#include <cstring>
#include <new>

#include "simcore/engine/CBS/Core/Memory.h"

static_assert(sizeof(CExternalRTTIFieldsContainter) == 8, "storage starts right behind the dispatch pointer");

CExternalRTTIFieldsContainter* CExternalRTTIFieldsContainter::Create(std::uint32_t size) {
  const unsigned long long bytes = static_cast<unsigned long long>(size) + sizeof(CExternalRTTIFieldsContainter);
  void* block = cbs::memory::impl::Allocate(cbs::memory::kEntityFieldsContainer, bytes);
  // The property set writes the values; zero them anyway so nothing reads stale bytes.
  std::memset(block, 0, static_cast<std::size_t>(bytes));
  return new (block) CExternalRTTIFieldsContainter();
}

void CExternalRTTIFieldsContainter::Release(CExternalRTTIFieldsContainter* container) {
  if (container == nullptr) return;
  container->~CExternalRTTIFieldsContainter();
  cbs::memory::impl::Deallocate(cbs::memory::kEntityFieldsContainer, container);
}
