/*
 * Drives HyperlinkWidget inside a real shown window with Qt Test. Each Fixture places a 216x16 box
 * at (16,120) in a 274x176 window. Its settings give red text, dark red once visited and blue on
 * hover, and a RecordingShell records the targets it is asked to open. Tests send mouse input
 * through the window handle, or straight to the box for fractional positions. They then check
 * colours by counting pixels in a grab of the box, along with the mouse grabber, the box's state,
 * its accessibility interface and the shell's record.
 */
#include "platform/qt/hyperlink_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "hyperlink/recording_shell.h"
#include "platform/qt/accessibility.h"

namespace shiftpad {
namespace {

// The three colours differ so pixel counts tell normal, visited and hover apart; kBoxPlace is
// added to box-relative points to get window coordinates.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kDarkRed{128, 0, 0};
constexpr Rgb kBlue{49, 106, 197};
constexpr QPoint kBoxPlace{16, 120};
constexpr Size kBoxSize{216, 16};

// The fixture declares text before settings, so settings are built from the already-constructed
// member.
HyperlinkSettings settings_with_text(std::u16string_view text) {
  return {.text = text,
          .link_kind = LinkKind::WebAddress,
          .email_address = "",
          .web_address = "https://www.quorrin.example/",
          .text_colour = kRed,
          .visited_colour = kDarkRed,
          .hover_colour = kBlue};
}

// Only exact matches count, so blended edge pixels are ignored; tests only ask whether a count is
// zero or above.
int pixels_of(const QImage& image, Rgb colour) {
  const QRgb wanted = qRgb(colour.red, colour.green, colour.blue);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      count += image.pixel(x, y) == wanted ? 1 : 0;
    }
  }
  return count;
}

// The columns that hold any pixel other than the background's.
std::pair<int, int> ink_columns(const QImage& image) {
  // The top-left pixel stands for the background; if nothing differs from it, the pair stays
  // {width, -1} with first greater than last.
  const QRgb background = image.pixel(0, 0);
  int first = image.width();
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

}  // namespace

class HyperlinkWidgetTest : public QObject {
  Q_OBJECT

 private:
  // The box inside a shown window, as in the program.
  struct Fixture {
    explicit Fixture(std::u16string display)
        : text(std::move(display)), settings(settings_with_text(text)) {
      shell.syntax = CommandSyntax::DesktopEntryExec;  // as on Linux
      window.resize(274, 176);
      // The window is the Qt parent, so it deletes the box when the fixture is destroyed.
      box = new HyperlinkWidget(settings, kBoxSize, shell, &window);
      box->setGeometry(QRect(kBoxPlace, QSize(kBoxSize.width, kBoxSize.height)));
      window.show();
      // Grabs and mouse moves only mean anything once the window is mapped and exposed.
      QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Converting to RGB32 makes pixel() values directly comparable with qRgb.
    QImage image() const { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Mouse input as the window system delivers it, in the box's coordinates.
    void move_to(QPoint point) const { QTest::mouseMove(window.windowHandle(), kBoxPlace + point); }
    // A move between pixels. Qt 6.4 on X11 hands widgets whole form pixels, even on a
    // scaled desktop; the event carries fractions, and other platforms may deliver them.
    void move_between_pixels_to(QPointF point) const {
      // Sent straight to the box, the event keeps its fractional local position instead of passing
      // through window-system rounding.
      QMouseEvent move(QEvent::MouseMove, point, box->mapToGlobal(point), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(box, &move);
    }

    std::u16string text;
    HyperlinkSettings settings;
    testing::RecordingShell shell;
    QWidget window;
    HyperlinkWidget* box = nullptr;
  };

  // NOLINTNEXTLINE(readability-redundant-access-specifiers): moc needs its own section
 private Q_SLOTS:
  // Runs once before every test, so the accessibility test can query the box's interface.
  static void initTestCase() { install_accessible_roles(); }

  void colours_follow_hover_and_visit() {
    const Fixture f(u"\u2588\u2588\u2588\u2588");
    QVERIFY(pixels_of(f.image(), kRed) > 0);

    f.move_to({5, 5});
    // Hovering shows as the box holding the mouse grab, and the whole text turns blue.
    QCOMPARE(QWidget::mouseGrabber(), f.box);
    QVERIFY(pixels_of(f.image(), kBlue) > 0);
    QCOMPARE(pixels_of(f.image(), kRed), 0);

    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, kBoxPlace + QPoint(5, 5));
    QVERIFY(pixels_of(f.image(), kBlue) > 0);  // still under the pointer

    // Columns run 0..215, so x = 216 is the first column outside.
    f.move_to({kBoxSize.width, 5});  // the right edge is outside
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    // After the click, leaving shows the visited dark red rather than red.
    QVERIFY(pixels_of(f.image(), kDarkRed) > 0);
    QCOMPARE(pixels_of(f.image(), kBlue), 0);
  }

  void bottom_edge_ends_hovering() {
    const Fixture f(u"\u2588");
    f.move_to({100, 3});
    // Row 15 is the last inside; row 16 at the next move is outside.
    f.move_to({100, kBoxSize.height - 1});
    QCOMPARE(QWidget::mouseGrabber(), f.box);
    f.move_to({100, kBoxSize.height});
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(pixels_of(f.image(), kRed) > 0);
  }

  // The pixel under the pointer decides, not the nearest pixel edge.
  void a_fraction_of_a_pixel_counts_for_the_pixel_it_lies_in() {
    struct Case {
      const char* where = "";
      QPointF position;
      bool inside = false;
    };
    const double width = kBoxSize.width;
    const double height = kBoxSize.height;
    // With height 16, 15.6 and 15.5 lie in row 15 and count as inside; 16.0 lies outside, -0.4 in
    // column -1 and -0.5 in row -1. Rounding to the nearest pixel would put 15.5 outside and -0.4
    // inside, so these cases tell the two rules apart.
    const std::array cases{
        Case{"0.4 above the bottom edge", {100, height - 0.4}, true},
        Case{"0.5 above the bottom edge", {100, height - 0.5}, true},
        Case{"0.5 left of the right edge", {width - 0.5, 5}, true},
        Case{"the bottom edge", {100, height}, false},
        Case{"0.4 left of the left edge", {-0.4, 5}, false},
        Case{"0.5 above the top edge", {100, -0.5}, false},
    };
    const Fixture f(u"\u2588\u2588\u2588\u2588");
    for (const Case& c : cases) {
      // Re-entering at (5,5) makes each case start from hovering.
      f.move_between_pixels_to({5, 5});  // hovering, wherever the last case left it
      QVERIFY2(f.box->state().hovering(), c.where);
      f.move_between_pixels_to(c.position);
      QVERIFY2(f.box->state().hovering() == c.inside, c.where);
      QVERIFY2((QWidget::mouseGrabber() == f.box) == c.inside, c.where);
      QVERIFY2((pixels_of(f.image(), kBlue) > 0) == c.inside, c.where);
      QVERIFY2((pixels_of(f.image(), kRed) > 0) == !c.inside, c.where);
    }
  }

  void background_is_the_current_button_face() {
    const Fixture f(u"x");
    const QPalette original = QApplication::palette();
    for (const QColor face : {QColor(10, 20, 30), QColor(200, 190, 180)}) {
      QPalette palette = original;
      palette.setColor(QPalette::Button, face);
      QApplication::setPalette(palette);
      QCoreApplication::processEvents();  // widgets take up the new palette from the queue
      // The first pixel is background, which must equal the Button colour just set.
      QCOMPARE(QColor(f.image().pixel(0, 0)), face);
    }
    // Restoring the palette keeps later tests on the original colours.
    QApplication::setPalette(original);
  }

  void a_double_click_opens_once_and_two_clicks_twice() {
    Fixture f(u"x");
    const QPoint inside = kBoxPlace + QPoint(5, 5);
    QTest::mouseDClick(f.window.windowHandle(), Qt::LeftButton, {}, inside);
    // A double click opens the target once, two single clicks open it twice, and the right button
    // opens nothing.
    QCOMPARE(f.shell.opened, std::vector<std::string>{"https://www.quorrin.example/"});

    f.shell.opened.clear();
    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, inside);
    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, inside);
    QCOMPARE(f.shell.opened.size(), std::size_t{2});

    f.shell.opened.clear();
    QTest::mouseClick(f.window.windowHandle(), Qt::RightButton, {}, inside);
    QVERIFY(f.shell.opened.empty());
  }

  // The link's one action is the left press, with the same visited state and colour; the
  // keyboard never reaches the box.
  void a_screen_readers_press_opens_the_target_as_a_click_does() {
    Fixture f(u"\u2588\u2588");
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(f.box);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("\u2588\u2588"));
    QVERIFY(!link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions != nullptr);
    // Exactly one action, named Jump, is offered.
    QCOMPARE(actions->actionNames(), QStringList{QStringLiteral("Jump")});
    QVERIFY(!link->state().traversed);

    actions->doAction(QStringLiteral("Jump"));
    QCOMPARE(f.shell.opened, std::vector<std::string>{"https://www.quorrin.example/"});
    QVERIFY(f.box->state().visited());
    QVERIFY(link->state().traversed);
    QVERIFY(pixels_of(f.image(), kDarkRed) > 0);

    // With shell.opens false the open is still attempted and recorded, but the link then reports
    // not traversed.
    f.shell.opens = false;
    actions->doAction(QStringLiteral("Jump"));
    QCOMPARE(f.shell.opened.size(), std::size_t{2});
    QVERIFY(!link->state().traversed);
    QCOMPARE(f.box->focusPolicy(), Qt::NoFocus);
  }

  void ampersand_shows_as_itself() {
    const Fixture f(u"&");
    const auto [first, last] = ink_columns(f.image());
    // first <= last only when some pixel differs from the background.
    QVERIFY2(first <= last, "a lone & taken as a mnemonic marker draws nothing");
  }

  void text_is_centred_and_cut_by_both_edges() {
    const Fixture short_text(u"\u2588\u2588");
    const auto [first, last] = ink_columns(short_text.image());
    const int left_margin = first;
    // The right margin is measured from the last column, 215; the two margins may differ by at
    // most 2 pixels.
    const int right_margin = kBoxSize.width - 1 - last;
    QVERIFY2(std::abs(left_margin - right_margin) <= 2,
             qPrintable(QStringLiteral("margins %1 and %2").arg(left_margin).arg(right_margin)));

    // One hundred glyphs overflow 216 pixels; ink reaching both column 0 and column 215 shows the
    // text is cut on both sides rather than on one.
    const Fixture long_text(std::u16string(100, u'\u2588'));
    QCOMPARE(ink_columns(long_text.image()), std::make_pair(0, kBoxSize.width - 1));
  }
};

}  // namespace shiftpad

// QTEST_MAIN creates the QApplication and runs each private slot in turn; including the moc file
// is needed because this Q_OBJECT class is declared in a source file.
QTEST_MAIN(shiftpad::HyperlinkWidgetTest)
#include "hyperlink_widget_test.moc"
