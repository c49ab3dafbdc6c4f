#pragma once
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

// Field encodings of the audit court's (SIM-AM) text files. The files are read by another
// system: every function here fixes bytes of that contract, independent of the process locale
// (decimal comma and point grouping are written here, never taken from the system).
namespace CampoSimam {

// The value's text left-padded with "0" to n characters and then cut to its first n; an empty
// value gives n zeros.
QString pad(const QVariant& valor, int n);
// Only the digits of the value.
QString digitos(const QVariant& valor);
// The procurement number as the files write it: its digits without leading zeros, and without
// the last four when they are the year of the opening (and something is left before them).
// "0012/2005" opened in 2005 gives "12"; "012/05" gives "1205".
QString numeroLicitacao(const QString& numero, int anoAbertura);
// "yyyy-mm-dd"; an empty date gives nothing, or 1899-12-30 when the field is always written.
QString data(const QVariant& valor, bool sempre = false);
// General number: at most 13 significant digits, trailing zeros and an unneeded separator
// dropped, decimal comma, no grouping; scientific notation (exponent of at least
// digitosExpoente digits) from 14 integer digits up or below 0,00001. Empty gives "0".
QString geral(const QVariant& valor, int digitosExpoente);
// Grouped number with exactly three decimals: "1.234,500".
QString agrupado(const QVariant& valor);
// A text as stored, made safe for one record: CR LF, CR and LF become one blank and "|"
// becomes "/"; every other character is kept.
QString texto(const QVariant& valor);

// One record: the fields joined by "|" (and one more "|" after the last when asked), ended by
// CR LF, in Windows-1252.
QByteArray registro(const QStringList& campos, bool barraFinal = false);
// The same record added to the end of destino.
void acrescentaRegistro(QByteArray& destino, const QStringList& campos, bool barraFinal = false);
// Windows-1252 bytes of a text; characters the code page lacks become "?".
QByteArray cp1252(const QString& texto);

}  // namespace CampoSimam

// The columns of the rows read for one file: their positions by name. The writers ask for the
// same columns in the same order on every row, so each call's answer is kept by its place in
// that order and only a different name goes back to the table of names.
class IndiceSimam {
 public:
  void insere(const QString& nome, int coluna) { m_porNome.insert(nome, coluna); }
  int coluna(const QString& nome, int chamada) const {
    if (chamada < m_porChamada.size()) {
      const auto& [guardado, c] = m_porChamada.at(chamada);
      if ((guardado.constData() == nome.constData() && guardado.size() == nome.size()) ||
          guardado == nome)
        return c;
    }
    const int c = m_porNome.value(nome, -1);
    if (chamada < m_porChamada.size())
      m_porChamada[chamada] = {nome, c};
    else if (chamada == m_porChamada.size())
      m_porChamada.append({nome, c});
    return c;
  }

 private:
  QHash<QString, int> m_porNome;
  mutable QList<std::pair<QString, int>> m_porChamada;
};

// One row read for a file: its values by column name.
class LinhaSimam {
 public:
  using Indice = IndiceSimam;
  LinhaSimam(std::shared_ptr<const Indice> indice, QVariantList valores)
      : m_indice(std::move(indice)), m_valores(std::move(valores)) {}
  // A row written by hand (tests).
  static LinhaSimam de(std::initializer_list<std::pair<QString, QVariant>> campos);

  // An absent column reads as empty.
  QVariant operator[](const QString& coluna) const {
    const int i = m_indice->coluna(coluna, m_chamadas++);
    return i >= 0 && i < m_valores.size() ? m_valores.at(i) : QVariant();
  }

 private:
  std::shared_ptr<const Indice> m_indice;
  QVariantList m_valores;
  mutable int m_chamadas = 0;
};
