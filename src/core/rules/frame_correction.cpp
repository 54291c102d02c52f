#include "core/rules/frame_correction.h"

namespace shiftpad {

std::optional<Rect> FrameCorrection::client_rect_to_ask(Rect client,
                                                        std::optional<FrameExtents> frame) {
  if (!frame) {
    return std::nullopt;
  }
  const Rect outer = outer_rect_of(client, *frame);
  // Nothing but the user moves a window that sits where it was asked to be, in the same
  // frame; while a request is outstanding, a half-applied one looks the same.
  if (settled_ && frame == frame_ && outer.size == size_) {
    place_ = outer.origin;
  }
  frame_ = frame;
  if (outer == wanted()) {
    settled_ = true;
    requests_unsettled_ = 0;
    return std::nullopt;
  }
  if (asked_for_ == frame || requests_unsettled_ >= kMaxRequestsUnsettled) {
    return std::nullopt;
  }
  settled_ = false;
  asked_for_ = frame;
  ++requests_unsettled_;
  return client_rect_for(wanted(), *frame);
}

}  // namespace shiftpad
