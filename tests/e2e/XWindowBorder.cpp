// SPDX-License-Identifier: Zlib
#include "XWindowBorder.h"

#include <X11/Xlib.h>

namespace sferon::test {

WindowId SetBorderOfWindowNamed(XClient& x, const std::string& title, int width) {
  Display* d = x.display();
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return 0;
  WindowId found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(d, children[i], &name) && name && title == name) found = children[i];
    if (name) XFree(name);
  }
  if (children) XFree(children);
  if (found) {
    XSetWindowBorderWidth(d, found, static_cast<unsigned>(width));
    XSync(d, False);
  }
  return found;
}

}  // namespace sferon::test
