/*
 * Carries a session item from the end of its bidding to the closing of the item. The single
 * remaining supplier goes through first place, the small-business tie check, negotiation (AH),
 * habilitation (HB) and winner (VC). Other methods mark a bid unacceptable (PI), disqualify a
 * supplier (IN), or close the item with one of four situations. Writes that Voltar should take
 * back run through grava, which wraps them in EmTransacao and has m_desfaz record them before the
 * commit, inside an AcaoDesfazivel opened by the acting method. After each change MontaRodadas
 * rebuilds the motor's rounds, and optional callbacks hand control to the caller.
 */
#include "sessao/EncerramentoLances.h"

#include <QSqlQuery>

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"

namespace {
// Parameter names match chaveSessao's keys, so that map binds directly.
const QString kOndeSessao = QStringLiteral(
    "      CODIGOORGAO = :P_CODIGOORGAO\n"
    "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
    "  AND CODIGOITEM = :P_CODIGOITEM\n"
    "  AND CODIGOSESSAO = :P_CODIGOSESSAO");
// Item-level filter; callers remove P_CODIGOSESSAO from chaveSessao before binding it.
const QString kOndeItem = QStringLiteral(
    "      CODIGOORGAO = :P_CODIGOORGAO\n"
    "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
    "  AND CODIGOITEM = :P_CODIGOITEM");
}  // namespace

// m_desfaz is built for the motor's session at construction and keeps its own copy of it.
EncerramentoLances::EncerramentoLances(MotorLances& motor)
    : m_motor(motor), m_dm(motor.dm()), m_desfaz(motor.dm(), motor.sessao()) {}

QVariantMap EncerramentoLances::chaveSessao() const {
  const SessaoDeLances& s = m_motor.sessao();
  return {{QStringLiteral("P_CODIGOORGAO"), s.item.orgao},
          {QStringLiteral("P_CODIGOPREGAO"), s.item.pregao},
          {QStringLiteral("P_CODIGOITEM"), s.item.item},
          {QStringLiteral("P_CODIGOSESSAO"), s.sessao}};
}

// registra runs in the same unit, after the writes, so the record sees their uncommitted result,
// and a failure to record rolls them back. On any failure the rounds are rebuilt before the
// exception goes on.
void EncerramentoLances::grava(const std::function<void()>& escritas) {
  try {
    EmTransacao(m_dm.db(), [&] {
      escritas();
      m_desfaz.registra();
    });
  } catch (...) {
    m_motor.MontaRodadas();
    throw;
  }
}

// Decided by the current supplier's last line. AH leads to Habilitar and HB to Vencedor. Anything
// else, including no line, leads to PrimeiroColocado. No suppliers left means EncerrarItem.
EncerramentoLances::Papel EncerramentoLances::papel() const {
  const int n = int(m_motor.fornecedores().size());
  if (n == 0) return Papel::EncerrarItem;
  const FornecedorNaRodada* f = m_motor.atual();
  const LinhaLance* ultima = f ? m_motor.ultimaLinhaDe(f->fornecedor) : nullptr;
  const QString s = ultima ? ultima->situacao : QString();
  if (s == QLatin1String("AH")) return Papel::Habilitar;
  if (s == QLatin1String("HB")) return Papel::Vencedor;
  return Papel::PrimeiroColocado;
}

// Needs a current supplier, and appends an AH line at that supplier's current value. It opens no
// undo action itself, so its record joins the caller's, such as encerra's.
void EncerramentoLances::registraNegociacao() {
  const FornecedorNaRodada f = *m_motor.atual();
  LinhaLance l = m_motor.linhaDe(f, f.valor, QStringLiteral("AH"));
  grava([&] {
    m_motor.acrescenta(l);
    if (!m_motor.GravaLances()) throw Abort();
  });
  m_motor.MontaRodadas();
}

// Changes only the current supplier's lines that are in state de, such as AH to HB. A
// DatabaseError becomes a Refusal; a Refusal from the undo record passes through unchanged.
void EncerramentoLances::mudaSituacao(const QString& de, const QString& para) {
  QVariantMap p = chaveSessao();
  p.insert(QStringLiteral("P_CODIGOFORNECEDOR"), m_motor.atual()->fornecedor);
  p.insert(QStringLiteral("P_DE"), de);
  p.insert(QStringLiteral("P_PARA"), para);
  try {
    grava([&] {
      m_dm.db().exec(QStringLiteral("UPDATE\n  PREGAOLANCE\nSET\n  SITUACAOLANCE = :P_PARA\n"
                                    "WHERE\n      SITUACAOLANCE = :P_DE\n  AND ") +
                         kOndeSessao.trimmed() +
                         QStringLiteral("\n  AND CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR"),
                     p);
    });
  } catch (const DatabaseError&) {
    throw Refusal(QStringLiteral("Impossível gravar situação de lance do fornecedor!"));
  }
  m_motor.MontaRodadas();
}

void EncerramentoLances::encerra() {
  // The action spans every branch, so the negotiation, tie check or status change of one step is
  // undone together. More than one supplier left is refused.
  AcaoDesfazivel acao(m_desfaz);
  const int n = int(m_motor.fornecedores().size());
  if (n > 1) throw Refusal(QStringLiteral("Ainda existem fornecedores para dar lances."));
  if (n == 0) {
    encerraItemAcao();
    return;
  }
  const FornecedorNaRodada f = *m_motor.atual();
  // A supplier in SR goes straight to negotiation, skipping papel and the tie check.
  if (f.situacao == QLatin1String("SR")) {
    registraNegociacao();
    return;
  }
  switch (papel()) {
    case Papel::PrimeiroColocado: {
      const LinhaLance* l = m_motor.linhaDoLance(f.fornecedor, f.valor);
      if (!l)
        throw Refusal(QStringLiteral("O último lance do fornecedor: \r") + f.razaoSocial +
                      QStringLiteral("\rnão foi encontrado!"));
      // A first place needs its bid line in LV or SR.
      if (l->situacao != QLatin1String("LV") && l->situacao != QLatin1String("SR"))
        throw Refusal(
            QStringLiteral("O Fornecedor do lance deve estar no status \"1º Colocado\"!"));
      const Empate e = VerificaEmpateFicto(false);
      // Cobriu and Cancelado end the step; NaoCobriu and NaoAplicavel go on to negotiation with
      // the first place.
      if (e == Empate::Cobriu || e == Empate::Cancelado) return;
      registraNegociacao();
      return;
    }
    case Papel::Habilitar:
      mudaSituacao(QStringLiteral("AH"), QStringLiteral("HB"));
      return;
    case Papel::Vencedor:
      mudaSituacao(QStringLiteral("HB"), QStringLiteral("VC"));
      // The winner is marked, then the item-closing checks run within the same action.
      encerraItemAcao();
      return;
    case Papel::EncerrarItem:
      encerraItemAcao();
      return;
  }
}

// Writes nothing. It checks that no supplier is left and that the item has an AN session, rebuilds
// the rounds, and hands over to the encerraItem callback.
void EncerramentoLances::encerraItemAcao() {
  if (!m_motor.fornecedores().isEmpty())
    throw Refusal(QStringLiteral(
        "A sessão não pode ser encerrada ainda existem fornecedores sem situação definida!"));
  QVariantMap p = chaveSessao();
  p.remove(QStringLiteral("P_CODIGOSESSAO"));
  const QVariant aberta = m_dm.db().scalar(
      QStringLiteral("SELECT FIRST 1 CODIGOSESSAO FROM PREGAOSESSAO\nWHERE\n") + kOndeItem +
          QStringLiteral("\n  AND SITUACAOSESSAO = 'AN'\n"
                         "ORDER BY CODIGOSESSAO"),
      p);
  if (!aberta.isValid())
    throw Refusal(QStringLiteral(
        "A SESSÃO com a definição do vencedor do PREGÃO não foi encontrado.\rO item de pregão "
        "não pode ser encerrado!\r\rTente posicionar na 1ª SESSÃO em ANDAMENTO manualmente!"));
  m_motor.MontaRodadas();
  if (encerraItem) encerraItem();
}

// atribuicoes is SQL text placed after SET, with its parameters in valores. A non-empty condicao
// adds one more filter, such as SITUACAOLANCE = 'PL', so the update changes nothing if the line
// has moved on.
void EncerramentoLances::atualizaLance(int rodada, int fornecedor, const QString& atribuicoes,
                                       const QVariantMap& valores, const QString& condicao) {
  QVariantMap p = chaveSessao();
  p.insert(valores);
  p.insert(QStringLiteral("P_CODIGORODADA"), rodada);
  p.insert(QStringLiteral("P_CODIGOFORNECEDOR"), fornecedor);
  m_dm.db().exec(QStringLiteral("UPDATE\n  PREGAOLANCE\nSET\n  ") + atribuicoes +
                     QStringLiteral("\nWHERE\n") + kOndeSessao +
                     QStringLiteral("\n  AND CODIGORODADA = :P_CODIGORODADA\n"
                                    "  AND CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR") +
                     (condicao.isEmpty() ? QString() : QStringLiteral("\n  AND ") + condicao),
                 p);
}

// Looks from the newest line back for a saved, non-header PL line and sets it to LV. Only the
// newest such line is tried: it returns true once the update ran, whether or not a row changed,
// and false when no such line exists.
bool EncerramentoLances::trazDeVoltaUltimoQueDeclinou() {
  const QList<LinhaLance>& lances = m_motor.lances();
  for (auto it = lances.crbegin(); it != lances.crend(); ++it) {
    if (it->cabecalho || !it->gravada || it->situacao != QLatin1String("PL")) continue;
    try {
      atualizaLance(it->rodada, it->fornecedor, QStringLiteral("SITUACAOLANCE = 'LV'"), {},
                    QStringLiteral("SITUACAOLANCE = 'PL'"));
    } catch (const DatabaseError&) {
      throw Refusal(QStringLiteral("Impossível gravar situação de lance do fornecedor anterior!"));
    }
    return true;
  }
  return false;
}

// Refuses when there is no current supplier. A declined confirmation returns false before any
// action opens. The PI line, its save and the return of the last declined bid form one
// transaction.
bool EncerramentoLances::inaceitavel() {
  const FornecedorNaRodada* atual = m_motor.atual();
  if (!atual) throw Refusal(QStringLiteral("Não existem fornecedores para lançar valores!"));
  const FornecedorNaRodada f = *atual;
  const LinhaLance l = m_motor.linhaDe(f, f.valor, QStringLiteral("PI"));
  if (m_motor.confirmaLance && !m_motor.confirmaLance(l)) return false;
  AcaoDesfazivel acao(m_desfaz);
  grava([&] {
    m_motor.acrescenta(l);
    if (!m_motor.GravaLances()) throw Abort();
    trazDeVoltaUltimoQueDeclinou();
  });
  m_motor.MontaRodadas();
  if (observacao)
    if (const LinhaLance* pi = m_motor.ultimaLinhaDe(f.fornecedor)) observacao(*pi);
  // Rebuilt again after the observacao callback, so whatever it changed shows.
  m_motor.MontaRodadas();
  const LinhaLance* ultimo = m_motor.ultimoGravado();
  // The tie check follows only when the latest saved line is still the PI and a new current
  // supplier exists. It runs inside this action, so Voltar undoes both.
  if (!ultimo || ultimo->situacao != QLatin1String("PI") || !m_motor.atual()) return true;
  const FornecedorNaRodada& novo = *m_motor.atual();
  const LinhaLance* linha = m_motor.linhaDoLance(novo.fornecedor, novo.valor);
  if (!linha)
    throw Refusal(QStringLiteral("O último lance do fornecedor: \r") + novo.razaoSocial +
                  QStringLiteral("\rnão foi encontrado!"));
  if (linha->situacao == QLatin1String("LV") && m_dm.config.LC12306) VerificaEmpateFicto(true);
  return true;
}

// Only the last supplier can be disqualified. Its call markers are set to N so a later tie check
// can run; then IN is saved and the last declined bid comes back.
bool EncerramentoLances::inabilita() {
  const int n = int(m_motor.fornecedores().size());
  if (n > 1) throw Refusal(QStringLiteral("Somente o último fornecedor pode ser inabilitado!"));
  if (n == 0) throw Refusal(QStringLiteral("Não existem fornecedores para lançar valores!"));
  const FornecedorNaRodada f = *m_motor.atual();
  const LinhaLance l = m_motor.linhaDe(f, f.valor, QStringLiteral("IN"));
  // Cancelled: nothing changes, the markers included.
  if (m_motor.confirmaLance && !m_motor.confirmaLance(l)) return false;
  AcaoDesfazivel acao(m_desfaz);
  grava([&] {
    QVariantMap p = chaveSessao();
    p.insert(QStringLiteral("P_CODIGOFORNECEDOR"), f.fornecedor);
    m_dm.db().exec(QStringLiteral("UPDATE PREGAOLANCE SET CHAMOUEMPATEFICTO = 'N'\nWHERE\n") +
                       kOndeSessao +
                       QStringLiteral("\n  AND CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR"),
                   p);
    m_motor.acrescenta(l);
    if (!m_motor.GravaLances()) throw Abort();
    // When a declined bid came back, the rebuilt list's first supplier gets an LV line at its
    // value, in the same transaction.
    if (trazDeVoltaUltimoQueDeclinou()) {
      m_motor.MontaRodadas();
      if (!m_motor.fornecedores().isEmpty()) {
        const FornecedorNaRodada primeiro = m_motor.fornecedores().first();
        m_motor.acrescenta(m_motor.linhaDe(primeiro, primeiro.valor, QStringLiteral("LV")));
        if (!m_motor.GravaLances()) throw Abort();
      }
    }
  });
  m_motor.MontaRodadas();
  // The observacao callback receives the supplier's newest IN line.
  if (observacao) {
    const QList<LinhaLance>& lances = m_motor.lances();
    for (auto it = lances.crbegin(); it != lances.crend(); ++it)
      if (!it->cabecalho && it->fornecedor == f.fornecedor && it->situacao == QLatin1String("IN")) {
        observacao(*it);
        break;
      }
    m_motor.MontaRodadas();
  }
  return true;
}

// Returns the first VC line whose supplier has no IN or PI line anywhere in the list, or null when
// there is none.
const LinhaLance* EncerramentoLances::vencedor() const {
  const QList<LinhaLance>& lances = m_motor.lances();
  const auto excluido = [&](int fornecedor) {
    for (const LinhaLance& l : lances)
      if (!l.cabecalho && l.fornecedor == fornecedor &&
          (l.situacao == QLatin1String("IN") || l.situacao == QLatin1String("PI")))
        return true;
    return false;
  };
  for (const LinhaLance& l : lances)
    if (!l.cabecalho && l.situacao == QLatin1String("VC") && !excluido(l.fornecedor)) return &l;
  return nullptr;
}

const LinhaLance* EncerramentoLances::linhaDoEncerramento() const {
  const LinhaLance* v = vencedor();
  // Falls back to the newest saved line when there is no winner.
  return v ? v : m_motor.ultimoGravado();
}

// Runs outside grava, so closing an item leaves no undo record. AD needs a winner and, when
// config.PRAZOEXECUCAO is set, a term of at least 1. Without that setting the term is saved as 0
// with an empty unit.
void EncerramentoLances::EncerraItem(const QString& situacao, int prazo, const QString& unidade) {
  static const QStringList kSituacoes = {QStringLiteral("AD"), QStringLiteral("RA"),
                                         QStringLiteral("FR"), QStringLiteral("RE")};
  if (!kSituacoes.contains(situacao)) throw Refusal(QStringLiteral("Selecione uma opção!"));
  const bool obrigaPrazo = m_dm.config.PRAZOEXECUCAO;
  if (situacao == QLatin1String("AD") && obrigaPrazo && prazo < 1)
    throw Refusal(QStringLiteral("É necessário informar o prazo de execução!"));
  if (!obrigaPrazo) prazo = 0;
  const QString unidadePrazo = obrigaPrazo ? unidade : QString();
  Database& db = m_dm.db();
  QVariantMap item = chaveSessao();
  item.remove(QStringLiteral("P_CODIGOSESSAO"));
  // Returns the item's lowest-numbered AN session. If there is none it throws a Refusal, which
  // rolls back whatever the transaction already wrote.
  const auto sessaoAberta = [&] {
    const QVariant s = db.scalar(
        QStringLiteral("SELECT FIRST 1 CODIGOSESSAO FROM PREGAOSESSAO\nWHERE\n") + kOndeItem +
            QStringLiteral("\n  AND SITUACAOSESSAO = 'AN'\n"
                           "ORDER BY CODIGOSESSAO"),
        item);
    if (!s.isValid()) throw Refusal(QStringLiteral("Impossível gravar situação do item!"));
    return s.toInt();
  };
  // Sets the session's situation and end time, and its date only when that is empty.
  const auto fechaSessao = [&](int sessao, const QString& s) {
    QVariantMap p = item;
    p.insert(QStringLiteral("P_CODIGOSESSAO"), sessao);
    p.insert(QStringLiteral("P_SITUACAO"), s);
    p.insert(QStringLiteral("P_HORA"), Clock::time());
    p.insert(QStringLiteral("P_DATA"), Clock::today());
    db.exec(QStringLiteral("UPDATE PREGAOSESSAO SET SITUACAOSESSAO = :P_SITUACAO, "
                           "HORAFIM = :P_HORA,\n  DATASESSAO = COALESCE(DATASESSAO, :P_DATA)\n"
                           "WHERE\n") +
                kOndeSessao,
            p);
  };
  try {
    EmTransacao(db, [&] {
      // AD moves the winner's VC or HB lines to AD with the term, and FR marks the newest saved
      // line FR. RA and RE change no bid line.
      if (situacao == QLatin1String("AD")) {
        const LinhaLance* v = vencedor();
        if (!v) throw Refusal(QStringLiteral("Impossível gravar situação do item!"));
        QVariantMap p = chaveSessao();
        p.insert(QStringLiteral("P_CODIGOFORNECEDOR"), v->fornecedor);
        p.insert(QStringLiteral("P_PRAZO"), prazo);
        p.insert(QStringLiteral("P_UNIDADE"), unidadePrazo);
        db.exec(QStringLiteral("UPDATE\n  PREGAOLANCE\nSET\n  SITUACAOLANCE = 'AD'\n"
                               "  , PRAZOEXECUCAO = :P_PRAZO\n"
                               "  , UNIDADEPRAZOEXECUCAO = :P_UNIDADE\nWHERE\n") +
                    kOndeSessao +
                    QStringLiteral("\n  AND SITUACAOLANCE IN ('VC', 'HB')\n"
                                   "  AND CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR"),
                p);
        fechaSessao(sessaoAberta(), QStringLiteral("AD"));
      } else if (situacao == QLatin1String("FR")) {
        const LinhaLance* ultimo = m_motor.ultimoGravado();
        if (!ultimo) throw Refusal(QStringLiteral("Impossível gravar situação do item!"));
        atualizaLance(ultimo->rodada, ultimo->fornecedor,
                      QStringLiteral("SITUACAOLANCE = 'FR'\n  , PRAZOEXECUCAO = 0\n"
                                     "  , UNIDADEPRAZOEXECUCAO = ''"));
        fechaSessao(sessaoAberta(), QStringLiteral("FR"));
      }
      QVariantMap p = item;
      p.insert(QStringLiteral("P_SITUACAO"), situacao);
      db.exec(QStringLiteral("UPDATE\n  PREGAOITEM\nSET\n  SITUACAOITEM = :P_SITUACAO\nWHERE\n") +
                  kOndeItem,
              p);
      // Highest-numbered session of the item. Every situation except AD closes it with that
      // situation, overwriting HORAFIM. AD only fills a missing end time and date: with sessions 1
      // (AN) and 2, AD closes 1 as AD and gives 2 an end time only if it has none.
      const int ultima = db.scalar(QStringLiteral("SELECT MAX(CODIGOSESSAO) FROM PREGAOSESSAO\n"
                                                  "WHERE\n") +
                                       kOndeItem,
                                   item)
                             .toInt();
      if (situacao != QLatin1String("AD")) {
        fechaSessao(ultima, situacao);
      } else {
        QVariantMap u = item;
        u.insert(QStringLiteral("P_CODIGOSESSAO"), ultima);
        u.insert(QStringLiteral("P_HORA"), Clock::time());
        u.insert(QStringLiteral("P_DATA"), Clock::today());
        db.exec(QStringLiteral("UPDATE PREGAOSESSAO SET HORAFIM = COALESCE(HORAFIM, :P_HORA),\n"
                               "  DATASESSAO = COALESCE(DATASESSAO, :P_DATA)\nWHERE\n") +
                    kOndeSessao,
                u);
      }
    });
  } catch (const DatabaseError&) {
    // Only a DatabaseError is turned into this message; a Refusal thrown inside passes through as
    // it is.
    throw Refusal(QStringLiteral("Impossível gravar situação do item!"));
  }
  m_motor.MontaRodadas();
}
