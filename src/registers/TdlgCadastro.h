#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>

#include "core/db/RecordSet.h"

class QLabel;
class QPushButton;
class QGridLayout;
class TmodVESTRA;

// The maintenance dialog every register dialog derives from: a title band with the caption,
// a band with the record's name, the data panel with the bound editors, and "&Salvar",
// "&Cancelar", "&Fechar" enabled by the state of the bound record set. A descendant builds
// its editors on dataPanel() and calls setRecordSet() with the record set it edits.
class TdlgCadastro : public QDialog {
  Q_OBJECT

 public:
  // Placement of the data panel.
  enum Alinhamento {
    alLivre = 0,
    alTopo = 1,
    alBase = 2,
    alEsquerda = 3,
    alDireita = 4,
    alPreenche = 5
  };

  explicit TdlgCadastro(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TdlgCadastro() override;

  TmodVESTRA& dm() { return m_dm; }
  RecordSet* recordSet() const { return m_rs; }
  QWidget* dataPanel() const { return m_pnlDados; }
  QLabel* titleBand() const { return m_lblTitulo; }
  QLabel* recordBand() const { return m_lblRegistro; }
  QPushButton* btnSalvar() const { return m_btnSalvar; }
  QPushButton* btnCancelar() const { return m_btnCancelar; }
  QPushButton* btnFechar() const { return m_btnFechar; }

  // Caption of the window and of the title band ("Cadastro" until a descendant sets one).
  void setCaption(const QString& caption);
  // Text of the band with the record's name.
  void setRecordName(const QString& name);
  // 0 free (centred), 1 top, 2 bottom, 3 left, 4 right, 5 fill (the default).
  void setDataPanelAlign(int alinhamento);
  int dataPanelAlign() const { return m_alinhamento; }
  // The dialog's own number: 0 fills the main window's client area at its top-left corner;
  // any other (1, the default) makes a fixed-size dialog centred on the screen.
  void setFormNumber(int number) { m_formNumber = number; }
  int formNumber() const { return m_formNumber; }

 public slots:
  void btnSalvarClick();
  void btnCancelarClick();
  void btnFecharClick();
  // Escape and the window's close button leave like "&Fechar": nothing pending is kept.
  void reject() override;

 protected:
  // The record set the buttons follow; its state changes set the data module's changed flag.
  void setRecordSet(RecordSet& rs);
  // Runs after the buttons were set for a new state; descendants add their own reactions.
  virtual void recordStateChanged(RecordSet::State state);
  // Hands every editor's pending text to its field, so a save sees what is on the screen.
  bool commitEditors();
  // Takes every editor's pending value and posts the record; a refusal is shown and the focus
  // goes to the field at fault. False when the record was not saved.
  bool saveRecord();
  // Shows the field's editor (its page, when the dialog has pages) and gives it the focus.
  void focusField(const QString& field);
  // The caption the screen shows for a field: its label, the group it stands in, or its own
  // text for a check box; empty when the field has no editor here.
  QString fieldCaption(const QString& field) const;
  void showEvent(QShowEvent* event) override;

 private:
  void updateButtons();
  void placeDataPanel();
  void applyGeometry();

  TmodVESTRA& m_dm;
  QPointer<RecordSet> m_rs;
  QMetaObject::Connection m_stateConnection;
  QWidget* m_pnlDados;
  QWidget* m_body;
  QGridLayout* m_bodyLayout;
  QLabel* m_lblTitulo;
  QLabel* m_lblRegistro;
  QPushButton* m_btnSalvar;
  QPushButton* m_btnCancelar;
  QPushButton* m_btnFechar;
  QWidget* m_bottom;
  int m_alinhamento = alPreenche;
  int m_formNumber = 1;
  bool m_placed = false;
  std::function<QString(const QString&)> m_previousCaptions;
};
