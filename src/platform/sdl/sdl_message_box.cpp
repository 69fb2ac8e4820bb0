// ShowMessageWindow: lines of text over a light face and an OK button, drawn
// on one of our 16-bit surfaces and shown through a streaming texture.
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/surface.h"
#include "platform/text_encoding.h"

namespace tabi::platform {

namespace {

constexpr const char* BoxFont = "sans-serif";
constexpr std::int32_t TextSize = 16;
constexpr std::int32_t LineHeight = 22;
constexpr std::int32_t Margin = 20;
constexpr std::int32_t ButtonWidth = 80;
constexpr std::int32_t ButtonHeight = 26;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      lines.emplace_back();
    else
      lines.back().push_back(text[i]);
  }
  return lines;
}

struct TBoxLayout {
  std::vector<std::string> Lines;  // Shift_JIS, as the text service draws it
  std::int32_t Width = 0, Height = 0;
  TRect Button;
};

TBoxLayout Layout(TTextService& text, const std::string& utf8Text) {
  TBoxLayout box;
  std::int32_t widest = ButtonWidth;
  for (const std::string& line : SplitLines(utf8Text)) {
    box.Lines.push_back(Utf8ToShiftJis(line));
    widest = std::max(widest, text.TextWidth(box.Lines.back(), BoxFont, TextSize));
  }
  box.Width = std::min(widest + 2 * Margin, 1000);
  const std::int32_t textHeight = static_cast<std::int32_t>(box.Lines.size()) * LineHeight;
  box.Height = Margin + textHeight + Margin + ButtonHeight + Margin;
  const std::int32_t bx = (box.Width - ButtonWidth) / 2, by = box.Height - Margin - ButtonHeight;
  box.Button = MakeRect(bx, by, ButtonWidth, ButtonHeight);
  return box;
}

void DrawFrame(TSurface& s, TRect r, std::uint16_t light, std::uint16_t dark) {
  s.Fill(TRect{r.Left, r.Top, r.Right, r.Top + 1}, light);
  s.Fill(TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, light);
  s.Fill(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, dark);
  s.Fill(TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, dark);
}

void Paint(TSurface& s, TTextService& text, const TBoxLayout& box, bool pressed) {
  const std::uint16_t face = s.ColorOf(0, 224, 224, 224), black = s.ColorOf(0, 0, 0, 0);
  const std::uint16_t white = s.ColorOf(0, 255, 255, 255), grey = s.ColorOf(0, 128, 128, 128);
  s.Fill(TRect{0, 0, box.Width, box.Height}, face);
  for (std::size_t i = 0; i < box.Lines.size(); ++i) {
    text.DrawText(s, Margin, Margin + static_cast<std::int32_t>(i) * LineHeight, box.Lines[i], BoxFont, TextSize,
                  black);
  }
  const TRect& b = box.Button;
  DrawFrame(s, b, pressed ? grey : white, pressed ? white : grey);
  s.Fill(TRect{b.Left - 1, b.Top - 1, b.Right + 1, b.Top}, black);  // the default button's outline
  s.Fill(TRect{b.Left - 1, b.Bottom, b.Right + 1, b.Bottom + 1}, black);
  s.Fill(TRect{b.Left - 1, b.Top, b.Left, b.Bottom}, black);
  s.Fill(TRect{b.Right, b.Top, b.Right + 1, b.Bottom}, black);
  const std::int32_t w = text.TextWidth("OK", BoxFont, TextSize);
  text.DrawText(s, b.Left + (b.Width() - w) / 2, b.Top + (b.Height() - TextSize) / 2 - 1, "OK", BoxFont, TextSize,
                black);
}

bool Inside(const TRect& r, std::int32_t x, std::int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Waits for the answer; true once the box should close.
bool HandleEvent(const SDL_Event& e, Uint32 windowId, const TRect& button, bool& pressed) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.windowID != windowId) return false;
      return e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_ESCAPE ||
             e.key.keysym.sym == SDLK_SPACE;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.windowID == windowId && e.button.button == SDL_BUTTON_LEFT)
        pressed = Inside(button, e.button.x, e.button.y);
      return false;
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID != windowId || e.button.button != SDL_BUTTON_LEFT) return false;
      if (pressed && Inside(button, e.button.x, e.button.y)) return true;
      pressed = false;
      return false;
    case SDL_WINDOWEVENT: return e.window.windowID == windowId && e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_QUIT: return true;
    default: return false;
  }
}

}  // namespace

bool ShowMessageWindow(TTextService& text, const std::string& title, const std::string& utf8Text,
                       std::uint32_t closeAfterMs) {
  const TBoxLayout box = Layout(text, utf8Text);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, box.Width,
                                        box.Height, SDL_WINDOW_ALWAYS_ON_TOP);
  if (window == nullptr) return false;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = renderer == nullptr ? nullptr
                                             : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                                 SDL_TEXTUREACCESS_STREAMING, box.Width, box.Height);
  if (texture == nullptr) {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return false;
  }
  SDL_RaiseWindow(window);
  const Uint32 id = SDL_GetWindowID(window);
  TSurface picture(box.Width, box.Height);
  bool pressed = false, done = false;
  const Uint32 shown = SDL_GetTicks();
  while (!done) {
    if (closeAfterMs != 0 && SDL_GetTicks() - shown >= closeAfterMs) break;
    Paint(picture, text, box, pressed);
    SDL_UpdateTexture(texture, nullptr, picture.Pixels().data(), box.Width * 2);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100) == 0) continue;
    do {
      done = HandleEvent(e, id, box.Button, pressed) || done;
    } while (!done && SDL_PollEvent(&e) != 0);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return true;
}

}  // namespace tabi::platform
