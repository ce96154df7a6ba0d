// What the window tests ask of X beyond xdotool (their virtual X server may
// have no window manager, or one that has only just started):
//   x_helper close WINDOW_ID     asks the window to close, as a manager's close button does
//   x_helper wait-for-manager    returns once a window manager has taken the screen

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  int status = 2;
  if (argc == 3 && std::strcmp(argv[1], "close") == 0)
    status = closeWindow(display, std::strtoul(argv[2], nullptr, 10));
  else if (argc == 2 && std::strcmp(argv[1], "wait-for-manager") == 0)
    status = waitForManager(display);
  XCloseDisplay(display);
  return status;
}
