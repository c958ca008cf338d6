#include "simcore/engine/GameTools/CCmdLineMatcher.h"

#include <cstring>
#include <strings.h>

bool CCmdLineMatcher::IsArgument(const char* name) {
  if (!name || !*name) return false;
  m_ArgumentValue = nullptr;
  const std::size_t length = std::strlen(name);
  for (const char* argument : *m_Arguments) {
    if (!argument || strncasecmp(argument, name, length) != 0) continue;
    if (name[length - 1] == '=' && std::strlen(argument) > length && argument[length] != ' ')
      m_ArgumentValue = argument + length;
    return true;
  }
  return false;
}
