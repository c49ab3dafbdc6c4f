/*
 * Edits one pregão item held in the shared cdsPregaoItem record set, together with its sheet of
 * composing products in cdsPregaoItemProduto. The form is built from PainelCampos bound to the
 * item, with a values tab and a product-grid tab. Salvar is rewired to refuse an empty "Item
 * Composto?" before posting. Every product action first gets the item saved and then reloads the
 * sheet. A simple item ('N') keeps one product, whose quantity, unit and value are copied back to
 * the item. The dialog hooks the sheet's afterPost to recompute a composite item's estimated
 * value, and unhooks on destruction.
 */
#include "pregao/TdlgPregaoItem.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"
#include "core/ui/RecordSetModel.h"
#include "pregao/ItensPregao.h"
#include "pregao/TdlgPregaoItemNomeBasicoLote.h"
#include "pregao/TdlgPregaoItemProduto.h"
#include "pregao/UnidadeItem.h"
#include "registers/PainelCampos.h"
#include "registers/TdlgPesquisaProduto.h"
#include "registers/TdlgProduto.h"

namespace {
// Shown whenever an item would be saved, or receive a product, while ITEMCOMPOSTO is still empty.
const QString kInformeComposto =
    QStringLiteral("Antes é necessário informar se o item é composto ou não!");
const QString kSemSelecao = QStringLiteral("Não existem registros selecionados!");

// setAutoDefault(false) keeps these buttons from becoming the dialog's default when focused, so
// Enter in a field does not press them; an empty hint leaves no tooltip.
QPushButton* botao(QWidget* parent, const char* name, const QString& caption,
                   const QString& hint = QString()) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(hint);
  b->setAutoDefault(false);
  return b;
}

// Null and whitespace-only values both count as empty, e.g. "  " is empty.
bool vazio(const RecordSet& rs, const QString& campo) {
  return rs.value(campo).isNull() || rs.asString(campo).trimmed().isEmpty();
}
}  // namespace

// Both members refer to the data module's shared record sets, so the dialog edits whatever item
// row the caller left current.
TdlgPregaoItem::TdlgPregaoItem(TmodVESTRA& dm, QWidget* parent)
    : TdlgCadastro(dm, parent),
      m_item(dm.cds(QStringLiteral("cdsPregaoItem"))),
      m_produtos(dm.cds(QStringLiteral("cdsPregaoItemProduto"))) {
  setObjectName(QStringLiteral("dlgPregaoItem"));
  setCaption(QStringLiteral("Item de Pregão"));
  setWindowTitle(QStringLiteral("Item de Pregao"));

  // The pregão the item belongs to, under the title.
  QSqlQuery q = dm.db().exec(
      QStringLiteral("SELECT ORGAO.NOMEORGAO, ORGAO.NOMESECRETARIA, PREGAO.NUMEROPREGAO,\n"
                     "  PREGAO.NUMEROPROCESSO, SITUACAOPREGAO.NOMESITUACAOPREGAO\n"
                     "FROM PREGAO\n"
                     "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
                     "  LEFT JOIN SITUACAOPREGAO\n"
                     "    ON SITUACAOPREGAO.CODIGOSITUACAOPREGAO = PREGAO.CODIGOSITUACAOPREGAO\n"
                     "WHERE PREGAO.CODIGOORGAO = :O AND PREGAO.CODIGOPREGAO = :P"),
      {{QStringLiteral("O"), m_item.value(QStringLiteral("CODIGOORGAO"))},
       {QStringLiteral("P"), m_item.value(QStringLiteral("CODIGOPREGAO"))}});
  if (q.next())
    setRecordName(QStringLiteral("%1 - %2\nPregão nº %3 - Processo %4 - Situação: %5")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString()));

  Prompt& prompt = dm.prompt();
  PainelCampos p(dataPanel(), m_item, prompt);
  p.leitura(QStringLiteral("Item"), QStringLiteral("CODIGOITEM"), 0, 0);
  p.texto(QStringLiteral("&Quantidade"), QStringLiteral("QUANTIDADE"), 0, 1)
      ->setAlignment(Qt::AlignRight);
  p.texto(QStringLiteral("Nome &Básico"), QStringLiteral("NOMEBASICO"), 1, 0, 3);
  p.leitura(QStringLiteral("Unidade"), QStringLiteral("CODIGOUNIDADE"), 2, 0);
  p.leitura(QString(), QStringLiteral("NOMEUNIDADE"), 2, 1);
  auto* btnPesquisarUnidade = botao(dataPanel(), "btnPesquisarUnidade", QStringLiteral("..."),
                                    QStringLiteral("Pesquisar a unidade"));
  auto* btnIncluirUnidade = botao(dataPanel(), "btnIncluirUnidade", QStringLiteral("+"),
                                  QStringLiteral("Incluir uma unidade"));
  btnPesquisarUnidade->setFixedWidth(32);
  btnIncluirUnidade->setFixedWidth(32);
  p.grid()->addWidget(btnPesquisarUnidade, 2, 4);
  p.grid()->addWidget(btnIncluirUnidade, 2, 5);
  // setTabChangesFocus makes Tab move to the next field instead of typing a tab into the text.
  for (QPlainTextEdit* memo :
       {p.memo(QStringLiteral("&Especificação"), QStringLiteral("ESPECIFICACAO"), 3, 0, 3),
        p.memo(QStringLiteral("&Observações"), QStringLiteral("OBSERVACAO"), 4, 0, 3)}) {
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(72);
  }
  // escolheComposto maps button id 0 to 'S' and any other id to 'N', which matches this list
  // order; button(0) is the "Sim" button focused by the save checks.
  m_composto = p.radios(
      QStringLiteral("Item Co&mposto?"), QStringLiteral("ITEMCOMPOSTO"), 5, 0,
      {{QStringLiteral("Sim"), QStringLiteral("S")}, {QStringLiteral("Não"), QStringLiteral("N")}});
  findChild<QGroupBox*>(QStringLiteral("rdgITEMCOMPOSTO"))
      ->setToolTip(QStringLiteral(
          "Exemplo de item composto:\r\n  KIT ESCOLAR, composto por caneta, lápis e borracha\r\n"
          "Exemplo de item simples:\r\n  CADEIRA DE ESTUDANTE COM APOIO"));
  // Stored as '1' for lowest price and '2' for highest discount.
  p.radios(QStringLiteral("&Tipo de cotação / Forma de Andamento"), QStringLiteral("TIPOCOTACAO"),
           5, 1,
           {{QStringLiteral("Menor PREÇO"), QStringLiteral("1")},
            {QStringLiteral("Maior DESCONTO"), QStringLiteral("2")}},
           2);
  findChild<QGroupBox*>(QStringLiteral("rdgTIPOCOTACAO"))
      ->setToolTip(QStringLiteral("Os lances serão computados em decrescente para cotação por "
                                  "menor preço e de ordem crescente para maior desconto."));

  tabItem = new QTabWidget(dataPanel());
  tabItem->setObjectName(QStringLiteral("tabItem"));
  p.grid()->addWidget(tabItem, 6, 0, 1, 6);

  // "Sumário": the item's values.
  auto* sumario = new QWidget(tabItem);
  sumario->setObjectName(QStringLiteral("tabSumario"));
  PainelCampos s(sumario, m_item, prompt);
  auto* grpValor = new QGroupBox(QStringLiteral("Valor Estimado"), sumario);
  grpValor->setObjectName(QStringLiteral("grpValorEstimado"));
  auto* valor = new QWidget(grpValor);
  auto* valorLayout = new QVBoxLayout(grpValor);
  valorLayout->setContentsMargins(0, 0, 0, 0);
  valorLayout->addWidget(valor);
  PainelCampos v(valor, m_item, prompt);
  v.texto(QStringLiteral("&Unitário"), QStringLiteral("PRECOREFERENCIA"), 0, 0)
      ->setAlignment(Qt::AlignRight);
  v.leitura(QStringLiteral("Total"), QStringLiteral("PRECOTOTAL"), 0, 1)
      ->setAlignment(Qt::AlignRight);
  s.grid()->addWidget(grpValor, 0, 0, 1, 4);
  // A blank or zero maximum or minimum price is not taken into account.
  const QString hintPreco = QStringLiteral("Mantenha em branco ou 0 (zero) para não considerar");
  QLineEdit* maximo = s.texto(QStringLiteral("Preço Máximo"), QStringLiteral("PRECOFINAL"), 1, 0);
  QLineEdit* minimo = s.texto(QStringLiteral("Preço Mínimo"), QStringLiteral("PRECOMINIMO"), 1, 1);
  maximo->setToolTip(hintPreco);
  minimo->setToolTip(hintPreco);
  maximo->setAlignment(Qt::AlignRight);
  minimo->setAlignment(Qt::AlignRight);
  s.texto(QStringLiteral("Redução Mínima"), QStringLiteral("REDUCAOMINIMA"), 2, 0)
      ->setAlignment(Qt::AlignRight);
  // Tells how REDUCAOMINIMA is read: '0' as an amount in reais, '1' as a percentage.
  s.radios(QStringLiteral("Redução Mínima &Lances"), QStringLiteral("TIPOREDUCAO"), 2, 1,
           {{QStringLiteral("Valor (R$)"), QStringLiteral("0")},
            {QStringLiteral("Percentual (%)"), QStringLiteral("1")}});
  findChild<QGroupBox*>(QStringLiteral("rdgTIPOREDUCAO"))
      ->setToolTip(QStringLiteral("Permite a redução de lances por moeda ou por (%)\r\nInforme no "
                                  "campo \"Redução Mínima\""));
  s.grid()->setRowStretch(3, 1);
  tabItem->addTab(sumario, QStringLiteral("Sumá&rio"));

  // "Composição de Produtos": the product sheet.
  auto* composicao = new QWidget(tabItem);
  composicao->setObjectName(QStringLiteral("tabComposicao"));
  grdProdutos = new QTableView(composicao);
  grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
  // Columns of the product sheet as field, caption and width.
  auto* modelo =
      new RecordSetModel(m_produtos,
                         {{QStringLiteral("CODIGOPRODUTO"), QStringLiteral("Código"), 60},
                          {QStringLiteral("NOMEPRODUTO"), QStringLiteral("Produto"), 280},
                          {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde."), 90},
                          {QStringLiteral("VALOR"), QStringLiteral("R$ Produto"), 100},
                          {QStringLiteral("VALORTOTAL"), QStringLiteral("Total"), 100}},
                         grdProdutos);
  bindGrid(grdProdutos, modelo);
  grdProdutos->verticalHeader()->hide();
  // With tab-key navigation off, Tab leaves the grid instead of walking its cells.
  grdProdutos->setTabKeyNavigation(false);
  auto* btnNovoProduto = botao(composicao, "btnNovoProduto", QStringLiteral("&Novo Produto"),
                               QStringLiteral("Insere um novo produto para compor a planilha"));
  auto* btnIncluirProduto = botao(composicao, "btnIncluirProduto", QStringLiteral("&Incluir"));
  auto* btnEditarProduto = botao(composicao, "btnEditarProduto", QStringLiteral("E&ditar"));
  auto* btnExcluirProduto = botao(composicao, "btnExcluirProduto", QStringLiteral("E&xcluir"));
  auto* botoes = new QVBoxLayout;
  for (QPushButton* b : {btnNovoProduto, btnIncluirProduto, btnEditarProduto, btnExcluirProduto})
    botoes->addWidget(b);
  botoes->addStretch();
  auto* composicaoLayout = new QHBoxLayout(composicao);
  composicaoLayout->addWidget(grdProdutos, 1);
  composicaoLayout->addLayout(botoes);
  tabItem->addTab(composicao, QStringLiteral("Com&posição de Produtos"));

  // The footer's visibility is kept by mostraRodape.
  lblSemProdutos =
      new QLabel(QStringLiteral("* Não existem produtos relacionados ao item"), dataPanel());
  lblSemProdutos->setObjectName(QStringLiteral("lblSemProdutos"));
  lblSemProdutos->setStyleSheet(QStringLiteral("color: #800000;"));
  p.grid()->addWidget(lblSemProdutos, 7, 0, 1, 6);

  connect(btnPesquisarUnidade, &QPushButton::clicked, this,
          [this] { PesquisaUnidade(this->dm(), m_item); });
  connect(btnIncluirUnidade, &QPushButton::clicked, this,
          [this] { IncluiUnidade(this->dm(), this, m_item); });
  connect(btnNovoProduto, &QPushButton::clicked, this, &TdlgPregaoItem::btnNovoProdutoClick);
  connect(btnIncluirProduto, &QPushButton::clicked, this, &TdlgPregaoItem::btnIncluirProdutoClick);
  connect(btnEditarProduto, &QPushButton::clicked, this, &TdlgPregaoItem::btnEditarProdutoClick);
  connect(btnExcluirProduto, &QPushButton::clicked, this, &TdlgPregaoItem::btnExcluirProdutoClick);
  connect(m_composto, &QButtonGroup::idClicked, this, &TdlgPregaoItem::escolheComposto);
  connect(tabItem, &QTabWidget::currentChanged, this, &TdlgPregaoItem::trocaAba);
  // The footer follows every reset, move, insert and removal in the product sheet.
  connect(&m_produtos, &RecordSet::dataReset, this, &TdlgPregaoItem::mostraRodape);
  connect(&m_produtos, &RecordSet::currentChanged, this, &TdlgPregaoItem::mostraRodape);
  connect(&m_produtos, &RecordSet::rowInserted, this, &TdlgPregaoItem::mostraRodape);
  connect(&m_produtos, &RecordSet::rowRemoved, this, &TdlgPregaoItem::mostraRodape);
  // "&Salvar" first checks "Item Composto?".
  disconnect(btnSalvar(), &QPushButton::clicked, this, &TdlgCadastro::btnSalvarClick);
  connect(btnSalvar(), &QPushButton::clicked, this, &TdlgPregaoItem::salvar);

  // Each saved product row gives a lot its estimated value, while this dialog is open.
  m_aposGravarProduto = m_produtos.afterPost;
  m_produtos.afterPost = [this](RecordSet& rs) {
    if (m_aposGravarProduto) m_aposGravarProduto(rs);
    atualizaValorEstimado();
  };

  setRecordSet(m_item);
  // Sets the footer for the sheet's state on opening, before any of the signals above fire.
  mostraRodape();
}

// Puts back the afterPost hook saved in the constructor, so the shared record set stops calling
// into a destroyed dialog.
TdlgPregaoItem::~TdlgPregaoItem() { m_produtos.afterPost = m_aposGravarProduto; }

// Every time the dialog is shown, focus and selection go to the quantity field, after the base
// class has handled the event.
void TdlgPregaoItem::showEvent(QShowEvent* event) {
  TdlgCadastro::showEvent(event);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtQUANTIDADE"))) {
    e->setFocus();
    e->selectAll();
  }
}

void TdlgPregaoItem::mostraRodape() {
  // Visible when the sheet is closed or has no rows.
  lblSemProdutos->setVisible(!m_produtos.isOpen() || m_produtos.isEmpty());
}

// Returns whether the item is stored when it returns. With no edit pending, a current row counts
// as saved. A pending edit with an empty ITEMCOMPOSTO is refused with focus on "Sim". Otherwise
// the edit is posted, and an error is reported and gives false.
bool TdlgPregaoItem::gravaItem() {
  if (!commitEditors()) return false;
  if (!m_item.isEditing()) return m_item.recNo() >= 0;
  if (vazio(m_item, QStringLiteral("ITEMCOMPOSTO"))) {
    if (QAbstractButton* b = m_composto->button(0)) b->setFocus();
    dm().prompt().error(kInformeComposto);
    return false;
  }
  // Read before posting, since the post ends the Insert state.
  const bool novo = m_item.state() == RecordSet::State::Insert;
  if (!runGuarded(dm().prompt(), [this] { m_item.post(); })) return false;
  // After a first insert the sheet is reloaded, so it filters by the item's new key.
  if (novo) leProdutos();
  return true;
}

// The save button ignores the result; failures have already been reported.
void TdlgPregaoItem::salvar() { gravaItem(); }

// Same checks as gravaItem, but for use inside runGuarded blocks. It throws Abort when the editors
// cannot commit and a Refusal for the other failures, so the calling action stops there.
void TdlgPregaoItem::exigeItemGravado() {
  if (!commitEditors()) throw Abort();
  if (!m_item.isEditing()) {
    if (m_item.recNo() < 0) throw Refusal(kSemSelecao);
    return;
  }
  if (vazio(m_item, QStringLiteral("ITEMCOMPOSTO"))) {
    if (QAbstractButton* b = m_composto->button(0)) b->setFocus();
    throw Refusal(kInformeComposto);
  }
  const bool novo = m_item.state() == RecordSet::State::Insert;
  // Both refusals and database errors from the post become a Refusal, with a note added that a
  // product only enters the sheet of a saved item.
  try {
    m_item.post();
  } catch (const Refusal& e) {
    throw Refusal(e.message() +
                  QStringLiteral("\rO produto só entra na planilha de um item salvo."));
  } catch (const DatabaseError& e) {
    throw Refusal(e.message() +
                  QStringLiteral("\rO produto só entra na planilha de um item salvo."));
  }
  if (novo) leProdutos();
}

// Reopens the product sheet filtered by the item's keys. Pending product edits are cancelled
// first. An item still being inserted, or one with no current row, passes a null CODIGOITEM. A
// positive codigoProduto is then made the current row.
void TdlgPregaoItem::leProdutos(int codigoProduto) {
  if (m_produtos.isEditing()) m_produtos.cancel();
  m_produtos.close();
  const bool gravado = m_item.state() != RecordSet::State::Insert && m_item.recNo() >= 0;
  m_produtos.setParam(QStringLiteral("P_CODIGOORGAO"), m_item.value(QStringLiteral("CODIGOORGAO")));
  m_produtos.setParam(QStringLiteral("P_CODIGOPREGAO"),
                      m_item.value(QStringLiteral("CODIGOPREGAO")));
  m_produtos.setParam(QStringLiteral("P_CODIGOITEM"),
                      gravado ? m_item.value(QStringLiteral("CODIGOITEM")) : QVariant());
  m_produtos.open();
  if (codigoProduto > 0) m_produtos.locate({QStringLiteral("CODIGOPRODUTO")}, {codigoProduto});
}

// Tab 1, the composition, is only for composite items. Otherwise a notice is shown and tab 0 is
// restored, and that change re-enters here with index 0 and returns at once.
void TdlgPregaoItem::trocaAba(int index) {
  if (index != 1 || m_item.asString(QStringLiteral("ITEMCOMPOSTO")) == QLatin1String("S")) return;
  dm().prompt().inform(
      QStringLiteral("Indique o item como composto para acessar a aba com a composição!"));
  tabItem->setCurrentIndex(0);
}

// Runs after a click on the Sim/Não group. Id 0 means 'S'. If the field does not hold the clicked
// value, the record refused the change and nothing is proposed.
void TdlgPregaoItem::escolheComposto(int id) {
  const QString escolha = id == 0 ? QStringLiteral("S") : QStringLiteral("N");
  if (m_item.asString(QStringLiteral("ITEMCOMPOSTO")) != escolha) return;  // refused
  Prompt& prompt = dm().prompt();
  // An empty sheet only offers, for a simple item, to link an existing product through the same
  // path as "Incluir".
  if (!m_produtos.isOpen() || m_produtos.isEmpty()) {
    if (escolha == QLatin1String("N") &&
        prompt.confirm(QStringLiteral("Deseja vincular a um produto existente?")))
      btnIncluirProdutoClick();
    return;
  }
  const QString especificacao = m_item.asString(QStringLiteral("ESPECIFICACAO"));
  // Nothing is proposed when the specification already equals the current product's name.
  if (especificacao == m_produtos.asString(QStringLiteral("NOMEPRODUTO"))) return;
  runGuarded(prompt, [&] {
    if (escolha == QLatin1String("S")) {
      if (!prompt.confirm(QStringLiteral(
              "Deseja inserir uma especificação padrão para este item composto de pregão?")))
        return;
      if (!especificacao.trimmed().isEmpty() &&
          !prompt.confirm(QStringLiteral(
              "Já existe uma especificação para este item composto, deseja sobrescrever?")))
        return;
      // A composite item's specification becomes all product names, one per line; e.g. products
      // CANETA and LÁPIS give "CANETA\nLÁPIS".
      QStringList nomes;
      for (int r = 0; r < m_produtos.rowCount(); ++r)
        nomes << m_produtos.value(r, QStringLiteral("NOMEPRODUTO")).toString();
      if (!m_item.isEditing()) m_item.edit();
      m_item.setValue(QStringLiteral("ESPECIFICACAO"), nomes.join(QLatin1Char('\n')));
    } else {
      if (!prompt.confirm(QStringLiteral(
              "Deseja inserir uma especificação padrão para o item simples de pregão?")))
        return;
      if (!especificacao.trimmed().isEmpty() &&
          !prompt.confirm(QStringLiteral(
              "Já existe uma especificação para este item simples, deseja sobrescrever?")))
        return;
      // A simple item takes the first row's product name, not the current row's, as both its basic
      // name and its specification.
      const QVariant nome = m_produtos.value(0, QStringLiteral("NOMEPRODUTO"));
      if (!m_item.isEditing()) m_item.edit();
      m_item.setValue(QStringLiteral("NOMEBASICO"), nome);
      m_item.setValue(QStringLiteral("ESPECIFICACAO"), nome);
    }
  });
}

// Links an existing product to the item. The product is picked in the search dialog and read with
// its unit. The item is completed where needed and saved. Then the product is appended to the
// sheet, or replaces the first row of a simple item. The sheet is reloaded on the new product and
// the product dialog opens.
void TdlgPregaoItem::btnIncluirProdutoClick() {
  Prompt& prompt = dm().prompt();
  runGuarded(prompt, [&] {
    if (!commitEditors()) throw Abort();
    if (m_item.recNo() < 0) throw Refusal(kSemSelecao);
    const bool simples = m_item.asString(QStringLiteral("ITEMCOMPOSTO")) == QLatin1String("N");
    // A simple item holding a product asks before replacing it; declining ends the action.
    if (simples && m_produtos.isOpen() && !m_produtos.isEmpty() &&
        !prompt.confirm(QStringLiteral(
            "Já existe um produto relacionado para o item simples.\rDeseja substitui-lo?")))
      return;
    TdlgPesquisaProduto pesquisa(dm(), this);
    // A cancelled search or a search without a product code ends the action without a message.
    if (dm().ui().exec(pesquisa) != QDialog::Accepted || pesquisa.codigoProduto() <= 0) return;
    QSqlQuery q = dm().db().exec(
        QStringLiteral("SELECT\n  PRODUTO.CODIGOPRODUTO,\n  PRODUTO.NOMEPRODUTO,\n"
                       "  PRODUTO.CODIGOUNIDADE,\n  UNIDADE.NOMEUNIDADE\nFROM\n  PRODUTO\n"
                       "  LEFT JOIN UNIDADE ON UNIDADE.CODIGOUNIDADE = PRODUTO.CODIGOUNIDADE\n"
                       "WHERE\n  CODIGOPRODUTO = :CODIGOPRODUTO"),
        {{QStringLiteral("CODIGOPRODUTO"), pesquisa.codigoProduto()}});
    if (!q.next()) return;
    const int codigo = q.value(0).toInt();
    const QVariant nome = q.value(1);
    const QVariant unidade = q.value(2);
    const QVariant nomeUnidade = q.value(3);

    // An item being inserted takes the product's unit, and it must have ITEMCOMPOSTO before going
    // on. A simple item with no basic name takes the product's name. A composite one gets its
    // name, quantity and estimated value from the lot dialog, which starts from the current
    // quantity and value. Cancelling that dialog refuses the action.
    if (m_item.state() == RecordSet::State::Insert) {
      m_item.setValue(QStringLiteral("CODIGOUNIDADE"), unidade);
      m_item.setValue(QStringLiteral("NOMEUNIDADE"), nomeUnidade);
      if (vazio(m_item, QStringLiteral("ITEMCOMPOSTO"))) {
        if (QAbstractButton* b = m_composto->button(0)) b->setFocus();
        throw Refusal(kInformeComposto);
      }
      if (vazio(m_item, QStringLiteral("NOMEBASICO"))) {
        if (m_item.asString(QStringLiteral("ITEMCOMPOSTO")) == QLatin1String("N")) {
          m_item.setValue(QStringLiteral("NOMEBASICO"), nome);
        } else {
          TdlgPregaoItemNomeBasicoLote lote(dm(), m_item.asFloat(QStringLiteral("QUANTIDADE")),
                                            m_item.asFloat(QStringLiteral("PRECOREFERENCIA")),
                                            this);
          if (dm().ui().exec(lote) != QDialog::Accepted)
            throw Refusal(QStringLiteral(
                "O produto não foi incluído: informe o nome básico do lote para salvar o item."));
          m_item.setValue(QStringLiteral("NOMEBASICO"), lote.nomeBasico());
          m_item.setValue(QStringLiteral("QUANTIDADE"), lote.quantidade());
          m_item.setValue(QStringLiteral("PRECOREFERENCIA"), lote.valorEstimado());
        }
      }
    } else if (vazio(m_item, QStringLiteral("CODIGOUNIDADE"))) {
      if (!m_item.isEditing()) m_item.edit();
      m_item.setValue(QStringLiteral("CODIGOUNIDADE"), unidade);
      m_item.setValue(QStringLiteral("NOMEUNIDADE"), nomeUnidade);
    }
    // The item is posted here, since the product rows carry the item's key.
    exigeItemGravado();

    // A product already in the sheet is refused; locate also makes that row current.
    if (m_produtos.locate({QStringLiteral("CODIGOPRODUTO")}, {codigo}))
      throw Refusal(QStringLiteral("Este produto já esta no item de Pregão!"));
    // A simple item overwrites its first row instead of appending, so it keeps a single product.
    const bool substitui = m_item.asString(QStringLiteral("ITEMCOMPOSTO")) == QLatin1String("N") &&
                           !m_produtos.isEmpty();
    if (substitui) {
      m_produtos.first();
      m_produtos.edit();
    } else {
      m_produtos.append();
    }
    // Any failure cancels the pending row so the sheet is not left in edit, and is rethrown for
    // runGuarded to report.
    try {
      for (const char* campo : {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM"})
        m_produtos.setValueUnchecked(QLatin1String(campo), m_item.value(QLatin1String(campo)));
      m_produtos.setValueUnchecked(QStringLiteral("CODIGOPRODUTO"), codigo);
      m_produtos.setValueUnchecked(QStringLiteral("NOMEPRODUTO"), nome);
      m_produtos.setValueUnchecked(QStringLiteral("CODIGOUNIDADE"), unidade);
      m_produtos.setValueUnchecked(QStringLiteral("NOMEUNIDADE"), nomeUnidade);
      m_produtos.post();
    } catch (...) {
      if (m_produtos.isEditing()) m_produtos.cancel();
      throw;
    }
    leProdutos(codigo);
    editaProduto();
  });
}

void TdlgPregaoItem::btnEditarProdutoClick() {
  runGuarded(dm().prompt(), [this] {
    if (!m_produtos.isOpen() || m_produtos.isEmpty()) throw Refusal(kSemSelecao);
    editaProduto();
  });
}

// The product dialog is closed and destroyed before the item is touched, and any edit it left
// pending is cancelled. A simple item with a product row then takes quantity, unit and value
// (VALOR into PRECOREFERENCIA) from row 0. A null value leaves the item's own value. The item is
// posted.
void TdlgPregaoItem::editaProduto() {
  {
    TdlgPregaoItemProduto dialogo(dm(), this);
    dm().ui().exec(dialogo);
  }
  if (m_produtos.isEditing()) m_produtos.cancel();
  if (m_item.asString(QStringLiteral("ITEMCOMPOSTO")) != QLatin1String("N") || m_produtos.isEmpty())
    return;
  // A simple item is its product: quantity, unit and value come from the sheet's first row
  // (a value the row does not have yet leaves the item's as it is).
  if (!m_item.isEditing()) m_item.edit();
  const QList<QPair<const char*, const char*>> copia = {{"QUANTIDADE", "QUANTIDADE"},
                                                        {"CODIGOUNIDADE", "CODIGOUNIDADE"},
                                                        {"NOMEUNIDADE", "NOMEUNIDADE"},
                                                        {"PRECOREFERENCIA", "VALOR"}};
  for (const auto& [destino, origem] : copia) {
    const QVariant v = m_produtos.value(0, QLatin1String(origem));
    if (!v.isNull()) m_item.setValue(QLatin1String(destino), v);
  }
  m_item.post();
}

void TdlgPregaoItem::btnExcluirProdutoClick() {
  // Removes the sheet's current row; an empty or closed sheet is refused.
  runGuarded(dm().prompt(), [this] {
    if (!m_produtos.isOpen() || m_produtos.isEmpty()) throw Refusal(kSemSelecao);
    m_produtos.remove();
  });
}

// Creates a product in the product dialog and links it to the item by SQL. The item is saved
// first. cdsProduto is reopened with a null code and put into append. After the dialog, an unsaved
// row is cancelled, and the code is kept only if a current row is left. The sheet is reloaded
// positioned on the new product.
void TdlgPregaoItem::btnNovoProdutoClick() {
  runGuarded(dm().prompt(), [this] {
    exigeItemGravado();
    RecordSet& produto = dm().cds(QStringLiteral("cdsProduto"));
    QVariant codigo;
    {
      produto.close();
      produto.setParam(QStringLiteral("P_CODIGOPRODUTO"), QVariant());
      produto.open();
      produto.append();
      TdlgProduto dialogo(dm(), this);
      dm().ui().exec(dialogo);
      if (produto.isEditing()) produto.cancel();
      if (produto.recNo() >= 0) codigo = produto.value(QStringLiteral("CODIGOPRODUTO"));
      produto.close();
    }
    // Stops when no product was saved, or when a transaction is already open on the connection.
    if (codigo.isNull() || dm().db().inTransaction()) return;
    Database& db = dm().db();
    QVariantMap p{{QStringLiteral("CODIGOORGAO"), m_item.value(QStringLiteral("CODIGOORGAO"))},
                  {QStringLiteral("CODIGOPREGAO"), m_item.value(QStringLiteral("CODIGOPREGAO"))},
                  {QStringLiteral("CODIGOITEM"), m_item.value(QStringLiteral("CODIGOITEM"))},
                  {QStringLiteral("NOVO"), codigo}};
    try {
      Transacao t(db);
      // A simple item swaps its first-row product for the new one by UPDATE; a composite item gets
      // a new row by INSERT.
      if (m_item.asString(QStringLiteral("ITEMCOMPOSTO")) == QLatin1String("N")) {
        if (!m_produtos.isEmpty()) {
          p.insert(QStringLiteral("ATUAL"), m_produtos.value(0, QStringLiteral("CODIGOPRODUTO")));
          db.exec(
              QStringLiteral("UPDATE PREGAOITEMPRODUTO\nSET CODIGOPRODUTO = :NOVO\nWHERE\n"
                             "  CODIGOORGAO = :CODIGOORGAO\n  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                             "  AND CODIGOITEM = :CODIGOITEM\n  AND CODIGOPRODUTO = :ATUAL"),
              p);
        }
      } else {
        db.exec(QStringLiteral("INSERT INTO PREGAOITEMPRODUTO\n"
                               "(CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGOPRODUTO)\n"
                               "VALUES (\n:CODIGOORGAO,\n:CODIGOPREGAO,\n:CODIGOITEM,\n:NOVO)"),
                p);
      }
      // Only a commit makes the change stick; an error before it goes to the handler below without
      // committing.
      t.commit();
    } catch (const DatabaseError&) {
      dm().prompt().inform(QStringLiteral(
          "Não foi possível incluir o produto para o item de pregão.\rVerifique duplicidades."));
      return;
    }
    leProdutos(codigo.toInt());
  });
}

// Runs after each product row is posted. For a saved composite item it replaces PRECOREFERENCIA
// with the lot's estimated value computed in the database, then posts the item. Simple items,
// items being inserted and a missing current row are left as they are.
void TdlgPregaoItem::atualizaValorEstimado() {
  if (m_item.asString(QStringLiteral("ITEMCOMPOSTO")) != QLatin1String("S") || m_item.recNo() < 0 ||
      m_item.state() == RecordSet::State::Insert)
    return;
  const double valor = ValorEstimadoLote(dm().db(), m_item.asInt(QStringLiteral("CODIGOORGAO")),
                                         m_item.asInt(QStringLiteral("CODIGOPREGAO")),
                                         m_item.asInt(QStringLiteral("CODIGOITEM")));
  if (!m_item.isEditing()) m_item.edit();
  // Written unchecked, and the item is posted at once, so the item is left saved with the new
  // value.
  m_item.setValueUnchecked(QStringLiteral("PRECOREFERENCIA"), valor);
  m_item.post();
}
