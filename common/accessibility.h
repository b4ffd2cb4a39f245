#pragma once

// What Qt's accessibility (its AT-SPI bridge, which screen readers talk to)
// cannot tell from a widget's class alone.

#include <QAccessible>
#include <QString>

class QWidget;

namespace common {

// Widgets of the class `className` (as moc names it, namespace included:
// Foo::staticMetaObject.className()) get the accessible role `role`: a plain
// QWidget that is a program's window is a frame, not a filler. Call before
// the first such widget is shown.
void setAccessibleRole(const char *className, QAccessible::Role role);

// A widget that shows one number, however many labels draw it, is one named
// value to a screen reader: its accessible name (say "Page"), the number as
// its value, and what it shows as a whole (say "Page 1 of 1") as its
// description. The labels inside it are not read again one by one. Call
// before the widget is shown, then setShownValue() at every change.
void showAsValue(QWidget *widget, QAccessible::Role role);
void setShownValue(QWidget *widget, double value, double minimum, double maximum,
                   const QString &shown);

} // namespace common
