/*
 * Builds a framed, bold, mouse-selectable label parented to pai, so the parent widget owns and
 * deletes it.
 */
#include "sessao/CamposLance.h"

#include <QLabel>

QLabel* RotuloLeitura(QWidget* pai, const QString& nome, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(nome);
  l->setFrameShape(QFrame::StyledPanel);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}
