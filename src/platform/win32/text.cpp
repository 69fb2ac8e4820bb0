// Outline text through GDI: the font asked for by name in the Shift_JIS
// character set (the system falls back to a Japanese font when it has no
// such face), drawn without anti-aliasing into the text's mask.
#include "platform/win32/windows_api.h"

#include <map>

#include "platform/masked_text.h"
#include "platform/win32/codec.h"
#include "platform/win32/parts.h"

namespace tabi::platform::win32 {
namespace {

class TGdiText final : public TMaskedTextService {
 public:
  TGdiText() : dc_(CreateCompatibleDC(nullptr)) {}
  ~TGdiText() override {
    for (auto& [key, font] : fonts_)
      if (font != nullptr) DeleteObject(font);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  TGdiText(const TGdiText&) = delete;
  TGdiText& operator=(const TGdiText&) = delete;

 protected:
  void Render(const std::string& utf8Text, const std::string& fontName, std::int32_t pixelSize,
              TTextMask& mask) override {
    HFONT font = FontOf(fontName, pixelSize);
    const std::wstring text = WideFromUtf8(utf8Text);
    if (dc_ == nullptr || font == nullptr || text.empty()) return;
    HGDIOBJ oldFont = SelectObject(dc_, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &extent);
    if (extent.cx > 0 && extent.cy > 0) Draw(text, extent, mask);
    SelectObject(dc_, oldFont);
  }

 private:
  HFONT FontOf(const std::string& name, std::int32_t size) {
    const auto key = std::make_pair(name, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    LOGFONTW lf{};
    lf.lfHeight = -size;  // the character's height, not the cell's
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    const std::wstring face = WideFromSjis(name);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    fonts_[key] = font;  // a failed font is not asked for again every frame
    return font;
  }

  // White text on black in a 32-bit DIB, read back as the mask.
  void Draw(const std::wstring& text, SIZE extent, TTextMask& mask) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = extent.cx;
    info.bmiHeader.biHeight = -extent.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return;
    HGDIOBJ oldBitmap = SelectObject(dc_, bitmap);
    PatBlt(dc_, 0, 0, extent.cx, extent.cy, BLACKNESS);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(255, 255, 255));
    TextOutW(dc_, 0, 0, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    mask.Width = extent.cx;
    mask.Height = extent.cy;
    mask.Bits.assign(static_cast<std::size_t>(mask.Width) * mask.Height, 0);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < mask.Bits.size(); ++i) mask.Bits[i] = (pixels[i] & 0xFFFFFF) != 0;
    SelectObject(dc_, oldBitmap);
    DeleteObject(bitmap);
  }

  HDC dc_;
  std::map<std::pair<std::string, std::int32_t>, HFONT> fonts_;
};

}  // namespace

std::unique_ptr<TTextService> MakeTextService() { return std::make_unique<TGdiText>(); }

}  // namespace tabi::platform::win32
