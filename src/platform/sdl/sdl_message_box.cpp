// ShowMessageWindow: the box's picture shown through a streaming texture.
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include "platform/message_picture.h"

namespace tabi::platform {

namespace {

// Waits for the answer; true once the box should close.
bool HandleEvent(const SDL_Event& e, Uint32 windowId, const TMessageLayout& box, bool& pressed) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.windowID != windowId) return false;
      return e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_ESCAPE ||
             e.key.keysym.sym == SDLK_SPACE;
    // A press on the button only arms it. The box closes on a release that is also over the
    // button; a release elsewhere disarms it.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.windowID == windowId && e.button.button == SDL_BUTTON_LEFT)
        pressed = OnMessageButton(box, e.button.x, e.button.y);
      return false;
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID != windowId || e.button.button != SDL_BUTTON_LEFT) return false;
      if (pressed && OnMessageButton(box, e.button.x, e.button.y)) return true;
      pressed = false;
      return false;
    case SDL_WINDOWEVENT: return e.window.windowID == windowId && e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_QUIT: return true;
    default: return false;
  }
}

}  // namespace

// Runs its own event loop and returns only once the box is gone. True means that the box was
// shown, whichever way it closed.
bool ShowMessageWindow(TTextService& text, const std::string& title, const std::string& utf8Text,
                       std::uint32_t closeAfterMs) {
  const TMessageLayout box = LayoutMessage(text, utf8Text);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, box.Width,
                                        box.Height, SDL_WINDOW_ALWAYS_ON_TOP);
  if (window == nullptr) return false;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = renderer == nullptr ? nullptr
                                             : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                                 SDL_TEXTUREACCESS_STREAMING, box.Width, box.Height);
  // Catches a failed renderer too, since texture is then null as well. What was made so far is
  // destroyed before returning.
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
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (closeAfterMs != 0 && SDL_GetTicks() - shown >= closeAfterMs) break;
    PaintMessage(picture, text, box, pressed);
    // RGB565 takes two bytes a pixel, so a row of 300 pixels is 600 bytes.
    SDL_UpdateTexture(texture, nullptr, picture.Pixels().data(), box.Width * 2);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    // The wait is bounded so that the time limit is checked even without input: with 250 ms and no
    // events, the box closes at about 300.
    if (SDL_WaitEventTimeout(&e, 100) == 0) continue;
    // Empties the queue before painting again, so a burst of mouse motion costs one repaint.
    do {
      done = HandleEvent(e, id, box, pressed) || done;
    } while (!done && SDL_PollEvent(&e) != 0);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return true;
}

}  // namespace tabi::platform
