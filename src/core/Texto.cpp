/*
 * Pads or cuts a text to an exact width: CompletaTexto("7", 3, '0', "L") gives "007".
 */
#include "core/Texto.h"

QString CompletaTexto(const QString& texto, int largura, QChar preenchimento, const QString& lado) {
  QString r = texto;
  if (r.size() < largura) {
    const QString fill(largura - r.size(), preenchimento);
    r = lado.compare(QStringLiteral("L"), Qt::CaseInsensitive) == 0 ? fill + r : r + fill;
  }
  // A longer text is cut, so "ABCDE" at width 3 gives "ABC"; a negative width gives an empty text.
  return r.left(qMax(0, largura));
}
