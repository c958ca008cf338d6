#pragma once
// InstallationMonitor: the engine-console panel over the installation manager, listed as
// "Installation Manager". The manager owns it. Least form: the named panel; the group and chunk
// frames and their drawing come with the console's panel widgets.
#include "simcore/engine/Console/CEngineConsolePanel.h"

class InstallationManager;

class InstallationMonitor : public CEngineConsolePanel {
 public:
  explicit InstallationMonitor(InstallationManager* manager) : m_Manager(manager) {}
  const char* GetName() const override { return "Installation Manager"; }
  InstallationManager* GetManager() const { return m_Manager; }

 private:
  InstallationManager* m_Manager;
};
