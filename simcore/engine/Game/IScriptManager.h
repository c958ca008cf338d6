#pragma once
// The game-script module's manager. The host's module derives from it; CGame hands it the
// tools facade, the class factory and the class registry when the module connects, and
// tells it about the game object and destroyed objects. Also the process-wide list of
// initialisation callbacks that engine units add while the library loads.
#include <cstdint>

class CRTTI;
class CRTTIManager;
class IFactory;
class IGame;
class IGSObject;
class ITools;
namespace rtti {
class Type;
}

class IScriptManager {
 public:
  using InitializationCallback = void (*)();

  virtual ~IScriptManager() = default;
  // Runs every initialisation callback in registration order; the arguments are for
  // overriding managers.
  virtual void OnInitialize(ITools* tools, IFactory* factory, CRTTIManager* registry, bool loadForEditor);
  virtual void SetGame(IGame*) {}
  virtual void OnShutdown() {}
  // The module's code module; null when the module has none.
  virtual void* GetCodeModule() const = 0;
  virtual void OnObjectDestroyed(IGSObject*) {}
  // Builds objects the class reader asks for; false in the base (nothing built).
  virtual bool ConstructObjectLoadedByClassWriter(void* memory, std::uint32_t classId, std::uint32_t count,
                                                  void* user);

  // Appends a callback run by the base OnInitialize (duplicates run twice). Always true.
  static bool AddInitializationCallback(InitializationCallback callback);

  // Sets CLASS_FLAG_FORCE_USAGE on the class and folds its address into a process-wide sum,
  // so the call (and the class) cannot be optimised away. Cannot fail.
  static void RegisterForceUsage(CRTTI& cls);
  // Marks the type record's descriptor (none to mark when it has none) and folds the
  // record's own address into the sum. Cannot fail.
  static void RegisterForceUsage(rtti::Type& type);
  // The running sum of the registered addresses (wrapping).
  static std::uintptr_t GetForceUsageSum();

 private:
  static void RunAllInitializationCallbacks();
};
