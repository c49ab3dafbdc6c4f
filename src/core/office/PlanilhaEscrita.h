#pragma once
#include <QColor>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>

// How a cell looks. Empty members leave the spreadsheet's default.
struct FormatoCelula {
  QString mascara;   // the Brazilian notation ("#.##0,00"); translated when the file is written
  double fonte = 0;  // points; 0 = default (or the column's, see fonteColunas)
  bool negrito = false;
  QColor fundo;
  QColor corFonte;
  bool borda = false;       // thin line on the four sides
  bool alinhaTopo = false;  // vertical alignment at the top
  bool quebraTexto = false;
  bool operator==(const FormatoCelula& o) const = default;
};
size_t qHash(const FormatoCelula& formato, size_t seed = 0);

// A new workbook of one named sheet, kept in memory until it is saved. Rows and columns count
// from 1. Values are numbers (any numeric QVariant), texts, dates or date-times, and booleans;
// a formula keeps its text as written ("=SUM(A2:A9)") with an optional cached result.
class PlanilhaEscrita {
 public:
  explicit PlanilhaEscrita(const QString& nomeAba = QStringLiteral("Plan1"));

  void valor(int linha, int coluna, const QVariant& valor);
  void formula(int linha, int coluna, const QString& formula, double resultado = 0);
  void formato(int linha, int coluna, const FormatoCelula& formato);
  // A look given once and then by its number, for the cells of a long list: the value and the
  // look of a cell are put at once, without building the look again for every cell.
  int estilo(const FormatoCelula& formato);
  // Room for that many cells, for a sheet whose size is known before it is filled.
  void reserva(int celulas) {
    m_indice.reserve(celulas);
    m_celulas.reserve(celulas);
  }
  void valor(int linha, int coluna, const QVariant& valor, int estilo);
  void formato(int linha, int coluna, int estilo);
  FormatoCelula formatoDe(int linha, int coluna) const;
  // Font size of every cell of the columns that sets none of its own.
  void fonteColunas(int primeira, int ultima, double pontos);
  void alturaLinha(int linha, double pontos);
  // Widths of the used columns from their longest shown text, as the spreadsheet's auto-fit.
  void ajustaColunas();
  // A column's width in characters of the default font.
  void larguraColuna(int coluna, double caracteres) { m_larguraColuna.insert(coluna, caracteres); }

  int ultimaLinha() const { return m_ultimaLinha; }
  int ultimaColuna() const { return m_ultimaColuna; }
  QVariant valorDe(int linha, int coluna) const;

  // Writes the .xlsx file under caminho: into a temporary file of the same folder first, renamed
  // over the path only when complete, so a failure never leaves a half-written file there.
  // False with a message for the user when it cannot be written.
  bool salva(const QString& caminho, QString* erro) const;

 private:
  // The workbook written to arquivo; what went wrong, or nothing.
  QString escreve(const QString& arquivo) const;
  struct Celula {
    QVariant valor;
    QString formula;
    int estilo = -1;  // in m_estilos; -1 = none
  };
  static quint64 chave(int linha, int coluna) {
    return (quint64(quint32(linha)) << 32) | quint32(coluna);
  }
  Celula& celula(int linha, int coluna);
  const Celula* achaCelula(int linha, int coluna) const;

  QString m_nomeAba;
  // The cells in the order they were first given, found by their key; m_emOrdem while that
  // order is row by row, left to right (as a list is filled), so the file is written without
  // sorting.
  QHash<quint64, int> m_indice;
  QList<QPair<quint64, Celula>> m_celulas;
  bool m_emOrdem = true;
  QList<FormatoCelula> m_estilos;
  QHash<FormatoCelula, int> m_numeroEstilo;
  QMap<int, double> m_fonteColuna;
  QMap<int, double> m_alturaLinha;
  QMap<int, double> m_larguraColuna;
  int m_ultimaLinha = 0;
  int m_ultimaColuna = 0;
};

class Prompt;

// "Show the workbook": saves it in the program directory's relatorios folder as
// <nomeBase>_<date>_<time>.xlsx (never over an earlier export), opens it with the desktop's
// default application and tells the user where it is. Returns the path, or empty when it could
// not be saved (the user was told why).
QString ExibePlanilha(const PlanilhaEscrita& planilha, const QString& nomeBase, Prompt& prompt);
