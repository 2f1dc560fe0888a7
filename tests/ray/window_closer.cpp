/*
 * Polls an X display for a top-level window whose fetched name equals a title, then sends that
 * window the WM_PROTOCOLS / WM_DELETE_WINDOW client message. closeWindowWhenShown opens its own
 * display connection and calls windowTitled every 2 ms until it finds a match or the deadline
 * passes. On a match it calls requestClose. The connection is closed whether or not a window was
 * found.
 */
#include "window_closer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

namespace {

// The top-level window of that title, or 0.
Window windowTitled(Display* display, const std::string& title) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  // Only direct children of the root window are searched, so windows nested deeper are never
  // found.
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      // The loop condition stops at the first child whose name matches. Each fetched name is freed
      // whether or not it matched.
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

void requestClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, XSendEvent delivers the event to the client that created the window.
  // XFlush then pushes the request out at once.
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

}  // namespace

bool closeWindowWhenShown(const std::string& displayName, const std::string& title,
                          std::chrono::milliseconds patience) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  Window window = 0;
  // The assignment sits in the condition, so the search runs at least once even with zero
  // patience. The deadline is only checked after a miss.
  while ((window = windowTitled(display, title)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (window != 0) requestClose(display, window);
  XCloseDisplay(display);
  return window != 0;
}
