#pragma once
#include <QString>

class QLabel;
class QWidget;

// A read-only value of the bidding dialogs: framed, bold, selectable with the mouse.
QLabel* RotuloLeitura(QWidget* pai, const QString& nome, const QString& texto);
