#include "simcore/engine/Gui/UIStringManager.h"

#include <memory>

namespace {
std::unique_ptr<UIStringManager> g_UIStringManager;
}

UIStringManager* UIStringManager::Create() {
  if (!g_UIStringManager) g_UIStringManager = std::make_unique<UIStringManager>();
  return g_UIStringManager.get();
}

void UIStringManager::Destroy() { g_UIStringManager.reset(); }

UIStringManager* UIStringManager::Get() { return g_UIStringManager.get(); }
