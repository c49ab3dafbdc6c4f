#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// The first worksheet of a workbook file (.xlsx, or .xls of the older binary format), read whole
// into memory. Files come from suppliers and other systems: the reader holds them to limits of
// size, cell count and text length and reports any broken, protected or foreign file with a
// message for the user instead of failing.
//
// Rows and columns count from 1. A cell's value is a double, a QString, a QDate / QDateTime /
// QTime (by the cell's number format) or a bool; an empty cell gives an invalid QVariant.
class PlanilhaLeitura {
 public:
  struct Limites {
    qint64 bytesPorParte = 100LL * 1024 * 1024;  // uncompressed size of one part of the package
    qint64 bytesTotal = 300LL * 1024 * 1024;
    int celulas = 2'000'000;   // cells with a value
    int tamanhoTexto = 32767;  // characters in one cell, the spreadsheet's own limit
  };

  // Null with *erro set when the file cannot be read.
  static std::unique_ptr<PlanilhaLeitura> abre(const QString& caminho, QString* erro);
  static std::unique_ptr<PlanilhaLeitura> abre(const QString& caminho, const Limites& limites,
                                               QString* erro);

  // The last row and column holding a value (0 when the sheet is empty).
  int ultimaLinha() const { return m_ultimaLinha; }
  int ultimaColuna() const { return m_ultimaColuna; }
  QVariant celula(int linha, int coluna) const;
  QVariant celula(const QString& endereco) const;  // "B7"
  // The block from A1 to the last used cell, as rows of values. Empty, with *erro set, when the
  // block would exceed the cell limit (two far-apart cells span a huge block).
  QList<QVariantList> bloco(QString* erro = nullptr) const;
  // Addresses of formulas the file holds without a computed value (read as empty).
  const QStringList& formulasSemValor() const { return m_formulasSemValor; }

 private:
  friend class LeitorXlsx;
  friend class LeitorXls;
  void poe(int linha, int coluna, const QVariant& valor);
  int quantidade() const { return int(m_celulas.size()); }

  static quint64 chave(int linha, int coluna) {
    return (quint64(quint32(linha)) << 32) | quint32(coluna);
  }
  QHash<quint64, QVariant> m_celulas;
  Limites m_limites;
  int m_ultimaLinha = 0;
  int m_ultimaColuna = 0;
  QStringList m_formulasSemValor;
};
