// The deemed tie of the small businesses (ME/EPP): when the bidding ends with a supplier that is
// not one of them in first place, each one that declined with an offer within the band is
// called, best first, to cover the first place's offer.
#include <QLocale>
#include <QSqlQuery>

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "sessao/EncerramentoLances.h"

// Tells whether offer x of a small business lies within percentual of the first place's offer v,
// limits inclusive. For tipoCotacao 1 (price, where lower wins) the band reaches up to v plus the
// percentage: v = 100 and 10 % admit x up to 110. Otherwise (higher wins) it reaches down: v = 20
// and 10 % admit x from 18.
bool DentroLimiteMEEPP(int tipoCotacao, double x, double v, double percentual) {
  if (tipoCotacao == 1) return x <= v + v * percentual / 100;
  return x >= v - v * percentual / 100;
}

int EncerramentoLances::percentualMEEPP() const { return m_dm.config.PERCENTUALLIMITEMEEPP; }

// Writes the call marker on one line through grava, so the change joins the undo record. Pending
// lines are saved first, and a failed save aborts the transaction. The rounds are rebuilt
// afterwards so the marker shows.
void EncerramentoLances::marcaEmpate(const LinhaLance& linha, const QString& marca) {
  grava([&] {
    if (!m_motor.GravaLances()) throw Abort();
    atualizaLance(linha.rodada, linha.fornecedor, QStringLiteral("CHAMOUEMPATEFICTO = :P_MARCA"),
                  {{QStringLiteral("P_MARCA"), marca}});
  });
  m_motor.MontaRodadas();
}

EncerramentoLances::Empate EncerramentoLances::VerificaEmpateFicto(bool aposInaceitavel) {
  // Opens an undo action only when none is active. Called from encerra or inaceitavel, the marker
  // writes join that action, so one Voltar takes both back.
  AcaoDesfazivel acao(m_desfaz);
  const FornecedorNaRodada* atual = m_motor.atual();
  if (!atual) return Empate::NaoAplicavel;
  m_primeiro = *atual;
  const LinhaLance* linha = m_motor.linhaDoLance(m_primeiro.fornecedor, m_primeiro.valor);
  if (!linha) return Empate::NaoAplicavel;
  m_lancePrimeiro = *linha;
  // After a bid is called unacceptable, the check runs only when config.LC12306 is set and the new
  // first place's line is LV.
  if (aposInaceitavel && (!m_dm.config.LC12306 || m_lancePrimeiro.situacao != QLatin1String("LV")))
    return Empate::NaoAplicavel;
  // A first place that is itself ME/EPP leaves no tie to call.
  if (m_primeiro.meepp == QLatin1String("S")) return Empate::NaoAplicavel;

  Database& db = m_dm.db();
  const QVariantMap chave = chaveSessao();
  const QString situacaoSessao =
      db.scalar(QStringLiteral("SELECT SITUACAOSESSAO FROM PREGAOSESSAO\nWHERE\n"
                               "    CODIGOORGAO = :P_CODIGOORGAO\n"
                               "AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                               "AND CODIGOITEM = :P_CODIGOITEM\n"
                               "AND CODIGOSESSAO = :P_CODIGOSESSAO"),
                chave)
          .toString();
  // Only a session in AN status can call the tie.
  if (situacaoSessao != QLatin1String("AN")) return Empate::NaoAplicavel;
  const QVariant chamado =
      db.scalar(QStringLiteral("SELECT CODIGORODADA FROM PREGAOLANCE\nWHERE\n"
                               "    CODIGOORGAO = :P_CODIGOORGAO\n"
                               "AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                               "AND CODIGOITEM = :P_CODIGOITEM\n"
                               "AND CODIGOSESSAO = :P_CODIGOSESSAO\n"
                               "AND CHAMOUEMPATEFICTO = 'S'\n"
                               "AND NOT PREGAOLANCE.SITUACAOLANCE IN ('IN', 'PI')"),
                chave);
  // A bid already marked S that is not IN or PI means the call was made in this session, so it is
  // not made again.
  if (chamado.isValid()) return Empate::NaoAplicavel;

  // The marker S goes on before any candidate is looked at. A later check therefore finds the call
  // already made, even when nobody is in the band and NaoCobriu is returned.
  marcaEmpate(m_lancePrimeiro, QStringLiteral("S"));

  const bool preco = m_motor.sessao().item.tipoCotacao == 1;
  QList<CandidatoMEEPP> candidatos;
  {
    // Finds the best declined (PL) offer per ME/EPP supplier and representative: the lowest for
    // price items, the highest otherwise. Rows are sorted by that seventh column, so the best
    // comes first. The MEEPP = 'S' filter makes the LEFT JOIN to FORNECEDOR keep only rows with a
    // matching supplier.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT DISTINCT\n"
                       "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
                       "  PREGAOLANCE.CODIGOREPRESENTANTE,\n"
                       "  FORNECEDOR.RAZAOSOCIAL,\n"
                       "  FORNECEDOR.NOMEFANTASIA,\n"
                       "  FORNECEDOR.MEEPP,\n"
                       "  REPRESENTANTE.NOMEREPRESENTANTE,\n") +
            (preco ? QStringLiteral("  MIN(PREGAOLANCE.VALORLANCE) AS MELHORLANCE\n")
                   : QStringLiteral("  MAX(PREGAOLANCE.VALORLANCE) AS MELHORLANCE\n")) +
            QStringLiteral("FROM\n"
                           "  PREGAOLANCE\n"
                           "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                           "PREGAOLANCE.CODIGOFORNECEDOR\n"
                           "  LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CODIGOREPRESENTANTE = "
                           "PREGAOLANCE.CODIGOREPRESENTANTE\n"
                           "WHERE\n"
                           "  PREGAOLANCE.CODIGOORGAO = :P_CODIGOORGAO\n"
                           "  AND PREGAOLANCE.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                           "  AND PREGAOLANCE.CODIGOITEM = :P_CODIGOITEM\n"
                           "  AND PREGAOLANCE.CODIGOSESSAO = :P_CODIGOSESSAO\n"
                           "  AND PREGAOLANCE.SITUACAOLANCE = 'PL'\n"
                           "  AND FORNECEDOR.MEEPP = 'S'\n"
                           "GROUP BY\n"
                           "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
                           "  PREGAOLANCE.CODIGOREPRESENTANTE,\n"
                           "  FORNECEDOR.RAZAOSOCIAL,\n"
                           "  FORNECEDOR.NOMEFANTASIA,\n"
                           "  FORNECEDOR.MEEPP,\n"
                           "  REPRESENTANTE.NOMEREPRESENTANTE\n"
                           "ORDER BY\n"
                           "  7") +
            (preco ? QString() : QStringLiteral(" DESC")),
        chave);
    while (q.next()) {
      CandidatoMEEPP c;
      c.fornecedor = q.value(0).toInt();
      c.representante = q.value(1).toInt();
      c.razaoSocial = q.value(2).toString();
      c.nomeFantasia = q.value(3).toString();
      c.meepp = q.value(4).toString();
      c.nomeRepresentante = q.value(5).toString();
      c.melhorLance = q.value(6).toDouble();
      candidatos << c;
    }
  }
  const int tipo = m_motor.sessao().item.tipoCotacao;
  const double v = m_lancePrimeiro.valor;
  QList<CandidatoMEEPP> naFaixa;
  for (const CandidatoMEEPP& c : candidatos)
    if (DentroLimiteMEEPP(tipo, c.melhorLance, v, percentualMEEPP())) naFaixa << c;
  // With nobody in the band, the marker S stays.
  if (naFaixa.isEmpty()) return Empate::NaoCobriu;

  // When the callback declines the list, the marker becomes N, so a later check can run again.
  // Both marker writes fall in the same undo action.
  if (exibeMEEPP && !exibeMEEPP(naFaixa)) {
    marcaEmpate(m_lancePrimeiro, QStringLiteral("N"));
    return Empate::Cancelado;
  }
  // Candidates are offered best first, and the first one the callback accepts ends the call.
  // Without chamaMEEPP nobody is called.
  for (const CandidatoMEEPP& c : naFaixa)
    if (chamaMEEPP && chamaMEEPP(c)) return Empate::Cobriu;
  return Empate::NaoCobriu;
}

// Validates the covering offer v and asks for confirmation. Then, in one transaction, it sets the
// candidate's latest declined line back to LV, adds a PL line for the displaced first place when
// that line was LV, and adds an AH line for the small business at v. Returns false only when the
// user declines; a broken rule throws Refusal.
bool EncerramentoLances::cobre(const CandidatoMEEPP& c, double v) {
  const int tipo = m_motor.sessao().item.tipoCotacao;
  if (v == 0) throw Refusal(QStringLiteral("O lance deve ser superior a 0 (ZERO)!"));
  // For tipoCotacao above 1 the value is a percentage and must stay below 100.
  if (tipo > 1 && v >= 100)
    throw Refusal(QStringLiteral("O valor de desconto não pode ser igual ou superior a 100 %!"));
  const LinhaLance* primeiro = m_motor.linhaDoLance(m_primeiro.fornecedor, m_primeiro.valor);
  if (!primeiro)
    throw Refusal(QStringLiteral("O último lance do fornecedor: \r") + m_primeiro.razaoSocial +
                  QStringLiteral("\rnão foi encontrado!"));
  const LinhaLance lancePrimeiro = *primeiro;
  const double oferta = m_primeiro.valor;
  // An equal offer does not cover: against a first place at 100 on a price item, 99.99 passes and
  // 100 is refused.
  if (tipo == 1 && !(v < oferta))
    throw Refusal(QStringLiteral("O lance do fornecedor: \r") + c.razaoSocial +
                  QStringLiteral("\rdeve ser INFERIOR ao melhor lance do item do pregão!"));
  if (tipo != 1 && !(v > oferta))
    throw Refusal(QStringLiteral("O lance do fornecedor: \r") + c.razaoSocial +
                  QStringLiteral("\rdeve ser SUPERIOR ao melhor lance do item do pregão!"));
  // Amounts are shown in Brazilian format with config.DECIMAIS places: 1234.5 with 2 places reads
  // 1.234,50.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  const int decimais = m_dm.config.DECIMAIS;
  if (!m_dm.prompt().confirm(QStringLiteral("O lance do fornecedor: \r") + c.razaoSocial +
                             QStringLiteral("\rno valor de: ") + br.toString(v, 'f', decimais) +
                             QStringLiteral("\rirá cobrir a oferta no 1º colocado:\r") +
                             m_primeiro.razaoSocial + QStringLiteral("\rno valor de: ") +
                             br.toString(oferta, 'f', decimais) + QStringLiteral("\rContinuar?")))
    return false;

  const LinhaLance* declinio = nullptr;
  const QList<LinhaLance>& lances = m_motor.lances();
  // Looks from the end for the candidate's newest non-header PL line; that line is set back to LV.
  for (auto it = lances.crbegin(); it != lances.crend() && !declinio; ++it)
    if (!it->cabecalho && it->fornecedor == c.fornecedor && it->situacao == QLatin1String("PL"))
      declinio = &*it;
  if (!declinio)
    throw Refusal(QStringLiteral("Não foi possivel possicionar no fornecedor \r") + c.razaoSocial);
  const int rodadaDeclinio = declinio->rodada;

  // The displaced first place declines; the small business goes straight into negotiation.
  // Both rows carry no call marker.
  LinhaLance deslocado = m_motor.linhaDe(m_primeiro, oferta, QStringLiteral("PL"));
  deslocado.chamouEmpateFicto.clear();
  FornecedorNaRodada me;
  me.fornecedor = c.fornecedor;
  me.representante = c.representante;
  me.razaoSocial = c.razaoSocial;
  me.nomeFantasia = c.nomeFantasia;
  me.nomeRepresentante = c.nomeRepresentante;
  me.meepp = c.meepp;
  LinhaLance cobertura = m_motor.linhaDe(me, v, QStringLiteral("AH"));
  cobertura.chamouEmpateFicto.clear();

  // Opened after the confirmation, so cancelling starts no action. If an action is already open,
  // these writes join it.
  AcaoDesfazivel acao(m_desfaz);
  grava([&] {
    atualizaLance(rodadaDeclinio, c.fornecedor, QStringLiteral("SITUACAOLANCE = 'LV'"));
    // Only an LV first place gets a PL line; a first place in any other situation is left as it
    // is.
    if (lancePrimeiro.situacao == QLatin1String("LV")) m_motor.acrescenta(deslocado);
    m_motor.acrescenta(cobertura);
    if (!m_motor.GravaLances()) throw Abort();
  });
  m_motor.MontaRodadas();
  return true;
}
