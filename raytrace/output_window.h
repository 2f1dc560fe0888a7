#pragma once

#include <cstdint>

namespace raytrace {

// The window that shows a picture while it is rendered: a view of the work only, since the
// image buffer and the file carry the result. Pixels appear as they are set; finished rows
// are shown at once. Closing the window ends the program with status 0.
class OutputWindow;

// Opens a visible window titled "ray" whose drawing area is width x height pixels, at the
// top-left corner of the screen. Returns null where there is no display to open it on.
OutputWindow* createMainWindow(int width, int height);

// The window the render driver draws into; null for the whole run when there is none.
extern OutputWindow* deviceContext;

// Sets the pixel at (x, y), y counted from the top, to color = r + 256 g + 65536 b.
// Pixels outside the drawing area and a null window draw nothing.
void setPixel(OutputWindow* window, int x, int y, uint32_t color);

// Shows the pixels set so far in window row y at once, and keeps the window responsive.
void showRow(OutputWindow* window, int y);

// Shows text in a message box with the caption; where no box can be shown, writes
// "caption: text" to standard error.
void showMessage(const char* text, const char* caption);

}  // namespace raytrace
