#pragma once
#include <QStringList>

#include "simam/CampoSimam.h"

// One writer per record type of the audit court's files: the fields of one row, in the
// file's order and encoding. anoAbertura is the year of the procurement's opening, which the
// procurement number drops from its end.
namespace RegistrosSimam {

// IDPESSOA, modality, year and the normalised number: the first four fields of most files.
QStringList chave(const LinhaSimam& r, int anoAbertura);

QStringList licitacao(const LinhaSimam& r, int anoAbertura);          // ammLicitacao.txt
QStringList participacao(const LinhaSimam& r, int anoAbertura);       // ammParticipacaoEmLicitacao
QStringList mapaPreco(const LinhaSimam& r, int anoAbertura);          // ammMapaPrecosLicitacao
QStringList vencedor(const LinhaSimam& r, int anoAbertura);           // ammVencedorLicitacao
QStringList parecer(const LinhaSimam& r, int anoAbertura);            // ammParecerLicitacao
QStringList composicaoComissao(const LinhaSimam& r, int anoAbertura);  // ammComposicaoComissao...
QStringList convenio(const LinhaSimam& r, int anoAbertura);           // ammLicitacaoXConvenio
QStringList referenciaPreco(const LinhaSimam& r, int anoAbertura);    // ammReferenciaPreco
QStringList credenciado(const LinhaSimam& r, int anoAbertura);        // ammCredenciadoEmLicitacao
QStringList comissao(const LinhaSimam& r, int anoAbertura);           // ammComissaoLicitacao

}  // namespace RegistrosSimam
