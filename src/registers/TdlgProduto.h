#pragma once
#include "registers/TdlgCadastro.h"

class QPushButton;

// Maintenance of a product, good or service (cdsProduto), with the search and creation of
// its class and unit.
class TdlgProduto : public TdlgCadastro {
  Q_OBJECT

 public:
  explicit TdlgProduto(TmodVESTRA& dm, QWidget* parent = nullptr);

  // Set whenever the product record set changed state while the dialog was open; the product
  // search reads it once the dialog has closed.
  bool tocado() const { return m_tocado; }

 public slots:
  void btnPesquisarClasseClick();
  void btnIncluirClasseClick();
  void btnPesquisarUnidadeClick();
  void btnIncluirUnidadeClick();

 protected:
  void recordStateChanged(RecordSet::State state) override;

 private:
  // Opens a register's record set on no row and shows its dialog; whatever that record set
  // holds when it closes (nothing when no record was saved) becomes the product's.
  template <class Dialog>
  void incluiCadastro(const QString& recordSet, const QString& codigo, const QString& nome);
  // Puts the product into edit and sets a code and its name.
  void atribui(const QString& codigo, const QVariant& valorCodigo, const QString& nome,
               const QVariant& valorNome);

  RecordSet& m_rs;
  bool m_tocado = false;
};
