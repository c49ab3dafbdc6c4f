#pragma once
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Pieces shared by the login screens.
namespace TelaAcesso {
// The bold heading of a login screen.
QLabel* titulo(const QString& nome, const QString& texto, QWidget* parent);
QLabel* rotulo(const QString& nome, const QString& texto, QWidget* parent);
// A button that Enter in a box does not press by itself: each box says where Enter goes.
QPushButton* botao(const QString& nome, const QString& texto, QWidget* parent);
}  // namespace TelaAcesso
