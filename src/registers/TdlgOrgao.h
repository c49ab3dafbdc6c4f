#pragma once
#include "registers/TdlgCadastro.h"

class QLineEdit;

// Maintenance of a buying body (cdsOrgao).
class TdlgOrgao : public TdlgCadastro {
  Q_OBJECT

 public:
  explicit TdlgOrgao(TmodVESTRA& dm, QWidget* parent = nullptr);

  // The schema upgrade opens the dialog to have the audit-court person identifier typed.
  void focaIdPessoa();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edtAMM_IDPESSOA = nullptr;
  bool m_focoIdPessoa = false;
};

// Shows the buying-body dialog over cdsOrgao with the focus on the audit-court person
// identifier; the upgrade leaves the record in edit. When the record set is not open it is
// opened on body 1 for the time of the dialog.
void openOrgaoForAuditCourt(TmodVESTRA& dm);
