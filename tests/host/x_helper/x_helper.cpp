// What the window tests ask of X beyond xdotool (their virtual X server may
// have no window manager, or one that has only just started):
//   x_helper close WINDOW_ID     asks the window to close, as a manager's close button does
//   x_helper wait-for-manager    returns once a window manager has taken the screen
//   x_helper icon WINDOW_ID      prints the window's icon as "WIDTHxHEIGHT OPAQUE_PIXELS"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int closeWindow(Display* display, Window window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, window, False, NoEventMask, &e) != 0;
  XSync(display, False);
  return sent ? 0 : 1;
}

// A manager announces itself with this property on the root window; the wait is on X's
// property events, not on a clock.
int waitForManager(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  XSelectInput(display, root, PropertyChangeMask);
  for (;;) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                       &after, &data);
    if (data) XFree(data);
    if (count > 0) return 0;
    XEvent e;
    do XNextEvent(display, &e);
    while (e.type != PropertyNotify || e.xproperty.atom != check);
  }
}

// _NET_WM_ICON holds the width, the height, then one ARGB cardinal per pixel.
int printIcon(Display* display, Window window) {
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) != Success || !data || count < 2) {
    if (data) XFree(data);
    return 1;
  }
  const auto* v = reinterpret_cast<const unsigned long*>(data);
  unsigned long opaque = 0;
  for (unsigned long i = 2; i < count && i < 2 + v[0] * v[1]; ++i)
    if (((v[i] & 0xffffffffUL) >> 24) == 0xff) ++opaque;  // Xlib sign-extends each cardinal
  std::printf("%lux%lu %lu\n", v[0], v[1], opaque);
  XFree(data);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  int status = 2;
  if (argc == 3 && std::strcmp(argv[1], "close") == 0)
    status = closeWindow(display, std::strtoul(argv[2], nullptr, 10));
  else if (argc == 2 && std::strcmp(argv[1], "wait-for-manager") == 0)
    status = waitForManager(display);
  else if (argc == 3 && std::strcmp(argv[1], "icon") == 0)
    status = printIcon(display, std::strtoul(argv[2], nullptr, 10));
  XCloseDisplay(display);
  return status;
}
