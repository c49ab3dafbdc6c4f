#include "pregao/PainelCredenciamento.h"

#include "core/db/TmodVESTRA.h"

PainelCredenciamento::PainelCredenciamento(TmodVESTRA& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm) {}

PainelCredenciamento::~PainelCredenciamento() = default;

void PainelCredenciamento::recarrega(int codigoOrgao, int codigoPregao) {
  m_codigoOrgao = codigoOrgao;
  m_codigoPregao = codigoPregao;
}

void PainelCredenciamento::setEditavel(bool) {}

void PainelCredenciamento::incluirFornecedor() {}

void PainelCredenciamento::alterarFornecedor() {}

void PainelCredenciamento::alterarRepresentante() {}
