#pragma once
// The game-script module's manager interface, reduced to what the engine core calls so
// far: marking classes that must stay in use although nothing references them.
#include <cstdint>

class CRTTI;
namespace rtti {
class Type;
}

class IScriptManager {
 public:
  virtual ~IScriptManager() = default;

  // Sets CLASS_FLAG_FORCE_USAGE on the class and folds its address into a process-wide sum,
  // so the call (and the class) cannot be optimised away. Cannot fail.
  static void RegisterForceUsage(CRTTI& cls);
  // The same for the type record's descriptor; nothing when it has none.
  static void RegisterForceUsage(rtti::Type& type);
  // The running sum of marked descriptor addresses.
  static std::uintptr_t GetForceUsageSum();
};
