#pragma once
// CEnvprobeMgr, least form: the environment-probe manager the engine start-up makes once
// and every frame hands to the renderer. No probe resources stream yet, so it holds no
// state. Header-only.

class CEnvprobeMgr {
 public:
  // Makes the manager when missing and answers it (the existing one otherwise).
  static CEnvprobeMgr* Create() {
    if (!Slot()) Slot() = new CEnvprobeMgr();
    return Slot();
  }
  // Destroys it; nothing when missing.
  static void Destroy() {
    delete Slot();
    Slot() = nullptr;
  }
  // The manager, or null before Create.
  static CEnvprobeMgr* Get() { return Slot(); }

 private:
  static CEnvprobeMgr*& Slot() {
    static CEnvprobeMgr* instance = nullptr;
    return instance;
  }
};
