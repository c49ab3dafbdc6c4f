/*
 * Lists and edits the support-team members linked to one pregão (rows of PREGAOEQUIPEAPOIO keyed
 * by orgão, pregão and member code) and manages which member is the pregão's auctioneer. A stacked
 * widget swaps two read-only boxes that mirror the current row of m_equipe for two combo look-ups
 * used while editing. releLista reopens m_equipe with the stored orgão and pregão codes, and
 * mostraSelecionado copies its current row into the boxes. Editing runs setEmEdicao(true), then
 * leMembros, then preencheListas, with m_preenchendo keeping the combos' change handlers from
 * re-entering. The group commands open the member register dialog, keep at most one auctioneer
 * linked and write the pregão record's auctioneer through defineComoPregoeiro, which emits
 * pregoeiroAlterado.
 */
#include "pregao/PainelEquipeApoio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/RecordSetModel.h"
#include "registers/TdlgEquipeApoio.h"

namespace {
// Builds a push button whose hint appears both as tooltip and as status-bar text; auto-default is
// turned off so a focused button does not become the default button of an enclosing dialog.
QPushButton* botao(QWidget* parent, const QString& name, const QString& caption,
                   const QString& dica) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setToolTip(dica);
  b->setStatusTip(dica);
  b->setAutoDefault(false);
  return b;
}
}  // namespace

// m_equipe is the data module's shared "cdsPregaoEquipeApoio" record set, so other code using that
// name sees the same rows and position.
PainelEquipeApoio::PainelEquipeApoio(TmodVESTRA& dm, RecordSet& pregao, QWidget* parent)
    : QWidget(parent),
      m_dm(dm),
      m_pregao(pregao),
      m_equipe(dm.cds(QStringLiteral("cdsPregaoEquipeApoio"))) {
  setObjectName(QStringLiteral("pnlEquipeApoio"));

  auto* lblMembro = new QLabel(QStringLiteral("Equipe de Apoio"), this);
  m_troca = new QStackedWidget(this);
  auto* leitura = new QWidget(m_troca);
  auto* linhaLeitura = new QHBoxLayout(leitura);
  linhaLeitura->setContentsMargins(0, 0, 0, 0);
  m_edtCNPJCPF = new QLineEdit(leitura);
  m_edtCNPJCPF->setObjectName(QStringLiteral("edtCNPJCPF"));
  m_edtCNPJCPF->setReadOnly(true);
  m_edtCNPJCPF->setMaximumWidth(160);
  m_edtNome = new QLineEdit(leitura);
  m_edtNome->setObjectName(QStringLiteral("edtNome"));
  m_edtNome->setReadOnly(true);
  linhaLeitura->addWidget(m_edtCNPJCPF);
  linhaLeitura->addWidget(m_edtNome, 1);
  auto* edicao = new QWidget(m_troca);
  auto* linhaEdicao = new QHBoxLayout(edicao);
  linhaEdicao->setContentsMargins(0, 0, 0, 0);
  m_cmbCNPJCPF = new QComboBox(edicao);
  m_cmbCNPJCPF->setObjectName(QStringLiteral("cmbCNPJCPF"));
  m_cmbCNPJCPF->setMinimumWidth(160);
  m_cmbCNPJCPF->setToolTip(QStringLiteral("CNPJ / CPF  -  Nome do Membro da Equipe"));
  m_cmbNome = new QComboBox(edicao);
  m_cmbNome->setObjectName(QStringLiteral("cmbNome"));
  m_cmbNome->setToolTip(QStringLiteral("Nome do Membro da Equipe  -  CNPJ / CPF"));
  linhaEdicao->addWidget(m_cmbCNPJCPF);
  linhaEdicao->addWidget(m_cmbNome, 1);
  // Page order matters: setEmEdicao shows index 0 while browsing and index 1 while editing.
  m_troca->addWidget(leitura);
  m_troca->addWidget(edicao);
  m_troca->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  lblMembro->setBuddy(m_cmbCNPJCPF);

  m_btnInserir = botao(this, QStringLiteral("btnInserir"), QStringLiteral("I&nserir"),
                       QStringLiteral("Insere um membro da equipe de apoio"));
  m_btnExcluir = botao(this, QStringLiteral("btnExcluir"), QStringLiteral("Excl&uir"),
                       QStringLiteral("Exclui o membro da equipe de apoio"));
  m_btnEditar = botao(this, QStringLiteral("btnEditar"), QStringLiteral("E&ditar"),
                      QStringLiteral("Edita o membro da equipe de apoio"));
  m_btnSalvar = botao(this, QStringLiteral("btnSalvar"), QStringLiteral("Gra&var"),
                      QStringLiteral("Salva o membro da equipe"));
  m_btnCancelar = botao(this, QStringLiteral("btnCancelar"), QStringLiteral("Desfa&zer"),
                        QStringLiteral("Cancela a edição do membro da equipe de apoio"));

  // The grid shows a single column, the member name, 400 pixels wide before the last section is
  // stretched.
  m_modelo = new RecordSetModel(
      m_equipe, {{QStringLiteral("NOMEEQUIPEAPOIO"), QStringLiteral("Equipe de Apoio"), 400}},
      this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("grdEquipe"));
  bindGrid(m_grid, m_modelo);
  m_grid->horizontalHeader()->setStretchLastSection(true);
  // Rows are the font height plus 6 pixels, e.g. 19 pixels for a 13-pixel font.
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);

  auto* topo = new QHBoxLayout;
  topo->addWidget(lblMembro);
  topo->addWidget(m_troca, 1);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {m_btnInserir, m_btnExcluir, m_btnEditar, m_btnSalvar, m_btnCancelar})
    botoes->addWidget(b);
  botoes->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(topo);
  layout->addLayout(botoes);
  layout->addWidget(m_grid, 1);

  connect(m_btnInserir, &QPushButton::clicked, this, &PainelEquipeApoio::btnInserirClick);
  connect(m_btnEditar, &QPushButton::clicked, this, &PainelEquipeApoio::btnEditarClick);
  connect(m_btnSalvar, &QPushButton::clicked, this, &PainelEquipeApoio::btnSalvarClick);
  connect(m_btnCancelar, &QPushButton::clicked, this, &PainelEquipeApoio::btnCancelarClick);
  connect(m_btnExcluir, &QPushButton::clicked, this, &PainelEquipeApoio::btnExcluirClick);
  // Picking in either combo re-runs preencheListas with that member's code, so both combos end up
  // on the same member; the guard ignores the index changes preencheListas itself makes and the -1
  // a clear produces.
  connect(m_cmbCNPJCPF, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!m_preenchendo && i >= 0) preencheListas(m_cmbCNPJCPF->itemData(i).toInt());
  });
  connect(m_cmbNome, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!m_preenchendo && i >= 0) preencheListas(m_cmbNome->itemData(i).toInt());
  });
  // Both a move of the current row and a full reset refresh the read-only boxes.
  connect(&m_equipe, &RecordSet::currentChanged, this, &PainelEquipeApoio::mostraSelecionado);
  connect(&m_equipe, &RecordSet::dataReset, this, &PainelEquipeApoio::mostraSelecionado);
  setEmEdicao(false);
}

PainelEquipeApoio::~PainelEquipeApoio() = default;

// The codes must be stored before releLista, which passes them as its query parameters; 0 means no
// row is located afterwards.
void PainelEquipeApoio::recarrega(int codigoOrgao, int codigoPregao) {
  m_codigoOrgao = codigoOrgao;
  m_codigoPregao = codigoPregao;
  setEmEdicao(false);
  releLista(0);
}

// Only switching off forces browse mode; switching on leaves the mode alone, and the click
// handlers test m_editavel themselves.
void PainelEquipeApoio::setEditavel(bool editavel) {
  m_editavel = editavel;
  if (!editavel) setEmEdicao(false);
}

// The grid is disabled while editing so the current row cannot change under the look-ups.
void PainelEquipeApoio::setEmEdicao(bool emEdicao) {
  m_emEdicao = emEdicao;
  m_troca->setCurrentIndex(emEdicao ? 1 : 0);
  m_btnInserir->setEnabled(!emEdicao);
  m_btnExcluir->setEnabled(!emEdicao);
  m_btnEditar->setEnabled(!emEdicao);
  m_btnSalvar->setEnabled(emEdicao);
  m_btnCancelar->setEnabled(emEdicao);
  m_grid->setEnabled(!emEdicao);
  // The look-up list is read again whenever editing starts.
  m_membros.clear();
  // Clearing under m_preenchendo keeps the combo handlers quiet; leaving editing always empties
  // the combos, so the next preencheListas call refills them.
  if (!emEdicao) {
    m_preenchendo = true;
    m_cmbCNPJCPF->clear();
    m_cmbNome->clear();
    m_preenchendo = false;
  }
}

// Reopens the list for the stored orgão and pregão and, when selecionar is positive, moves to that
// member's row; the boxes are refreshed here as well as through the signals.
void PainelEquipeApoio::releLista(int selecionar) {
  m_equipe.close();
  m_equipe.setParam(QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao);
  m_equipe.setParam(QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao);
  m_equipe.open();
  if (selecionar > 0) m_equipe.locate({QStringLiteral("CODIGOEQUIPEAPOIO")}, {selecionar});
  mostraSelecionado();
}

void PainelEquipeApoio::mostraSelecionado() {
  // With the set closed or no current row (recNo below zero, e.g. an empty list) both boxes are
  // emptied.
  const bool tem = m_equipe.isOpen() && m_equipe.recNo() >= 0;
  m_edtCNPJCPF->setText(tem ? m_equipe.asString(QStringLiteral("CNPJCPF")) : QString());
  m_edtNome->setText(tem ? m_equipe.asString(QStringLiteral("NOMEEQUIPEAPOIO")) : QString());
}

// The auctioneer is the CODIGOEQUIPEAPOIO field of the pregão record; 0 when that record is closed
// or has no current row.
int PainelEquipeApoio::codigoPregoeiro() const {
  return m_pregao.isOpen() && m_pregao.recNo() >= 0
             ? m_pregao.asInt(QStringLiteral("CODIGOEQUIPEAPOIO"))
             : 0;
}

// Loads the active members except the pregão's auctioneer; ordem is appended as an EQUIPEAPOIO
// column name after ORDER BY. With no auctioneer the filter only excludes code 0.
void PainelEquipeApoio::leMembros(const QString& ordem) {
  QSqlQuery q = m_dm.freeQuery(QStringLiteral("SELECT\n"
                                              "  EQUIPEAPOIO.CODIGOEQUIPEAPOIO,\n"
                                              "  EQUIPEAPOIO.CNPJCPF,\n"
                                              "  EQUIPEAPOIO.NOMEEQUIPEAPOIO\n"
                                              "FROM\n"
                                              "  EQUIPEAPOIO\n"
                                              "WHERE\n"
                                              "  EQUIPEAPOIO.ATIVO = 'S'\n"
                                              "  AND EQUIPEAPOIO.CODIGOEQUIPEAPOIO <> "
                                              ":P_CODIGOEQUIPEAPOIO\n"
                                              "ORDER BY\n"
                                              "  EQUIPEAPOIO.") +
                                   ordem,
                               {{QStringLiteral("P_CODIGOEQUIPEAPOIO"), codigoPregoeiro()}});
  m_membros.clear();
  while (q.next())
    m_membros << Membro{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

// Fills both look-ups, each in its own order, and selects the member in both.
void PainelEquipeApoio::preencheListas(int codigoSelecionado) {
  // The combos are rebuilt only when their item count differs from m_membros, e.g. 3 loaded
  // members and empty combos trigger a refill, while the later call from a combo handler with the
  // same 3 only reselects.
  m_preenchendo = true;
  if (m_cmbCNPJCPF->count() != m_membros.size()) {
    m_cmbCNPJCPF->clear();
    m_cmbNome->clear();
    QList<Membro> porCnpj = m_membros;
    // Stable sorts keep the query order among equal keys; numbers compare as plain strings, names
    // by locale.
    std::stable_sort(porCnpj.begin(), porCnpj.end(),
                     [](const Membro& a, const Membro& b) { return a.cnpjCpf < b.cnpjCpf; });
    QList<Membro> porNome = m_membros;
    std::stable_sort(porNome.begin(), porNome.end(), [](const Membro& a, const Membro& b) {
      return a.nome.localeAwareCompare(b.nome) < 0;
    });
    for (const Membro& m : porCnpj)
      m_cmbCNPJCPF->addItem(m.cnpjCpf + QStringLiteral("  -  ") + m.nome, m.codigo);
    for (const Membro& m : porNome)
      m_cmbNome->addItem(m.nome + QStringLiteral("  -  ") + m.cnpjCpf, m.codigo);
  }
  // findData gives -1 for a code not in the list, such as 0 from btnInserirClick or an excluded
  // member, leaving both combos without a selection.
  m_cmbCNPJCPF->setCurrentIndex(m_cmbCNPJCPF->findData(codigoSelecionado));
  m_cmbNome->setCurrentIndex(m_cmbNome->findData(codigoSelecionado));
  m_preenchendo = false;
}

// Only the number combo is read, since preencheListas keeps both on the same member; 0 means
// nothing is chosen.
int PainelEquipeApoio::membroEscolhido() const {
  const int i = m_cmbCNPJCPF->currentIndex();
  return i < 0 ? 0 : m_cmbCNPJCPF->itemData(i).toInt();
}

// True when the member already has a link row for this orgão and pregão.
bool PainelEquipeApoio::vinculado(int codigoMembro) const {
  return m_dm.db()
             .scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOEQUIPEAPOIO\n"
                                    "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                                    "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                    "  AND CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
                     {{QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao},
                      {QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao},
                      {QStringLiteral("P_CODIGOEQUIPEAPOIO"), codigoMembro}})
             .toInt() > 0;
}

// Of the linked members flagged PREGOEIRO = 'S', returns the lowest code, or 0 when the query
// yields no value.
int PainelEquipeApoio::pregoeiroDaEquipe() const {
  const QVariant v =
      m_dm.db().scalar(QStringLiteral("SELECT FIRST 1 PREGAOEQUIPEAPOIO.CODIGOEQUIPEAPOIO\n"
                                      "FROM PREGAOEQUIPEAPOIO\n"
                                      "  JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = "
                                      "PREGAOEQUIPEAPOIO.CODIGOEQUIPEAPOIO\n"
                                      "WHERE PREGAOEQUIPEAPOIO.CODIGOORGAO = :P_CODIGOORGAO\n"
                                      "  AND PREGAOEQUIPEAPOIO.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                      "  AND EQUIPEAPOIO.PREGOEIRO = 'S'\n"
                                      "ORDER BY PREGAOEQUIPEAPOIO.CODIGOEQUIPEAPOIO"),
                       {{QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao},
                        {QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao}});
  return v.isNull() ? 0 : v.toInt();
}

// The flag is trimmed so a padded value still compares equal to "S".
QString PainelEquipeApoio::flagPregoeiro(int codigoMembro) const {
  return m_dm.db()
      .scalar(QStringLiteral("SELECT PREGOEIRO FROM EQUIPEAPOIO\n"
                             "WHERE CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
              {{QStringLiteral("P_CODIGOEQUIPEAPOIO"), codigoMembro}})
      .toString()
      .trimmed();
}

// --- panel buttons -------------------------------------------------------------------------

void PainelEquipeApoio::btnInserirClick() {
  // Starts editing with nothing selected, so Gravar refuses until a member is picked.
  runGuarded(m_dm.prompt(), [this] {
    if (!m_editavel) return;
    setEmEdicao(true);
    leMembros(QStringLiteral("CNPJCPF"));
    preencheListas(0);
    m_cmbCNPJCPF->setFocus();
  });
}

// Preselects the current linked member; when it is absent from the look-up (inactive, or the
// pregão's auctioneer excluded by leMembros) the user is told and browse mode is restored.
void PainelEquipeApoio::btnEditarClick() {
  runGuarded(m_dm.prompt(), [this] {
    if (!m_editavel) return;
    setEmEdicao(true);
    leMembros(QStringLiteral("CNPJCPF"));
    const int atual = m_equipe.isOpen() && m_equipe.recNo() >= 0
                          ? m_equipe.asInt(QStringLiteral("CODIGOEQUIPEAPOIO"))
                          : 0;
    preencheListas(atual);
    if (m_cmbCNPJCPF->currentIndex() < 0) {
      m_dm.prompt().inform(
          QStringLiteral("Não foi possível posicionar na equipe de apoio.\rTente desvincular e "
                         "inserir novamente!"));
      setEmEdicao(false);
      return;
    }
    m_cmbCNPJCPF->setFocus();
  });
}

// Only an insert is ever written: choosing a member already linked writes nothing and the list is
// just reread on that member.
void PainelEquipeApoio::btnSalvarClick() {
  runGuarded(m_dm.prompt(), [this] {
    if (!m_emEdicao) return;
    const int membro = membroEscolhido();
    // The combo gets focus before the refusal is thrown, so the user lands on the field to fill.
    if (membro == 0) {
      m_cmbCNPJCPF->setFocus();
      throw Refusal(QStringLiteral("Informe o membro da Equipe de Apoio!"));
    }
    try {
      if (!vinculado(membro))
        m_dm.freeQuery(QStringLiteral("INSERT INTO\n"
                                      "PREGAOEQUIPEAPOIO(\n"
                                      "CODIGOORGAO,\n"
                                      "CODIGOPREGAO,\n"
                                      "CODIGOEQUIPEAPOIO)\n"
                                      "VALUES(\n"
                                      ":P_CODIGOORGAO,\n"
                                      ":P_CODIGOPREGAO,\n"
                                      ":P_CODIGOEQUIPEAPOIO)"),
                       {{QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao},
                        {QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao},
                        {QStringLiteral("P_CODIGOEQUIPEAPOIO"), membro}});
      setEmEdicao(false);
      releLista(membro);
    } catch (const DatabaseError&) {
      setEmEdicao(false);
      m_dm.prompt().error(
          QStringLiteral("Não foi possível incluir o membro da Equipe de Apoio, verifique "
                         "duplicidades!"));
    }
    m_grid->setFocus();
  });
}

// Runs outside the guard; leaving editing also empties the look-ups.
void PainelEquipeApoio::btnCancelarClick() {
  setEmEdicao(false);
  m_grid->setFocus();
}

void PainelEquipeApoio::btnExcluirClick() {
  runGuarded(m_dm.prompt(), [this] {
    // Does nothing when the panel is read-only or no linked member is shown.
    if (!m_editavel || !m_equipe.isOpen() || m_equipe.isEmpty()) return;
    try {
      m_equipe.remove();
    } catch (const DatabaseError&) {
      m_dm.prompt().inform(
          QStringLiteral("Não foi possível excluir o registro, verifique suas dependências!"));
    }
    // The boxes are refreshed whether or not the removal succeeded.
    mostraSelecionado();
  });
}

// --- group commands ------------------------------------------------------------------------

int PainelEquipeApoio::abreCadastroMembro(int codigoMembro) {
  // Opens "cdsEquipeApoio" on one member, or with a null parameter for a new one; Fecha closes it
  // on every exit from this method, including an exception from the dialog.
  RecordSet& rs = m_dm.cds(QStringLiteral("cdsEquipeApoio"));
  rs.close();
  rs.setParam(QStringLiteral("P_CODIGOEQUIPEAPOIO"),
              codigoMembro > 0 ? QVariant(codigoMembro) : QVariant());
  rs.open();
  struct Fecha {
    RecordSet& rs;
    ~Fecha() { rs.close(); }
  } fecha{rs};
  TdlgEquipeApoio dlg(m_dm, window());
  // A new member gets a blank appended record for the dialog to fill.
  if (codigoMembro == 0) rs.append();
  m_dm.ui().exec(dlg);
  // Any edit the dialog left unposted is discarded before the code is read.
  if (rs.isEditing()) rs.cancel();
  // Returns 0 when no saved row remains, e.g. a new record whose dialog was closed without saving,
  // so the code stays null.
  if (rs.recNo() < 0 || rs.isNull(QStringLiteral("CODIGOEQUIPEAPOIO"))) return 0;
  return rs.asInt(QStringLiteral("CODIGOEQUIPEAPOIO"));
}

// Puts the pregão record into editing only if needed, writes the member's code and its name looked
// up in EQUIPEAPOIO, posts, then signals the change.
void PainelEquipeApoio::defineComoPregoeiro(int codigoMembro) {
  if (!m_pregao.isEditing()) m_pregao.edit();
  m_pregao.setValueUnchecked(QStringLiteral("CODIGOEQUIPEAPOIO"), codigoMembro);
  m_pregao.setValueUnchecked(
      QStringLiteral("NOMEEQUIPEAPOIO"),
      m_dm.db().scalar(QStringLiteral("SELECT NOMEEQUIPEAPOIO FROM EQUIPEAPOIO\n"
                                      "WHERE CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
                       {{QStringLiteral("P_CODIGOEQUIPEAPOIO"), codigoMembro}}));
  m_pregao.post();
  emit pregoeiroAlterado();
}

void PainelEquipeApoio::incluirNovoMembro() {
  const int novo = abreCadastroMembro(0);
  if (novo == 0) return;  // the register dialog was left without saving
  const QString nome = m_dm.db()
                           .scalar(QStringLiteral("SELECT NOMEEQUIPEAPOIO FROM EQUIPEAPOIO\n"
                                                  "WHERE CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
                                   {{QStringLiteral("P_CODIGOEQUIPEAPOIO"), novo}})
                           .toString();
  // Only a new auctioneer may take the place of the team's auctioneer.
  const int antigo = flagPregoeiro(novo) == QStringLiteral("S") ? pregoeiroDaEquipe() : 0;
  try {
    if (antigo != 0) {
      // Declining returns with the member registered but not linked to this pregão.
      if (!m_dm.prompt().confirm(QStringLiteral("Deseja vincular o novo pregoeiro:\r") + nome +
                                 QStringLiteral("\r") +
                                 QStringLiteral("à equipe de apoio deste pregão?")))
        return;
      defineComoPregoeiro(novo);
      // The old auctioneer's link row is rewritten in place to the new member, after the pregão
      // record already names the new one.
      m_dm.freeQuery(QStringLiteral("UPDATE PREGAOEQUIPEAPOIO\n"
                                    "SET\n"
                                    "  CODIGOORGAO = :P_CODIGOORGAO,\n"
                                    "  CODIGOPREGAO = :P_CODIGOPREGAO,\n"
                                    "  CODIGOEQUIPEAPOIO = :P_NOVO\n"
                                    "WHERE\n"
                                    "  CODIGOORGAO = :P_CODIGOORGAO\n"
                                    "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                    "  AND CODIGOEQUIPEAPOIO = :P_ANTIGO"),
                     {{QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao},
                      {QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao},
                      {QStringLiteral("P_NOVO"), novo},
                      {QStringLiteral("P_ANTIGO"), antigo}});
    } else {
      m_dm.freeQuery(QStringLiteral("INSERT INTO PREGAOEQUIPEAPOIO\n"
                                    "(CODIGOORGAO, CODIGOPREGAO,CODIGOEQUIPEAPOIO)\n"
                                    "VALUES (\n"
                                    ":P_CODIGOORGAO,\n"
                                    ":P_CODIGOPREGAO,\n"
                                    ":P_CODIGOEQUIPEAPOIO)"),
                     {{QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao},
                      {QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao},
                      {QStringLiteral("P_CODIGOEQUIPEAPOIO"), novo}});
    }
    releLista(novo);
  } catch (const DatabaseError&) {
    // After a failure the list is reread without selecting anyone.
    releLista(0);
    m_dm.prompt().inform(QStringLiteral("Não foi possível incluir a equipe de apoio do pregão."));
  }
}

// Throws a Refusal when no linked member is shown; callers must handle it.
void PainelEquipeApoio::alterarMembro() {
  if (!m_equipe.isOpen() || m_equipe.isEmpty())
    throw Refusal(
        QStringLiteral("Você deve vincular os membros da equipe de apoio antes de alterar."));
  const int membro = m_equipe.asInt(QStringLiteral("CODIGOEQUIPEAPOIO"));
  // As the list held them before the change.
  const bool eraPregoeiro = flagPregoeiro(membro) == QStringLiteral("S");
  const int pregoeiroAntes = pregoeiroDaEquipe();
  abreCadastroMembro(membro);
  const bool tornouSePregoeiro = !eraPregoeiro && flagPregoeiro(membro) == QStringLiteral("S");
  // Example: members 5 (auctioneer) and 8 are linked; editing 8 to become an auctioneer deletes
  // 8's link, rereads the list and refuses.
  if (tornouSePregoeiro && pregoeiroAntes != 0 && pregoeiroAntes != membro) {
    m_dm.freeQuery(QStringLiteral("DELETE FROM PREGAOEQUIPEAPOIO\n"
                                  "WHERE\n"
                                  "  CODIGOORGAO = :P_CODIGOORGAO\n"
                                  "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                  "  AND CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
                   {{QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao},
                    {QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao},
                    {QStringLiteral("P_CODIGOEQUIPEAPOIO"), membro}});
    releLista(0);
    throw Refusal(QStringLiteral(
        "Já existe um pregoeiro neste pregão!\rO registro alterado foi excluído do pregão."));
  }
  releLista(membro);
}

void PainelEquipeApoio::alterarPregoeiro() {
  // No search is offered when the data module has no search function set.
  if (!m_dm.pesquisa) return;
  const PesquisaResultado escolhido = m_dm.pesquisa(
      QStringLiteral("Pesquisa de Pregoeiro"),
      {QStringLiteral("CODIGOEQUIPEAPOIO"), QStringLiteral("NOMEEQUIPEAPOIO")},
      QStringLiteral("PREGOEIRO = 'S' AND ATIVO = 'S'"), QStringLiteral("EQUIPEAPOIO"),
      {QStringLiteral("Código"), QStringLiteral("Nome")});
  // A code of 0 or below (nothing chosen) or the current auctioneer changes nothing; the link
  // table itself is never touched here.
  if (escolhido.codigo <= 0 || escolhido.codigo == codigoPregoeiro()) return;
  defineComoPregoeiro(escolhido.codigo);
}
