/*
 * A factory installed once in Qt's accessibility system gives custom interfaces to the main
 * window, the hyperlink widget, and line edits placed directly on the main window. For anything
 * else it returns nullptr, which leaves the object to Qt's defaults. The window's interface asks
 * the window for its controls in reading order on each call, so indexes and children always follow
 * that order.
 */
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "core/hyperlink/link_actions.h"
#include "platform/qt/edit_box_accessible.h"
#include "platform/qt/hyperlink_widget.h"
#include "platform/qt/main_window.h"

namespace shiftpad {
namespace {

// The main window as a frame named by its title. Qt would list its children in creation
// order, which is the form's, bottom to top; a screen reader reads them top down.
class MainWindowAccessible final : public QAccessibleWidget {
 public:
  explicit MainWindowAccessible(MainWindow* window)
      : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(children().size()); }

  QAccessibleInterface* child(int index) const override {
    // The list is rebuilt on each call, so it follows the window's current controls.
    const std::vector<QWidget*> widgets = children();
    if (index < 0 || index >= static_cast<int>(widgets.size())) {
      return nullptr;
    }
    // Qt's lookup gives each widget the interface this factory or Qt's default makes for it.
    return QAccessible::queryAccessibleInterface(widgets[static_cast<std::size_t>(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) {
      return -1;
    }
    const std::vector<QWidget*> widgets = children();
    // The child's object is matched against the reading-order list; a child that is not in the
    // list gives -1, as a null child does.
    const auto found = std::ranges::find(widgets, child->object());
    return found == widgets.end() ? -1 : static_cast<int>(found - widgets.begin());
  }

 private:
  std::vector<QWidget*> children() const {
    return static_cast<const MainWindow*>(widget())->controls_in_reading_order();
  }
};

// The hyperlink line as the core describes it to assistive technology. It takes no focus:
// only assistive technology reaches it without the mouse.
class HyperlinkAccessible final : public QAccessibleWidget {
 public:
  explicit HyperlinkAccessible(HyperlinkWidget* link)
      : QAccessibleWidget(link, QAccessible::Link) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // The traversed flag comes from the core's description of the link's state, not from Qt.
    state.traversed = description().traversed;
    return state;
  }

  QStringList actionNames() const override { return {default_action()}; }

  void doAction(const QString& action_name) override {
    // Only the action named by describe_link, and only while the widget is enabled, presses the
    // link; any other name is ignored.
    if (action_name == default_action() && widget()->isEnabled()) {
      link()->press();
    }
  }

  QStringList keyBindingsForAction(const QString& /*action_name*/) const override { return {}; }

 private:
  HyperlinkWidget* link() const { return static_cast<HyperlinkWidget*>(widget()); }
  LinkDescription description() const { return describe_link(link()->state()); }
  QString default_action() const {
    const std::u16string_view action = description().default_action;
    return QString::fromUtf16(action.data(), static_cast<qsizetype>(action.size()));
  }
};

QAccessibleInterface* accessible_for(const QString& /*class_name*/, QObject* object) {
  // The checks go from the most specific class to the least; a line edit gets the custom interface
  // only when its direct parent is the main window.
  if (auto* window = dynamic_cast<MainWindow*>(object)) {
    return new MainWindowAccessible(window);
  }
  if (auto* link = dynamic_cast<HyperlinkWidget*>(object)) {
    return new HyperlinkAccessible(link);
  }
  if (auto* box = qobject_cast<QLineEdit*>(object);
      box != nullptr && dynamic_cast<MainWindow*>(box->parent()) != nullptr) {
    return edit_box_accessible(box);
  }
  return nullptr;
}

}  // namespace

void install_accessible_roles() {
  // The static local initialises only once, so later calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(accessible_for);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace shiftpad
