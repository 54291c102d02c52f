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
  if (frame != frame_) {
    requests_in_frame_ = 0;
  }
  frame_ = frame;
  if (outer == wanted()) {
    settled_ = true;
    pending_.reset();
    requests_unsettled_ = 0;
    return std::nullopt;
  }
  if (!may_ask(*frame)) {
    return std::nullopt;
  }
  settled_ = false;
  pending_ = frame;
  ++requests_in_frame_;
  ++requests_unsettled_;
  return client_rect_for(wanted(), *frame);
}

bool FrameCorrection::may_ask(const FrameExtents& frame) const {
  return pending_ != frame && requests_in_frame_ < kMaxRequestsPerFrame &&
         requests_unsettled_ < kMaxRequestsUnsettled;
}

}  // namespace shiftpad
