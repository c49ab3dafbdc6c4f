/*
 * Builds the winners spreadsheet from report rows. exporta turns on the hourglass and calls
 * preenche, then saves and shows the sheet through ExibePlanilha. preenche writes a heading row
 * and one row per record; when some field is marked for totals, it also adds a subtotal row after
 * each run of records that share CODIGOFORNECEDOR. Ampulheta and Progresso are scope guards, so
 * the cursor and the progress window are put back even when preenche throws. The field lists
 * decide column order, headings, how each value is converted and which number mask it gets.
 */
#include "pregao/ExportaVencedores.h"

#include <QApplication>
#include <QCursor>
#include <exception>

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "core/office/Planilha.h"
#include "core/office/PlanilhaEscrita.h"

namespace ExportaVencedores {

namespace {
using T = Campo::Tipo;

// The decimal part of a mask. For 3 it gives ",000"; for 0 or a negative count it gives nothing,
// so the mask has no comma at all.
QString casas(int decimais) {
  return decimais > 0 ? QStringLiteral(",") + QString(decimais, QLatin1Char('0')) : QString();
}

// The hourglass for the lifetime of the export, restored however it ends.
struct Ampulheta {
  // Only a QApplication has a cursor to override; under a plain QCoreApplication nothing is
  // changed. The destructor makes the same test, so a set is never left without its restore.
  Ampulheta() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
      QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Ampulheta() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
      QApplication::restoreOverrideCursor();
  }
};

// The progress window, closed however the export ends.
struct Progresso {
  TmodVESTRA& dm;
  // Starts the data module's progress with the record count and finishes it on destruction, so the
  // window also closes when filling throws.
  Progresso(TmodVESTRA& d, int n) : dm(d) { dm.progressStart(n); }
  ~Progresso() { dm.progressFinish(); }
};
}  // namespace

// No field here sets total, so preenche writes no subtotal rows for this list. The two differences
// set mascaraQuantidade and take the quantity mask, without the currency sign.
QList<Campo> camposPorItem() {
  return {{QStringLiteral("CODIGOITEM"), QStringLiteral("Item"), T::Inteiro},
          {QStringLiteral("NOMEBASICO"), QStringLiteral("Nome Básico"), T::Texto},
          {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("Unidade"), T::Texto},
          {QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("Cód. Fornecedor"), T::Inteiro},
          {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Fornecedor / Vencedor"), T::Texto},
          {QStringLiteral("NOMESITUACAOLANCE"), QStringLiteral("Situação"), T::Texto},
          {QStringLiteral("DATALANCE"), QStringLiteral("Data Lance"), T::Data},
          {QStringLiteral("HORALANCE"), QStringLiteral("Hora Lance"), T::Texto},
          {QStringLiteral("VALORLANCE"), QStringLiteral("Valor Lance"), T::Decimal},
          {QStringLiteral("PRECOFINAL"), QStringLiteral("Estimado"), T::Decimal},
          {QStringLiteral("DIFERENCA"), QStringLiteral("Diferença"), T::Decimal, true},
          {QStringLiteral("DIFERENCA_PERC"), QStringLiteral("(%)"), T::Decimal, true}};
}

// Every decimal column except "(%)" is summed per supplier. The rows must come grouped by
// CODIGOFORNECEDOR, or a supplier gets one subtotal per run of its rows.
QList<Campo> camposPorFornecedor() {
  return {{QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("Cód. Fornecedor"), T::Inteiro},
          {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Fornecedor"), T::Texto},
          {QStringLiteral("CNPJCPF"), QStringLiteral("CNPJ / CPF"), T::Texto},
          {QStringLiteral("CODIGOITEM"), QStringLiteral("Item"), T::Inteiro},
          {QStringLiteral("NOMEBASICO"), QStringLiteral("Nome Básico"), T::Texto},
          {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("Unidade"), T::Texto},
          {QStringLiteral("NOMESITUACAOLANCE"), QStringLiteral("Situação"), T::Texto},
          {QStringLiteral("DATALANCE"), QStringLiteral("Data Lance"), T::Data},
          {QStringLiteral("HORALANCE"), QStringLiteral("Hora Lance"), T::Texto},
          {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), T::Decimal, true, true},
          {QStringLiteral("VALORLANCE"), QStringLiteral("Lance"), T::Decimal, false, true},
          {QStringLiteral("VALORLANCE_TOTAL"), QStringLiteral("Lance (total)"), T::Decimal, false,
           true},
          {QStringLiteral("PRECOFINAL"), QStringLiteral("Preço Final"), T::Decimal, false, true},
          {QStringLiteral("PRECOREFERENCIA"), QStringLiteral("Estimado"), T::Decimal, false, true},
          {QStringLiteral("PRECOREF_TOTAL"), QStringLiteral("Estimado (total)"), T::Decimal, false,
           true},
          {QStringLiteral("DIFERENCA"), QStringLiteral("Diferença"), T::Decimal, false, true},
          {QStringLiteral("DIFERENCA_PERC"), QStringLiteral("(%)"), T::Decimal, true}};
}

// With 0 decimals this gives "#.##0_);(#.##0)". Positives are padded and negatives are shown in
// parentheses.
QString mascaraQuantidade(int decimais) {
  const QString n = QStringLiteral("#.##0") + casas(decimais);
  return n + QStringLiteral("_);(") + n + QLatin1Char(')');
}

QString mascaraMoeda(int decimais) {
  const QString n = QStringLiteral("R$ #.##0") + casas(decimais);
  return n + QStringLiteral("_);(") + n + QLatin1Char(')');
}

void preenche(PlanilhaEscrita& planilha, TmodVESTRA& dm, const RelatoriosDados::Linhas& linhas,
              const QList<Campo>& campos) {
  // Quantities and money take their decimal counts from separate configuration values.
  const QString qtd = mascaraQuantidade(dm.config.DECIMAIS_QTD);
  const QString moeda = mascaraMoeda(dm.config.DECIMAIS);
  planilha.fonteColunas(1, 12, 8);
  FormatoCelula titulo;
  titulo.fonte = 10;
  titulo.negrito = true;
  titulo.corFonte = Planilha::corDoIndice(2);
  titulo.fundo = Planilha::corDoIndice(1);
  for (int c = 0; c < campos.size(); ++c) {
    planilha.valor(1, c + 1, campos.at(c).rotulo);
    planilha.formato(1, c + 1, titulo);
  }
  planilha.alturaLinha(1, 17);

  // Subtotal rows are written only when at least one field has total set.
  bool subtotais = false;
  for (const Campo& c : campos) subtotais = subtotais || c.total;
  // The looks of each field's cells and subtotals, given to the sheet once.
  FormatoCelula simples;
  simples.fonte = 8;
  const int estiloVazio = planilha.estilo(simples);
  QList<int> estilos, estilosTotal;
  for (const Campo& campo : campos) {
    FormatoCelula f = simples;
    if (campo.tipo == T::Data) f.mascara = QStringLiteral("dd/mm/yyyy");
    if (campo.tipo == T::Decimal) f.mascara = campo.mascaraQuantidade ? qtd : moeda;
    estilos << planilha.estilo(f);
    FormatoCelula t = simples;
    t.negrito = true;
    // Every field gets a subtotal style with a number mask, but it is applied only to columns with
    // total set.
    t.mascara = campo.mascaraQuantidade ? qtd : moeda;
    t.fundo = Planilha::corDoIndice(35);
    t.corFonte = Qt::black;
    estilosTotal << planilha.estilo(t);
  }
  const int n = static_cast<int>(linhas.size());
  // Reserves room for the heading row and one row of cells per record; subtotal cells are not
  // counted.
  planilha.reserva((n + 1) * int(campos.size()));
  Progresso progresso(dm, n);
  int linha = 2;
  // primeira is the first data row of the current supplier's group. somas holds that group's
  // running sums, passed as the formulas' cached results.
  int primeira = 2;
  QList<double> somas(campos.size(), 0.0);
  for (int i = 0; i < n; ++i) {
    dm.progressStep(QStringLiteral("Registro: %1/%2").arg(i + 1).arg(n));
    const QVariantMap& r = linhas.at(i);
    for (int c = 0; c < campos.size(); ++c) {
      const Campo& campo = campos.at(c);
      const QVariant v = r.value(campo.nome);
      // A null value gets only the empty style: the cell stays blank and adds nothing to the sums.
      if (v.isNull()) {
        planilha.formato(linha, c + 1, estiloVazio);
        continue;
      }
      QVariant valor;
      switch (campo.tipo) {
        case T::Texto:
          // CNPJs and CPFs stay text, leading zeros and all.
          valor = v.typeId() == QMetaType::QString ? v
                  : v.typeId() == QMetaType::QTime
                      ? QVariant(v.toTime().toString(QStringLiteral("hh:mm:ss")))
                      : QVariant(v.toString());
          break;
        case T::Inteiro:
          valor = v.toLongLong();
          break;
        case T::Data:
          valor = v.toDate();
          break;
        case T::Decimal:
          valor = v.toDouble();
          somas[c] += v.toDouble();
          break;
      }
      planilha.valor(linha, c + 1, valor, estilos.at(c));
    }
    ++linha;
    // A group ends at the last record or when the next record's CODIGOFORNECEDOR differs, compared
    // as QVariants.
    const bool fimDoFornecedor =
        i + 1 == n || linhas.at(i + 1).value(QStringLiteral("CODIGOFORNECEDOR")) !=
                          r.value(QStringLiteral("CODIGOFORNECEDOR"));
    if (subtotais && fimDoFornecedor) {
      for (int c = 0; c < campos.size(); ++c) {
        if (!campos.at(c).total) continue;
        const QString col = Planilha::coluna(c + 1);
        // Example: column J over records in rows 2 to 5 gives "=SUM(J2:J5)" in row 6. Row 7 stays
        // empty, and the next group starts at row 8.
        planilha.formula(linha, c + 1,
                         QStringLiteral("=SUM(%1%2:%1%3)").arg(col).arg(primeira).arg(linha - 1),
                         somas.at(c));
        planilha.formato(linha, c + 1, estilosTotal.at(c));
      }
      linha += 2;  // the subtotal row and an empty one
      primeira = linha;
      somas.fill(0.0);
    }
  }
  // On a throw this is skipped; exporta adjusts the columns itself in that case.
  planilha.ajustaColunas();
}

QString exporta(TmodVESTRA& dm, const RelatoriosDados::Linhas& linhas, const QList<Campo>& campos,
                const QString& nomeAba, const QString& nomeBase) {
  PlanilhaEscrita planilha(nomeAba);
  QString falha;
  {
    // The hourglass is scoped to the fill alone, so the cursor is back to normal before the sheet
    // is saved, shown and the error reported.
    Ampulheta ampulheta;
    try {
      preenche(planilha, dm, linhas, campos);
    } catch (const Refusal& r) {
      // Only Refusal and std::exception are turned into a message; other exception types leave
      // exporta and skip saving.
      falha = r.message();
    } catch (const std::exception& e) {
      falha = QString::fromUtf8(e.what());
    }
  }
  if (!falha.isEmpty()) planilha.ajustaColunas();
  const QString caminho = ExibePlanilha(planilha, nomeBase, dm.prompt());
  // The error comes after the partial sheet has been saved and shown.
  if (!falha.isEmpty())
    dm.prompt().error(
        QStringLiteral("A exportação para a planilha não foi concluída: %1\rA planilha mostra "
                       "apenas o que foi gravado até o erro.")
            .arg(falha));
  return caminho;
}

}  // namespace ExportaVencedores
