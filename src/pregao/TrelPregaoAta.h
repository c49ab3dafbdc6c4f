#pragma once
#include <QList>
#include <QString>

#include "core/report/Report.h"
#include "pregao/AtaAssistente.h"
#include "pregao/RelatoriosDados.h"

class TmodVESTRA;

// One signature of the minutes: TIPO 1 the auctioneer, 2 a support-team member, 3 a supplier.
struct AssinaturaAta {
  int codigo = 0;  // 1, 2, ... in printing order
  int tipo = 0;
  QString empresa;
  QString cargo;  // left empty
  QString nome;
};

// The minutes of a pregão printed from the assistant's texts (A4 portrait, 10 mm margins):
// the body and title with the introduction and the pregão's data, the credentialed suppliers,
// the written proposals and then the bids (of every session) of each item, the closing with
// the place and date, and the signatures. Everything is read when the report is built: the
// ATA row again, its texts with their tags replaced, and the pregão's rows (a query may throw
// DatabaseError).
class TrelPregaoAta : public Report {
 public:
  TrelPregaoAta(TmodVESTRA& dm, int orgao, int pregao);

  // The texts as printed (tags replaced).
  const AtaAssistente::TextosAta& textos() const { return m_textos; }
  const QList<AssinaturaAta>& assinaturas() const { return m_assinaturas; }
  // The printed rows: SECAO "C" credentialed supplier, "P" proposal, "L" bid, "A" signature;
  // a section without rows has one row with VAZIO true so that its texts still print.
  const RelatoriosDados::Linhas& rows() const { return m_linhas; }

 private:
  AtaAssistente::TextosAta m_textos;
  QList<AssinaturaAta> m_assinaturas;
  RelatoriosDados::Linhas m_linhas;
};

namespace AtaPdf {
// The minutes' PDF of a pregão: docs/<code left-padded with zeros to 7 digits>.pdf in the
// program directory (pregão 7 gives docs/0000007.pdf).
QString Caminho(int pregao);

// Writes the assistant's minutes of the pregão, with the texts stored in ATA, as a PDF at the
// path, creating its folder when missing. The file takes the place of an earlier one only once
// complete. False with the reason in erro when the folder or the file cannot be written (also
// when an earlier file is held open by a viewer); a database error is thrown. No window is
// needed: the assistant's "Gerar PDF" and the benchmark call it.
bool Gera(TmodVESTRA& dm, int orgao, int pregao, const QString& caminho, QString* erro);
}  // namespace AtaPdf
