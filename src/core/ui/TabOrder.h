#pragma once
#include <QList>

class QWidget;

// Keyboard order of a window, read from its layouts rather than from the order in which the
// widgets were created: grids row by row and left to right, boxes in their direction, a
// widget's own children right after it.
namespace TabOrder {
// The widgets that take the focus by Tab, in layout order.
QList<QWidget*> inLayoutOrder(QWidget* root);
// Sets the Tab chain of the root's widgets to the layout order.
void followLayout(QWidget* root);
// True for a widget the user types into or chooses with: an editable text box, a list, a check
// box, a radio button, a spin or date box.
bool isEditable(const QWidget* w);
// The first editable widget in layout order that can take the focus now; null when none.
QWidget* firstEditable(QWidget* root);
}  // namespace TabOrder
