/*
 * Implements the base maintenance dialog: the constructor builds the title and record bands, the
 * data panel in a 3x3 grid and the three bottom buttons, and clears the data module's changed
 * flag. A descendant binds its record set with setRecordSet(), which puts this dialog's field
 * captions into the record set's refusals and follows its state to enable the buttons and set the
 * changed flag. Saving commits every bound editor, posts under runGuarded and moves the focus to
 * the field a refusal names; closing cancels anything pending. The destructor restores the
 * previous caption lookup and tells the shade hook which window to return to.
 */
#include "registers/TdlgCadastro.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/FieldBinding.h"
#include "core/ui/TabOrder.h"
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
  // The title font is 1.4 times the default size: 9 points become 12.6.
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
  // Enter saves, as the button does, once the record is being edited.
  m_btnSalvar->setDefault(true);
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
  // No record set is bound yet, so the buttons start as not editing: "&Salvar" and "&Cancelar"
  // disabled, "&Fechar" enabled.
  updateButtons();

  // The flag tells the list whether this dialog touched data; a dialog opened from another
  // one clears what the outer one had set.
  m_dm.changed = false;
  if (RegisterHooks::showShade) RegisterHooks::showShade();
}

TdlgCadastro::~TdlgCadastro() {
  // A record set still alive gets back the caption lookup it had before this dialog; a destroyed
  // one has left m_rs null.
  if (m_rs) m_rs->captionOf = m_previousCaptions;
  // The window to reactivate is the parent's top-level window, or the active window when the
  // dialog has no parent; the dialog itself is never handed back.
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
  // Stretches left by a previous alignment are cleared first, or they would add to the new ones.
  m_bodyLayout->removeWidget(m_pnlDados);
  for (int i = 0; i < 3; ++i) {
    m_bodyLayout->setRowStretch(i, 0);
    m_bodyLayout->setColumnStretch(i, 0);
  }
  // The panel sits in the middle cell of a 3x3 grid; stretching the cells around it places it.
  int row = 1, column = 1;
  switch (m_alinhamento) {
    // Top: the panel sits in row 0 and the stretched row 2 takes the spare height, while the
    // stretched column 1 gives it the full width. Bottom, left and right mirror this.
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
    // Free: the four cells around the middle take all the spare room, so the panel keeps its own
    // size, centred.
    case alLivre:
      m_bodyLayout->setRowStretch(0, 1);
      m_bodyLayout->setRowStretch(2, 1);
      m_bodyLayout->setColumnStretch(0, 1);
      m_bodyLayout->setColumnStretch(2, 1);
      break;
    // alPreenche and any unknown value: only the middle cell stretches, so the panel fills the
    // body.
    default:
      m_bodyLayout->setRowStretch(1, 1);
      m_bodyLayout->setColumnStretch(1, 1);
      break;
  }
  m_bodyLayout->addWidget(m_pnlDados, row, column);
}

void TdlgCadastro::setRecordSet(RecordSet& rs) {
  // Rebinding drops the old state connection and gives the old record set back its caption lookup
  // before the new one is taken.
  if (m_stateConnection) disconnect(m_stateConnection);
  if (m_rs) m_rs->captionOf = m_previousCaptions;
  m_rs = &rs;
  // Refusals of the record set name a field by the caption this dialog shows for it; a dialog
  // opened over this one on the same record set restores it when it closes.
  m_previousCaptions = rs.captionOf;
  rs.captionOf = [this](const QString& field) { return fieldCaption(field); };
  m_stateConnection = connect(&rs, &RecordSet::stateChanged, this, [this](RecordSet::State s) {
    // The flag is only set here, never cleared; entering edit or insert counts as touching data
    // even when the edit is then cancelled.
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
  // Stops at the first binding that refuses; later editors keep their pending text and
  // saveRecord() posts nothing.
  for (FieldBinding* b : findChildren<FieldBinding*>())
    if (!b->commit()) return false;
  return true;
}

void TdlgCadastro::btnSalvarClick() { saveRecord(); }

bool TdlgCadastro::saveRecord() {
  if (!m_rs || !commitEditors()) return false;
  // A refused post leaves the record in edit or insert, so the user can correct it.
  QString atFault;
  const bool saved = runGuarded(m_dm.prompt(), [this, &atFault] {
    try {
      m_rs->post();
    } catch (const Refusal& e) {
      atFault = e.field();
      throw;
    } catch (const DatabaseError& e) {
      atFault = e.field();
      throw;
    }
  });
  if (!saved && !atFault.isEmpty()) focusField(atFault);
  return saved;
}

namespace {
QString plainCaption(QString text) {
  // Removes each mnemonic "&" not followed by another "&": "&Nome:" becomes "Nome", and "A&&B"
  // becomes "A&B".
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}
}  // namespace

QString TdlgCadastro::fieldCaption(const QString& field) const {
  for (FieldBinding* b : findChildren<FieldBinding*>()) {
    // Fields match without regard to case; a binding without an editor is skipped.
    if (b->field().compare(field, Qt::CaseInsensitive) != 0 || !b->editor()) continue;
    QWidget* editor = b->editor();
    for (QLabel* label : findChildren<QLabel*>())
      if (label->buddy() == editor && !plainCaption(label->text()).isEmpty())
        return plainCaption(label->text());
    if (auto* check = qobject_cast<QCheckBox*>(editor)) return plainCaption(check->text());
    // The nearest group box around the editor names it; when none is found, the search goes on
    // with the next binding of the field.
    for (QWidget* w = editor->parentWidget(); w && w != this; w = w->parentWidget())
      if (auto* group = qobject_cast<QGroupBox*>(w)) return plainCaption(group->title());
  }
  return QString();
}

void TdlgCadastro::focusField(const QString& field) {
  for (FieldBinding* b : findChildren<FieldBinding*>()) {
    if (b->field().compare(field, Qt::CaseInsensitive) != 0 || !b->editor()) continue;
    QWidget* editor = b->editor();
    // A disabled or unfocusable editor is passed over in favour of another binding of the same
    // field.
    if (!editor->isEnabled() || editor->focusPolicy() == Qt::NoFocus) continue;
    // An editor on a page that is not shown: show its page first.
    for (QWidget* w = editor; w && w != this; w = w->parentWidget())
      if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
        pages->setCurrentWidget(w);
    editor->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    return;
  }
}

void TdlgCadastro::btnCancelarClick() {
  if (!m_rs) return;
  const bool inserting = m_rs->state() == RecordSet::State::Insert;
  m_rs->cancel();
  // A cancelled insert has no record left to show, so the dialog closes; a cancelled edit stays
  // open on the restored record. The base reject() is called directly, as the override's cancel
  // has nothing left to do.
  if (inserting) QDialog::reject();
}

void TdlgCadastro::btnFecharClick() { reject(); }

void TdlgCadastro::reject() {
  // Escape or the title bar's close would otherwise leave an edit or insert pending in the data
  // module's record set.
  if (m_rs && m_rs->isEditing()) m_rs->cancel();
  QDialog::reject();
}

void TdlgCadastro::showEvent(QShowEvent* event) {
  const bool first = !m_placed;
  // Placement, tab order and first focus happen only on the first show; a later show keeps where
  // the user moved the dialog.
  if (first) {
    m_placed = true;
    applyGeometry();
    // Tab follows the layout (the buttons below the data come last); the first editable
    // field has the focus.
    TabOrder::followLayout(this);
    if (QWidget* w = TabOrder::firstEditable(m_pnlDados)) w->setFocus(Qt::OtherFocusReason);
  }
  QDialog::showEvent(event);
}

void TdlgCadastro::applyGeometry() {
  // Form number 0 takes the main window's client area from the hook; with no hook or an invalid
  // area the size is left as it is.
  if (m_formNumber == 0) {
    const QRect area = RegisterHooks::clientArea ? RegisterHooks::clientArea() : QRect();
    if (area.isValid()) setGeometry(area);
    return;
  }
  // As designed plus the bottom band, ten pixels wider; fixed and centred on the screen.
  layout()->activate();
  const QSize designed = layout()->sizeHint();
  // Example: a layout hint of 400 by 300 gives a fixed dialog of 410 by 300.
  setFixedSize(designed.width() + 10, designed.height());
  if (const QScreen* screen = this->screen()) {
    const QRect avail = screen->availableGeometry();
    move(avail.center() - QPoint(width() / 2, height() / 2));
  }
}
