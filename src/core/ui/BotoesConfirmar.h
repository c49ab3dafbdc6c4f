#pragma once

class QDialog;
class QHBoxLayout;

// The "C&onfirmar" / "&Cancelar" row at the foot of a choice dialog, on the right: Confirmar
// (btnConfirmar) is the default button and accepts the dialog, Cancelar (btnCancelar) rejects it.
QHBoxLayout* LinhaConfirmarCancelar(QDialog* dialogo);
