/*
 * Qualification and award of first-placed bids. filtra() checks the filters and le() reads the
 * bids into m_linhas. marca() and habilitaTodos() change marks in memory, and salvaHabilitados()
 * writes them back with one UPDATE per row. adjudicaHabilitados() gathers the marked rows of each
 * item and awards it through adjudicaItem. adjudicaItem picks a winner from the stored states and
 * marks it 'VC' inside one transaction. In that same transaction it rebuilds the item's bidding
 * session and runs the closing through encerraItem. The progress callbacks are optional.
 */
#include "sessao/DeclaraVencedor.h"

#include <QSqlQuery>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "pregao/SituacaoPregao.h"
#include "sessao/DesfazLances.h"
#include "sessao/EncerramentoLances.h"
#include "sessao/EntradaLances.h"
#include "sessao/TdlgPregaoLanceEncerrar.h"

namespace {
const QString kSemRegistrosAdjudicar = QStringLiteral("Não existem registros para adjudicar!");
const QString kImpossivelGravar = QStringLiteral("Impossível gravar situação do item!");
const QString kPrazo = QStringLiteral("É necessário informar o prazo de execução!");

// Reads bids in AH, HB or VC of items in 'AN'. VC is reported as HB, so a bid already declared
// winner shows as ticked. The WHERE on SITUACAOITEM drops bids with no matching item row despite
// the LEFT JOIN. The text stops inside WHERE so le() can append conditions and the ORDER BY.
const QString kConsulta = QStringLiteral(
    "SELECT\n"
    "  PREGAOLANCE.CODIGOORGAO,\n"
    "  PREGAOLANCE.CODIGOPREGAO,\n"
    "  PREGAOITEM.CODIGOUNIDADE,\n"
    "  PREGAOITEM.NOMEBASICO,\n"
    "  PREGAOITEM.QUANTIDADE,\n"
    "  PREGAOLANCE.DATALANCE,\n"
    "  PREGAOLANCE.HORALANCE,\n"
    "  PREGAOLANCE.CODIGOITEM,\n"
    "  PREGAOLANCE.CODIGOSESSAO,\n"
    "  PREGAOLANCE.CODIGORODADA,\n"
    "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
    "  FORNECEDOR.RAZAOSOCIAL,\n"
    "  FORNECEDOR.CNPJCPF,\n"
    "    CASE PREGAOLANCE.SITUACAOLANCE\n"
    "      WHEN 'VC' THEN 'HB'\n"
    "      WHEN 'HB' THEN 'HB'\n"
    "      ELSE PREGAOLANCE.SITUACAOLANCE\n"
    "    END AS SITUACAOLANCE,\n"
    "  PREGAOITEM.PRECOFINAL,\n"
    "  PREGAOLANCE.VALORLANCE\n"
    "FROM\n"
    "  PREGAOLANCE\n"
    "  LEFT JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
    "                      AND PREGAOITEM.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
    "                      AND PREGAOITEM.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
    "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
    "WHERE\n"
    "  PREGAOITEM.SITUACAOITEM = 'AN'\n"
    "  AND PREGAOLANCE.SITUACAOLANCE IN ('AH','HB', 'VC')\n");

// Appended after a WHERE that already has a condition, and its columns are unqualified, so it
// suits statements on PREGAOLANCE alone. Without the round, it matches every round of that
// supplier's bids in the session.
const QString kOndeLanceFornecedor = QStringLiteral(
    "  AND CODIGOORGAO = :P_CODIGOORGAO\n"
    "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
    "  AND CODIGOITEM = :P_CODIGOITEM\n"
    "  AND CODIGOSESSAO = :P_CODIGOSESSAO\n"
    "  AND CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR");

// A filter box's text: empty, or a whole number.
QVariant codigoDoFiltro(const QString& texto, const QString& recusa) {
  // Examples: " 12 " gives 12, blank text gives an invalid QVariant meaning no filter, and "1a"
  // throws the refusal.
  const QString t = texto.trimmed();
  if (t.isEmpty()) return QVariant();
  bool ok = false;
  const int codigo = t.toInt(&ok);
  if (!ok) throw Refusal(recusa);
  return codigo;
}

// A bid's key without its round; callers add P_CODIGORODADA when a single row is meant.
QVariantMap chaveDoLance(const LinhaHabilitacao& l) {
  return {{QStringLiteral("P_CODIGOORGAO"), l.orgao},
          {QStringLiteral("P_CODIGOPREGAO"), l.pregao},
          {QStringLiteral("P_CODIGOITEM"), l.item},
          {QStringLiteral("P_CODIGOSESSAO"), l.sessao},
          {QStringLiteral("P_CODIGOFORNECEDOR"), l.fornecedor}};
}

// Session and supplier are ignored, so rows of one item from different sessions are awarded
// together.
bool mesmoItem(const LinhaHabilitacao& a, const LinhaHabilitacao& b) {
  return a.orgao == b.orgao && a.pregao == b.pregao && a.item == b.item;
}

// Passes every message on and keeps the last error shown.
class PromptObservado : public Prompt {
 public:
  explicit PromptObservado(Prompt& p) : m_p(p) {}
  void inform(const QString& t) override { m_p.inform(t); }
  void warn(const QString& t) override { m_p.warn(t); }
  void error(const QString& t) override {
    // Kept so encerraItem can tell the missing-deadline message from other failures.
    ultimoErro = t;
    m_p.error(t);
  }
  void errorWithDetails(const QString& t, const QString& d) override {
    ultimoErro = t;
    m_p.errorWithDetails(t, d);
  }
  bool confirm(const QString& t) override { return m_p.confirm(t); }
  bool inputText(const QString& c, const QString& l, QString& v, bool senha) override {
    return m_p.inputText(c, l, v, senha);
  }
  QString ultimoErro;

 private:
  Prompt& m_p;
};

// The closing of one item ended without closing it; the award of the item is taken back.
struct ItemNaoEncerrado {
  // Thrown from inside EmTransacao to carry the closing's result out of the lambda, where
  // adjudicaItem returns it.
  DeclaraVencedor::Fecho fecho;
};
}  // namespace

DeclaraVencedor::DeclaraVencedor(TmodVESTRA& dm) : m_dm(dm) {
  // The default closing puts an observer in place of the data module's prompt while the dialog
  // lives, so errors the dialog reports are seen here.
  encerraItem = [this](EncerramentoLances& e) {
    PromptObservado observado(m_dm.prompt());
    // The program's own prompt comes back however the closing ends.
    struct Devolve {
      TmodVESTRA& dm;
      Prompt& anterior;
      ~Devolve() { dm.setPrompt(anterior); }
    } devolve{m_dm, m_dm.prompt()};
    m_dm.setPrompt(observado);
    Fecho r = Fecho::Falhou;
    {
      // Inner block, so the dialog is destroyed before the prompt is given back.
      TdlgPregaoLanceEncerrar dlg(e);
      // If the 'AD' situation cannot be selected, the failure is reported and r stays Falhou.
      if (!dlg.selecionaSituacao(QStringLiteral("AD"))) {
        observado.error(kImpossivelGravar);
      } else {
        dlg.aceitar();
        // Accepted means closed. A rejection whose last error was kPrazo gives Interrompido, and
        // any other gives Falhou, already reported.
        if (dlg.result() == QDialog::Accepted)
          r = Fecho::Encerrado;
        else if (observado.ultimoErro == kPrazo)
          r = Fecho::Interrompido;
      }
    }
    return r;
  };
}

void DeclaraVencedor::inicia(int total) {
  // An unset callback is skipped.
  if (iniciaProgresso) iniciaProgresso(total);
}
void DeclaraVencedor::avanca() {
  if (passo) passo();
}
void DeclaraVencedor::termina() {
  if (terminaProgresso) terminaProgresso();
}

void DeclaraVencedor::filtra(const QString& pregao, const QString& fornecedor) {
  const QVariant p =
      codigoDoFiltro(pregao, QStringLiteral("O código do pregão deve ser um número inteiro!"));
  const QVariant f = codigoDoFiltro(
      fornecedor, QStringLiteral("O código do fornecedor deve ser um número inteiro!"));
  // Assigned only after both codes parse, so a refused filter leaves the previous filters and list
  // as they were.
  m_pregao = p;
  m_fornecedor = f;
  le();
}

void DeclaraVencedor::le() {
  QString sql = kConsulta;
  QVariantMap params;
  // An invalid QVariant, from an empty filter, adds no condition.
  if (m_pregao.isValid()) {
    sql += QStringLiteral("  AND PREGAOLANCE.CODIGOPREGAO = :P_CODIGOPREGAO\n");
    params.insert(QStringLiteral("P_CODIGOPREGAO"), m_pregao);
  }
  if (m_fornecedor.isValid()) {
    sql += QStringLiteral("  AND PREGAOLANCE.CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR\n");
    params.insert(QStringLiteral("P_CODIGOFORNECEDOR"), m_fornecedor);
  }
  // After the name and the item, the rest of the key keeps the order the same at every reading.
  sql += QStringLiteral(
      "ORDER BY\n"
      "  FORNECEDOR.RAZAOSOCIAL,\n"
      "  PREGAOLANCE.CODIGOITEM,\n"
      "  PREGAOLANCE.CODIGOORGAO, PREGAOLANCE.CODIGOPREGAO, PREGAOLANCE.CODIGOSESSAO,\n"
      "  PREGAOLANCE.CODIGORODADA, PREGAOLANCE.CODIGOFORNECEDOR");
  QSqlQuery q = m_dm.db().exec(sql, params);
  QList<LinhaHabilitacao> linhas;
  while (q.next()) {
    LinhaHabilitacao l;
    l.orgao = q.value(QStringLiteral("CODIGOORGAO")).toInt();
    l.pregao = q.value(QStringLiteral("CODIGOPREGAO")).toInt();
    l.unidade = q.value(QStringLiteral("CODIGOUNIDADE")).toString();
    l.nomeBasico = q.value(QStringLiteral("NOMEBASICO")).toString();
    l.quantidade = q.value(QStringLiteral("QUANTIDADE")).toDouble();
    l.data = q.value(QStringLiteral("DATALANCE")).toDate();
    l.hora = q.value(QStringLiteral("HORALANCE")).toTime();
    l.item = q.value(QStringLiteral("CODIGOITEM")).toInt();
    l.sessao = q.value(QStringLiteral("CODIGOSESSAO")).toInt();
    l.rodada = q.value(QStringLiteral("CODIGORODADA")).toInt();
    l.fornecedor = q.value(QStringLiteral("CODIGOFORNECEDOR")).toInt();
    l.razaoSocial = q.value(QStringLiteral("RAZAOSOCIAL")).toString();
    l.cnpjCpf = q.value(QStringLiteral("CNPJCPF")).toString();
    // Trimmed so the comparisons with "HB", "VC" and "AH" match padded values.
    l.situacao = q.value(QStringLiteral("SITUACAOLANCE")).toString().trimmed();
    l.precoFinal = q.value(QStringLiteral("PRECOFINAL")).toDouble();
    l.valorLance = q.value(QStringLiteral("VALORLANCE")).toDouble();
    linhas << l;
  }
  m_linhas = linhas;
}

void DeclaraVencedor::marca(int linha, bool habilitada) {
  // Out-of-range rows are ignored. Marking writes only "HB" or "AH", so a 'VC' row unticked and
  // ticked again reads "HB".
  if (linha < 0 || linha >= m_linhas.size()) return;
  m_linhas[linha].situacao = habilitada ? QStringLiteral("HB") : QStringLiteral("AH");
}

void DeclaraVencedor::habilitaTodos() {
  // An empty list is refused before any progress starts.
  if (vazia()) throw Refusal(kSemRegistrosAdjudicar);
  inicia(int(m_linhas.size()));
  for (LinhaHabilitacao& l : m_linhas) {
    l.situacao = QStringLiteral("HB");
    avanca();
  }
  termina();
}

void DeclaraVencedor::salvaHabilitados() {
  if (vazia()) throw Refusal(QStringLiteral("Não existem registros para habilitar!"));
  // Declining the confirmation throws before anything is written.
  if (!m_dm.prompt().confirm(
          QStringLiteral("Todos o lances marcados serão atualizados, deseja continuar?")))
    throw Refusal(QStringLiteral("Procedimento cancelado!!!"));
  inicia(int(m_linhas.size()));
  try {
    for (const LinhaHabilitacao& l : m_linhas) {
      QVariantMap p = chaveDoLance(l);
      p.insert(QStringLiteral("P_CODIGORODADA"), l.rodada);
      // A row marked 'VC' is written as "HB", since habilitada() accepts both.
      p.insert(QStringLiteral("P_SITUACAO"), l.habilitada() ? QStringLiteral("HB")
                                                            : QStringLiteral("AH"));
      m_dm.db().exec(QStringLiteral("UPDATE\n  PREGAOLANCE\nSET\n  SITUACAOLANCE = :P_SITUACAO\n"
                                    "WHERE\n  1 = 1\n") +
                         kOndeLanceFornecedor +
                         QStringLiteral("\n  AND CODIGORODADA = :P_CODIGORODADA"),
                     p);
      avanca();
    }
  } catch (...) {
    termina();
    throw;
  }
  termina();
}

DeclaraVencedor::Fecho DeclaraVencedor::adjudicaItem(const QList<LinhaHabilitacao>& marcadas) {
  Database& db = m_dm.db();
  // The winner: a marked bid still stored "HB" or "VC" (a mark not yet saved awards nothing),
  // of a supplier neither disqualified ("IN") nor refused ("PI") in that session. Of several,
  // the one of the latest session.
  const LinhaHabilitacao* vencedor = nullptr;
  for (const LinhaHabilitacao& l : marcadas) {
    const QVariantMap k = chaveDoLance(l);
    // Any IN or PI bid of that supplier in that session, in any round, excludes the row. An
    // invalid result means no such bid exists.
    const QVariant excluido = db.scalar(
        QStringLiteral("SELECT FIRST 1 1 FROM PREGAOLANCE\nWHERE\n  SITUACAOLANCE IN ('IN', "
                       "'PI')\n") +
            kOndeLanceFornecedor,
        k);
    if (excluido.isValid()) continue;
    QVariantMap p = k;
    p.insert(QStringLiteral("P_CODIGORODADA"), l.rodada);
    const QString gravada =
        db.scalar(QStringLiteral("SELECT SITUACAOLANCE FROM PREGAOLANCE\nWHERE\n  1 = 1\n") +
                      kOndeLanceFornecedor + QStringLiteral("\n  AND CODIGORODADA = :P_CODIGORODADA"),
                  p)
            .toString()
            .trimmed();
    // The stored state of this exact round decides, not the mark in memory. A row ticked but not
    // saved still reads 'AH' in the database and is skipped.
    if (gravada != QLatin1String("HB") && gravada != QLatin1String("VC")) continue;
    // On equal sessions, the first row found stays; rows come in le()'s order.
    if (!vencedor || l.sessao > vencedor->sessao) vencedor = &l;
  }
  if (!vencedor) return Fecho::Falhou;
  const LinhaHabilitacao v = *vencedor;
  try {
    EmTransacao(db, [&] {
      // The winner is declared in the session its bids lie in, which the closing then awards.
      db.exec(QStringLiteral("UPDATE\n  PREGAOLANCE\nSET\n  SITUACAOLANCE = 'VC'\nWHERE\n"
                             "      SITUACAOLANCE = 'HB'\n") +
                  kOndeLanceFornecedor,
              chaveDoLance(v));
      // The session is read after the UPDATE and inside the transaction, so the rebuilt rounds
      // include the new 'VC' states.
      MotorLances motor(m_dm, LeSessaoDeLances(m_dm, v.orgao, v.pregao, v.item, v.sessao));
      motor.MontaRodadas();
      EncerramentoLances encerramento(motor);
      const LinhaLance* venceu = encerramento.vencedor();
      // If the rebuilt closing names no winner or another supplier, the Refusal leaves EmTransacao
      // and is reported below as kImpossivelGravar.
      if (!venceu || venceu->fornecedor != v.fornecedor) throw Refusal(kImpossivelGravar);
      const Fecho r = encerraItem(encerramento);
      if (r != Fecho::Encerrado) throw ItemNaoEncerrado{r};
    });
  } catch (const ItemNaoEncerrado& n) {
    // Falhou or Interrompido from the closing were already reported, so no further message is
    // shown.
    return n.fecho;
  } catch (const Refusal& r) {
    m_dm.prompt().error(r.message());
    return Fecho::Falhou;
  } catch (const DatabaseError& e) {
    showDatabaseError(m_dm.prompt(), e);
    return Fecho::Falhou;
  }
  return Fecho::Encerrado;
}

int DeclaraVencedor::adjudicaHabilitados() {
  if (vazia()) throw Refusal(kSemRegistrosAdjudicar);
  // Works on a copy, because le() at the end replaces m_linhas.
  const QList<LinhaHabilitacao> linhas = m_linhas;
  int adjudicados = 0;
  // (órgão, pregão) pairs, each kept once.
  QList<QPair<int, int>> pregoes;
  try {
    // Each item once, with all its marked rows; the further rows of an item are its own.
    inicia(int(linhas.size()));
    QList<int> feitas;
    for (int i = 0; i < linhas.size(); ++i) {
      const LinhaHabilitacao& l = linhas.at(i);
      // Unticked rows and rows already gathered with an earlier row of their item only advance the
      // progress.
      if (!l.habilitada() || feitas.contains(i)) {
        avanca();
        continue;
      }
      QList<LinhaHabilitacao> marcadas;
      // Scanning from i onward suffices: any earlier ticked row of the same item would already
      // have gathered this one.
      for (int j = i; j < linhas.size(); ++j)
        if (linhas.at(j).habilitada() && mesmoItem(linhas.at(j), l)) {
          marcadas << linhas.at(j);
          feitas << j;
        }
      const Fecho r = adjudicaItem(marcadas);
      if (r == Fecho::Encerrado) {
        ++adjudicados;
        if (!pregoes.contains(qMakePair(l.orgao, l.pregao))) pregoes << qMakePair(l.orgao, l.pregao);
      }
      avanca();
      // Interrompido stops the loop at once. The progress stays short of its total, and the
      // pregões gathered so far are still updated.
      if (r == Fecho::Interrompido) break;
    }
    // The situation of every pregão an item of which was awarded, also when the run ended early.
    inicia(int(pregoes.size()));
    for (const auto& p : pregoes) {
      AtualizaSituacaoPregao(m_dm.db(), p.first, p.second);
      avanca();
    }
    // Re-read with the current filters after all the updates.
    le();
  } catch (...) {
    termina();
    throw;
  }
  termina();
  return adjudicados;
}
