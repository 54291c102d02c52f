/*
 * Tests FrameCorrection, which holds the wanted outer rectangle and is fed each reported client
 * rectangle with its frame extents. From these it decides whether to ask the window manager for a
 * new client rectangle that makes the framed window fill the outer rectangle. It returns nullopt
 * when nothing should be asked: the window is unframed, already right, moved by the user, part-way
 * through an earlier request, or past its request limits. A new frame extent renews the budget,
 * and reaching the rectangle once renews it after an unsettled run.
 */
#include "core/rules/frame_correction.h"

#include <gtest/gtest.h>

#include <optional>

namespace shiftpad {
namespace {

// The 274 x 176 window centred on a 1024 x 768 screen.
constexpr Rect kOuter{{375, 296}, {274, 176}};
// Extents run left, right, top, bottom; in kOuter this frame leaves the client at 376,316, sized
// 272 x 155.
constexpr FrameExtents kClearlooks{1, 1, 20, 1};
constexpr FrameExtents kOnyx{2, 2, 19, 2};

// Where the window manager puts the client when it follows a request.
Rect followed(FrameCorrection& correction, Rect client, FrameExtents frame) {
  // Models a manager that applies each request exactly; when nothing is asked, the client stays
  // where it is.
  return correction.client_rect_to_ask(client, frame).value_or(client);
}

TEST(FrameCorrection, NothingToAskWhileTheWindowIsNotFramed) {
  FrameCorrection correction(kOuter);
  // No extents means the window is not framed yet, so no client rectangle is wrong.
  EXPECT_EQ(correction.client_rect_to_ask({{375, 296}, {274, 176}}, std::nullopt), std::nullopt);
  EXPECT_EQ(correction.client_rect_to_ask({{0, 0}, {1, 1}}, std::nullopt), std::nullopt);
}

TEST(FrameCorrection, NothingToAskWhenTheFrameWasKnownBeforeMapping) {
  FrameCorrection correction(kOuter);
  EXPECT_EQ(correction.client_rect_to_ask(client_rect_for(kOuter, kClearlooks), kClearlooks),
            std::nullopt);
  // Zero extents with the client filling the outer rectangle need no request either.
  EXPECT_EQ(correction.client_rect_to_ask(kOuter, FrameExtents{}), std::nullopt);  // no frame
}

TEST(FrameCorrection, AWindowFramedOrPlacedOtherwiseAfterMappingIsCorrectedOnce) {
  struct Case {
    const char* window_manager = "";
    FrameExtents frame;
    Rect client;  // where the window manager put the client
  };
  for (const Case& c : {
           // The client fills the whole outer rectangle, so the asked rectangle must shrink it
           // inside the frame, to 376,316, 272 x 155.
           Case{"fluxbox", kClearlooks, {{375, 296}, {274, 176}}},  // made for no frame
           Case{"twm", {2, 2, 29, 2}, {{375, 296}, {274, 176}}},
           Case{"made for no frame, placed elsewhere", kClearlooks, {{10, 20}, {274, 176}}},
           Case{"made for its frame, placed elsewhere", kClearlooks, {{10, 20}, {272, 155}}},
       }) {
    FrameCorrection correction(kOuter);
    const auto asked = correction.client_rect_to_ask(c.client, c.frame);
    ASSERT_TRUE(asked) << c.window_manager;
    EXPECT_EQ(outer_rect_of(*asked, c.frame), kOuter) << c.window_manager;
    // Once the manager has followed, the same report asks nothing more.
    EXPECT_EQ(correction.client_rect_to_ask(*asked, c.frame), std::nullopt) << c.window_manager;
  }
}

TEST(FrameCorrection, AFrameChangedLaterIsCorrectedAtTheFormsPlace) {
  FrameCorrection correction(kOuter);
  // The client already matches kClearlooks, so this first step asks nothing and the client is
  // unchanged.
  Rect client = followed(correction, client_rect_for(kOuter, kClearlooks), kClearlooks);
  // For kOnyx the request moves the client to 377,315, sized 270 x 155, so the outer rectangle
  // stays at kOuter.
  client = followed(correction, client, kOnyx);  // openbox keeps the client where it was
  EXPECT_EQ(outer_rect_of(client, kOnyx), kOuter);
  client = followed(correction, client, kClearlooks);  // and back
  EXPECT_EQ(outer_rect_of(client, kClearlooks), kOuter);
}

TEST(FrameCorrection, AfterTheUserMovedTheWindowOnlyItsSizeIsCorrected) {
  FrameCorrection correction(kOuter);
  Rect client = followed(correction, client_rect_for(kOuter, kClearlooks), kClearlooks);
  client.origin = {client.origin.x - 100, client.origin.y + 40};  // a drag by the title bar
  // The size still fits the frame, so the new place is taken as the user's and nothing is asked.
  EXPECT_EQ(correction.client_rect_to_ask(client, kClearlooks), std::nullopt);
  client = followed(correction, client, kOnyx);
  // The new frame is corrected around the moved place: 375 - 100 and 296 + 40 give 275,336.
  EXPECT_EQ(outer_rect_of(client, kOnyx), (Rect{{275, 336}, kOuter.size}));
}

TEST(FrameCorrection, AHalfAppliedRequestIsNotTakenForAMove) {
  FrameCorrection correction(kOuter);
  const Rect made = client_rect_for(kOuter, kClearlooks);
  // The request made for kOnyx is reported first with the new size but the old place.
  EXPECT_EQ(correction.client_rect_to_ask(made, kClearlooks), std::nullopt);
  const auto asked = correction.client_rect_to_ask(made, kOnyx);
  ASSERT_TRUE(asked);
  // The new size arrives before the new place, and the frame changes again meanwhile.
  EXPECT_EQ(correction.client_rect_to_ask({made.origin, asked->size}, kOnyx), std::nullopt);
  const auto next = correction.client_rect_to_ask({made.origin, asked->size}, kClearlooks);
  ASSERT_TRUE(next);
  EXPECT_EQ(outer_rect_of(*next, kClearlooks), kOuter);
}

TEST(FrameCorrection, ARequestTheWindowManagerDoesNotFollowIsNotRepeated) {
  FrameCorrection correction(kOuter);
  const Rect placed_by_manager{{375, 296}, {274, 176}};
  // The first report with this frame asks for a correction.
  EXPECT_TRUE(correction.client_rect_to_ask(placed_by_manager, kClearlooks));
  for (int event = 0; event < 5; ++event) {
    // The manager ignores it; the same frame asks nothing more, whatever rectangle is reported.
    EXPECT_EQ(correction.client_rect_to_ask(placed_by_manager, kClearlooks), std::nullopt);
    EXPECT_EQ(correction.client_rect_to_ask({{0, 0}, {300, 200}}, kClearlooks), std::nullopt);
  }
  // A new frame is worth one more request.
  EXPECT_TRUE(correction.client_rect_to_ask(placed_by_manager, kOnyx));
}

TEST(FrameCorrection, AWindowChangedAgainAfterFollowingIsCorrectedAFewTimes) {
  FrameCorrection correction(kOuter);
  const Rect unframed{{375, 296}, {274, 176}};  // fluxbox, now and then, after a request
  int requests = 0;
  // In each round a request is counted while the per-frame budget lasts, and reporting the asked
  // rectangle back asks nothing.
  for (int round = 0; round < 6; ++round) {
    const auto asked = correction.client_rect_to_ask(unframed, kClearlooks);
    requests += asked ? 1 : 0;
    EXPECT_EQ(correction.client_rect_to_ask(asked.value_or(unframed), kClearlooks), std::nullopt);
  }
  EXPECT_EQ(requests, FrameCorrection::kMaxRequestsPerFrame);
  // A new frame starts afresh.
  EXPECT_TRUE(correction.client_rect_to_ask(unframed, kOnyx));
}

TEST(FrameCorrection, AFrameThatChangesWithEveryRequestEndsTheRequests) {
  FrameCorrection correction(kOuter);
  const Rect stuck{{0, 0}, {274, 176}};
  int requests = 0;
  for (int event = 0; event < 20; ++event) {
    // The frame flips on every event while the client never moves, so only the unsettled limit
    // stops the requests.
    const FrameExtents frame = event % 2 == 0 ? kClearlooks : kOnyx;
    requests += correction.client_rect_to_ask(stuck, frame) ? 1 : 0;
  }
  EXPECT_EQ(requests, FrameCorrection::kMaxRequestsUnsettled);
  // Reaching the rectangle once, by whatever means, makes a new frame worth a request.
  EXPECT_EQ(correction.client_rect_to_ask(client_rect_for(kOuter, kOnyx), kOnyx), std::nullopt);
  EXPECT_TRUE(
      correction.client_rect_to_ask(client_rect_for(kOuter, kOnyx), FrameExtents{3, 3, 24, 3}));
}

}  // namespace
}  // namespace shiftpad
