#include "registers/TdlgCadastro.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/db/TmodVESTRA.h"
#include "core/ActionGuard.h"
#include "core/ui/FieldBinding.h"
#include "registers/RegisterHooks.h"

namespace {
QPushButton* bottomButton(QWidget* parent, const char* name, const QString& caption,
                          const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(hint);
  b->setStatusTip(hint);
  b->setAutoDefault(false);
  return b;
}
}  // namespace

TdlgCadastro::TdlgCadastro(TmodVESTRA& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("dlgCadastro"));
  setModal(true);

  m_lblTitulo = new QLabel(this);
  m_lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont big = m_lblTitulo->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.4);
  m_lblTitulo->setFont(big);
  m_lblTitulo->setAutoFillBackground(true);
  m_lblTitulo->setStyleSheet(
      QStringLiteral("background-color: #1f4e79; color: white; padding: 6px;"));

  m_lblRegistro = new QLabel(this);
  m_lblRegistro->setObjectName(QStringLiteral("lblRegistro"));
  m_lblRegistro->setStyleSheet(
      QStringLiteral("background-color: #dce6f1; padding: 3px; font-weight: bold;"));

  m_body = new QWidget(this);
  m_bodyLayout = new QGridLayout(m_body);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_pnlDados = new QWidget(m_body);
  m_pnlDados->setObjectName(QStringLiteral("pnlDados"));

  m_bottom = new QWidget(this);
  m_bottom->setObjectName(QStringLiteral("pnlBotoes"));
  auto* buttons = new QHBoxLayout(m_bottom);
  buttons->setContentsMargins(5, 5, 5, 5);
  buttons->setSpacing(5);
  buttons->addStretch();
  m_btnSalvar = bottomButton(m_bottom, "btnSalvar", QStringLiteral("&Salvar"),
                             QStringLiteral("Salva a edição do registro"));
  m_btnCancelar = bottomButton(m_bottom, "btnCancelar", QStringLiteral("&Cancelar"),
                               QStringLiteral("Cancela as edições do registro"));
  m_btnFechar = bottomButton(m_bottom, "btnFechar", QStringLiteral("&Fechar"),
                             QStringLiteral("Fecha a janela de edição do registro"));
  buttons->addWidget(m_btnSalvar);
  buttons->addWidget(m_btnCancelar);
  buttons->addWidget(m_btnFechar);
  connect(m_btnSalvar, &QPushButton::clicked, this, &TdlgCadastro::btnSalvarClick);
  connect(m_btnCancelar, &QPushButton::clicked, this, &TdlgCadastro::btnCancelarClick);
  connect(m_btnFechar, &QPushButton::clicked, this, &TdlgCadastro::btnFecharClick);

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  main->addWidget(m_lblTitulo);
  main->addWidget(m_lblRegistro);
  main->addWidget(m_body, 1);
  main->addWidget(m_bottom);

  setCaption(QStringLiteral("Cadastro"));
  placeDataPanel();
  updateButtons();

  // The flag tells the list whether this dialog touched data; a dialog opened from another
  // one clears what the outer one had set.
  m_dm.changed = false;
  if (RegisterHooks::showShade) RegisterHooks::showShade();
}

TdlgCadastro::~TdlgCadastro() {
  QWidget* again = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
  if (again == this) again = nullptr;
  if (RegisterHooks::releaseShade) RegisterHooks::releaseShade(again);
}

void TdlgCadastro::setCaption(const QString& caption) {
  setWindowTitle(caption);
  m_lblTitulo->setText(caption);
}

void TdlgCadastro::setRecordName(const QString& name) { m_lblRegistro->setText(name); }

void TdlgCadastro::setDataPanelAlign(int alinhamento) {
  m_alinhamento = alinhamento;
  placeDataPanel();
}

void TdlgCadastro::placeDataPanel() {
  m_bodyLayout->removeWidget(m_pnlDados);
  for (int i = 0; i < 3; ++i) {
    m_bodyLayout->setRowStretch(i, 0);
    m_bodyLayout->setColumnStretch(i, 0);
  }
  // The panel sits in the middle cell of a 3x3 grid; stretching the cells around it places it.
  int row = 1, column = 1;
  switch (m_alinhamento) {
    case alTopo:
      row = 0;
      m_bodyLayout->setRowStretch(2, 1);
      m_bodyLayout->setColumnStretch(1, 1);
      break;
    case alBase:
      row = 2;
      m_bodyLayout->setRowStretch(0, 1);
      m_bodyLayout->setColumnStretch(1, 1);
      break;
    case alEsquerda:
      column = 0;
      m_bodyLayout->setColumnStretch(2, 1);
      m_bodyLayout->setRowStretch(1, 1);
      break;
    case alDireita:
      column = 2;
      m_bodyLayout->setColumnStretch(0, 1);
      m_bodyLayout->setRowStretch(1, 1);
      break;
    case alLivre:
      m_bodyLayout->setRowStretch(0, 1);
      m_bodyLayout->setRowStretch(2, 1);
      m_bodyLayout->setColumnStretch(0, 1);
      m_bodyLayout->setColumnStretch(2, 1);
      break;
    default:
      m_bodyLayout->setRowStretch(1, 1);
      m_bodyLayout->setColumnStretch(1, 1);
      break;
  }
  m_bodyLayout->addWidget(m_pnlDados, row, column);
}

void TdlgCadastro::setRecordSet(RecordSet& rs) {
  if (m_stateConnection) disconnect(m_stateConnection);
  m_rs = &rs;
  m_stateConnection = connect(&rs, &RecordSet::stateChanged, this, [this](RecordSet::State s) {
    if (s == RecordSet::State::Edit || s == RecordSet::State::Insert) m_dm.changed = true;
    updateButtons();
    recordStateChanged(s);
  });
  updateButtons();
}

void TdlgCadastro::recordStateChanged(RecordSet::State) {}

void TdlgCadastro::updateButtons() {
  const bool editing = m_rs && m_rs->isEditing();
  m_btnSalvar->setEnabled(editing);
  m_btnCancelar->setEnabled(editing);
  m_btnFechar->setEnabled(!editing);
}

bool TdlgCadastro::commitEditors() {
  for (FieldBinding* b : findChildren<FieldBinding*>())
    if (!b->commit()) return false;
  return true;
}

void TdlgCadastro::btnSalvarClick() {
  if (!m_rs || !commitEditors()) return;
  // A refused post leaves the record in edit or insert, so the user can correct it.
  runGuarded(m_dm.prompt(), [this] { m_rs->post(); });
}

void TdlgCadastro::btnCancelarClick() {
  if (!m_rs) return;
  const bool inserting = m_rs->state() == RecordSet::State::Insert;
  m_rs->cancel();
  if (inserting) QDialog::reject();
}

void TdlgCadastro::btnFecharClick() { reject(); }

void TdlgCadastro::reject() {
  if (m_rs && m_rs->isEditing()) m_rs->cancel();
  QDialog::reject();
}

void TdlgCadastro::showEvent(QShowEvent* event) {
  if (!m_placed) {
    m_placed = true;
    applyGeometry();
  }
  QDialog::showEvent(event);
}

void TdlgCadastro::applyGeometry() {
  if (m_formNumber == 0) {
    const QRect area = RegisterHooks::clientArea ? RegisterHooks::clientArea() : QRect();
    if (area.isValid()) setGeometry(area);
    return;
  }
  // As designed plus the bottom band, ten pixels wider; fixed and centred on the screen.
  layout()->activate();
  const QSize designed = layout()->sizeHint();
  setFixedSize(designed.width() + 10, designed.height());
  if (const QScreen* screen = this->screen()) {
    const QRect avail = screen->availableGeometry();
    move(avail.center() - QPoint(width() / 2, height() / 2));
  }
}
