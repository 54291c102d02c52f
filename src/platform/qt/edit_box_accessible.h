#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace shiftpad {

// What assistive technology reads of an edit box: Qt's own description of it, but with
// its text in one attribute run. Qt 6.4 answers an empty run at every offset, and Orca
// then leaves the last character out of what it speaks. For an accessibility factory:
// returns null while Qt makes its own description, which the returned one passes on to.
QAccessibleInterface* edit_box_accessible(QLineEdit* box);

}  // namespace shiftpad
