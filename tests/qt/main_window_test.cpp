/*
 * Tests the Qt window in two ways. MainWindowWidgetsTest builds the window through a
 * QtPlatformLayer that reports to a RecordingEvents recorder. It checks geometry, fonts, lossless
 * text through the cp936 codec, how keys, input method events, clicks and close requests are
 * reported, the accessible order, and that nothing is reported after release.
 * MainWindowRuntimeTest puts a real Runtime on the layer and checks focus order, which keys act,
 * Escape and focus after reactivation. main runs both suites under one QApplication and ORs their
 * failure counts, so a failure in either gives a non-zero exit.
 */
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/app/main_form.h"
#include "core/codec/cp936_codec.h"
#include "core/form/unit_id.h"
#include "core/runtime/runtime.h"
#include "platform/qt/qt_platform_layer.h"
#include "platform/qt/xdg_link_shell.h"

namespace shiftpad {
namespace {

// The window's outer rectangle as position then size; window_has_the_outer_size_without_a_frame
// expects exactly these four numbers back as the geometry.
constexpr Rect kOuter{{375, 296}, {274, 176}};

// Records what the window reports, and takes the keys it is told to take.
class RecordingEvents final : public NativeEvents {
 public:
  // Every key is recorded before the answer, so tests see it whether taken or not; returning true
  // keeps the key from the control, as a_taken_key_never_reaches_the_control shows.
  bool on_key_press(KeyPress key) override {
    keys.push_back(key);
    return take_keys;
  }
  void on_button_clicked(UnitId button) override { clicks.push_back(button); }
  void on_close_requested() override { ++close_requests; }
  void on_window_activated() override {}
  void on_window_deactivated(std::optional<UnitId> /*focused*/) override {}
  void on_text_edited(UnitId edit_box) override { edits.push_back(edit_box); }
  void on_window_destroyed() override {}

  // False by default so keys go on to the focused widget.
  bool take_keys = false;
  std::vector<KeyPress> keys;
  std::vector<UnitId> clicks;
  std::vector<UnitId> edits;
  int close_requests = 0;
};

// Compares the key and the three modifier flags, the fields each expected KeyPress in these tests
// fills.
bool same_key(const KeyPress& a, const KeyPress& b) {
  return a.key == b.key && a.shift == b.shift && a.ctrl == b.ctrl && a.alt == b.alt;
}

}  // namespace

// The window and its widgets on their own, reporting to a recorder.
class MainWindowWidgetsTest : public QObject {
  Q_OBJECT

 private:
  // Goes through window(), so it is usable only while the window exists, not after release_window.
  QWidget* widget(UnitId id) const { return platform_->window()->control(id); }
  // Null for a unit whose widget is not a QLineEdit, so use it for edit boxes only.
  QLineEdit* edit(UnitId id) const { return qobject_cast<QLineEdit*>(widget(id)); }

  XdgLinkShell shell_;
  std::unique_ptr<RecordingEvents> events_;
  // The layer is given shell_ and *events_; members die in reverse order, so platform_ goes before
  // events_ and shell_.
  std::unique_ptr<QtPlatformLayer> platform_;

  // NOLINTNEXTLINE(readability-redundant-access-specifiers): moc needs its own section
 private Q_SLOTS:
  // Each test gets a fresh, active window with the focus in 编辑框1, which the keyClick tests rely
  // on.
  void init() {
    events_ = std::make_unique<RecordingEvents>();
    platform_ = std::make_unique<QtPlatformLayer>(shell_);
    QVERIFY(platform_->create_window(main_form(), kOuter, *events_));
    platform_->show_window();
    QVERIFY(QTest::qWaitForWindowActive(platform_->window()));
    platform_->focus_control(units::编辑框1);
  }
  // The platform goes before the recorder it reports to, so events from tearing the window down
  // find it alive.
  void cleanup() {
    platform_.reset();
    events_.reset();
  }

  // Offscreen there is no window manager to ask for the frame, so the client area is
  // the whole outer rectangle.
  void window_has_the_outer_size_without_a_frame() {
    QCOMPARE(platform_->window()->geometry(), QRect(375, 296, 274, 176));
    QVERIFY(platform_->window()->isVisible());
  }

  void edit_box_sets_no_length_limit() {
    // 100,000 characters, well past QLineEdit's default maxLength of 32767.
    const std::u16string long_text(100'000, u'字');
    platform_->set_control_text(units::编辑框1, long_text);
    QCOMPARE(platform_->control_text(units::编辑框1), long_text);
    QVERIFY(events_->edits.empty());  // a write is not an edit

    // Moves the cursor to the end without selecting, so the typed 'a' appends and the length
    // becomes 100,001.
    edit(units::编辑框1)->end(false);
    QTest::keyClick(widget(units::编辑框1), Qt::Key_A);
    QCOMPARE(platform_->control_text(units::编辑框1).size(), long_text.size() + 1);
    // The typed key counts as exactly one edit.
    QCOMPARE(events_->edits, std::vector<UnitId>{units::编辑框1});
  }

  // Long mixed-script texts lay out fast only without shaping where no script needs it;
  // hinting stays, as Latin text blurs without it. Otherwise the boxes keep the window's font.
  void edit_boxes_skip_needless_shaping_and_keep_hinting() {
    for (const UnitId id : {units::编辑框1, units::编辑框2}) {
      const QFont font = edit(id)->font();
      // A bit test, as the strategy can hold several flags at once.
      QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
      QCOMPARE(font.hintingPreference(), QFont::PreferDefaultHinting);
      QCOMPARE(font.family(), platform_->window()->font().family());
      QCOMPARE(font.pointSizeF(), platform_->window()->font().pointSizeF());
    }
  }

  // Each row is a byte string that must come back byte for byte after decode, set, get and encode.
  void text_round_trips_losslessly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray every_byte;
    // Every byte value from 1 to 255, in order.
    for (int b = 1; b < 256; ++b) {
      every_byte.append(static_cast<char>(b));
    }
    QTest::newRow("every byte 01-FF") << every_byte;
    QTest::newRow("encrypted 加密") << QByteArray("\xBD\xD5\xC6\xE0");
    QTest::newRow("user-defined area") << QByteArray("\xAA\xA1\xFE\xFE\xA1@");
    // Leading and trailing blanks and a doubled & must come back as given.
    QTest::newRow("blanks and &") << QByteArray("  a&&b  ");
  }
  void text_round_trips_losslessly() {
    QFETCH(QByteArray, bytes);
    const std::u16string text = decode_cp936(bytes.toStdString());
    platform_->set_control_text(units::编辑框2, text);
    QCOMPARE(platform_->control_text(units::编辑框2), text);
    QCOMPARE(QByteArray::fromStdString(encode_cp936(platform_->control_text(units::编辑框2))),
             bytes);
  }

  // Each row pairs the Qt key and modifiers to send with the KeyPress the recorder must get; enums
  // and flags are stored as int columns and cast back.
  void each_key_reaches_the_runtime_once_data() {
    QTest::addColumn<int>("qt_key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("alt");
    const auto add = [](const char* name, Qt::Key qt_key, Qt::KeyboardModifiers modifiers, Key key,
                        bool shift, bool ctrl, bool alt) {
      QTest::newRow(name) << static_cast<int>(qt_key) << static_cast<int>(modifiers.toInt())
                          << static_cast<int>(key) << shift << ctrl << alt;
    };
    add("Tab", Qt::Key_Tab, {}, Key::Tab, false, false, false);
    // Backtab comes with Shift and must be reported as Tab with shift, the same as the Shift+Tab
    // row.
    add("Backtab", Qt::Key_Backtab, Qt::ShiftModifier, Key::Tab, true, false, false);
    add("Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, Key::Tab, true, false, false);
    add("Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, Key::Tab, false, true, false);
    add("Return", Qt::Key_Return, {}, Key::Enter, false, false, false);
    // The keypad modifier is not reported: keypad Enter and Return both give Key::Enter with no
    // modifier.
    add("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, Key::Enter, false, false, false);
    add("Escape", Qt::Key_Escape, {}, Key::Escape, false, false, false);
    add("Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, Key::Escape, true, false, false);
    add("Alt+F1", Qt::Key_F1, Qt::AltModifier, Key::F1, false, false, true);
    // A key with no Key of its own is reported as Key::Other.
    add("letter", Qt::Key_Q, {}, Key::Other, false, false, false);
  }
  void each_key_reaches_the_runtime_once() {
    QFETCH(int, qt_key);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(bool, ctrl);
    QFETCH(bool, alt);
    const KeyPress expected{static_cast<Key>(key), shift, ctrl, alt};
    // Each row is tried with an edit box and with a button focused.
    for (const UnitId target : {units::编辑框1, units::按钮1}) {
      // Cleared per target so the size check counts this press alone.
      events_->keys.clear();
      platform_->focus_control(target);
      // Only the key itself: QTest would press the modifier keys first.
      QKeyEvent press(QEvent::KeyPress, qt_key, Qt::KeyboardModifiers(modifiers));
      QApplication::sendEvent(QApplication::focusWidget(), &press);
      QCOMPARE(events_->keys.size(), std::size_t{1});
      QVERIFY(same_key(events_->keys.front(), expected));
      // Even untaken, Tab and Backtab must leave the focus where it was; the runtime class shows
      // the walk once a runtime answers the keys.
      QCOMPARE(platform_->focused_control(), std::optional{target});  // Qt moved nothing
    }
  }

  void a_taken_key_never_reaches_the_control() {
    // Taken, the key types nothing; once keys are no longer taken, the same click types "a".
    events_->take_keys = true;
    QTest::keyClick(widget(units::编辑框1), Qt::Key_A);
    QCOMPARE(platform_->control_text(units::编辑框1), std::u16string());
    events_->take_keys = false;
    QTest::keyClick(widget(units::编辑框1), Qt::Key_A);
    QCOMPARE(platform_->control_text(units::编辑框1), std::u16string(u"a"));
  }

  // What an input method delivers: the composition and its text as input method events,
  // the text counted as the user's edit, and the releases of the presses it kept (Esc that
  // cancelled a composition among them), which are no key presses.
  void input_method_text_is_an_edit_and_its_releases_are_no_keys() {
    // A preedit string with no attributes: composition only, which must not end up as text.
    QInputMethodEvent composition(QStringLiteral("ni hao"), {});
    QApplication::sendEvent(widget(units::编辑框1), &composition);
    // A release with no press, as an input method leaves it; it must not be reported as a key.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget(units::编辑框1), &release);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你好"));
    QApplication::sendEvent(widget(units::编辑框1), &commit);
    // No key at all, only the commit string in the box, and exactly one edit.
    QVERIFY(events_->keys.empty());
    QCOMPARE(platform_->control_text(units::编辑框1), std::u16string(u"你好"));
    QCOMPARE(events_->edits, std::vector<UnitId>{units::编辑框1});
  }

  // On a focused button, Return and keypad Enter give no click; Space gives one for that button.
  void enter_clicks_no_button_and_space_does() {
    platform_->focus_control(units::按钮2);
    QTest::keyClick(widget(units::按钮2), Qt::Key_Return);
    QTest::keyClick(widget(units::按钮2), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(events_->clicks.empty());
    QTest::keyClick(widget(units::按钮2), Qt::Key_Space);
    QCOMPARE(events_->clicks, std::vector<UnitId>{units::按钮2});
  }

  // Qt would list the window's children bottom up, in the form's order.
  void screen_readers_read_the_controls_top_down_by_name() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(platform_->window());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("加解密程序  By:Voskar"));
    const std::vector<std::tuple<UnitId, QAccessible::Role, QString>> expected{
        {units::编辑框1, QAccessible::EditableText, QStringLiteral("输入")},
        {units::按钮1, QAccessible::Button, QStringLiteral("解密")},
        {units::按钮2, QAccessible::Button, QStringLiteral("加密")},
        {units::编辑框2, QAccessible::EditableText, QStringLiteral("输出")},
        {units::超级链接框1, QAccessible::Link, QStringLiteral("软件来自Quorrin论坛")},
    };
    // Exactly five children, checked by index in this order: edit box, two buttons, edit box,
    // link.
    QCOMPARE(window->childCount(), static_cast<int>(expected.size()));
    for (int index = 0; index < window->childCount(); ++index) {
      const auto& [id, role, name] = expected[static_cast<std::size_t>(index)];
      QAccessibleInterface* child = window->child(index);
      // Each accessible child must wrap the widget the window holds for its unit, and index and
      // parent must agree in both directions.
      QCOMPARE(child->object(), widget(id));
      QCOMPARE(child->role(), role);
      QCOMPARE(child->text(QAccessible::Name), name);
      QCOMPARE(window->indexOfChild(child), index);
      QCOMPARE(child->parent(), window);
    }
    // One past the last index gives null.
    QCOMPARE(window->child(static_cast<int>(expected.size())), nullptr);
  }

  // A quit from outside ends the loop with the window up; the exit step releases it, and
  // the runtime goes right after: from then on no event of the window may reach it.
  void no_event_reaches_the_runtime_once_the_window_is_released() {
    // A QPointer turns null if the widget is deleted, so the key is sent only to a widget that
    // still exists.
    const QPointer<QWidget> input = widget(units::编辑框1);
    // The quit is posted before the loop runs, so the loop returns at once with that code.
    platform_->post_quit(143);
    QCOMPARE(platform_->run_message_loop(), 143);
    platform_->release_window();
    // Cleared after the release so only keys that come afterwards count.
    events_->keys.clear();
    if (input != nullptr) {
      QTest::keyClick(input, Qt::Key_A);
    }
    QVERIFY(events_->keys.empty());
    QCOMPARE(platform_->window(), nullptr);
  }

  void close_box_asks_the_runtime_and_keeps_the_window() {
    // close() goes through the window's close handling: one request to the recorder, and the
    // window stays visible.
    platform_->window()->close();
    QCOMPARE(events_->close_requests, 1);
    QVERIFY(platform_->window()->isVisible());
    // destroy_window hides the window at once but deletion is deferred; window() turns null only
    // after the DeferredDelete events are delivered.
    platform_->destroy_window();
    QVERIFY(!platform_->window()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(platform_->window(), nullptr);
  }
};

// The window driven by the real runtime: its key and focus rules, through Qt's keys.
class MainWindowRuntimeTest : public QObject {
  Q_OBJECT

 private:
  QWidget* widget(UnitId id) const { return platform_->window()->control(id); }
  // Clicks on whichever widget has the focus, so each press follows the focus as it moves; unlike
  // sendEvent, QTest presses the modifier keys too.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  XdgLinkShell shell_;
  std::unique_ptr<QtPlatformLayer> platform_;
  // Declared after platform_, so it is destroyed first; cleanup resets it first as well.
  std::unique_ptr<Runtime> runtime_;

  // NOLINTNEXTLINE(readability-redundant-access-specifiers): moc needs its own section
 private Q_SLOTS:
  // The runtime opens the window itself; the wait makes sure keys and focus act on an active
  // window.
  void init() {
    platform_ = std::make_unique<QtPlatformLayer>(shell_);
    runtime_ = std::make_unique<Runtime>(*platform_, main_form());
    runtime_->start_runtime();
    runtime_->load_window(units::窗口);
    QVERIFY(QTest::qWaitForWindowActive(platform_->window()));
  }
  // In the program's order: a quit ends the loop, the exit step releases the window, and
  // only then does the runtime go.
  void cleanup() {
    // The quit is posted first so run_message_loop returns at once instead of blocking.
    platform_->post_quit(0);
    runtime_->run_message_loop();
    runtime_->exit_step();
    runtime_.reset();
    platform_.reset();
  }

  void focus_starts_in_the_input_box_and_tab_walks_the_order() {
    QCOMPARE(platform_->focused_control(), std::optional{units::编辑框1});
    // From 编辑框1 the order goes 编辑框2, 按钮1, 按钮2, then wraps to 编辑框1.
    for (const UnitId next : {units::编辑框2, units::按钮1, units::按钮2, units::编辑框1}) {
      press(Qt::Key_Tab);
      QCOMPARE(platform_->focused_control(), std::optional{next});
    }
    // Backtab from 编辑框1 wraps back to 按钮2, the last in the order.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(platform_->focused_control(), std::optional{units::按钮2});
    press(Qt::Key_Left);  // a button's arrow keys would walk Qt's own chain
    QCOMPARE(platform_->focused_control(), std::optional{units::按钮2});
  }

  void enter_and_f1_do_nothing_and_space_runs_the_command() {
    // With text in the input box, Return and F1 there must neither move the focus nor fill 编辑框2.
    QTest::keyClicks(widget(units::编辑框1), QStringLiteral("abc"));
    press(Qt::Key_Return);
    press(Qt::Key_F1);
    QCOMPARE(platform_->focused_control(), std::optional{units::编辑框1});
    QCOMPARE(platform_->control_text(units::编辑框2), std::u16string());

    // On the button, Return runs nothing and Space runs its command, putting "bdf" in 编辑框2.
    platform_->focus_control(units::按钮2);
    press(Qt::Key_Return);
    QCOMPARE(platform_->control_text(units::编辑框2), std::u16string());
    press(Qt::Key_Space);
    QCOMPARE(platform_->control_text(units::编辑框2), std::u16string(u"bdf"));
  }

  void escape_closes_the_window_and_shift_escape_does_not() {
    press(Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(platform_->window()->isVisible());
    // Plain Escape closes the window; it is gone only once deferred deletes are delivered.
    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(platform_->window(), nullptr);
  }

  void focus_returns_after_deactivation() {
    platform_->focus_control(units::按钮1);
    // Another top-level window takes activation; when the main window is active again, the focus
    // must still be on 按钮1.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    platform_->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(platform_->window()));
    QCOMPARE(platform_->focused_control(), std::optional{units::按钮1});
  }
};

}  // namespace shiftpad

int main(int argc, char* argv[]) {
  // One QApplication, which widgets need, shared by both suites.
  const QApplication application(argc, argv);
  shiftpad::MainWindowWidgetsTest widgets;
  shiftpad::MainWindowRuntimeTest runtime;
  return QTest::qExec(&widgets, argc, argv) | QTest::qExec(&runtime, argc, argv);
}

#include "main_window_test.moc"
