#pragma once

#include <QString>
#include <QWidget>

namespace shiftpad {

// Gives `window` the icon stored at `path` (a PNG, 48 x 48) and its drawing at
// `path`.svg. The PNG is set at once; the drawing, rendered at the other sizes desktops
// draw window icons at, follows once the window has painted for the first time, so that
// loading Qt's SVG engine and rendering it do not hold back the window's appearance.
void give_window_icon(QWidget& window, const QString& path);

}  // namespace shiftpad
