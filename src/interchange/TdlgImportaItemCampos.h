#pragma once
#include <QDialog>
#include <QList>

#include "interchange/ImportaItens.h"

class Prompt;
class QComboBox;
class QLabel;

// "Campos para Importação de Itens": for each item field, the sheet's column that fills it.
// Rows: one per field of ImportaItens::campos() with its name, a list of the sheet's columns
// (cbxCampo<CAMPO>, "Nenhum" first) and the chosen column's letters (lblCelula<CAMPO>).
// "Im&portar" accepts once every required field has a column.
class TdlgImportaItemCampos : public QDialog {
  Q_OBJECT

 public:
  TdlgImportaItemCampos(Prompt& prompt, const QList<CampoImportacao>& campos,
                        const QList<ColunaPlanilha>& colunas, QWidget* parent = nullptr);

  // The mapping with the chosen letters.
  QList<CampoImportacao> campos() const { return m_campos; }

 public slots:
  void btnImportarClick();

 private:
  Prompt& m_prompt;
  QList<CampoImportacao> m_campos;
  QList<ColunaPlanilha> m_colunas;
  QList<QComboBox*> m_listas;
  QList<QLabel*> m_celulas;
};
