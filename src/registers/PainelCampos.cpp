/*
 * Builds a register dialog's form on a grid layout it installs on the panel. Each builder method
 * creates an editor, names it after its field, gives it a caption whose buddy is the editor, and
 * places it. It then binds the editor to the record set through FieldBinding, or through its own
 * signal wiring for radio groups and bands. The lambdas capture pointers to the record set and
 * prompt, never to this builder. So the builder may be dropped after the form is built, but the
 * record set and prompt must outlive the editors.
 */
#include "registers/PainelCampos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "core/ActionGuard.h"
#include "core/db/ListasFixas.h"
#include "core/db/RecordSet.h"
#include "core/ui/DateBox.h"
#include "core/ui/FieldBinding.h"
#include "core/ui/KeyFilter.h"

PainelCampos::PainelCampos(QWidget* panel, RecordSet& rs, Prompt& prompt)
    : m_panel(panel), m_grid(new QGridLayout(panel)), m_rs(rs), m_prompt(prompt) {
  m_grid->setContentsMargins(8, 8, 8, 8);
  m_grid->setHorizontalSpacing(6);
  m_grid->setVerticalSpacing(4);
}

// The caption goes in layout column 2*col. Its buddy lets the caption's mnemonic move focus to the
// editor.
QLabel* PainelCampos::caption(const QString& text, const QString& field, int row, int col,
                              QWidget* buddy) {
  auto* label = new QLabel(text, m_panel);
  label->setObjectName(QStringLiteral("lbl") + field);
  label->setBuddy(buddy);
  m_grid->addWidget(label, row, 2 * col, Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The editor starts at 2*col+1 and spans 2*span-1 layout columns, covering the caption columns it
// passes over. For example, col 0 with span 2 starts at column 1 and spans 3 columns, filling
// columns 1 to 3.
void PainelCampos::place(QWidget* editor, int row, int col, int span) {
  m_grid->addWidget(editor, row, 2 * col + 1, 1, 2 * span - 1);
}

// textEdited fires only for the user's own typing, not for setText. So neither the restore below
// nor the bound data refreshing the editor can start a record.
void PainelCampos::startsRecordWhenEmpty(QLineEdit* editor) {
  RecordSet* rs = &m_rs;
  Prompt* prompt = &m_prompt;
  QObject::connect(editor, &QLineEdit::textEdited, editor, [editor, rs, prompt] {
    // A new record is only appended when the set is open, not already editing, and has no current
    // record (recNo below 0).
    if (!rs->isOpen() || rs->isEditing() || rs->recNo() >= 0) return;
    const QString typed = editor->text();
    const int at = editor->cursorPosition();
    // The new record empties every editor, this one too: put back what is being typed.
    if (runGuarded(*prompt, [rs] { rs->append(); })) {
      editor->setText(typed);
      editor->setCursorPosition(at);
    }
  });
}

QLineEdit* PainelCampos::texto(const QString& text, const QString& field, int row, int col,
                               int span) {
  auto* e = new QLineEdit(m_panel);
  e->setObjectName(QStringLiteral("edt") + field);
  caption(text, field, row, col, e);
  place(e, row, col, span);
  startsRecordWhenEmpty(e);
  FieldBinding::bind(e, m_rs, field, m_prompt);
  return e;
}

// Built through texto, so the editor stays bound to its field. Being read-only, it never emits
// textEdited, so it cannot start a record.
QLineEdit* PainelCampos::leitura(const QString& text, const QString& field, int row, int col,
                                 int span) {
  QLineEdit* e = texto(text, field, row, col, span);
  e->setReadOnly(true);
  // Without focus, Tab skips the box, and its text cannot be selected by keyboard.
  e->setFocusPolicy(Qt::NoFocus);
  // A text longer than the box shows its start, not its end.
  QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
  return e;
}

QComboBox* PainelCampos::lista(const QString& text, const QString& field, int row, int col,
                               const QStringList& captions, const QVariantList& values, int span) {
  auto* c = new QComboBox(m_panel);
  c->setObjectName(QStringLiteral("cmb") + field);
  caption(text, field, row, col, c);
  place(c, row, col, span);
  FieldBinding::bind(c, m_rs, field, m_prompt, captions, values);
  return c;
}

// Each state string is both the shown caption and the stored value.
QComboBox* PainelCampos::uf(int row, int col) {
  QVariantList values;
  for (const QString& s : ListasFixas::ufs()) values << s;
  return lista(QStringLiteral("UF"), QStringLiteral("UF"), row, col, ListasFixas::ufs(), values);
}

// Fills rows row to row+3 in grid columns 0 and 1. The UF list shares row+2 with CEP, and
// Complemento sits alone on row+3.
void PainelCampos::endereco(int row) {
  texto(QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), row, 0);
  texto(QStringLiteral("Número"), QStringLiteral("NUMERO"), row, 1);
  texto(QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), row + 1, 0);
  texto(QStringLiteral("Cidade"), QStringLiteral("CIDADE"), row + 1, 1);
  uf(row + 2, 0);
  KeyFilter::apply(texto(QStringLiteral("CEP"), QStringLiteral("CEP"), row + 2, 1),
                   KeyFilter::Kind::Digits);
  texto(QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO"), row + 3, 0);
}

// Each caption shows the number and the name, while the stored value is the number alone. For
// example, the entry {5, "Servidor Designado"} shows "5 - Servidor Designado" and stores 5.
QComboBox* PainelCampos::numerada(const QString& text, const QString& field, int row, int col,
                                  const QList<QPair<int, QString>>& entries, int span) {
  QStringList captions;
  QVariantList values;
  for (const auto& [number, name] : entries) {
    captions << QStringLiteral("%1 - %2").arg(number).arg(name);
    values << number;
  }
  return lista(text, field, row, col, captions, values, span);
}

// A check box carries its own text, so there is no separate caption. It starts in the caption
// column and spans 2*span layout columns.
QCheckBox* PainelCampos::marca(const QString& text, const QString& field, int row, int col,
                               int span) {
  auto* c = new QCheckBox(text, m_panel);
  c->setObjectName(QStringLiteral("chk") + field);
  m_grid->addWidget(c, row, 2 * col, 1, 2 * span);
  FieldBinding::bind(c, m_rs, field, m_prompt);
  return c;
}

DateBox* PainelCampos::data(const QString& text, const QString& field, int row, int col) {
  auto* d = new DateBox(m_panel);
  d->setObjectName(QStringLiteral("dte") + field);
  caption(text, field, row, col, d);
  place(d, row, col, 1);
  FieldBinding::bind(d, m_rs, field, m_prompt);
  return d;
}

QPlainTextEdit* PainelCampos::memo(const QString& text, const QString& field, int row, int col,
                                   int span) {
  auto* m = new QPlainTextEdit(m_panel);
  m->setObjectName(QStringLiteral("mem") + field);
  m->setTabChangesFocus(true);  // Tab goes on to the next field, as everywhere else
  caption(text, field, row, col, m);
  place(m, row, col, span);
  FieldBinding::bind(m, m_rs, field, m_prompt);
  return m;
}

// Each button's id is its index in options, and the stored value is that option's second element.
// refresh and the click handler both translate between the two through that index.
QButtonGroup* PainelCampos::radios(const QString& text, const QString& field, int row, int col,
                                   const QList<QPair<QString, QString>>& options, int span) {
  auto* box = new QGroupBox(text, m_panel);
  box->setObjectName(QStringLiteral("rdg") + field);
  auto* layout = new QHBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < options.size(); ++i) {
    auto* b = new QRadioButton(options[i].first, box);
    b->setObjectName(QStringLiteral("rdb") + field + options[i].second);
    layout->addWidget(b);
    group->addButton(b, i);
  }
  m_grid->addWidget(box, row, 2 * col, 1, 2 * span);

  RecordSet* rs = &m_rs;
  auto refresh = [group, rs, field, options] {
    const QString v = rs->recNo() >= 0 ? rs->asString(field) : QString();
    // An exclusive group cannot show every button unchecked. So exclusivity is dropped while
    // setting the states, which lets a null value or a missing record leave every button clear.
    group->setExclusive(false);  // lets a null value show no choice
    for (int i = 0; i < options.size(); ++i) group->button(i)->setChecked(options[i].second == v);
    group->setExclusive(true);
  };
  QObject::connect(rs, &RecordSet::currentChanged, group, refresh);
  QObject::connect(rs, &RecordSet::dataReset, group, refresh);
  QObject::connect(rs, &RecordSet::stateChanged, group, refresh);
  // Field names are compared case-insensitively. A change to any other field does not touch the
  // buttons.
  QObject::connect(rs, &RecordSet::fieldChanged, group, [refresh, field](const QString& f) {
    if (f.compare(field, Qt::CaseInsensitive) == 0) refresh();
  });
  Prompt* prompt = &m_prompt;
  QObject::connect(group, &QButtonGroup::idClicked, group,
                   [rs, prompt, field, options, refresh](int id) {
                     // Without an open set and a current record, the click is not stored. refresh
                     // puts the buttons back as they were.
                     if (!rs->isOpen() || rs->recNo() < 0) return refresh();
                     // The edit is started only when needed. If starting it or setting the value
                     // fails, refresh restores the buttons to the stored value, so the form never
                     // shows a choice the record does not hold.
                     if (!runGuarded(*prompt, [&] {
                           if (!rs->isEditing()) rs->edit();
                           rs->setValue(field, options[id].second);
                         }))
                       refresh();
                   });
  refresh();
  return group;
}

// rs is captured by reference, so it must outlive the band. The band is the context of every
// connection, so they end when the band is deleted. The text is recomputed on any field change,
// and the band is emptied when there is no current record.
void PainelCampos::acompanha(QLabel* band, RecordSet& rs, std::function<QString()> text) {
  auto update = [band, &rs, text] { band->setText(rs.recNo() >= 0 ? text() : QString()); };
  QObject::connect(&rs, &RecordSet::currentChanged, band, update);
  QObject::connect(&rs, &RecordSet::dataReset, band, update);
  QObject::connect(&rs, &RecordSet::stateChanged, band, update);
  QObject::connect(&rs, &RecordSet::fieldChanged, band, update);
  update();
}
