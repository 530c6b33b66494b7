#pragma once

// A small, lazily opened connection to the X display, kept for the whole run.
// libX11 is loaded at run time, so nothing here needs a display: without one
// the answers fall back to "no display" and 96 DPI.
namespace x11 {

// True when the X display named by DISPLAY can be opened.
bool isDisplayReachable();

// The display's DPI: the desktop's "Xft.dpi" setting when there is one, else the
// screen's pixels per inch, else 96.
unsigned int displayDpi();

} // namespace x11
