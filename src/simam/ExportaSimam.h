#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class Database;

// The procurement key of the audit-court tables.
struct ChaveSimam {
  QString idPessoa;
  int modalidade = 6;
  QString ano;
  QString numero;
};

// Which files the export writes besides the procurement (the check boxes of the dialog).
struct OpcoesSimam {
  bool lotesItens = true;
  bool mapas = true;
  bool vencedores = true;
  bool credenciados = false;
  bool participacao = true;
  bool pareceres = true;
  bool composicao = true;
  bool convenios = true;
};

// Writes the SIM-AM text files of one prepared procurement into a folder.
namespace ExportaSimam {

// Files removed from the destination before an export, so that a file left out this time
// never keeps the records of an earlier one.
QStringList arquivosAnteriores();

// The default destination SIMAM/<year>/<number> beside the program, each level created when
// missing. Refuses with "Não foi possível criar o diretório de destino:" and the path.
QString pastaPadrao(const QDate& abertura, const QString& numeroLicitacao);
// The same path, not created.
QString caminhoPadrao(const QDate& abertura, const QString& numeroLicitacao);
QString mensagemPasta(const QString& caminho);

// Writes the files. Every file is created afresh; progress texts go to andamento. Refuses an
// empty destination and a procurement that is not prepared.
void exporta(Database& db, const ChaveSimam& chave, const QString& pasta, const OpcoesSimam& o,
             const std::function<void(const QString&)>& andamento = {});

}  // namespace ExportaSimam
