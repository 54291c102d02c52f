#pragma once

#include <optional>

#include "core/form/geometry.h"
#include "core/rules/window_placement.h"

namespace shiftpad {

// Keeps the window's outer rectangle, frame and title bar included, at its size when the
// window manager frames the window only after mapping, answers late, or changes the frame
// later (a theme change): at the form's place until the user moves the window, at the
// user's place after that. Device pixels throughout.
//
// It never argues with the window manager: a request it does not follow is not repeated,
// and a window manager that keeps undoing the requests is left alone after a few.
class FrameCorrection {
 public:
  // Requests in one frame: the first, and repeats after the window manager has followed
  // one and then changed the window again by itself.
  static constexpr int kMaxRequestsPerFrame = 3;
  // Requests in a row without the window ever reaching its rectangle, as when the window
  // manager answers each request with yet another frame.
  static constexpr int kMaxRequestsUnsettled = 3;

  // `outer`: the rectangle the window was created for.
  explicit FrameCorrection(Rect outer) : size_(outer.size), place_(outer.origin) {}

  // To be called whenever the client rectangle (screen coordinates) or its frame may have
  // changed; `frame` is nullopt while the window is not framed. Returns the client
  // rectangle to ask for, or nullopt when the window is where it belongs or when another
  // request would not help.
  std::optional<Rect> client_rect_to_ask(Rect client, std::optional<FrameExtents> frame);

 private:
  Rect wanted() const { return {place_, size_}; }
  bool may_ask(const FrameExtents& frame) const;

  Size size_;
  Point place_;
  std::optional<FrameExtents> frame_;    // the frame seen last
  std::optional<FrameExtents> pending_;  // the frame of a request not yet followed
  bool settled_ = false;                 // at the wanted rectangle, nothing asked since
  int requests_in_frame_ = 0;
  int requests_unsettled_ = 0;
};

}  // namespace shiftpad
