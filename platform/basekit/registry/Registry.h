#pragma once
// The process-wide named-instance registry: one instance per (category, name), owned by
// the registry through the release function given with it. Thread-safe. Names compare
// exactly (case-sensitive). Release functions run outside the registry's lock, so they may
// use the registry themselves.
#include <cstdint>

namespace registry {

class core {
 public:
  using release_fn = void (*)(void* instance);

  // The instance under (category, name), or null when there is none.
  static void* get(std::uint32_t category, const char* name);
  // True when (category, name) holds an instance.
  static bool has(std::uint32_t category, const char* name);
  // Stores `instance` under (category, name). A different instance already there is
  // released with its own release function; storing the same instance again only takes the
  // new release function. A null name or instance is refused (false, error logged).
  static bool set(std::uint32_t category, const char* name, void* instance, release_fn release);
  // Releases and removes the instance; false when there was none.
  static bool remove(std::uint32_t category, const char* name);
  // Number of instances in a category.
  static std::uint32_t count(std::uint32_t category);
};

}  // namespace registry
