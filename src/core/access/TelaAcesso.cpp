/*
 * Small factories for the access dialogs' titles, labels and buttons; each widget gets an object
 * name so it can be found by name.
 */
#include "core/access/TelaAcesso.h"

#include <QLabel>
#include <QPushButton>

namespace TelaAcesso {
QLabel* titulo(const QString& nome, const QString& texto, QWidget* parent) {
  QLabel* l = rotulo(nome, texto, parent);
  QFont f = l->font();
  f.setBold(true);
  // For example, a 9-point font becomes 12.6 points.
  f.setPointSizeF(f.pointSizeF() * 1.4);
  l->setFont(f);
  return l;
}

QLabel* rotulo(const QString& nome, const QString& texto, QWidget* parent) {
  auto* l = new QLabel(texto, parent);
  l->setObjectName(nome);
  return l;
}

QPushButton* botao(const QString& nome, const QString& texto, QWidget* parent) {
  auto* b = new QPushButton(texto, parent);
  b->setObjectName(nome);
  // Enter in a box then presses no button by itself; the dialogs wire Enter explicitly.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}
}  // namespace TelaAcesso
