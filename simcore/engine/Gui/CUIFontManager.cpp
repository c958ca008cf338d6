#include "simcore/engine/Gui/CUIFontManager.h"

CUIFontManager& CUIFontManager::Instance() {
  static CUIFontManager manager;
  return manager;
}

bool CUIFontManager::AddFont(const char* name, const char* texture, ETextureState state, bool fromPack) {
  if (!name || !*name) return false;
  std::lock_guard<std::mutex> lock(m_Lock);
  SFont font{name, texture ? texture : "", state, fromPack};
  for (SFont& existing : m_Fonts) {
    if (existing.m_Name == font.m_Name) {
      existing = font;
      return true;
    }
  }
  m_Fonts.push_back(font);
  return true;
}

void CUIFontManager::RemoveAllFonts() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Fonts.clear();
}

std::size_t CUIFontManager::TryRebindFonts() {
  std::lock_guard<std::mutex> lock(m_Lock);
  std::size_t rebound = 0;
  for (SFont& font : m_Fonts) {
    if (font.m_State == ETextureState::Loaded) continue;
    // Released first: a placeholder must not stay referenced beside the real texture.
    font.m_State = ETextureState::Missing;
    if (m_Loader && !font.m_Texture.empty()) font.m_State = m_Loader(font.m_Texture.c_str());
    ++rebound;
  }
  return rebound;
}

std::size_t CUIFontManager::ReleasePackFontTextures() {
  std::lock_guard<std::mutex> lock(m_Lock);
  std::size_t released = 0;
  for (SFont& font : m_Fonts) {
    if (!font.m_FromPack || font.m_State == ETextureState::Missing) continue;
    font.m_State = ETextureState::Missing;
    ++released;
  }
  return released;
}

CUIFontManager::ETextureState CUIFontManager::GetTextureState(const char* name) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  for (const SFont& font : m_Fonts)
    if (name && font.m_Name == name) return font.m_State;
  return ETextureState::Missing;
}

std::size_t CUIFontManager::GetFontCount() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Fonts.size();
}

void CUIFontManager::SetDefaultFontName(const char* name) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_DefaultFont = name ? name : "";
}

std::string CUIFontManager::GetDefaultFontName() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_DefaultFont;
}

void CUIFontManager::SetTextureLoader(TextureLoader loader) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Loader = loader;
}
