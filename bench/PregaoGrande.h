/*
 * Seeds a database with one large pregão inside a single transaction. A few reference rows with
 * fixed keys go in through Database::exec: unit 'UN', representative 1 and pregão 1. Then one
 * server-side EXECUTE BLOCK creates the suppliers, items, sessions, proposals and bids in loops,
 * with the three counts spliced into its text by QString::arg. If the block fails, qFatal ends the
 * process before the commit.
 */
#pragma once
// The large pregão the benchmarks time: pregão 1 of body 1, closed, of 2 March 2026, with
// itens items, fornecedores suppliers all credentialed with one representative, and for each
// item porItem written proposals (the first three classified) and porItem bids in its own
// session, the first of them adjudicated.
#include <QSqlQuery>
#include <QString>

#include "core/db/Database.h"

inline void SemeiaPregaoGrande(Database& db, int itens, int fornecedores, int porItem) {
  db.begin();
  db.exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UN')"));
  db.exec(QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, "
                         "CNPJCPF) VALUES (1, 'REPRESENTANTE', '11144477735')"));
  db.exec(QStringLiteral(
      "INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, DATAPREGAO, "
      "HORAPREGAO, NUMEROPREGAO, CODIGOEQUIPEAPOIO, OBJETO, CODIGOMODALIDADE, VALORMAXIMO) "
      "VALUES (1, 1, 3, '2026-03-02', '09:00', '0001/2026', 1, 'AQUISICAO DE MATERIAL DE "
      "CONSUMO', 1, 250000)"));
  // The block runs on a raw QSqlQuery over db.sql() instead of db.exec, so that its error can be
  // reported through Database::errorText before qFatal.
  QSqlQuery bloco(db.sql());
  if (!bloco.exec(
          QStringLiteral(
              "EXECUTE BLOCK AS\n"
              "  DECLARE I INTEGER = 1;\n"
              "  DECLARE F INTEGER;\n"
              "  DECLARE K INTEGER;\n"
              "BEGIN\n"
              "  F = 1;\n"
              "  WHILE (F <= %1) DO BEGIN\n"
              "    INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, CNPJCPF, "
              "IE, UF, ATIVO, MEEPP, NRCERTIFREGULARINSS, DTCERTIFREGULARINSS)\n"
              "      VALUES (:F, 'FORNECEDOR DE MATERIAIS ' || :F || ' LTDA', 'F' || :F, "
              "LPAD(:F, 14, '0'), '123456', 'PR', 'S', 'N', 'CND' || :F, '2026-01-10');\n"
              "    INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, CODIGOFORNECEDOR, "
              "CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO)\n"
              "      VALUES (1, 1, :F, 1, 'S', 'S');\n"
              "    F = F + 1;\n"
              "  END\n"
              "  WHILE (I <= %2) DO BEGIN\n"
              "    INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, QUANTIDADE, "
              "CODIGOUNIDADE, PRECOREFERENCIA, NOMEBASICO, ESPECIFICACAO, SITUACAOITEM, "
              "ITEMCOMPOSTO, TIPOCOTACAO)\n"
              "      VALUES (1, 1, :I, 10 + MOD(:I, 7), 'UN', 120.5, 'MATERIAL ' || :I, "
              "'MATERIAL DE CONSUMO NUMERO ' || :I || ASCII_CHAR(13) || ASCII_CHAR(10) || "
              "'EMBALAGEM COM 12 UNIDADES', 'AD', 'N', 1);\n"
              "    INSERT INTO PREGAOSESSAO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGOSESSAO, "
              "SITUACAOSESSAO, DATASESSAO, HORAINICIO) VALUES (1, 1, :I, :I, 'AD', '2026-03-02', "
              "'09:00');\n"
              "    K = 0;\n"
              "    WHILE (K < %3) DO BEGIN\n"
              "      F = MOD(:I + :K, %1) + 1;\n"
              "      INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, HORAPROPOSTA, "
              "CODIGOREPRESENTANTE, SITUACAOPROPOSTA, NOMEMARCA)\n"
              "        VALUES (1, 1, :I, :F, :F, 100.25 + :K, '2026-03-02', '09:00', 1, "
              "IIF(:K < 3, 1, 4), 'MARCA ' || :F);\n"
              "      INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGORODADA, CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, HORALANCE, VALORLANCE, "
              "CODIGOREPRESENTANTE, SITUACAOLANCE)\n"
              "        VALUES (1, 1, :I, 1, :F, :I, '2026-03-02', DATEADD(:K SECOND TO TIME "
              "'10:00'), 90.5 + :K, 1, IIF(:K = 0, 'AD', 'LV'));\n"
              "      K = K + 1;\n"
              "    END\n"
              "    I = I + 1;\n"
              "  END\n"
              "END")
              .arg(fornecedores)
              .arg(itens)
              .arg(porItem)))
    qFatal("seed: %s", qPrintable(Database::errorText(bloco.lastError())));
  // Commits the reference rows and the block together.
  db.commit();
}
