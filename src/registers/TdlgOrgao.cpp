/*
 * Builds the buying-body dialog over cdsOrgao and provides the entry used to have the audit-court
 * person id typed. The band shows the body's name, followed by the department when there is one.
 * focaIdPessoa and showEvent work together so that the id editor holds the focus once the dialog
 * appears. openOrgaoForAuditCourt opens the record set when needed, puts the record in edit and
 * closes the set again only if it opened it.
 */
#include "registers/TdlgOrgao.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include "core/ActionGuard.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/KeyFilter.h"
#include "registers/PainelCampos.h"

TdlgOrgao::TdlgOrgao(TmodVESTRA& dm, QWidget* parent) : TdlgCadastro(dm, parent) {
  setObjectName(QStringLiteral("dlgOrgao"));
  setCaption(QStringLiteral("Orgão"));
  RecordSet& rs = dm.cds(QStringLiteral("cdsOrgao"));
  PainelCampos p(dataPanel(), rs, dm.prompt());
  p.leitura(QStringLiteral("Código"), QStringLiteral("CODIGOORGAO"), 0, 0);
  p.texto(QStringLiteral("Orgão"), QStringLiteral("NOMEORGAO"), 1, 0, 2);
  // The body's CNPJ editor uses the CNPJ/CPF key filter.
  KeyFilter::apply(p.texto(QStringLiteral("CNPJ"), QStringLiteral("CNPJCPF"), 2, 0),
                   KeyFilter::Kind::CnpjCpf);
  p.endereco(3);
  p.texto(QStringLiteral("Telefone"), QStringLiteral("TELEFONE"), 7, 0);
  p.texto(QStringLiteral("Telefax"), QStringLiteral("TELEFAX"), 7, 1);
  p.texto(QStringLiteral("E-mail"), QStringLiteral("EMAIL"), 8, 0, 2);
  p.texto(QStringLiteral("Site"), QStringLiteral("SITE"), 9, 0, 2);
  p.texto(QStringLiteral("Departamento"), QStringLiteral("NOMESECRETARIA"), 10, 0, 2)
      ->setToolTip(QStringLiteral("Informe o departamento ou secretaria"));
  p.texto(QStringLiteral("Responsável"), QStringLiteral("NOMERESPONSAVEL"), 11, 0);
  // The responsible person is an individual: a CPF, digits only.
  KeyFilter::apply(
      p.texto(QStringLiteral("CPF Respons."), QStringLiteral("CNPJCPFRESPONSAVEL"), 11, 1),
      KeyFilter::Kind::Digits);
  // The editor is kept for focaIdPessoa and showEvent.
  edtAMM_IDPESSOA =
      p.texto(QStringLiteral("SIM/AM ID Pessoa - TCE"), QStringLiteral("AMM_IDPESSOA"), 12, 0);
  // For example a name "Prefeitura" with department "Saúde" gives "Prefeitura - Saúde"; an empty
  // department leaves the name alone.
  PainelCampos::acompanha(recordBand(), rs, [&rs] {
    const QString nome = rs.asString(QStringLiteral("NOMEORGAO"));
    const QString secretaria = rs.asString(QStringLiteral("NOMESECRETARIA"));
    return secretaria.isEmpty() ? nome : nome + QStringLiteral(" - ") + secretaria;
  });
  setRecordSet(rs);
}

void TdlgOrgao::focaIdPessoa() {
  // The flag makes showEvent set the focus again after the base class has handled the show.
  m_focoIdPessoa = true;
  edtAMM_IDPESSOA->setFocus();
}

void TdlgOrgao::showEvent(QShowEvent* event) {
  TdlgCadastro::showEvent(event);
  if (m_focoIdPessoa) edtAMM_IDPESSOA->setFocus();
}

void openOrgaoForAuditCourt(TmodVESTRA& dm) {
  RecordSet& rs = dm.cds(QStringLiteral("cdsOrgao"));
  // opened is true only when this call opens the record set; a set that was already open keeps its
  // current parameter and row.
  const bool opened = !rs.isOpen();
  if (opened) {
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    rs.open();
  }
  // The guard closes the set on every way out of the function, exceptions included, and only when
  // this call opened it.
  const auto closeAgain = qScopeGuard([&rs, opened] {
    if (opened) rs.close();
  });
  TdlgOrgao dialog(dm);
  runGuarded(dm.prompt(), [&rs] {
    // Edit starts only when there is a current row and no edit is already under way; a failure is
    // reported through the prompt instead of escaping.
    if (!rs.isEditing() && rs.recNo() >= 0) rs.edit();
  });
  dialog.focaIdPessoa();
  dm.ui().exec(dialog);
}
