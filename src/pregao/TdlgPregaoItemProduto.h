#pragma once
#include "registers/TdlgCadastro.h"

// A product row of an item's sheet (cdsPregaoItemProduto): its quantity, value and unit.
class TdlgPregaoItemProduto : public TdlgCadastro {
  Q_OBJECT

 public:
  explicit TdlgPregaoItemProduto(TmodVESTRA& dm, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  RecordSet& m_rs;
};
