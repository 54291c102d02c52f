/*
 * Wraps Qt's own interface for a line edit and forwards every call to it, except that attributes
 * reports the run bounds from plain_text_run. edit_box_accessible is reached from the
 * accessibility factory. While it asks Qt for the box's interface it sets a flag, so the nested
 * factory call returns nullptr and Qt builds its default interface. That default becomes the inner
 * object this wrapper forwards to. When Qt has no text interface for the box, no wrapper is made.
 */
#include "platform/qt/edit_box_accessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <optional>

#include "core/rules/screen_reader_rules.h"

namespace shiftpad {
namespace {

// Set while Qt makes its own interface for a box, so that our factory leaves it to Qt.
bool making_qt_interface = false;

// Passes everything on to Qt's interface for the box but the attribute runs. Qt keeps both
// interfaces in its cache and finds this one, entered last, for the box; it deletes both
// with the box.
class EditBoxAccessible final : public QAccessibleInterface, public QAccessibleTextInterface {
 public:
  // Both pointers refer to the same Qt interface, seen through its two bases; the wrapper does not
  // delete them.
  EditBoxAccessible(QAccessibleInterface* qt, QAccessibleTextInterface* qt_text)
      : qt_(qt), qt_text_(qt_text) {}

  // Every member below forwards unchanged to qt_ or qt_text_, except interface_cast and
  // attributes.
  bool isValid() const override { return qt_->isValid(); }
  QObject* object() const override { return qt_->object(); }
  QWindow* window() const override { return qt_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    return qt_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return qt_->parent(); }
  QAccessibleInterface* child(int index) const override { return qt_->child(index); }
  int childCount() const override { return qt_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return qt_->indexOfChild(child);
  }
  QString text(QAccessible::Text kind) const override { return qt_->text(kind); }
  void setText(QAccessible::Text kind, const QString& text) override { qt_->setText(kind, text); }
  QRect rect() const override { return qt_->rect(); }
  QAccessible::Role role() const override { return qt_->role(); }
  QAccessible::State state() const override { return qt_->state(); }
  QColor foregroundColor() const override { return qt_->foregroundColor(); }
  QColor backgroundColor() const override { return qt_->backgroundColor(); }
  void virtual_hook(int id, void* data) override { qt_->virtual_hook(id, data); }
  // Requests for the text interface return this object, so screen readers reach the attributes
  // override; every other interface type comes from Qt's.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return qt_->interface_cast(type);
  }

  void selection(int index, int* start, int* end) const override {
    qt_text_->selection(index, start, end);
  }
  int selectionCount() const override { return qt_text_->selectionCount(); }
  void addSelection(int start, int end) override { qt_text_->addSelection(start, end); }
  void removeSelection(int index) override { qt_text_->removeSelection(index); }
  void setSelection(int index, int start, int end) override {
    qt_text_->setSelection(index, start, end);
  }
  int cursorPosition() const override { return qt_text_->cursorPosition(); }
  void setCursorPosition(int position) override { qt_text_->setCursorPosition(position); }
  QString text(int start, int end) const override { return qt_text_->text(start, end); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                           int* end) const override {
    return qt_text_->textBeforeOffset(offset, boundary, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                          int* end) const override {
    return qt_text_->textAfterOffset(offset, boundary, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const override {
    return qt_text_->textAtOffset(offset, boundary, start, end);
  }
  int characterCount() const override { return qt_text_->characterCount(); }
  QRect characterRect(int offset) const override { return qt_text_->characterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return qt_text_->offsetAtPoint(point); }
  void scrollToSubstring(int start, int end) override { qt_text_->scrollToSubstring(start, end); }

  QString attributes(int offset, int* start, int* end) const override {
    QString attributes = qt_text_->attributes(offset, start, end);
    // Qt's attribute string is kept but its bounds are replaced: the run from plain_text_run over
    // the box's character count, or -1 for both when there is no run.
    const std::optional<TextRun> run = plain_text_run(offset, characterCount());
    *start = run ? run->start : -1;
    *end = run ? run->end : -1;
    return attributes;
  }

 private:
  QAccessibleInterface* qt_;
  QAccessibleTextInterface* qt_text_;
};

}  // namespace

QAccessibleInterface* edit_box_accessible(QLineEdit* box) {
  // queryAccessibleInterface below calls the installed factories again for the same box; returning
  // nullptr here makes that nested call fall through to Qt's built-in interface.
  if (making_qt_interface) {
    return nullptr;
  }
  making_qt_interface = true;
  QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(box);
  // The flag is cleared as soon as Qt returns, so the next box that asks is wrapped again.
  making_qt_interface = false;
  QAccessibleTextInterface* qt_text = qt != nullptr ? qt->textInterface() : nullptr;
  // The wrapper needs the text interface to forward to; without it, the factory returns nullptr.
  return qt_text != nullptr ? new EditBoxAccessible(qt, qt_text) : nullptr;
}

}  // namespace shiftpad
