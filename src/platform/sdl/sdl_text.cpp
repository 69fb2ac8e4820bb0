// Outline text through SDL2_ttf: the font found by name with fontconfig (a
// Japanese fallback), Shift_JIS turned into UTF-8, rendered crisp
// and kept as a bitmap mask so that each text is rasterised once.
// Both libraries (and FreeType, HarfBuzz, GLib below them) are opened when the
// first text is drawn: the title and play draw none, so most runs never load them.
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>
#include <vector>

#include "platform/masked_text.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/text_encoding.h"

namespace tabi::platform {
namespace {

// The calls the text makes, found in the libraries once they are open.
struct TTextCalls {
  decltype(&TTF_Init) Init = nullptr;
  decltype(&TTF_Quit) Quit = nullptr;
  decltype(&TTF_OpenFontIndex) OpenFontIndex = nullptr;
  decltype(&TTF_CloseFont) CloseFont = nullptr;
  decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
  decltype(&TTF_RenderUTF8_Solid) RenderUTF8_Solid = nullptr;
  decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts = nullptr;
  decltype(&FcNameParse) NameParse = nullptr;
  decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&FcFontMatch) FontMatch = nullptr;
  decltype(&FcPatternGetString) PatternGetString = nullptr;
  decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;
  decltype(&FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&FcConfigDestroy) ConfigDestroy = nullptr;
};

template <class T>
bool Find(void* library, T& call, const char* name) {
  call = reinterpret_cast<T>(dlsym(library, name));
  return call != nullptr;
}

// Opens both libraries and finds every call; false (and no calls) when one is missing.
bool LoadTextLibraries(TTextCalls& c) {
  void* ttf = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  void* fc = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (ttf == nullptr || fc == nullptr) {
    if (ttf != nullptr) dlclose(ttf);
    if (fc != nullptr) dlclose(fc);
    return false;
  }
  bool all = true;
#define TABI_FIND(lib, prefix, name) all = Find(lib, c.name, prefix #name) && all;
  TABI_FIND(ttf, "TTF_", Init)
  TABI_FIND(ttf, "TTF_", Quit)
  TABI_FIND(ttf, "TTF_", OpenFontIndex)
  TABI_FIND(ttf, "TTF_", CloseFont)
  TABI_FIND(ttf, "TTF_", SetFontHinting)
  TABI_FIND(ttf, "TTF_", RenderUTF8_Solid)
  TABI_FIND(fc, "Fc", InitLoadConfigAndFonts)
  TABI_FIND(fc, "Fc", NameParse)
  TABI_FIND(fc, "Fc", ConfigSubstitute)
  TABI_FIND(fc, "Fc", DefaultSubstitute)
  TABI_FIND(fc, "Fc", FontMatch)
  TABI_FIND(fc, "Fc", PatternGetString)
  TABI_FIND(fc, "Fc", PatternGetInteger)
  TABI_FIND(fc, "Fc", PatternDestroy)
  TABI_FIND(fc, "Fc", ConfigDestroy)
#undef TABI_FIND
  if (!all) c = TTextCalls{};
  // The libraries stay open for the rest of the run, as if linked.
  return all;
}

// The file of the font fontconfig picks for the name, preferring one with kana.
bool FindFont(const TTextCalls& c, const std::string& name, std::string& file, int& index) {
  FcConfig* config = c.InitLoadConfigAndFonts();
  if (config == nullptr) return false;
  const std::string query = name + ":lang=ja";
  FcPattern* pattern = c.NameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
  bool found = false;
  if (pattern != nullptr) {
    c.ConfigSubstitute(config, pattern, FcMatchPattern);
    c.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = c.FontMatch(config, pattern, &result);
    FcChar8* path = nullptr;
    if (match != nullptr && c.PatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
      index = 0;
      c.PatternGetInteger(match, FC_INDEX, 0, &index);
      found = true;
    }
    if (match != nullptr) c.PatternDestroy(match);
    c.PatternDestroy(pattern);
  }
  c.ConfigDestroy(config);
  return found;
}

class TSdlText final : public TMaskedTextService {
 public:
  TSdlText() = default;
  ~TSdlText() override {
    for (auto& [key, font] : fonts_) {
      if (font != nullptr) calls_.CloseFont(font);
    }
    if (started_) calls_.Quit();  // the library counts its users
  }
  TSdlText(const TSdlText&) = delete;
  TSdlText& operator=(const TSdlText&) = delete;

 protected:
  void Render(const std::string& utf8, const std::string& fontName, std::int32_t pixelSize, TTextMask& mask) override {
    TTF_Font* font = FontOf(fontName, pixelSize);
    if (font == nullptr || utf8.empty()) return;
    SDL_Surface* rendered = calls_.RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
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
  // The libraries on the first call; a failure is not repeated.
  bool Start() {
    if (!tried_) {
      tried_ = true;
      started_ = LoadTextLibraries(calls_) && calls_.Init() == 0;
    }
    return started_;
  }

  // Each name is looked up once: fontconfig reads its whole configuration for it.
  bool FileOf(const std::string& name, std::string& file, int& index) {
    auto it = files_.find(name);
    if (it == files_.end()) {
      TFontFile found;
      found.Found = FindFont(calls_, name, found.File, found.Index);
      it = files_.emplace(name, std::move(found)).first;
    }
    file = it->second.File;
    index = it->second.Index;
    return it->second.Found;
  }

  TTF_Font* FontOf(const std::string& name, std::int32_t size) {
    const auto key = std::make_pair(name, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    std::string file;
    int index = 0;
    if (Start() && FileOf(name, file, index)) {
      font = calls_.OpenFontIndex(file.c_str(), size, index);
      if (font != nullptr) calls_.SetFontHinting(font, TTF_HINTING_MONO);
    }
    fonts_[key] = font;  // a failed lookup is not repeated every frame
    return font;
  }

  struct TFontFile {
    bool Found = false;
    std::string File;
    int Index = 0;
  };
  TTextCalls calls_;
  std::map<std::string, TFontFile> files_;
  bool tried_ = false, started_ = false;
  std::map<std::pair<std::string, std::int32_t>, TTF_Font*> fonts_;
};

}  // namespace

std::unique_ptr<TTextService> MakeSdlTextService() { return std::make_unique<TSdlText>(); }

}  // namespace tabi::platform
