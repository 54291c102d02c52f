#pragma once

namespace shiftpad {

// Tells screen readers what the program's own widgets are: the main window is a frame
// named by its title that lists its controls in reading order, the hyperlink line is a
// link that they can press, and the edit boxes read as a whole. Call once, before the
// window is built.
void install_accessible_roles();

}  // namespace shiftpad
