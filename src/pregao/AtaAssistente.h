#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "pregao/RelatoriosDados.h"

class Database;
class TmodVESTRA;

// The minutes assistant without its window: the seven texts of table ATA (one row shared by
// every pregão), the standard wording, the model files (".ata") and the tags that the texts
// hold and the printed minutes replace with the pregão's data.
namespace AtaAssistente {

// The texts in the order of the window's pages.
struct TextosAta {
  QString titulo;
  QString introducao;
  QString credenciamento;
  QString propostas;
  QString lances;
  QString sumario;
  QString encerramento;

  bool operator==(const TextosAta&) const = default;
};

// Reads the ATA row again from the database (an empty row reads as empty texts).
TextosAta LeTextos(TmodVESTRA& dm);
// Edits, assigns and posts the ATA row: in the database when this returns. A database without
// the row gets it (CODIGOATA 1).
void GravaTextos(TmodVESTRA& dm, const TextosAta& textos);

inline const QString kPerguntaTextosPadroes = QStringLiteral(
    "Deseja inserir os textos padrões de sistema para exibição na ATA?\rOs textos que foram "
    "personalizados serão substituídos!");

// A body whose name, in upper case, holds "TELUM" gets its own wording.
bool OrgaoTelum(const QString& nomeOrgao);
// The standard texts for an auctioneer of the logged-in user's sex ("M", "F", anything else
// gives both forms); the title is left empty (the standard texts never replace it).
TextosAta TextosPadroes(const QString& sexo, bool telum);

// The lines of a model file; a file that cannot be read is refused with the reason.
QStringList LeModelo(const QString& caminho);
// Fills the introduction, credentialing, proposals, bids and closing texts from the sections
// of a model ("[INTRODUCAO]" ... "[ENCERRAMENTO]", a line being a marker when it holds one);
// the title and the summary keep their texts, and the summary section's lines open the
// closing text.
void ImportaModelo(const QStringList& linhas, TextosAta& textos);

// What the tags are replaced with, read for one pregão.
struct DadosAta {
  QString sexo;          // of the logged-in user
  int credenciados = 0;  // suppliers credentialed in the pregão
  QDate dataPregao;
  QString local;
  QString pregoeiro;  // the pregão's auctioneer's name
  // Support-team members in team order: NOMEEQUIPEAPOIO, ATODESIGNACAO, DATAATODESIGNACAO.
  QList<QVariantMap> equipe;
  QString numeroPregao;
  QStringList vencedores;  // the distinct suppliers with an adjudicated bid, by item
};

DadosAta LeDadosAta(TmodVESTRA& dm, int orgao, int pregao);

// The pregão's items with NOMESITUACAOITEM and NOMETIPOCOTACAO, by item.
RelatoriosDados::Linhas Itens(Database& db, int orgao, int pregao);
// The written proposals of every item (by item, situation and value) and the bids of every
// session (by item, round, date and time), each with its situation's name as NOMESITUACAO.
RelatoriosDados::Linhas Propostas(Database& db, int orgao, int pregao);
RelatoriosDados::Linhas Lances(Database& db, int orgao, int pregao);

// "Ao primeiro dia" for day 1, "Aos <day in words> dias" otherwise; empty for no date.
QString DiaPorExtenso(const QDate& data);

// Replaces every tag of the text, each at every occurrence and in the fixed order (each
// replacement runs over the text the previous one left).
QString SubstituiTags(const QString& texto, const DadosAta& dados);
TextosAta SubstituiTags(const TextosAta& textos, const DadosAta& dados);

// The tags in the order they are replaced.
const QStringList& Tags();

}  // namespace AtaAssistente
