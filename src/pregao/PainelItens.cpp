/*
 * Builds the item panel over the data module's shared cdsPregaoItem set and keeps its title line,
 * memos and item count in step with that set through its currentChanged, dataReset, rowChanged,
 * rowInserted and rowRemoved signals. A change of current item rereads the item's proposal,
 * session and product-sheet sets, with m_itemLido skipping rereads of the same item. Commands run
 * inside runGuarded with the data module's prompt, and a Refusal thrown inside ends the rest of
 * the command. Commands that change data reread the list through recarrega and emit
 * itensAlterados. An event filter turns Enter in the jump box or the grid into positioning or the
 * double-click action.
 */
#include "pregao/PainelItens.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Refusal.h"
#include "core/access/TdlgLoginAcesso.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/RecordSetModel.h"
#include "interchange/TdlgImportaItem.h"
#include "pregao/CamposItens.h"
#include "pregao/ItensPregao.h"
#include "pregao/TdlgPregaoItem.h"

namespace {
// Read-only memo capped at 70 pixels high; Tab moves focus instead of inserting a tab, so the
// constructor's tab order can pass through it.
QPlainTextEdit* memoLeitura(QWidget* parent, const QString& nome) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(nome);
  m->setReadOnly(true);
  m->setTabChangesFocus(true);
  m->setMaximumHeight(70);
  return m;
}

QLabel* rotulo(QWidget* parent, const QString& texto) {
  auto* l = new QLabel(texto, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}
}  // namespace

// m_itens is a reference to the data module's set, not a copy, so its current row and state are
// the same ones other users of cdsPregaoItem work on.
PainelItens::PainelItens(TmodVESTRA& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_itens(dm.cds(QStringLiteral("cdsPregaoItem"))) {
  setObjectName(QStringLiteral("pnlItens"));
  InstalaCamposItens(dm);
  // The proposal query text is kept once here, so leDependentes can add " DESC" to this base each
  // time without the suffix piling up.
  m_sqlPropostas = dm.cds(QStringLiteral("cdsPregaoProposta")).selectSql();

  // Title line: the number (a click opens the jump box) and the basic name.
  btnNumeroItem = new QToolButton(this);
  btnNumeroItem->setObjectName(QStringLiteral("btnNumeroItem"));
  btnNumeroItem->setAutoRaise(true);
  btnNumeroItem->setToolTip(QStringLiteral("Digite o código do ITEM para ser posicionado"));
  btnNumeroItem->setMinimumWidth(60);
  edtPosicionaItem = new QLineEdit(this);
  edtPosicionaItem->setObjectName(QStringLiteral("edtPosicionaItem"));
  edtPosicionaItem->setToolTip(QStringLiteral("Digite o código do ITEM para ser posicionado"));
  edtPosicionaItem->setMaximumWidth(80);
  // Hidden until btnNumeroItem is clicked; the two share the title spot and eventFilter swaps them
  // back on focus-out.
  edtPosicionaItem->hide();
  KeyFilter::apply(edtPosicionaItem, KeyFilter::Kind::Digits);
  // Routes this box's key presses and focus-out to eventFilter.
  edtPosicionaItem->installEventFilter(this);
  lblNomeBasico = new QLabel(this);
  lblNomeBasico->setObjectName(QStringLiteral("lblNomeBasico"));
  auto* titulo = new QHBoxLayout;
  titulo->addWidget(rotulo(this, QStringLiteral("Item")));
  titulo->addWidget(btnNumeroItem);
  titulo->addWidget(edtPosicionaItem);
  titulo->addSpacing(12);
  titulo->addWidget(rotulo(this, QStringLiteral("Nome Básico do Item")));
  // Stretch factor 1 gives the leftover width of the title line to the basic name.
  titulo->addWidget(lblNomeBasico, 1);

  auto* lblEspecificacao = rotulo(this, QStringLiteral("Especificacao"));
  memEspecificacao = memoLeitura(this, QStringLiteral("memEspecificacao"));
  lblEspecificacao->setBuddy(memEspecificacao);

  grdItens = new QTableView(this);
  grdItens->setObjectName(QStringLiteral("grdItens"));
  m_modelo =
      new RecordSetModel(m_itens,
                         {{QStringLiteral("CODIGOITEM"), QStringLiteral("Item"), 50},
                          {QStringLiteral("NOMEUNIDADE"), QStringLiteral("Unidade"), 90},
                          {QStringLiteral("NOMEBASICO"), QStringLiteral("Nome Básico"), 320},
                          {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde."), 100},
                          {QStringLiteral("PRECOFINAL"), QStringLiteral("R$ Final"), 110},
                          {QStringLiteral("NomeSituacaoItem"), QStringLiteral("Situação"), 100}},
                         this);
  bindGrid(grdItens, m_modelo);
  grdItens->verticalHeader()->hide();
  grdItens->horizontalHeader()->setStretchLastSection(true);
  grdItens->setTabKeyNavigation(false);
  // With ActionsContextMenu a right-click lists the grid's own actions, here only
  // actRefazerExecucao.
  grdItens->setContextMenuPolicy(Qt::ActionsContextMenu);
  actRefazerExecucao = new QAction(QStringLiteral("Refazer Execução do Item"), grdItens);
  actRefazerExecucao->setObjectName(QStringLiteral("actRefazerExecucao"));
  // Stays disabled until setExecucaoAtiva(true).
  actRefazerExecucao->setEnabled(false);
  grdItens->addAction(actRefazerExecucao);
  connect(actRefazerExecucao, &QAction::triggered, this, &PainelItens::refazerExecucao);
  connect(grdItens, &QTableView::doubleClicked, this, &PainelItens::duploClique);
  // Enter on the grid goes through eventFilter to duploClique, matching a double-click.
  grdItens->installEventFilter(this);

  auto* barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("tbItens"));
  lblQuantidadeItens = new QLabel(QStringLiteral("Itens: 0"), barra);
  lblQuantidadeItens->setObjectName(QStringLiteral("lblQuantidadeItens"));
  barra->addWidget(lblQuantidadeItens);
  barra->addSeparator();
  btnFuncoesItem = new QToolButton(barra);
  btnFuncoesItem->setObjectName(QStringLiteral("btnFuncoesItem"));
  btnFuncoesItem->setText(QStringLiteral("Funções para o Item"));
  // InstantPopup opens the menu on click; the button has no action of its own.
  btnFuncoesItem->setPopupMode(QToolButton::InstantPopup);
  btnFuncoesItem->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(btnFuncoesItem);
  actAlterarParaAndamento = menu->addAction(QStringLiteral("Alterar para Andamento"));
  actAlterarParaAndamento->setObjectName(QStringLiteral("actAlterarParaAndamento"));
  actExcluirItens = menu->addAction(QStringLiteral("Excluir Itens deste Pregão..."));
  actExcluirItens->setObjectName(QStringLiteral("actExcluirItens"));
  btnFuncoesItem->setMenu(menu);
  barra->addWidget(btnFuncoesItem);
  // Not handled here: the panel only forwards the request as a signal.
  connect(actAlterarParaAndamento, &QAction::triggered, this,
          &PainelItens::alterarParaAndamentoSolicitado);
  connect(actExcluirItens, &QAction::triggered, this, &PainelItens::excluirItens);

  auto* lblObservacao = rotulo(this, QStringLiteral("Observações do Item:"));
  memObservacao = memoLeitura(this, QStringLiteral("memObservacao"));
  lblObservacao->setBuddy(memObservacao);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(titulo);
  layout->addWidget(lblEspecificacao);
  layout->addWidget(memEspecificacao);
  layout->addWidget(grdItens, 1);
  layout->addWidget(barra);
  layout->addWidget(lblObservacao);
  layout->addWidget(memObservacao);
  setTabOrder(btnNumeroItem, edtPosicionaItem);
  setTabOrder(edtPosicionaItem, memEspecificacao);
  setTabOrder(memEspecificacao, grdItens);
  setTabOrder(grdItens, btnFuncoesItem);
  setTabOrder(btnFuncoesItem, memObservacao);

  connect(btnNumeroItem, &QToolButton::clicked, this, &PainelItens::abrePosicionamento);
  // duploClique-free row moves refresh the display and the dependents; leDependentes returns at
  // once when the item code is unchanged.
  connect(&m_itens, &RecordSet::currentChanged, this, [this] {
    mostraItem();
    leDependentes();
  });
  // After a reset only the display and count are refreshed; dependents are read by the callers,
  // such as recarrega after open.
  connect(&m_itens, &RecordSet::dataReset, this, [this] {
    mostraItem();
    mostraQuantidade();
  });
  // A row edit refreshes the display only, so dependents are not reread while a row changes.
  connect(&m_itens, &RecordSet::rowChanged, this, &PainelItens::mostraItem);
  connect(&m_itens, &RecordSet::rowInserted, this, &PainelItens::mostraQuantidade);
  connect(&m_itens, &RecordSet::rowRemoved, this, &PainelItens::mostraQuantidade);
  mostraItem();
}

PainelItens::~PainelItens() = default;

// The codes are kept for leDependentes and every later command.
void PainelItens::recarrega(int codigoOrgao, int codigoPregao) {
  m_codigoOrgao = codigoOrgao;
  m_codigoPregao = codigoPregao;
  runGuarded(m_dm.prompt(), [this] {
    // A pending insert or edit is dropped before closing, so it is never carried into the new
    // parameters.
    if (m_itens.isEditing()) m_itens.cancel();
    m_itens.close();
    m_itens.setParam(QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao);
    m_itens.setParam(QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao);
    // -1 forces the next leDependentes to reread, even when the new first item has the code read
    // last.
    m_itemLido = -1;
    m_itens.open();
    leDependentes();
  });
}

// Only stored; inserirItem, alterarItem and excluirItem return at once when it is false.
void PainelItens::setEditavel(bool editavel) { m_editavel = editavel; }

void PainelItens::setExecucaoAtiva(bool ativa) {
  m_execucaoAtiva = ativa;
  actRefazerExecucao->setEnabled(ativa);
}

// 0 when the list is closed or has no current row (recNo below 0).
int PainelItens::codigoItemSelecionado() const {
  if (!m_itens.isOpen() || m_itens.recNo() < 0) return 0;
  return m_itens.asInt(QStringLiteral("CODIGOITEM"));
}

void PainelItens::mostraItem() {
  const bool ha = m_itens.isOpen() && m_itens.recNo() >= 0;
  btnNumeroItem->setText(ha ? m_itens.asString(QStringLiteral("CODIGOITEM")) : QString());
  lblNomeBasico->setText(ha ? m_itens.asString(QStringLiteral("NOMEBASICO")) : QString());
  const QString especificacao = ha ? m_itens.asString(QStringLiteral("ESPECIFICACAO")) : QString();
  const QString observacao = ha ? m_itens.asString(QStringLiteral("OBSERVACAO")) : QString();
  // setPlainText resets the cursor and scroll, so text is replaced only when it really differs.
  if (memEspecificacao->toPlainText() != especificacao)
    memEspecificacao->setPlainText(especificacao);
  if (memObservacao->toPlainText() != observacao) memObservacao->setPlainText(observacao);
}

void PainelItens::mostraQuantidade() {
  lblQuantidadeItens->setText(
      QStringLiteral("Itens: %1").arg(m_itens.isOpen() ? m_itens.rowCount() : 0));
}

// While the list is closed, empty or editing, item is 0 and the dependent sets open with a null
// item parameter. Example: moving from item 5 to item 7 rereads; a second signal still on item 7
// returns early.
void PainelItens::leDependentes() {
  const bool ha = m_itens.isOpen() && m_itens.recNo() >= 0 && !m_itens.isEditing();
  const int item = ha ? m_itens.asInt(QStringLiteral("CODIGOITEM")) : 0;
  if (item == m_itemLido) return;
  m_itemLido = item;
  const QVariant codigo = item > 0 ? QVariant(item) : QVariant();
  RecordSet& propostas = m_dm.cds(QStringLiteral("cdsPregaoProposta"));
  // Greatest discount first when the item is quoted by discount.
  propostas.close();
  // The stored base text is always used, so the suffix never doubles; a type of 1, as inserirItem
  // sets, keeps the base order.
  propostas.setSelectSql(ha && m_itens.asInt(QStringLiteral("TIPOCOTACAO")) > 1
                             ? m_sqlPropostas + QStringLiteral(" DESC")
                             : m_sqlPropostas);
  // Each set drops a pending edit, closes, gets the pregão and item parameters again and reopens.
  for (const char* nome : {"cdsPregaoProposta", "cdsPregaoSessao", "cdsPregaoItemProduto"}) {
    RecordSet& rs = m_dm.cds(QLatin1String(nome));
    if (rs.isEditing()) rs.cancel();
    rs.close();
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao);
    rs.setParam(QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao);
    rs.setParam(QStringLiteral("P_CODIGOITEM"), codigo);
    rs.open();
  }
}

// A closed list and an empty list are refused with different messages.
void PainelItens::confereSelecao() const {
  if (!m_itens.isOpen())
    throw Refusal(QStringLiteral("Não existem itens para manutenção de registros!"));
  if (m_itens.isEmpty()) throw Refusal(QStringLiteral("Não existem registros selecionados!"));
}

// The block ends the dialog's life before the list and dependents are refreshed.
void PainelItens::abreDialogo() {
  {
    TdlgPregaoItem dialogo(m_dm, this);
    m_dm.ui().exec(dialogo);
  }
  // Whatever the dialog left in editing is discarded rather than posted.
  if (m_itens.isEditing()) m_itens.cancel();
  m_itemLido = -1;
  leDependentes();
  mostraItem();
  emit itensAlterados();
}

void PainelItens::inserirItem() {
  if (!m_editavel) return;
  runGuarded(m_dm.prompt(), [this] {
    if (!m_itens.isOpen())
      throw Refusal(QStringLiteral("Não existem itens para manutenção de registros!"));
    // When PregaoTemLance reports true for the pregão, the command stops before a row is appended.
    if (PregaoTemLance(m_dm.db(), m_codigoPregao)) throw Refusal(MensagemInclusaoComLance());
    // Defaults of a new item; status "AN" is the one alterarItem requires for later edits.
    m_itens.append();
    m_itens.setValueUnchecked(QStringLiteral("CODIGOORGAO"), m_codigoOrgao);
    m_itens.setValueUnchecked(QStringLiteral("CODIGOPREGAO"), m_codigoPregao);
    m_itens.setValueUnchecked(QStringLiteral("SITUACAOITEM"), QStringLiteral("AN"));
    m_itens.setValueUnchecked(QStringLiteral("TIPOCOTACAO"), 1);
    m_itens.setValueUnchecked(QStringLiteral("QUANTIDADE"), 1);
    m_itens.setValueUnchecked(QStringLiteral("REDUCAOMINIMA"), 0);
    m_itens.setValueUnchecked(QStringLiteral("PRECOREFERENCIA"), 0);
    m_itens.setValueUnchecked(QStringLiteral("PRECOFINAL"), 0);
    abreDialogo();
  });
}

void PainelItens::alterarItem() {
  if (!m_editavel) return;
  runGuarded(m_dm.prompt(), [this] {
    confereSelecao();
    // Any status other than "AN" is refused.
    if (m_itens.asString(QStringLiteral("SITUACAOITEM")) != QLatin1String("AN"))
      throw Refusal(QStringLiteral("Somente itens em \"ANDAMENTO\" podem ser alterados!"));
    abreDialogo();
  });
}

void PainelItens::excluirItem() {
  if (!m_editavel) return;
  runGuarded(m_dm.prompt(), [this] {
    confereSelecao();
    const int item = codigoItemSelecionado();
    // Code of the row above the current one, 0 on the first row. Example: deleting the row at
    // recNo 3 later selects the code at recNo 2; with 0, selecionaItem does nothing and the first
    // row stays.
    const int anterior =
        m_itens.recNo() > 0
            ? m_itens.value(m_itens.recNo() - 1, QStringLiteral("CODIGOITEM")).toInt()
            : 0;
    // A false result, such as a refused confirmation, leaves the list as it is.
    if (!ExcluiItemPregao(m_dm, m_codigoOrgao, m_codigoPregao, item,
                          m_itens.asString(QStringLiteral("SITUACAOITEM")),
                          [this] { return TdlgLoginAcesso::Confirma(m_dm); }))
      return;
    recarrega(m_codigoOrgao, m_codigoPregao);
    selecionaItem(anterior);
    emit itensAlterados();
  });
}

// Not checked against m_editavel; a closed list passes a count of 0.
void PainelItens::excluirItens() {
  runGuarded(m_dm.prompt(), [this] {
    if (!ExcluiItensPregao(m_dm, m_codigoOrgao, m_codigoPregao,
                           m_itens.isOpen() ? m_itens.rowCount() : 0,
                           [this] { return TdlgLoginAcesso::Confirma(m_dm); }))
      return;
    recarrega(m_codigoOrgao, m_codigoPregao);
    emit itensAlterados();
  });
}

void PainelItens::refazerExecucao() {
  if (!m_execucaoAtiva) return;
  runGuarded(m_dm.prompt(), [this] {
    confereSelecao();
    const int item = codigoItemSelecionado();
    // The pregão's status is read from the database at this moment.
    const int situacao =
        m_dm.db()
            .scalar(QStringLiteral("SELECT CODIGOSITUACAOPREGAO FROM PREGAO\n"
                                   "WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P"),
                    {{QStringLiteral("O"), m_codigoOrgao}, {QStringLiteral("P"), m_codigoPregao}})
            .toInt();
    if (!RefazExecucaoItem(m_dm, m_codigoOrgao, m_codigoPregao, situacao, item,
                           m_itens.asString(QStringLiteral("SITUACAOITEM"))))
      return;
    // Closed so no stale rows show; recarrega then reopens proposals and sessions through
    // leDependentes, while the bid set stays closed.
    for (const char* nome : {"cdsPregaoProposta", "cdsPregaoLance", "cdsPregaoSessao"})
      m_dm.cds(QLatin1String(nome)).close();
    recarrega(m_codigoOrgao, m_codigoPregao);
    // The same item is selected again after the reread.
    selecionaItem(item);
    emit itensAlterados();
  });
}

void PainelItens::importarItens(int codigoOrgao, int codigoPregao) {
  // Captures by reference, which holds because the lambda runs within this call.
  runGuarded(m_dm.prompt(), [&] {
    if (!TdlgImportaItem::Executa(m_dm, codigoOrgao, codigoPregao, this)) return;
    recarrega(codigoOrgao, codigoPregao);
    emit itensAlterados();
  });
}

// Codes of 0 or less and a closed list are ignored; an unlisted code leaves the selection where it
// is.
void PainelItens::selecionaItem(int codigoItem) {
  if (codigoItem > 0 && m_itens.isOpen())
    m_itens.locate({QStringLiteral("CODIGOITEM")}, {codigoItem});
}

// The execution group asks the window for proposals; otherwise the item edit runs, with its own
// checks.
void PainelItens::duploClique() {
  if (m_execucaoAtiva)
    emit cadastrarPropostasSolicitado();
  else
    alterarItem();
}

// The box starts with the current number, fully selected, so typing replaces it.
void PainelItens::abrePosicionamento() {
  edtPosicionaItem->setText(btnNumeroItem->text());
  btnNumeroItem->hide();
  edtPosicionaItem->show();
  edtPosicionaItem->setFocus();
  edtPosicionaItem->selectAll();
}

// Text that is not a number moves nothing.
void PainelItens::posiciona() {
  bool ok = false;
  const int numero = edtPosicionaItem->text().toInt(&ok);
  if (ok) selecionaItem(numero);
  grdItens->setFocus();  // leaving the box hides it
}

bool PainelItens::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtPosicionaItem) {
    if (event->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        posiciona();
        // Enter is consumed so it goes no further than the box.
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Losing focus, for instance to the grid in posiciona, swaps the button back in.
      edtPosicionaItem->hide();
      btnNumeroItem->show();
    }
  } else if (watched == grdItens && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      duploClique();
      return true;
    }
  }
  // All other events keep the base handling.
  return QWidget::eventFilter(watched, event);
}
