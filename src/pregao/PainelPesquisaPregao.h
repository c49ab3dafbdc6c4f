#pragma once
#include <QWidget>

class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class SelecaoRegistros;
class TmodVESTRA;

// The search panel of the pregão list and of the pregão search dialog: the field, the
// expression, "Em partes", the period and, in the list, the filter on the current user's
// pregões. Runs the search of the selection it was given.
class PainelPesquisaPregao : public QWidget {
  Q_OBJECT

 public:
  PainelPesquisaPregao(TmodVESTRA& dm, SelecaoRegistros& selecao, bool filtroPregoeiro,
                       QWidget* parent = nullptr);

  // Runs the search with the panel's choices; refuses a period without both dates.
  void pesquisa();
  QComboBox* campo() const { return m_cbxCampo; }

 signals:
  // "&Pesquisar", or Enter in a non-empty expression.
  void pesquisaPedida();

 private:
  void atualizaHabilitacoes();

  TmodVESTRA& m_dm;
  SelecaoRegistros& m_selecao;
  QComboBox* m_cbxCampo = nullptr;
  QLineEdit* m_edtExpressao = nullptr;
  QCheckBox* m_chkEmPartes = nullptr;
  QCheckBox* m_chkPeriodo = nullptr;
  DateBox* m_dteInicio = nullptr;
  DateBox* m_dteFim = nullptr;
  QCheckBox* m_chkPregoeiro = nullptr;  // only in the list
};
