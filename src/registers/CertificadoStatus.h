#pragma once
#include <QColor>
#include <QDate>
#include <QString>

// Status of a supplier's regularity certificate (INSS, FGTS) as the supplier screen shows it.
class CertificadoStatus {
 public:
  // "Informar" without a number; otherwise the whole days between today and the validity date,
  // "Vencido:-" + d + " dias" once today is past it, else "Vigente:+" + d + " dias". A missing
  // validity date counts as day zero of the date scale, 30/12/1899.
  static QString situacao(const QString& numero, const QDate& validade, const QDate& hoje);
  // Maroon for "Informar", red for an expired and green for a valid certificate; an invalid
  // colour (the default) for anything else.
  static QColor cor(const QString& situacao);
};
