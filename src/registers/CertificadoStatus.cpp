/*
 * Turns a certificate's number and validity date into the status text the supplier screen shows,
 * and that text into its colour.
 */
#include "registers/CertificadoStatus.h"

QString CertificadoStatus::situacao(const QString& numero, const QDate& validade,
                                    const QDate& hoje) {
  if (numero.isEmpty()) return QStringLiteral("Informar");
  const QDate data = validade.isValid() ? validade : QDate(1899, 12, 30);
  const qint64 dias = qAbs(hoje.daysTo(data));
  // Example: valid until the 1st and checked on the 10th gives "Vencido:-9 dias"; on the validity
  // day itself it gives "Vigente:+0 dias".
  if (hoje > data) return QStringLiteral("Vencido:-%1 dias").arg(dias);
  return QStringLiteral("Vigente:+%1 dias").arg(dias);
}

QColor CertificadoStatus::cor(const QString& situacao) {
  if (situacao == QStringLiteral("Informar")) return QColor(0x80, 0x00, 0x00);
  if (situacao.contains(QStringLiteral("Vencido"))) return QColor(0xFF, 0x00, 0x00);
  if (situacao.contains(QStringLiteral("Vigente"))) return QColor(0x00, 0x80, 0x00);
  return QColor();
}
