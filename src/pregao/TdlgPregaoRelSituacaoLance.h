#pragma once
#include <QDialog>

class QRadioButton;
class UiService;

// "Relatório de pregão": which bids the winners reports print, "Vencedores do Certame" (VC)
// or "Adjudicados" (AD).
class TdlgPregaoRelSituacaoLance : public QDialog {
  Q_OBJECT

 public:
  static inline const QString kInformeSituacao =
      QStringLiteral("Informe a situação dos lances que deseja visualizar o relatório!");

  explicit TdlgPregaoRelSituacaoLance(QWidget* parent = nullptr);
  // "VC" or "AD".
  QString situacao() const;
  // Empty when cancelled.
  static QString pergunta(UiService& ui, QWidget* parent = nullptr);

 private:
  QRadioButton* m_vencedores;
  QRadioButton* m_adjudicados;
};
