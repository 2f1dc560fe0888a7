#include "raytrace/output_window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "raytrace/window_proc.h"

namespace raytrace {

OutputWindow* deviceContext = nullptr;

class OutputWindow {
 public:
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the drawing area, owned by the window
};

namespace {

// Only a real display counts: without one SDL falls back to an invisible offscreen driver.
bool initRealVideoDriver() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  for (const char* driver : {"x11", "wayland"}) {
    // The Wayland client library complains on standard error when it has no compositor.
    if (std::string(driver) == "wayland" && std::getenv("WAYLAND_DISPLAY") == nullptr) continue;
    if (SDL_VideoInit(driver) == 0) {
      std::atexit(SDL_Quit);
      return true;
    }
  }
  return false;
}

// Delivers a close request to the window procedure; clicks are not delivered while the
// picture is being rendered.
void pumpEvents(OutputWindow* window) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const bool closing = event.type == SDL_QUIT ||
                         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
    if (closing) windowProc(window, WM_CLOSE, 0, 0);
  }
}

}  // namespace

OutputWindow* createMainWindow(int width, int height) {
  // The display's own framebuffer: an accelerated one would draw every update through a
  // (often software) OpenGL renderer, at many times the cost.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!initRealVideoDriver()) return nullptr;
  SDL_Window* sdlWindow = SDL_CreateWindow("ray", 0, 0, width, height, SDL_WINDOW_SHOWN);
  if (sdlWindow == nullptr) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow);
  if (surface == nullptr) {
    SDL_DestroyWindow(sdlWindow);
    return nullptr;
  }
  auto* window = new OutputWindow{sdlWindow, surface};
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));  // white background
  SDL_UpdateWindowSurface(sdlWindow);
  windowProc(window, WM_CREATE, 0, 0);
  return window;
}

void setPixel(OutputWindow* window, int x, int y, uint32_t color) {
  if (window == nullptr) return;
  SDL_Surface* surface = window->surface;
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return;
  const Uint32 mapped = SDL_MapRGB(surface->format, color & 0xFF, (color >> 8) & 0xFF,
                                   (color >> 16) & 0xFF);
  if (surface->format->BytesPerPixel == 4) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<size_t>(y) * surface->pitch);
    row[x] = mapped;
  } else {
    SDL_Rect pixel{x, y, 1, 1};
    SDL_FillRect(surface, &pixel, mapped);
  }
}

void showRow(OutputWindow* window, int y) {
  if (window == nullptr) return;
  if (y >= 0 && y < window->surface->h) {
    const SDL_Rect row{0, y, window->surface->w, 1};
    SDL_UpdateWindowSurfaceRects(window->window, &row, 1);
  }
  pumpEvents(window);
}

void showMessage(const char* text, const char* caption) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
}

}  // namespace raytrace
