#pragma once

#include <chrono>
#include <string>

// Waits for a top-level window of that title on the X display and asks it to close, as a
// window manager's close button does (a WM_DELETE_WINDOW message). False if no such window
// appeared within patience.
bool closeWindowWhenShown(const std::string& display, const std::string& title,
                          std::chrono::milliseconds patience);
