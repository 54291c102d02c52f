// The runtime from start to exit on the in-memory platform layer: the start sequence,
// dispatch, the window's key and focus rules, the close and quit paths and the fatal path.
#include "core/runtime/runtime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/app/main_form.h"
#include "core/app/run_application.h"
#include "core/text/text_allocator.h"
#include "exit_status.h"
#include "platform/null/null_platform.h"

namespace shiftpad {
namespace {

// What the test form's handlers saw.
struct Observed {
  std::vector<std::string> events;
  int exit_hook_runs = 0;
  bool created_while_hidden = false;
  bool created_with_controls = false;
  int output_changes = 0;
};
Observed observed;
NullPlatform* watched_platform = nullptr;

void on_created() {
  observed.events.emplace_back("created");
  observed.created_while_hidden = !watched_platform->window_visible();
  observed.created_with_controls = watched_platform->window_created();
}
void on_exit_hook() {
  ++observed.exit_hook_runs;
  observed.events.emplace_back("exit hook");
}
void on_output_changed() { ++observed.output_changes; }

// The main form with observers on the created event and the output box's changes.
class ObservedForm {
 public:
  ObservedForm() : controls_(main_form().controls.begin(), main_form().controls.end()) {
    for (ControlForm& control : controls_) {
      if (control.id == units::编辑框2) {
        control.bindings = output_bindings_;
      }
    }
    form_ = main_form();
    form_.bindings = window_bindings_;
    form_.controls = controls_;
  }
  const WindowForm& form() const { return form_; }

 private:
  std::array<EventBinding, 1> window_bindings_{{{EventKind::Created, on_created}}};
  std::array<EventBinding, 1> output_bindings_{{{EventKind::ContentChanged, on_output_changed}}};
  std::vector<ControlForm> controls_;
  WindowForm form_{};
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    observed = {};
    watched_platform = &platform;
  }
  // run_program's sequence, with the observed exit hook.
  int run() {
    runtime.start_runtime();
    runtime.register_exit_hook(on_exit_hook);
    runtime.load_window(units::窗口);
    runtime.run_message_loop();
    observed.events.emplace_back("loop ended");
    return runtime.exit_step();
  }
  std::u16string output() const { return platform.text_of(units::编辑框2); }

  NullPlatform platform;
  ObservedForm observed_form;
  Runtime runtime{platform, observed_form.form()};
};

TEST_F(RuntimeTest, StartsHiddenRaisesCreatedThenShowsWithFocusInInputBox) {
  platform.screen.device_size = {1920, 1080};
  std::optional<UnitId> focus_at_first_message;
  platform.post([&] { focus_at_first_message = platform.focused_control(); });
  platform.request_close();
  run();
  EXPECT_TRUE(observed.created_while_hidden);
  EXPECT_TRUE(observed.created_with_controls);
  EXPECT_EQ(focus_at_first_message, units::编辑框1);
  EXPECT_EQ(platform.outer_rect(), (Rect{{823, 452}, {274, 176}}));
  const std::vector<std::string> expected{"create_window",  "show_window", "run_message_loop",
                                          "destroy_window", "post_quit 0", "release_window"};
  EXPECT_EQ(platform.calls(), expected);
}

// On a scaled screen the layer gets the window's rectangle in device pixels, centred on
// the device screen rather than the form's centred rectangle scaled.
TEST_F(RuntimeTest, HandsTheLayerTheWindowRectInDevicePixels) {
  platform.screen = {.device_size = {1024, 768}, .scale = {.logical_dpi = 96, .device_dpi = 168}};
  platform.request_close();
  run();
  EXPECT_EQ(platform.outer_rect(), (Rect{{272, 230}, {480, 308}}));
}

TEST_F(RuntimeTest, ClicksRunTheirCommandsThroughTheDispatch) {
  platform.type_into(units::编辑框1, u"abc");
  platform.click(units::按钮2);
  platform.post([this] { EXPECT_EQ(output(), u"bdf"); });
  platform.click(units::按钮1);
  platform.post([this] { EXPECT_EQ(output(), u"```"); });
  platform.request_close();
  EXPECT_EQ(run(), 0);
  // Each write raises the output box's content-changed event exactly once.
  EXPECT_EQ(observed.output_changes, 2);
}

TEST_F(RuntimeTest, EventsReachNoHandlerWhileDeliveryIsOff) {
  EXPECT_FALSE(runtime.raise_event(units::窗口, std::nullopt, EventKind::Created));
  platform.while_creating = [this] {
    EXPECT_FALSE(runtime.raise_event(units::窗口, std::nullopt, EventKind::Created));
  };
  platform.request_close();
  run();
  EXPECT_EQ(observed.events.front(), "created");
  EXPECT_EQ(std::count(observed.events.begin(), observed.events.end(), "created"), 1);
  EXPECT_FALSE(runtime.raise_event(units::窗口, std::nullopt, EventKind::Created));
}

TEST_F(RuntimeTest, UnboundEventsReportThatNoHandlerRan) {
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  EXPECT_FALSE(runtime.raise_event(units::窗口, units::编辑框1, EventKind::ContentChanged));
  EXPECT_FALSE(runtime.raise_event(units::窗口, std::nullopt, EventKind::CloseRequest));
  EXPECT_TRUE(runtime.raise_event(units::窗口, units::编辑框2, EventKind::ContentChanged));
}

TEST_F(RuntimeTest, CloseEndsWithZeroAndRunsTheExitHookOnceAfterTheLoop) {
  platform.request_close();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(observed.exit_hook_runs, 1);
  EXPECT_EQ(observed.events.back(), "exit hook");
  EXPECT_FALSE(platform.window_created());
}

TEST_F(RuntimeTest, EscClosesLikeTheCloseBoxButShiftEscDoesNot) {
  platform.press({.key = Key::Escape, .shift = true});
  platform.post([this] { EXPECT_TRUE(platform.window_created()); });
  platform.press({.key = Key::Escape});
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(platform.window_created());
  EXPECT_EQ(observed.exit_hook_runs, 1);
}

TEST_F(RuntimeTest, QuitFromElsewhereEndsWithItsCodeAndTheWindowGoesInTheExitStep) {
  platform.post([this] { platform.post_quit(143); });
  EXPECT_EQ(run(), 143);
  EXPECT_EQ(observed.exit_hook_runs, 1);
  // The window was still up when the loop ended; the exit step takes it down, so that no
  // late native event can reach the runtime once it is gone.
  EXPECT_EQ(platform.calls().back(), "release_window");
  EXPECT_FALSE(platform.window_created());
}

TEST_F(RuntimeTest, TabAndShiftTabWalkTheFocusOrderAndEnterOrF1DoNothing) {
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  const std::vector<UnitId> forward{units::编辑框2, units::按钮1, units::按钮2, units::编辑框1};
  for (const UnitId expected : forward) {
    EXPECT_TRUE(runtime.on_key_press({.key = Key::Tab}));
    EXPECT_EQ(platform.focused_control(), expected);
  }
  EXPECT_TRUE(runtime.on_key_press({.key = Key::Tab, .shift = true}));
  EXPECT_EQ(platform.focused_control(), units::按钮2);
  EXPECT_FALSE(runtime.on_key_press({.key = Key::Enter}));
  EXPECT_TRUE(runtime.on_key_press({.key = Key::F1}));
  EXPECT_EQ(platform.focused_control(), units::按钮2);
  EXPECT_EQ(output(), u"");
}

TEST_F(RuntimeTest, OnlyTheKeysThatMoveTheFocusShowTheFocusCues) {
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  for (const Key key : {Key::Enter, Key::F1, Key::Other}) {
    runtime.on_key_press({.key = key});
  }
  runtime.on_key_press({.key = Key::Tab, .ctrl = true});
  EXPECT_FALSE(platform.focus_cues_shown());
  runtime.on_key_press({.key = Key::Tab, .shift = true});
  EXPECT_TRUE(platform.focus_cues_shown());
}

TEST_F(RuntimeTest, TabShowsTheFocusCues) {
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  runtime.on_key_press({.key = Key::Tab});
  EXPECT_TRUE(platform.focus_cues_shown());
}

// Tab or Shift+Tab into an edit box selects its whole text; the focus given back on
// activation selects nothing, and neither do the buttons.
TEST_F(RuntimeTest, OnlyTheKeyboardFocusSelectsAnEditBoxsText) {
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  runtime.on_window_activated();
  EXPECT_TRUE(platform.selected_all().empty());
  for (int step = 0; step < 4; ++step) {
    runtime.on_key_press({.key = Key::Tab});
  }
  runtime.on_key_press({.key = Key::Tab, .shift = true});
  runtime.on_key_press({.key = Key::Tab, .shift = true});
  runtime.on_key_press({.key = Key::Tab, .shift = true});
  EXPECT_EQ(platform.selected_all(),
            (std::vector<UnitId>{units::编辑框2, units::编辑框1, units::编辑框2}));
}

TEST_F(RuntimeTest, ReactivationGivesTheFocusBackToWhereItWas) {
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  runtime.on_key_press({.key = Key::Tab});
  runtime.on_key_press({.key = Key::Tab});
  runtime.on_window_deactivated(units::按钮1);
  platform.focus_control(units::编辑框2);  // something else moved it meanwhile
  runtime.on_window_activated();
  EXPECT_EQ(platform.focused_control(), units::按钮1);
  // The remembered control is forgotten once used.
  runtime.on_window_activated();
  EXPECT_EQ(platform.focused_control(), units::编辑框1);
}

TEST(RunApplication, RunsTheProgramEndToEndOnTheMainForm) {
  NullPlatform own;
  own.type_into(units::编辑框1, u"abc");
  own.click(units::按钮2);
  own.request_close();
  EXPECT_EQ(run_application(own), 0);
  EXPECT_EQ(own.text_of(units::编辑框2), u"bdf");
  EXPECT_FALSE(own.window_created());
}

// The page's window: Esc reaches the focused box instead of closing, and every other rule
// is the desktop window's.
TEST(RunApplication, OnThePageEscClosesNothingAndTheRestIsTheMainForm) {
  NullPlatform own;
  own.press({.key = Key::Escape});
  own.post([&own] { EXPECT_FALSE(own.events().on_key_press({.key = Key::Escape})); });
  own.press({.key = Key::Tab});
  own.type_into(units::编辑框1, u"abc");
  own.click(units::按钮2);
  EXPECT_EQ(run_application(own, page_form()), NullPlatform::kScriptRanOut);
  EXPECT_EQ(own.focused_control(), units::编辑框2);
  EXPECT_EQ(own.text_of(units::编辑框2), u"bdf");

  const WindowForm& page = page_form();
  const WindowForm& desktop = main_form();
  EXPECT_EQ(page.title, desktop.title);
  EXPECT_EQ(page.controls.data(), desktop.controls.data());
  EXPECT_EQ(page.bindings.data(), desktop.bindings.data());
  EXPECT_EQ(page.settings.keys.enter_moves_focus, desktop.settings.keys.enter_moves_focus);
}

// Death tests start a child process, which WebAssembly has not: GoogleTest has none there.
// tests/core/fatal_path runs the out-of-memory path there, in a process of its own.
#if GTEST_HAS_DEATH_TEST
// A text allocator that fails every request once armed.
class FailingAllocator final : public TextAllocator {
 public:
  void* try_allocate(std::size_t size) override { return armed ? nullptr : std::malloc(size); }
  void release(void* block) override { std::free(block); }
  bool armed = false;
};

using RuntimeDeathTest = RuntimeTest;

TEST_F(RuntimeDeathTest, AllocationFailureInACommandEndsWithMinusOneAndKeepsTheOutput) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static FailingAllocator allocator;
        set_text_allocator(&allocator);
        platform.type_into(units::编辑框2, u"before");
        platform.type_into(units::编辑框1, u"abc");
        platform.post([] { allocator.armed = true; });
        platform.click(units::按钮2);
        platform.while_fatal_message_up = [this] {
          // The user clicks 加密 while the message is up, with memory to spare again.
          allocator.armed = false;
          platform.events().on_button_clicked(units::按钮2);
        };
        platform.before_process_ends = [this] {
          const std::u16string shown = output();
          std::fprintf(stderr, "output=%s hooks=%d message=%s\n",
                       std::string(shown.begin(), shown.end()).c_str(), observed.exit_hook_runs,
                       platform.fatal_message().empty() ? "none" : "shown");
        };
        run();
      },
      ::testing::ExitedWithCode(kExitStatusOfMinusOne), "output=before hooks=0 message=shown");
}

// Out of memory anywhere else ends the same way: operator new through the runtime's new
// handler, and a toolkit's std::bad_alloc from a control's text.
TEST_F(RuntimeDeathTest, EveryOtherAllocationFailureEndsInTheSameMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform.before_process_ends = [this] {
    std::fprintf(stderr, "message=%s\n", platform.fatal_message().empty() ? "none" : "shown");
  };
  EXPECT_EXIT(std::get_new_handler()(), ::testing::ExitedWithCode(kExitStatusOfMinusOne),
              "message=shown");
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  platform.text_throws_bad_alloc = true;
  EXPECT_EXIT(runtime.read_control_text(units::窗口, units::编辑框1),
              ::testing::ExitedWithCode(kExitStatusOfMinusOne), "message=shown");
  EXPECT_EXIT(runtime.write_control_text(units::窗口, units::编辑框2, ByteText::copy_of("abc")),
              ::testing::ExitedWithCode(kExitStatusOfMinusOne), "message=shown");
}

// The message is modal to the user but not to the system: a close request (the close box,
// Esc, or another program's WM_CLOSE) may still reach the window while it is up.
TEST_F(RuntimeDeathTest, ACloseWhileTheFatalMessageIsUpLeavesTheWindowAndTheExitCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform.while_fatal_message_up = [this] {
    platform.events().on_close_requested();
    platform.events().on_key_press(KeyPress{.key = Key::Escape});
  };
  platform.before_process_ends = [this] {
    std::fprintf(stderr, "window=%s last call=%s hooks=%d\n",
                 platform.window_created() ? "up" : "gone", platform.calls().back().c_str(),
                 observed.exit_hook_runs);
  };
  runtime.start_runtime();
  runtime.register_exit_hook(on_exit_hook);
  runtime.load_window(units::窗口);
  EXPECT_EXIT(std::get_new_handler()(), ::testing::ExitedWithCode(kExitStatusOfMinusOne),
              "window=up last call=show_fatal_message hooks=0");
}
#endif  // GTEST_HAS_DEATH_TEST

TEST(RuntimeLifetime, TheNewHandlerLastsAsLongAsTheRuntime) {
  const std::new_handler before = std::get_new_handler();
  {
    NullPlatform platform;
    const Runtime runtime(platform, main_form());
    EXPECT_NE(std::get_new_handler(), before);
  }
  EXPECT_EQ(std::get_new_handler(), before);
}

#if GTEST_HAS_DEATH_TEST
TEST_F(RuntimeDeathTest, ASecondRuntimeBesideTheFirstIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        NullPlatform other;
        const Runtime second(other, main_form());
      },
      ::testing::ExitedWithCode(kExitStatusOfMinusOne), "");
  EXPECT_EQ(platform.fatal_message(), u"");
}

TEST_F(RuntimeDeathTest, UnknownWindowsAndControlsAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  runtime.start_runtime();
  EXPECT_EXIT(runtime.focus_control(units::窗口, units::编辑框1),
              ::testing::ExitedWithCode(kExitStatusOfMinusOne), "");
  runtime.load_window(units::窗口);
  EXPECT_EXIT(runtime.read_control_text(units::窗口, UnitId{0x1234}),
              ::testing::ExitedWithCode(kExitStatusOfMinusOne), "");
  EXPECT_EXIT(runtime.read_control_text(UnitId{0x52010002}, units::编辑框1),
              ::testing::ExitedWithCode(kExitStatusOfMinusOne), "");
  EXPECT_EXIT(runtime.raise_event(units::窗口, UnitId{0x1234}, EventKind::Clicked),
              ::testing::ExitedWithCode(kExitStatusOfMinusOne), "");
}

// Events come from the UI thread only; one raised from another thread is fatal, while the
// same event from the UI thread runs its handler.
TEST_F(RuntimeDeathTest, AnEventFromAnotherThreadIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  runtime.start_runtime();
  runtime.load_window(units::窗口);
  platform.before_process_ends = [this] {
    const std::u16string& shown = platform.fatal_message();
    std::fprintf(stderr, "message=%s\n", std::string(shown.begin(), shown.end()).c_str());
  };
  const auto click = [this] {
    return runtime.raise_event(units::窗口, units::按钮2, EventKind::Clicked);
  };
  EXPECT_EXIT(std::thread([&click] { (void)click(); }).join(),
              ::testing::ExitedWithCode(kExitStatusOfMinusOne), "message=.*outside the UI thread");
  EXPECT_TRUE(click());
}

TEST_F(RuntimeDeathTest, AWindowTheSystemRefusesIsFatalWithoutTheExitHook) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform.refuse_window = true;
  platform.before_process_ends = [] {
    std::fprintf(stderr, "hooks=%d\n", observed.exit_hook_runs);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(kExitStatusOfMinusOne), "hooks=0");
}
#endif  // GTEST_HAS_DEATH_TEST

}  // namespace
}  // namespace shiftpad
