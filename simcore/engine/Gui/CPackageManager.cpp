#include "simcore/engine/Gui/CPackageManager.h"

#include <atomic>

#include "simcore/engine/Gui/CPackage.h"

namespace {
std::atomic<gui::CPackage*> g_GuiDefaultPackage{nullptr};
}  // namespace

namespace gui {

CPackage* CPackageManager::CreateDefaultPackage() {
  if (CPackage* existing = g_GuiDefaultPackage.load()) return existing;
  auto* package = new CPackage();
  g_GuiDefaultPackage.store(package);
  return package;
}

CPackage* CPackageManager::GetDefaultPackage() { return g_GuiDefaultPackage.load(); }

void CPackageManager::DestroyDefaultPackage() { delete g_GuiDefaultPackage.exchange(nullptr); }

}  // namespace gui
