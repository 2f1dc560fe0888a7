#pragma once

#include <cstdint>

namespace raytrace {

class OutputWindow;

// The messages the window procedure answers; any other goes to the default handling.
enum : unsigned {
  WM_CREATE = 0x0001,       // the window is being created
  WM_CLOSE = 0x0010,        // the user closes the window
  WM_LBUTTONDOWN = 0x0201,  // the left mouse button went down in the window
};

// What a left-button press does: the program's set-up, render and file once more.
// Each program registers its own; none is set at start.
extern void (*leftButtonAction)();

// The window procedure: creation returns 0, closing ends the program with status 0, a
// left-button press runs leftButtonAction before the default handling, which returns 0.
long windowProc(OutputWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam);

}  // namespace raytrace
