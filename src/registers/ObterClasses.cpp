/*
 * Replaces the contents of CLASSE with a built-in classification of goods and services, after two
 * confirmations. executar asks both questions, then runs carrega inside a transaction. carrega
 * first makes sure the class 001.000.000 exists, moves every product to it, and deletes every
 * other class. It then inserts each row of classificacaoPadrao, splitting its code into type,
 * group and subgroup. garanteBensComuns and carrega share the code kBensComuns, which is the one
 * class that survives the reload.
 */
#include "registers/ObterClasses.h"

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"

namespace {
// The code of the class that keeps every product while the other classes are deleted and
// reinserted. It is the only class that carrega does not delete.
const QString kBensComuns = QStringLiteral("001.000.000");
}  // namespace

// Built once, on the first call. No row has the code 001.000.000, so the insert loop in carrega
// never writes a second copy of the class that survives the delete. Rows ending in ".000" are
// headings of their type or group.
const QList<ObterClasses::Classe>& ObterClasses::classificacaoPadrao() {
  static const QList<Classe> rows = {
      {QStringLiteral("001.001.000"), QStringLiteral("Bens de Consumo")},
      {QStringLiteral("001.001.001"), QStringLiteral("Água mineral")},
      {QStringLiteral("001.001.002"), QStringLiteral("Combustível e lubrificante")},
      {QStringLiteral("001.001.003"), QStringLiteral("Gás")},
      {QStringLiteral("001.001.004"), QStringLiteral("Gênero alimentício")},
      {QStringLiteral("001.001.005"), QStringLiteral("Material de expediente")},
      {QStringLiteral("001.001.006"),
       QStringLiteral("Material hospitalar, médico e de laboratório")},
      {QStringLiteral("001.001.007"),
       QStringLiteral("Medicamentos, drogas e insumos farmacêuticos")},
      {QStringLiteral("001.001.008"), QStringLiteral("Material de limpeza e conservação")},
      {QStringLiteral("001.001.009"), QStringLiteral("Oxigênio")},
      {QStringLiteral("001.001.010"), QStringLiteral("Uniforme")},
      {QStringLiteral("001.002.000"), QStringLiteral("Bens Permanentes")},
      {QStringLiteral("001.002.001"), QStringLiteral("Mobiliário")},
      {QStringLiteral("001.002.002"),
       QStringLiteral("Equipamentos em geral, exceto bens de informática")},
      {QStringLiteral("001.002.003"),
       QStringLiteral("Utensílios de uso geral, exceto bens de informática")},
      {QStringLiteral("001.002.004"), QStringLiteral("Veículos automotivos em geral")},
      {QStringLiteral("001.002.005"),
       QStringLiteral(
           "Microcomputador de mesa ou portátil ('notebook'), monitor de vídeo e impressora.")},
      {QStringLiteral("002.000.000"), QStringLiteral("SERVIÇOS COMUNS")},
      {QStringLiteral("002.001.000"), QStringLiteral("Serviços de Apoio Administrativo")},
      {QStringLiteral("002.002.000"),
       QStringLiteral("Serviços de Apoio à Atividade de Informática")},
      {QStringLiteral("002.002.001"), QStringLiteral("Digitação")},
      {QStringLiteral("002.002.002"), QStringLiteral("Manutenção")},
      {QStringLiteral("002.003.000"), QStringLiteral("Serviços de Assinaturas")},
      {QStringLiteral("002.003.001"), QStringLiteral("Jornal")},
      {QStringLiteral("002.003.002"), QStringLiteral("Periódico")},
      {QStringLiteral("002.003.003"), QStringLiteral("Revista")},
      {QStringLiteral("002.004.000"), QStringLiteral("Serviços de Assistência")},
      {QStringLiteral("002.004.001"), QStringLiteral("Hospitalar")},
      {QStringLiteral("002.004.002"), QStringLiteral("Médica")},
      {QStringLiteral("002.004.003"), QStringLiteral("Odontológica")},
      {QStringLiteral("002.005.000"), QStringLiteral("Serviços de Atividades Auxiliares")},
      {QStringLiteral("002.005.001"), QStringLiteral("Ascensorista")},
      {QStringLiteral("002.005.002"), QStringLiteral("Auxiliar de escritório")},
      {QStringLiteral("002.005.003"), QStringLiteral("Copeiro")},
      {QStringLiteral("002.005.004"), QStringLiteral("Garçom")},
      {QStringLiteral("002.005.005"), QStringLiteral("Jardineiro")},
      {QStringLiteral("002.005.006"), QStringLiteral("Mensageiro")},
      {QStringLiteral("002.005.007"), QStringLiteral("Motorista")},
      {QStringLiteral("002.005.008"), QStringLiteral("Secretária")},
      {QStringLiteral("002.005.009"), QStringLiteral("Telefonista")},
      {QStringLiteral("002.006.000"), QStringLiteral("Serviços de Confecção de Uniformes")},
      {QStringLiteral("002.007.000"), QStringLiteral("Serviços de Copeiragem")},
      {QStringLiteral("002.008.000"), QStringLiteral("Serviços de Eventos")},
      {QStringLiteral("002.009.000"), QStringLiteral("Serviços de Filmagem")},
      {QStringLiteral("002.010.000"), QStringLiteral("Serviços de Fotografia")},
      {QStringLiteral("002.011.000"), QStringLiteral("Serviços de Gás Natural")},
      {QStringLiteral("002.012.000"), QStringLiteral("Serviços de Gás Liqüefeito de Petróleo")},
      {QStringLiteral("002.013.000"), QStringLiteral("Serviços Gráficos")},
      {QStringLiteral("002.014.000"), QStringLiteral("Serviços de Hotelaria")},
      {QStringLiteral("002.015.000"), QStringLiteral("Serviços de Jardinagem")},
      {QStringLiteral("002.016.000"), QStringLiteral("Serviços de Lavanderia")},
      {QStringLiteral("002.017.000"), QStringLiteral("Serviços de Limpeza e Conservação")},
      {QStringLiteral("002.018.000"), QStringLiteral("Serviços de Locação de Bens Móveis")},
      {QStringLiteral("002.019.000"), QStringLiteral("Serviços de Manutenção de Bens Imóveis")},
      {QStringLiteral("002.020.000"), QStringLiteral("Serviços de Manutenção de Bens Móveis")},
      {QStringLiteral("002.021.000"), QStringLiteral("Serviços de Remoção de Bens Móveis")},
      {QStringLiteral("002.022.000"), QStringLiteral("Serviços de Microfilmagem")},
      {QStringLiteral("002.023.000"), QStringLiteral("Serviços de Reprografia")},
      {QStringLiteral("002.024.000"), QStringLiteral("Serviços de Seguro Saúde")},
      {QStringLiteral("002.025.000"), QStringLiteral("Serviços de Tradução")},
      {QStringLiteral("002.026.000"), QStringLiteral("Serviços de Telecomunicações de Dados")},
      {QStringLiteral("002.027.000"), QStringLiteral("Serviços de Telecomunicações de Imagem")},
      {QStringLiteral("002.028.000"), QStringLiteral("Serviços de Telecomunicações de Voz")},
      {QStringLiteral("002.029.000"), QStringLiteral("Serviços de Telefonia Fixa")},
      {QStringLiteral("002.030.000"), QStringLiteral("Serviços de Telefonia Móvel")},
      {QStringLiteral("002.031.000"), QStringLiteral("Serviços de Transporte")},
      {QStringLiteral("002.032.000"), QStringLiteral("Serviços de Vale Refeição")},
      {QStringLiteral("002.033.000"),
       QStringLiteral("Serviços de Vigilância e Segurança Ostensiva")},
      {QStringLiteral("002.034.000"),
       QStringLiteral("Serviços de Fornecimento de Energia Elétrica")},
      {QStringLiteral("002.035.000"),
       QStringLiteral("Serviço de Aperfeiçoamento, Capacitação e Treinamento")},
  };
  return rows;
}

// Both questions come before any statement, so answering No to either leaves the database
// untouched. The refusal carries the same text in both cases. The "\r" in the prompts are line
// breaks in the shown message.
void ObterClasses::executar(TmodVESTRA& dm) {
  const QString aborted = QStringLiteral("Procedimento de geração de classificação abortado!");
  if (!dm.prompt().confirm(QStringLiteral(
          "Este procedimento insere a listagem de classificação\rde acordo com o Anexo II do "
          "Decreto nº 3.555, de agosto de 2000 \rpara a Classificação de bens e Serviços "
          "Comuns.\rDeseja continuar?")))
    throw Refusal(aborted);
  if (!dm.prompt().confirm(QStringLiteral(
          "Este procedimento irá identificar todos os produtos cadastrados anteriormente para a "
          "classe \"BENS COMUNS\".\rContinuar com o procedimento?")))
    throw Refusal(aborted);

  // All or nothing: a statement that fails undoes the load and is reported, instead of
  // leaving the classification half replaced.
  Database& db = dm.db();
  // The transaction is only opened, committed or rolled back here when the caller has none open.
  // Inside a caller's transaction, the caller's own commit or rollback decides whether the reload
  // is kept.
  const bool own = !db.inTransaction();
  try {
    if (own) db.begin();
    carrega(db);
    if (own) db.commit();
  } catch (DatabaseError& e) {
    // The rollback only runs when the transaction is still open, so a failure that has already
    // ended it does not trigger a second rollback.
    if (own && db.inTransaction()) db.rollback();
    // The original error text is kept after the prefix. The bare throw rethrows the same
    // DatabaseError object, so callers see the added message.
    e.setUserMessage(
        QStringLiteral("Não foi possível obter as classes; a classificação ficou como estava.\r") +
        e.userMessage());
    throw;
  }
}

// COUNT(*) returns 0 when the class is missing, and toInt() turns that into false, which triggers
// the insert. The literal type, group and subgroup ('001', '000', '000') are the three parts of
// the code 001.000.000.
void ObterClasses::garanteBensComuns(Database& db) {
  const QVariantMap bensComuns{{QStringLiteral("P_CODIGOCLASSE"), kBensComuns}};
  if (!db.scalar(QStringLiteral("SELECT COUNT(*) FROM CLASSE WHERE CODIGOCLASSE = :P_CODIGOCLASSE"),
                 bensComuns)
           .toInt())
    db.exec(QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE, TIPOCLASSE, GRUPOCLASSE, "
                           "SUBGRUPOCLASSE) VALUES (:P_CODIGOCLASSE, 'BENS COMUNS', '001', '000', "
                           "'000')"),
            bensComuns);
}

// The order of these statements matters. The target class must exist before products are pointed
// at it, and products must be moved before the other classes are deleted. Otherwise a product
// could refer to a class that is no longer there.
void ObterClasses::carrega(Database& db) {
  const QVariantMap bensComuns{{QStringLiteral("P_CODIGOCLASSE"), kBensComuns}};
  // The class every product moves to.
  garanteBensComuns(db);
  // There is no WHERE clause, so every product loses its old class, whatever it was.
  db.exec(QStringLiteral("UPDATE PRODUTO SET CODIGOCLASSE = :P_CODIGOCLASSE"), bensComuns);
  db.exec(QStringLiteral("DELETE FROM CLASSE WHERE CODIGOCLASSE <> :P_CODIGOCLASSE"), bensComuns);
  // The surviving row may have come from an older load under another name. This renames it to
  // "BENS COMUNS" no matter how it got there.
  db.exec(QStringLiteral(
              "UPDATE CLASSE SET NOMECLASSE = :P_NOMECLASSE WHERE CODIGOCLASSE = :P_CODIGOCLASSE"),
          {{QStringLiteral("P_NOMECLASSE"), QStringLiteral("BENS COMUNS")},
           {QStringLiteral("P_CODIGOCLASSE"), kBensComuns}});
  const QString insert = QStringLiteral(
      "INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE, TIPOCLASSE, GRUPOCLASSE, SUBGRUPOCLASSE) "
      "VALUES "
      "(:P_CODIGOCLASSE, :P_NOMECLASSE, :P_TIPOCLASSE, :P_GRUPOCLASSE, :P_SUBGRUPOCLASSE)");
  // Each row's code is split on the dots. For example, "002.005.007" gives type "002", group "005"
  // and subgroup "007". parts.value returns an empty string for a missing part, so a code with
  // fewer dots would store empty group or subgroup fields.
  for (const Classe& c : classificacaoPadrao()) {
    const QStringList parts = c.codigo.split(QLatin1Char('.'));
    db.exec(insert, {{QStringLiteral("P_CODIGOCLASSE"), c.codigo},
                     {QStringLiteral("P_NOMECLASSE"), c.nome},
                     {QStringLiteral("P_TIPOCLASSE"), parts.value(0)},
                     {QStringLiteral("P_GRUPOCLASSE"), parts.value(1)},
                     {QStringLiteral("P_SUBGRUPOCLASSE"), parts.value(2)}});
  }
}
