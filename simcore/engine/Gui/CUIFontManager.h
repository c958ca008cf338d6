#pragma once
// CUIFontManager, least form: the process-wide list of UI fonts and the state of their
// textures. Pack loads and frees move textures underneath the fonts, so the game rebinds
// them after each: a font whose texture is missing, the texture manager's placeholder or
// unknown to it gets its texture released and loaded again by name. Font and style
// definition scripts come with the UI; fonts are added by name here. Thread-safe.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

class CUIFontManager {
 public:
  // What the texture manager holds for a font's texture.
  enum class ETextureState { Missing, Placeholder, Unknown, Loaded };
  // Loads a texture by name and answers what it got. The renderer's texture manager
  // installs one; without it a load gets nothing (Missing).
  using TextureLoader = ETextureState (*)(const char* textureName);

  static CUIFontManager& Instance();

  // Adds a font using `texture`; `fromPack` when its texture came from a resource pack.
  // A font of the same name is replaced. False for a null or empty name.
  bool AddFont(const char* name, const char* texture, ETextureState state, bool fromPack);
  // Drops every font.
  void RemoveAllFonts();
  // Reloads the textures of fonts that need it (see above); answers how many it reloaded.
  std::size_t TryRebindFonts();
  // Releases the textures that came from packs (they become Missing); answers how many.
  std::size_t ReleasePackFontTextures();
  // The state of a font's texture; Missing for an unknown font.
  ETextureState GetTextureState(const char* name) const;
  std::size_t GetFontCount() const;
  // The name of the font text uses by default ("" until set).
  void SetDefaultFontName(const char* name);
  std::string GetDefaultFontName() const;
  // Replaces the loader (null: none).
  void SetTextureLoader(TextureLoader loader);

 private:
  struct SFont {
    std::string m_Name;
    std::string m_Texture;
    ETextureState m_State = ETextureState::Missing;
    bool m_FromPack = false;
  };

  mutable std::mutex m_Lock;
  std::vector<SFont> m_Fonts;
  std::string m_DefaultFont;
  TextureLoader m_Loader = nullptr;
};
