// Outline text through SDL2_ttf: the font found by name with fontconfig (a
// Japanese fallback), Shift_JIS turned into UTF-8, rendered crisp
// and kept as a bitmap mask so that each text is rasterised once.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>
#include <vector>

#include "platform/masked_text.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/text_encoding.h"

namespace tabi::platform {
namespace {

// The file of the font fontconfig picks for the name, preferring one with kana.
bool FindFont(const std::string& name, std::string& file, int& index) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return false;
  const std::string query = name + ":lang=ja";
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
  bool found = false;
  if (pattern != nullptr) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
      index = 0;
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      found = true;
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}

class TSdlText final : public TMaskedTextService {
 public:
  TSdlText() : started_(TTF_Init() == 0) {}
  ~TSdlText() override {
    for (auto& [key, font] : fonts_) {
      if (font != nullptr) TTF_CloseFont(font);
    }
    if (started_) TTF_Quit();  // the library counts its users
  }
  TSdlText(const TSdlText&) = delete;
  TSdlText& operator=(const TSdlText&) = delete;

 protected:
  void Render(const std::string& sjisText, const std::string& fontName, std::int32_t pixelSize,
              TTextMask& mask) override {
    TTF_Font* font = FontOf(fontName, pixelSize);
    const std::string utf8 = ShiftJisToUtf8(sjisText);
    if (font == nullptr || utf8.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return;
    mask.Width = rendered->w;
    mask.Height = rendered->h;
    mask.Bits.assign(static_cast<std::size_t>(mask.Width) * mask.Height, 0);
    SDL_LockSurface(rendered);
    // Solid text is 8-bit palettised: index 0 is the background.
    for (std::int32_t j = 0; j < mask.Height; ++j) {
      const auto* row =
          static_cast<const std::uint8_t*>(rendered->pixels) + static_cast<std::ptrdiff_t>(j) * rendered->pitch;
      for (std::int32_t i = 0; i < mask.Width; ++i)
        mask.Bits[static_cast<std::size_t>(j) * mask.Width + i] = row[i] != 0;
    }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
  }

 private:
  TTF_Font* FontOf(const std::string& name, std::int32_t size) {
    const auto key = std::make_pair(name, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    std::string file;
    int index = 0;
    if (started_ && FindFont(name, file, index)) {
      font = TTF_OpenFontIndex(file.c_str(), size, index);
      if (font != nullptr) TTF_SetFontHinting(font, TTF_HINTING_MONO);
    }
    fonts_[key] = font;  // a failed lookup is not repeated every frame
    return font;
  }

  const bool started_;
  std::map<std::pair<std::string, std::int32_t>, TTF_Font*> fonts_;
};

}  // namespace

std::unique_ptr<TTextService> MakeSdlTextService() { return std::make_unique<TSdlText>(); }

}  // namespace tabi::platform
