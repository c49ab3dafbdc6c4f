/*
 * Builds the right-aligned Confirmar/Cancelar row, wired to the dialog's accept and reject. The
 * layout is returned without a parent, so the caller must add it to the dialog; the buttons are
 * parented to the dialog.
 */
#include "core/ui/BotoesConfirmar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* LinhaConfirmarCancelar(QDialog* dialogo) {
  auto* botoes = new QHBoxLayout;
  auto* confirmar = new QPushButton(QStringLiteral("C&onfirmar"), dialogo);
  confirmar->setObjectName(QStringLiteral("btnConfirmar"));
  // As the default button, Enter anywhere in the dialog confirms.
  confirmar->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), dialogo);
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addStretch();
  botoes->addWidget(confirmar);
  botoes->addWidget(cancelar);
  QObject::connect(confirmar, &QPushButton::clicked, dialogo, &QDialog::accept);
  QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
  return botoes;
}
