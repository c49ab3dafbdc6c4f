#include "pregao/PainelItens.h"

#include "core/db/TmodVESTRA.h"

PainelItens::PainelItens(TmodVESTRA& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {}

PainelItens::~PainelItens() = default;

void PainelItens::recarrega(int codigoOrgao, int codigoPregao) {
  m_codigoOrgao = codigoOrgao;
  m_codigoPregao = codigoPregao;
}

void PainelItens::setEditavel(bool editavel) { m_editavel = editavel; }

void PainelItens::setExecucaoAtiva(bool ativa) { m_execucaoAtiva = ativa; }

int PainelItens::codigoItemSelecionado() const { return 0; }

void PainelItens::inserirItem() {}

void PainelItens::alterarItem() {}

void PainelItens::excluirItem() {}
