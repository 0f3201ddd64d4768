#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace quorvex {

// A text box as assistive technology sees it, for the program's accessibility factory: a locked
// box offers no editing and refuses every edit, an input box names the result box it controls,
// and an open context menu is one of the box's children. Null for any object but a text box.
QAccessibleInterface *AccessibleTextBox(const QString &className, QObject *object);

}
