#pragma once

#include <optional>

#include "core/form/geometry.h"
#include "core/rules/window_placement.h"

namespace shiftpad {

// Keeps the window's outer rectangle, frame and title bar included, at its size when the
// window manager frames the window only after mapping, answers late, or changes the frame
// later (a theme change): at the form's place until the user moves the window, at the
// user's place after that. Device pixels throughout.
class FrameCorrection {
 public:
  // Requests made in a row without the window ever reaching its rectangle: a window
  // manager that answers each request with yet another frame is left alone after these.
  static constexpr int kMaxRequestsUnsettled = 3;

  // `outer`: the rectangle the window was created for.
  explicit FrameCorrection(Rect outer) : size_(outer.size), place_(outer.origin) {}

  // To be called whenever the client rectangle (screen coordinates) or its frame may have
  // changed; `frame` is nullopt while the window is not framed. Returns the client
  // rectangle to ask for, or nullopt when the window is where it belongs or when asking
  // again would only repeat a request the window manager did not follow.
  std::optional<Rect> client_rect_to_ask(Rect client, std::optional<FrameExtents> frame);

 private:
  Rect wanted() const { return {place_, size_}; }

  Size size_;
  Point place_;
  std::optional<FrameExtents> frame_;      // the frame seen last
  std::optional<FrameExtents> asked_for_;  // the frame of the last request
  bool settled_ = false;                   // at the wanted rectangle, nothing asked since
  int requests_unsettled_ = 0;
};

}  // namespace shiftpad
