#pragma once
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/office/PacoteZip.h"

// How a filled cell looks on top of the look the template gives it: the template's font, fill
// and colours stay; what is set here replaces the matching part.
struct FormatoModelo {
  QString mascara;  // Brazilian notation ("#.##0,00"), written in the file's own; empty keeps
  bool borda = false;       // thin line on the four sides
  bool alinhaTopo = false;  // vertical alignment at the top
  bool quebraTexto = false;
  bool operator==(const FormatoModelo& o) const = default;
};

// A workbook made from a template (.xlsx): the first worksheet is filled with values, formulas
// and looks and the result is saved as a new file. Everything else of the template goes along
// unchanged: its other sheets, styles, merged cells, column widths, pictures and print setup,
// and the cells of the first sheet that are not written. Rows and columns count from 1.
//
// Texts are written inline in the cell (the shared-string table is left as it is); a formula
// carries its computed value, so that a reader that does not calculate still sees a number.
class PlanilhaModelo {
 public:
  using Limites = PacoteZip::Limites;

  // Null, with *erro set to a message for the user, when the file is not a workbook of the
  // .xlsx format or cannot be read.
  static std::unique_ptr<PlanilhaModelo> abre(const QString& caminho, QString* erro);
  static std::unique_ptr<PlanilhaModelo> abre(const QString& caminho, const Limites& limites,
                                              QString* erro);
  ~PlanilhaModelo();

  // A number (any numeric type), a bool or a text (anything else is written as its text). An
  // invalid value or an empty text leaves the cell without a value (its look stays).
  void valor(int linha, int coluna, const QVariant& valor);
  // "=D28*F28" (the leading "=" is optional) with the value shown until the sheet is calculated.
  void formula(int linha, int coluna, const QString& formula, double resultado = 0);
  // Adds to what was set before: a mask replaces the earlier one, the flags add up.
  void formato(int linha, int coluna, const FormatoModelo& formato);

  // Writes the filled workbook under caminho, through a temporary file of the same folder
  // renamed over it when complete. False with a message for the user when it cannot be written.
  bool salva(const QString& caminho, QString* erro) const;

 private:
  PlanilhaModelo() = default;

  struct Atributo {
    QString nome;
    QString valor;
  };
  struct Celula {
    QList<Atributo> atributos;  // besides r, s and t
    int estilo = -1;            // s; -1 when the cell has none
    QString tipo;               // t
    QString conteudo;           // the XML inside <c>, as written
  };
  struct Linha {
    QList<Atributo> atributos;  // besides r
    QMap<int, Celula> celulas;
  };
  struct Colunas {
    int primeira = 0;
    int ultima = 0;
    int estilo = -1;
  };
  Celula& celula(int linha, int coluna);
  // The look a new cell takes: its row's when the row has one, else its column's.
  int estiloPadrao(int linha, int coluna) const;
  int parte(const QString& nome) const;

  QList<PacoteZip::Parte> m_partes;
  int m_parteFolha = -1;
  int m_parteEstilos = -1;
  // The sheet's XML around its <sheetData> content, and the rows in between.
  QString m_antes;
  QString m_depois;
  QString m_prefixo;  // "x:" when the sheet's elements carry a prefix
  QMap<int, Linha> m_linhas;
  QList<Colunas> m_colunas;
  QMap<quint64, FormatoModelo> m_formatos;
};
