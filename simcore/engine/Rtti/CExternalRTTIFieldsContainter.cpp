#include "simcore/engine/Rtti/CExternalRTTIFieldsContainter.h"

#include <cstdlib>
#include <cstring>
#include <new>

static_assert(sizeof(CExternalRTTIFieldsContainter) == 8, "storage starts right behind the dispatch pointer");

namespace {
// Matrix properties need 16-byte alignment inside the block.
constexpr std::size_t kContainerBlockAlign = 16;
}  // namespace

CExternalRTTIFieldsContainter* CExternalRTTIFieldsContainter::Create(std::uint32_t size) {
  const std::size_t bytes = (std::size_t(size) + 8 + kContainerBlockAlign - 1) / kContainerBlockAlign * kContainerBlockAlign;
  void* block = std::aligned_alloc(kContainerBlockAlign, bytes);
  if (!block) return nullptr;
  std::memset(block, 0, bytes);
  return new (block) CExternalRTTIFieldsContainter();
}

void CExternalRTTIFieldsContainter::Destroy(CExternalRTTIFieldsContainter* container) {
  if (!container) return;
  container->~CExternalRTTIFieldsContainter();
  std::free(container);
}
