#include "raytrace/window_proc.h"

#include <cstdlib>

namespace raytrace {

void (*leftButtonAction)() = nullptr;

namespace {
// Nothing in the output window needs the default handling of a message.
long defaultWindowProc(OutputWindow*, unsigned, uintptr_t, intptr_t) { return 0; }
}  // namespace

long windowProc(OutputWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_CLOSE:
      std::exit(0);
    case WM_LBUTTONDOWN:
      if (leftButtonAction != nullptr) leftButtonAction();
      return defaultWindowProc(window, message, wParam, lParam);
    default:
      return defaultWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace raytrace
