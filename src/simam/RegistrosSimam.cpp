/*
 * Turns one row of the audit-court tables into the ordered, encoded fields of one line of a court
 * file, with one function per record type. Most writers start from chave's four key fields, and
 * many then append the document pair from acrescentaDocumento. Participation and credential rows
 * also share the registration block from acrescentaCadastro. composicaoComissao and comissao build
 * their own order without chave, and comissao ignores the year. Each writer only reads the row and
 * returns a new list, so the writers can be called in any order.
 */
#include "simam/RegistrosSimam.h"

namespace RegistrosSimam {

using namespace CampoSimam;

namespace {
// A supplier's registration and certificates, as the participation and credential files
// write them.
void acrescentaCadastro(QStringList& f, const LinhaSimam& r) {
  // Appends nine fields: the name, the state registration and its UF, then the INSS certificate
  // number and its two dates, then the FGTS certificate number and its two dates. participacao and
  // credenciado both call this, so their records keep the same order for this block.
  f << texto(r[QStringLiteral("NMPESSOA")]) << texto(r[QStringLiteral("NRINSCRICAOESTADUAL")])
    << texto(r[QStringLiteral("SGUFINSCRICAOESTADUAL")])
    << texto(r[QStringLiteral("NRCERTIFREGULARINSS")])
    << data(r[QStringLiteral("DTCERTIFREGULARINSS")])
    << data(r[QStringLiteral("DTVALCERTIFREGULARINSS")])
    << texto(r[QStringLiteral("NRCERTIFREGULARFGTS")])
    << data(r[QStringLiteral("DTEMISCERTIFREGULARFGTS")])
    << data(r[QStringLiteral("DTVALCERTIFREGULARFGTS")]);
}

// Appends two fields. The type goes through texto, but the number goes through digitos, unlike the
// other text fields.
void acrescentaDocumento(QStringList& f, const LinhaSimam& r) {
  f << texto(r[QStringLiteral("TPDOCUMENTO")]) << digitos(r[QStringLiteral("NRDOCUMENTO")]);
}
}  // namespace

// Builds four fields: IDPESSOA at width 7, modality at width 2 and year at width 4. NRLICITACAO is
// read as raw text and passed with the opening year to numeroLicitacao.
QStringList chave(const LinhaSimam& r, int anoAbertura) {
  return {pad(r[QStringLiteral("IDPESSOA")], 7), pad(r[QStringLiteral("CDMODALIDADELICITACAO")], 2),
          pad(r[QStringLiteral("NRANOLICITACAO")], 4),
          numeroLicitacao(r[QStringLiteral("NRLICITACAO")].toString(), anoAbertura)};
}

// Builds the key plus 24 procurement fields, 28 in all. Only the opening and judgment dates pass
// true to data. The two limit values use geral with 2.
QStringList licitacao(const LinhaSimam& r, int ano) {
  QStringList f = chave(r, ano);
  f << data(r[QStringLiteral("DTCONVITE")]) << data(r[QStringLiteral("DTPUBLICACAOEDITAL_DO")])
    << data(r[QStringLiteral("DTPUBLICACAOEDITAL")])
    << texto(r[QStringLiteral("DSVEICULOPUBLICACAO")])
    << data(r[QStringLiteral("DTPUBLICACAOEDITAL2")])
    << texto(r[QStringLiteral("DSVEICULOPUBLICACAO2")])
    << data(r[QStringLiteral("DTABERTURA")], true) << data(r[QStringLiteral("DTJULGAMENTO")], true)
    << pad(r[QStringLiteral("CDTIPOAVALIACAO")], 2)
    << pad(r[QStringLiteral("CDCLASSIFICACAOOBJETO")], 2)
    << pad(r[QStringLiteral("CDREGIMEEXECUCAO")], 2) << texto(r[QStringLiteral("DSOBJETO")])
    << pad(r[QStringLiteral("NRCONVIDADOS")], 3) << pad(r[QStringLiteral("NRPARTICIPANTES")], 3)
    << pad(r[QStringLiteral("NRPARTICIPANTESHABILITADOS")], 3)
    << geral(r[QStringLiteral("VLMINIMO")], 2) << geral(r[QStringLiteral("VLMAXIMO")], 2)
    << texto(r[QStringLiteral("DSCLAUSULAPROR")])
    << texto(r[QStringLiteral("CDNATUREZAPROCEDIMENTO")]) << pad(r[QStringLiteral("IDORIGEM")], 7)
    << texto(r[QStringLiteral("STLICITACAO")]) << data(r[QStringLiteral("DTCANCELAMENTO")])
    << texto(r[QStringLiteral("DSMOTIVOCANCELA")]) << texto(r[QStringLiteral("CDBEMSERVICO")]);
  return f;
}

QStringList participacao(const LinhaSimam& r, int ano) {
  QStringList f = chave(r, ano);
  acrescentaDocumento(f, r);
  acrescentaCadastro(f, r);
  return f;
}

// Builds the key, the document pair, lot, item, quotation flag and description, then five more
// fields, 15 in all. Both branches append exactly five fields, so the line length does not depend
// on the flag.
QStringList mapaPreco(const LinhaSimam& r, int ano) {
  QStringList f = chave(r, ano);
  acrescentaDocumento(f, r);
  // The flag is formatted once and reused, so the written value and the value compared below are
  // the same.
  const QString cotacao = texto(r[QStringLiteral("FLCOTACAO")]);
  f << pad(r[QStringLiteral("NRLOTE")], 4) << pad(r[QStringLiteral("NRITEM")], 4) << cotacao
    << texto(r[QStringLiteral("DSPRODUTOSERVICO")]);
  // Only an exact "N" after formatting takes this branch. Any other value, including an empty
  // flag, writes the price fields.
  if (cotacao == QStringLiteral("N")) {
    // No quotation: value, quantity, payment and both dates are left empty.
    f << QString() << QString() << QString() << QString() << QString();
  } else {
    // Unit value and quantity use three decimals here, while the procurement limits use two.
    f << geral(r[QStringLiteral("VLUNITARIO")], 3) << geral(r[QStringLiteral("NRQUANTIDADE")], 3)
      << texto(r[QStringLiteral("DSFORMAPAGAMENTO")])
      << data(r[QStringLiteral("DTVALIDADEPROPOSTA")], true)
      << data(r[QStringLiteral("DTPRAZOENTREGAEXECUCAO")], true);
  }
  return f;
}

// Builds the key, the document pair, then lot, item, ranking, approval date, value, deadline and
// unit, 13 fields in all.
QStringList vencedor(const LinhaSimam& r, int ano) {
  QStringList f = chave(r, ano);
  acrescentaDocumento(f, r);
  f << pad(r[QStringLiteral("NRLOTE")], 4) << pad(r[QStringLiteral("NRITEM")], 4)
    << pad(r[QStringLiteral("NRCLASSIFICACAO")], 3) << data(r[QStringLiteral("DTHOMOLOGACAO")])
    << geral(r[QStringLiteral("VLLICITACAO")], 3) << texto(r[QStringLiteral("NRPRAZOEXECUCAO")])
    << texto(r[QStringLiteral("DSUNIDADEMEDIDA")]);
  return f;
}

// Builds the key, the document pair, then name, date and type of the opinion, 9 fields in all.
QStringList parecer(const LinhaSimam& r, int ano) {
  QStringList f = chave(r, ano);
  acrescentaDocumento(f, r);
  f << texto(r[QStringLiteral("NMPESSOA")]) << data(r[QStringLiteral("DTPARECER")])
    << texto(r[QStringLiteral("TPPARECER")]);
  return f;
}

// Builds 10 fields without chave. The year is still passed to numeroLicitacao, so the number is
// normalised the same way as in the other files.
QStringList composicaoComissao(const LinhaSimam& r, int ano) {
  // The court's own order: the member comes between the body and the procedure.
  return {pad(r[QStringLiteral("IDPESSOA")], 7),
          digitos(r[QStringLiteral("NRDOCUMENTOMEMBRO")]),
          texto(r[QStringLiteral("NMMEMBRO")]),
          pad(r[QStringLiteral("CDMODALIDADELICITACAO")], 2),
          pad(r[QStringLiteral("NRANOLICITACAO")], 4),
          numeroLicitacao(r[QStringLiteral("NRLICITACAO")].toString(), ano),
          texto(r[QStringLiteral("CDCOMISSAO")]),
          texto(r[QStringLiteral("TPATRIBUICAO")]),
          texto(r[QStringLiteral("DSCARGO")]),
          texto(r[QStringLiteral("CDNATUREZACARGO")])};
}

// Builds the key plus the agreement code, five fields in all.
QStringList convenio(const LinhaSimam& r, int ano) {
  QStringList f = chave(r, ano);
  f << texto(r[QStringLiteral("CDCONVENIOAUXILIO")]);
  return f;
}

// The item value goes through agrupado, unlike the other values, which go through geral.
QStringList referenciaPreco(const LinhaSimam& r, int ano) {
  QStringList f = chave(r, ano);
  f << pad(r[QStringLiteral("NRLOTE")], 4) << pad(r[QStringLiteral("NRITEM")], 4)
    << texto(r[QStringLiteral("DSITEM")]) << agrupado(r[QStringLiteral("VLITEM")]);
  return f;
}

// Builds the key, the document pair and the nine registration fields, then credential date, lot
// and item, 18 fields in all.
QStringList credenciado(const LinhaSimam& r, int ano) {
  QStringList f = chave(r, ano);
  acrescentaDocumento(f, r);
  acrescentaCadastro(f, r);
  f << data(r[QStringLiteral("DTCREDENCIAMENTO")]) << pad(r[QStringLiteral("NRLOTE")], 4)
    << pad(r[QStringLiteral("NRITEM")], 4);
  return f;
}

// Builds 8 fields keyed only by body and commission code. The year parameter is unnamed and
// unused, and the number fields go through digitos.
QStringList comissao(const LinhaSimam& r, int) {
  return {pad(r[QStringLiteral("IDPESSOA")], 7),          digitos(r[QStringLiteral("CDCOMISSAO")]),
          digitos(r[QStringLiteral("NRATONOMEACAO")]),    digitos(r[QStringLiteral("NRANOATO")]),
          data(r[QStringLiteral("DTPUBLICACAO")]),        digitos(r[QStringLiteral("CDTIPOCOMISSAO")]),
          data(r[QStringLiteral("DTINICIOVIGENCIA")]),    data(r[QStringLiteral("DTFINALVIGENCIA")])};
}

}  // namespace RegistrosSimam
