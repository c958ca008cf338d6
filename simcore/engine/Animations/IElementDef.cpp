#include "simcore/engine/Animations/IElementDef.h"

namespace Anim {

std::uint32_t ElementDefNameHash(const char* name) {
  std::uint32_t h = 0;
  if (name == nullptr) return h;
  for (const char* p = name; *p != '\0'; ++p) {
    std::uint32_t c = static_cast<unsigned char>(*p);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    h = h * 41u + c;
  }
  return h;
}

}  // namespace Anim
