/*
 * Builds the item list for one pregão, identified by m_codigoOrgao and m_codigoPregao, and writes
 * it with ImportaItens::importa. The list comes either from a workbook's first sheet, after
 * TdlgImportaItemCampos has matched its columns, or from a copy of another pregão of the same
 * órgão. The list lives in ModeloItensImportacao. The grid edits the number, quantity, unit, name
 * and values through setData. The panel below writes the current record's quote type, texts,
 * composite flag and unit name straight into the list through registroAtual, with m_mostrando
 * muting those writes while mostraRegistro fills the panel. Every new list goes through troca,
 * whose reset recounts, selects the first row and refreshes the panel. The dialog is accepted only
 * after a successful import.
 */
#include "interchange/TdlgImportaItem.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "core/office/PlanilhaLeitura.h"
#include "core/ui/Formats.h"
#include "interchange/TdlgImportaItemCampos.h"
#include "pregao/TdlgPesquisaPregao.h"

namespace {
// Shown twice, once above the pregão box and once above the footer, through nota().
const QString kNota = QStringLiteral(
    "A importação será efetivada somente após clicar no botão \"importar\" no rodapé desta "
    "tela");
// Display patterns only. Editing uses the locale with 4 and 6 fixed decimals instead, so the
// editor opens with the same number of decimals the cell showed.
const QString kQuantidade = QStringLiteral("#,##0.0000");
const QString kDinheiro = QStringLiteral("#,##0.000000");

// Grid column order, which is also the order of the header titles and the width list in the
// constructor; cColunas counts the nine columns.
enum Coluna {
  cCodigo,
  cQuantidade,
  cUnidade,
  cNomeBasico,
  cEstimado,
  cFinal,
  cMinimo,
  cTotal,
  cReducao,
  cColunas
};

// Read-only and NoFocus, so these fields are skipped by Tab.
QLineEdit* leitura(QWidget* parent, const QString& nome) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nome);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

QLabel* nota(QWidget* parent) {
  auto* l = new QLabel(kNota, parent);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
  return l;
}
}  // namespace

// The work list as a grid; the number, quantity, unit, name and values are edited in it.
class ModeloItensImportacao : public QAbstractTableModel {
 public:
  // m_dm is used in setData to show refusals and to look up unit names.
  ModeloItensImportacao(TmodVESTRA& dm, QObject* parent) : QAbstractTableModel(parent), m_dm(dm) {}

  // Public because the dialog reads and writes records in place. Changes made outside setData and
  // troca emit no model signals.
  QList<ItemImportacao> lista;

  // The whole list is swapped inside one reset, so views and the dialog's modelReset handler see
  // the new rows only once they are complete.
  void troca(QList<ItemImportacao> nova) {
    beginResetModel();
    lista = std::move(nova);
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : int(lista.size());
  }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : cColunas; }

  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    static const QStringList titulos = {
        QStringLiteral("Código"),      QStringLiteral("Quantidade"),  QStringLiteral("Unidade"),
        QStringLiteral("Nome Básico"), QStringLiteral("R$ Estimado"), QStringLiteral("R$ Final"),
        QStringLiteral("R$ Mínimo"),   QStringLiteral("R$ Total"),    QStringLiteral("R$ Redução")};
    return titulos.value(secao);
  }

  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Every column except "R$ Total" can be edited.
    if (i.column() != cTotal) f |= Qt::ItemIsEditable;
    return f;
  }

  QVariant data(const QModelIndex& i, int papel) const override {
    // A row beyond the list returns nothing, in case a view asks during a reset.
    if (!i.isValid() || i.row() >= lista.size()) return {};
    const ItemImportacao& r = lista.at(i.row());
    if (papel == Qt::TextAlignmentRole)
      return i.column() == cUnidade || i.column() == cNomeBasico
                 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                 : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole) return {};
    const bool edita = papel == Qt::EditRole;
    // The edit role gets plain locale text with six decimals, which parseNumber reads back; the
    // display role gets the grouped pattern.
    const auto dinheiro = [edita](double v) {
      return edita ? Formats::locale().toString(v, 'f', 6) : Formats::number(v, kDinheiro);
    };
    switch (i.column()) {
      case cCodigo:
        // Item number 0 shows as blank, matching setData, which stores a blank cell as 0.
        return r.codigoItem > 0 ? QString::number(r.codigoItem) : QString();
      case cQuantidade:
        return edita ? Formats::locale().toString(r.quantidade, 'f', 4)
                     : Formats::number(r.quantidade, kQuantidade);
      case cUnidade:
        return r.codigoUnidade;
      case cNomeBasico:
        return r.nomeBasico;
      case cEstimado:
        return dinheiro(r.precoReferencia);
      case cFinal:
        return dinheiro(r.precoFinal);
      case cMinimo:
        // A null precoMinimo means there is no minimum and shows blank, which is different from a
        // minimum of 0.
        return r.precoMinimo.isNull() ? QString() : dinheiro(r.precoMinimo.toDouble());
      case cReducao:
        return dinheiro(r.reducaoMinima);
      default:
        return QString();  // "R$ Total" is shown and never filled
    }
  }

  // Text is trimmed, and a blank cell counts as a number with d = 0. A refusal shows an error and
  // returns false, so the view keeps the old value. For example, "abc" typed under Quantidade
  // shows "\"abc\" não é uma quantidade." and the item is not changed.
  bool setData(const QModelIndex& i, const QVariant& valor, int papel) override {
    if (!i.isValid() || papel != Qt::EditRole || i.row() >= lista.size()) return false;
    ItemImportacao& r = lista[i.row()];
    const QString t = valor.toString().trimmed();
    double d = 0;
    const bool vazio = t.isEmpty();
    const bool ehNumero = vazio || Formats::parseNumber(t, &d);
    const auto recusa = [&](const QString& oque) {
      m_dm.prompt().error(QStringLiteral("\"%1\" não é %2. Digite o valor de novo.").arg(t, oque));
      return false;
    };
    switch (i.column()) {
      case cCodigo: {
        bool ok = vazio;
        // A blank cell leaves ok true and gives 0. "12x" fails toInt, and "-3" parses but is
        // rejected by the n < 0 test.
        const int n = vazio ? 0 : t.toInt(&ok);
        if (!ok || n < 0) return recusa(QStringLiteral("um número de item"));
        r.codigoItem = n;
        break;
      }
      case cUnidade:
        if (t.size() > 20)
          return recusa(QStringLiteral("um código de unidade (até 20 caracteres)"));
        // The unit name is looked up again only when it was blank or still equal to the old code.
        // For example, going from "UN" to "CX" with the name "UN" fetches the name for "CX", but a
        // name typed by hand is kept.
        if (t != r.codigoUnidade) {
          const QString anterior = r.codigoUnidade;
          r.codigoUnidade = t;
          if (r.nomeUnidade.isEmpty() || r.nomeUnidade == anterior)
            r.nomeUnidade = ImportaItens::nomeUnidade(m_dm.db(), t);
        }
        break;
      case cNomeBasico:
        if (t.size() > 100) return recusa(QStringLiteral("um nome básico (até 100 caracteres)"));
        r.nomeBasico = t;
        break;
      case cQuantidade:
        // Quantity is the only number that may not be left blank.
        if (!ehNumero || vazio) return recusa(QStringLiteral("uma quantidade"));
        r.quantidade = d;
        break;
      case cEstimado:
      case cFinal:
      case cReducao:
        // A blank estimated, final or reduction value is stored as 0, because d stays 0.
        if (!ehNumero) return recusa(QStringLiteral("um valor"));
        (i.column() == cEstimado ? r.precoReferencia
         : i.column() == cFinal  ? r.precoFinal
                                 : r.reducaoMinima) = d;
        break;
      case cMinimo:
        if (!ehNumero) return recusa(QStringLiteral("um valor"));
        // A blank minimum is stored as a null QVariant, not as 0.
        r.precoMinimo = vazio ? QVariant() : QVariant(d);
        break;
      default:
        return false;
    }
    // The whole row is signalled, since a change of unit can also change nomeUnidade.
    emit dataChanged(index(i.row(), 0), index(i.row(), cColunas - 1));
    return true;
  }

 private:
  TmodVESTRA& m_dm;
};

TdlgImportaItem::TdlgImportaItem(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_codigoOrgao(codigoOrgao), m_codigoPregao(codigoPregao) {
  setObjectName(QStringLiteral("dlgImportaItem"));
  setWindowTitle(QStringLiteral("Importação de Itens do Pregão"));
  setModal(true);

  // Both source pages are built first because they create btnAbrirArquivo and btnAbrirPregao,
  // which setTabOrder and the focus handler need below.
  tabOrigem = new QTabWidget(this);
  tabOrigem->setObjectName(QStringLiteral("tabOrigem"));
  tabOrigem->addTab(montaPaginaExcel(), QStringLiteral("Importa do &Excel"));
  tabOrigem->addTab(montaPaginaPregao(), QStringLiteral("Pregão E&xistente"));
  tabOrigem->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

  m_modelo = new ModeloItensImportacao(dm, this);
  grdItens = new QTableView(this);
  grdItens->setObjectName(QStringLiteral("grdItens"));
  grdItens->setModel(m_modelo);
  grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
  grdItens->setTabKeyNavigation(false);
  grdItens->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  grdItens->verticalHeader()->hide();
  // Nine widths in Coluna order, one per column.
  const QList<int> larguras = {55, 90, 60, 250, 100, 100, 100, 80, 100};
  for (int c = 0; c < larguras.size(); ++c) grdItens->setColumnWidth(c, larguras.at(c));
  grdItens->horizontalHeader()->setStretchLastSection(true);
  lblItens = new QLabel(QStringLiteral("Ite&ns da importação: 0"), this);
  lblItens->setObjectName(QStringLiteral("lblItens"));
  lblItens->setBuddy(grdItens);
  connect(grdItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TdlgImportaItem::mostraRegistro);
  // After each troca, the count is updated and the first row selected. With an empty list,
  // registroAtual is null and mostraRegistro disables the panel.
  connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
    mostraQuantidade();
    if (m_modelo->rowCount() > 0) grdItens->setCurrentIndex(m_modelo->index(0, 0));
    mostraRegistro();
  });

  btnImportar = new QPushButton(QStringLiteral("&Importar"), this);
  btnImportar->setObjectName(QStringLiteral("btnImportar"));
  btnImportar->setAutoDefault(false);
  btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  btnFechar->setAutoDefault(false);
  pgbImportacao = new QProgressBar(this);
  pgbImportacao->setObjectName(QStringLiteral("pgbImportacao"));
  pgbImportacao->setValue(0);
  pgbImportacao->setTextVisible(false);
  chkApenasAtualizar =
      new QCheckBox(QStringLiteral("Apenas a&tualizar itens com código já importados"), this);
  chkApenasAtualizar->setObjectName(QStringLiteral("chkApenasAtualizar"));
  // Checked by default, so items whose numbers already exist are overwritten rather than added.
  chkApenasAtualizar->setChecked(true);
  chkApenasAtualizar->setToolTip(QStringLiteral(
      "Sobrepõe os itens com mesmo código, caso contrário agrega mais itens ao pregão"));
  connect(btnImportar, &QPushButton::clicked, this, &TdlgImportaItem::btnImportarClick);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

  auto* rodape = new QHBoxLayout;
  rodape->addWidget(chkApenasAtualizar);
  rodape->addWidget(pgbImportacao, 1);
  rodape->addWidget(btnImportar);
  rodape->addWidget(btnFechar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nota(this));
  layout->addWidget(montaPregao());
  layout->addWidget(tabOrigem);
  layout->addWidget(lblItens);
  layout->addWidget(grdItens, 1);
  layout->addWidget(montaEditores());
  layout->addWidget(nota(this));
  layout->addLayout(rodape);

  // Tab order can only be set once montaPregao, both montaPagina calls and montaEditores have
  // created these widgets.
  setTabOrder(tabOrigem, btnAbrirArquivo);
  setTabOrder(btnAbrirArquivo, btnAbrirPregao);
  setTabOrder(btnAbrirPregao, grdItens);
  setTabOrder(grdItens, rdgMenorPreco);
  setTabOrder(rdgMenorPreco, rdgMaiorDesconto);
  setTabOrder(rdgMaiorDesconto, memEspecificacao);
  setTabOrder(memEspecificacao, memObservacao);
  setTabOrder(memObservacao, chkItemComposto);
  setTabOrder(chkItemComposto, edtNomeUnidade);
  setTabOrder(edtNomeUnidade, chkApenasAtualizar);
  setTabOrder(chkApenasAtualizar, btnImportar);
  setTabOrder(btnImportar, btnFechar);
  // Each page's own button takes the focus when its page is chosen.
  connect(tabOrigem, &QTabWidget::currentChanged, this, [this](int pagina) {
    // The isVisible check keeps focus from moving while the dialog is still being built.
    if (isVisible()) (pagina == 0 ? btnAbrirArquivo : btnAbrirPregao)->setFocus();
  });
  btnAbrirArquivo->setFocus();
  // Runs once with the list empty, so the editing panel starts disabled.
  mostraRegistro();
  resize(1000, 690);
}

TdlgImportaItem::~TdlgImportaItem() = default;

bool TdlgImportaItem::Executa(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, QWidget* parent) {
  TdlgImportaItem dlg(dm, codigoOrgao, codigoPregao, parent);
  // True only when the dialog was accepted, which btnImportarClick does only after importa returns
  // without throwing.
  return dm.ui().exec(dlg) == QDialog::Accepted;
}

const QList<ItemImportacao>& TdlgImportaItem::lista() const { return m_modelo->lista; }

QWidget* TdlgImportaItem::montaPregao() {
  auto* caixa = new QGroupBox(QStringLiteral("Pregão"), this);
  caixa->setObjectName(QStringLiteral("grpPregao"));
  auto* grade = new QGridLayout(caixa);
  grade->setContentsMargins(6, 2, 6, 2);
  // Filtered by both the órgão and the pregão. If no row matches, achou is false and every field
  // is left blank.
  QSqlQuery q = m_dm.db().exec(
      QStringLiteral("SELECT\n  PREGAO.CODIGOPREGAO,\n  PREGAO.NUMEROPREGAO,\n"
                     "  PREGAO.NUMEROPROCESSO,\n  ORGAO.NOMEORGAO,\n  MODALIDADE.NOMEMODALIDADE,\n"
                     "  PREGAO.LOCAL,\n  PREGAO.DATAPREGAO,\n  PREGAO.HORAPREGAO,\n"
                     "  PREGAO.OBJETO,\n  ORGAO.NOMESECRETARIA\nFROM\n  PREGAO\n"
                     "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
                     "  LEFT JOIN MODALIDADE ON MODALIDADE.CODIGOMODALIDADE = "
                     "PREGAO.CODIGOMODALIDADE\n"
                     "WHERE\n  PREGAO.CODIGOORGAO = :P_CODIGOORGAO\n"
                     "  AND PREGAO.CODIGOPREGAO = :P_CODIGOPREGAO"),
      {{QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao},
       {QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao}});
  const bool achou = q.next();
  // The indexes follow the SELECT columns: 0 code, 1 number, 2 process, 3 órgão, 4 modalidade, 5
  // local, 6 date, 7 time, 8 objeto, 9 secretaria.
  const auto valor = [&](int i) { return achou ? q.value(i) : QVariant(); };
  struct Campo {
    QString rotulo, nome;
    QString texto;
    int linha, coluna, largura;
  };
  // Each label goes at (linha, coluna) and its field at coluna + 1, spanning largura columns. For
  // example, Objeto starts at column 1 and spans 9, reaching column 9 like Hora at row 0.
  const QList<Campo> campos = {
      {QStringLiteral("Código"), QStringLiteral("edtCodigoPregao"), valor(0).toString(), 0, 0, 1},
      {QStringLiteral("Nº Licitação"), QStringLiteral("edtNumeroPregao"), valor(1).toString(), 0, 2,
       1},
      {QStringLiteral("Nº Processo"), QStringLiteral("edtNumeroProcesso"), valor(2).toString(), 0,
       4, 1},
      {QStringLiteral("Data"), QStringLiteral("edtDataPregao"), Formats::date(valor(6).toDate()), 0,
       6, 1},
      {QStringLiteral("Hora"), QStringLiteral("edtHoraPregao"),
       valor(7).toTime().toString(QStringLiteral("hh:mm")), 0, 8, 1},
      {QStringLiteral("Orgão"), QStringLiteral("edtOrgao"), valor(3).toString(), 1, 0, 5},
      {QStringLiteral("Modalidade"), QStringLiteral("edtModalidade"), valor(4).toString(), 1, 6, 3},
      {QStringLiteral("Secret./Dpto"), QStringLiteral("edtSecretaria"), valor(9).toString(), 2, 0,
       5},
      {QStringLiteral("Local"), QStringLiteral("edtLocal"), valor(5).toString(), 2, 6, 3},
      {QStringLiteral("Objeto"), QStringLiteral("edtObjeto"), valor(8).toString().simplified(), 3,
       0, 9}};
  for (const Campo& c : campos) {
    grade->addWidget(new QLabel(c.rotulo, caixa), c.linha, c.coluna);
    QLineEdit* e = leitura(caixa, c.nome);
    e->setText(c.texto);
    // Cursor at 0, so long text shows its beginning rather than its end.
    e->setCursorPosition(0);
    grade->addWidget(e, c.linha, c.coluna + 1, 1, c.largura);
  }
  return caixa;
}

QWidget* TdlgImportaItem::montaPaginaExcel() {
  auto* pagina = new QWidget(this);
  pagina->setObjectName(QStringLiteral("pgExcel"));
  auto* grade = new QGridLayout(pagina);
  edtArquivo = leitura(pagina, QStringLiteral("edtArquivo"));
  btnAbrirArquivo = new QPushButton(QStringLiteral("&Abrir..."), pagina);
  btnAbrirArquivo->setObjectName(QStringLiteral("btnAbrirArquivo"));
  btnAbrirArquivo->setAutoDefault(false);
  btnAbrirArquivo->setToolTip(
      QStringLiteral("Escolha a planilha (.xlsx ou .xls) cuja primeira aba tem os itens"));
  connect(btnAbrirArquivo, &QPushButton::clicked, this, &TdlgImportaItem::btnAbrirArquivoClick);
  grade->addWidget(new QLabel(QStringLiteral("Arquivo de Itens"), pagina), 0, 0);
  grade->addWidget(edtArquivo, 0, 1);
  grade->addWidget(btnAbrirArquivo, 0, 2);
  auto* ajuda = new QLabel(
      QStringLiteral("A primeira aba da planilha é lida: a linha 1 tem os títulos das colunas "
                     "e cada linha seguinte é um item. As colunas são escolhidas a seguir."),
      pagina);
  ajuda->setWordWrap(true);
  grade->addWidget(ajuda, 1, 0, 1, 3);
  grade->setRowStretch(2, 1);
  return pagina;
}

QWidget* TdlgImportaItem::montaPaginaPregao() {
  auto* pagina = new QWidget(this);
  pagina->setObjectName(QStringLiteral("pgPregao"));
  auto* grade = new QGridLayout(pagina);
  btnAbrirPregao = new QPushButton(QStringLiteral("A&brir..."), pagina);
  btnAbrirPregao->setObjectName(QStringLiteral("btnAbrirPregao"));
  btnAbrirPregao->setAutoDefault(false);
  btnAbrirPregao->setToolTip(QStringLiteral("Escolha o pregão cujos itens serão copiados"));
  connect(btnAbrirPregao, &QPushButton::clicked, this, &TdlgImportaItem::btnAbrirPregaoClick);
  edtCodigoOrigem = leitura(pagina, QStringLiteral("edtCodigoOrigem"));
  edtNumeroOrigem = leitura(pagina, QStringLiteral("edtNumeroOrigem"));
  edtProcessoOrigem = leitura(pagina, QStringLiteral("edtProcessoOrigem"));
  memObjetoOrigem = new QPlainTextEdit(pagina);
  memObjetoOrigem->setObjectName(QStringLiteral("memObjetoOrigem"));
  memObjetoOrigem->setReadOnly(true);
  memObjetoOrigem->setFocusPolicy(Qt::NoFocus);
  memObjetoOrigem->setMaximumHeight(48);
  grade->addWidget(btnAbrirPregao, 0, 0);
  grade->addWidget(new QLabel(QStringLiteral("Código"), pagina), 0, 1);
  grade->addWidget(edtCodigoOrigem, 0, 2);
  grade->addWidget(new QLabel(QStringLiteral("Nº Licitação"), pagina), 0, 3);
  grade->addWidget(edtNumeroOrigem, 0, 4);
  grade->addWidget(new QLabel(QStringLiteral("Nº Processo"), pagina), 0, 5);
  grade->addWidget(edtProcessoOrigem, 0, 6);
  grade->addWidget(new QLabel(QStringLiteral("Objeto"), pagina), 1, 1);
  grade->addWidget(memObjetoOrigem, 1, 2, 1, 5);
  return pagina;
}

QWidget* TdlgImportaItem::montaEditores() {
  auto* painel = new QWidget(this);
  auto* grade = new QGridLayout(painel);
  grade->setContentsMargins(0, 0, 0, 0);

  auto* cotacao = new QGroupBox(QStringLiteral("Tipo de Cotação"), painel);
  cotacao->setObjectName(QStringLiteral("grpTipoCotacao"));
  rdgMenorPreco = new QRadioButton(QStringLiteral("&Menor PREÇO"), cotacao);
  rdgMenorPreco->setObjectName(QStringLiteral("rdgMenorPreco"));
  rdgMaiorDesconto = new QRadioButton(QStringLiteral("Maior &DESCONTO"), cotacao);
  rdgMaiorDesconto->setObjectName(QStringLiteral("rdgMaiorDesconto"));
  auto* radios = new QVBoxLayout(cotacao);
  radios->addWidget(rdgMenorPreco);
  radios->addWidget(rdgMaiorDesconto);
  chkItemComposto = new QCheckBox(QStringLiteral("Item &composto?"), painel);
  chkItemComposto->setObjectName(QStringLiteral("chkItemComposto"));
  edtNomeUnidade = new QLineEdit(painel);
  edtNomeUnidade->setObjectName(QStringLiteral("edtNomeUnidade"));
  edtNomeUnidade->setMaxLength(50);
  auto* lblNomeUnidade = new QLabel(QStringLiteral("Descrição &Unidade"), painel);
  lblNomeUnidade->setBuddy(edtNomeUnidade);

  memEspecificacao = new QPlainTextEdit(painel);
  memEspecificacao->setObjectName(QStringLiteral("memEspecificacao"));
  // Tab moves the focus instead of inserting a tab character, which lets the tab order set in the
  // constructor work.
  memEspecificacao->setTabChangesFocus(true);
  memEspecificacao->setFixedHeight(96);
  auto* lblEspecificacao = new QLabel(QStringLiteral("Es&pecificação"), painel);
  lblEspecificacao->setBuddy(memEspecificacao);
  memObservacao = new QPlainTextEdit(painel);
  memObservacao->setObjectName(QStringLiteral("memObservacao"));
  memObservacao->setTabChangesFocus(true);
  memObservacao->setFixedHeight(96);
  auto* lblObservacao = new QLabel(QStringLiteral("&Observações"), painel);
  lblObservacao->setBuddy(memObservacao);

  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(cotacao);
  esquerda->addWidget(chkItemComposto);
  esquerda->addWidget(lblNomeUnidade);
  esquerda->addWidget(edtNomeUnidade);
  esquerda->addStretch();
  auto* especificacao = new QVBoxLayout;
  especificacao->addWidget(lblEspecificacao);
  especificacao->addWidget(memEspecificacao, 1);
  auto* observacao = new QVBoxLayout;
  observacao->addWidget(lblObservacao);
  observacao->addWidget(memObservacao, 1);
  grade->addLayout(esquerda, 0, 0);
  grade->addLayout(especificacao, 0, 1);
  grade->addLayout(observacao, 0, 2);
  grade->setColumnStretch(1, 1);
  grade->setColumnStretch(2, 1);

  // Writes go straight into the current record, but only when a record is current and
  // mostraRegistro is not filling the panel. No dataChanged is emitted, since none of these fields
  // is a grid column.
  const auto altera = [this](const std::function<void(ItemImportacao&)>& muda) {
    if (m_mostrando) return;
    if (ItemImportacao* r = registroAtual()) muda(*r);
  };
  // Only the button being checked writes. The toggle of the button being unchecked is ignored, so
  // each switch stores tipoCotacao 1 or 2 once.
  connect(rdgMenorPreco, &QRadioButton::toggled, this, [altera](bool marcado) {
    if (marcado) altera([](ItemImportacao& r) { r.tipoCotacao = 1; });
  });
  connect(rdgMaiorDesconto, &QRadioButton::toggled, this, [altera](bool marcado) {
    if (marcado) altera([](ItemImportacao& r) { r.tipoCotacao = 2; });
  });
  connect(memEspecificacao, &QPlainTextEdit::textChanged, this, [this, altera] {
    altera([this](ItemImportacao& r) { r.especificacao = memEspecificacao->toPlainText(); });
  });
  connect(memObservacao, &QPlainTextEdit::textChanged, this, [this, altera] {
    altera([this](ItemImportacao& r) { r.observacao = memObservacao->toPlainText(); });
  });
  connect(chkItemComposto, &QCheckBox::toggled, this, [altera](bool marcado) {
    altera([marcado](ItemImportacao& r) {
      r.itemComposto = marcado ? QStringLiteral("S") : QStringLiteral("N");
    });
  });
  // textEdited ignores setText, so only typing by the user changes nomeUnidade.
  connect(edtNomeUnidade, &QLineEdit::textEdited, this, [this, altera](const QString& texto) {
    altera([texto](ItemImportacao& r) { r.nomeUnidade = texto; });
  });
  return painel;
}

// The pointer goes into lista and becomes invalid after the next troca, so callers must use it at
// once.
ItemImportacao* TdlgImportaItem::registroAtual() {
  const int linha = grdItens->currentIndex().row();
  if (linha < 0 || linha >= m_modelo->lista.size()) return nullptr;
  return &m_modelo->lista[linha];
}

// Shows the current record in the panel, or clears and disables the panel when there is none. A
// tipoCotacao of 0 or 1 checks "Menor PREÇO"; anything above 1 checks "Maior DESCONTO".
void TdlgImportaItem::mostraRegistro() {
  m_mostrando = true;
  const ItemImportacao* r = registroAtual();
  for (QWidget* w : QList<QWidget*>{rdgMenorPreco, rdgMaiorDesconto, memEspecificacao,
                                    memObservacao, chkItemComposto, edtNomeUnidade})
    w->setEnabled(r != nullptr);
  rdgMenorPreco->setChecked(!r || r->tipoCotacao <= 1);
  rdgMaiorDesconto->setChecked(r && r->tipoCotacao > 1);
  memEspecificacao->setPlainText(r ? r->especificacao : QString());
  memObservacao->setPlainText(r ? r->observacao : QString());
  chkItemComposto->setChecked(r && r->itemComposto == QLatin1String("S"));
  edtNomeUnidade->setText(r ? r->nomeUnidade : QString());
  m_mostrando = false;
}

void TdlgImportaItem::mostraQuantidade() {
  lblItens->setText(QStringLiteral("Ite&ns da importação: %1").arg(m_modelo->rowCount()));
}

void TdlgImportaItem::btnAbrirArquivoClick() {
  // The file dialog opens in the home folder the first time, and in the folder of the last file
  // afterwards.
  QFileDialog dialogo(this, QStringLiteral("Arquivo de Itens"),
                      edtArquivo->text().isEmpty() ? QDir::homePath()
                                                   : QFileInfo(edtArquivo->text()).absolutePath(),
                      QStringLiteral("Arquivos do Excel (*.xlsx *.xls);;Todos os arquivos (*)"));
  dialogo.setObjectName(QStringLiteral("dlgArquivoItens"));
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  QString caminho;
  // If no file has been read yet, cancelling goes on with an empty path, so leArquivo refuses with
  // "Selecione o arquivo EXCEL…".
  if (m_dm.ui().exec(dialogo) == QDialog::Accepted)
    caminho = dialogo.selectedFiles().value(0);
  else if (!edtArquivo->text().isEmpty())
    return;  // a cancelled choice keeps the list of the file already read
  edtArquivo->setText(QDir::fromNativeSeparators(caminho));
  edtArquivo->setCursorPosition(0);
  runGuarded(m_dm.prompt(), [this, caminho] { leArquivo(caminho); });
}

// The checks run in this order: a blank path, a path that is not a file, then a workbook that will
// not open, with the message abre put in erro. If the column dialog is cancelled, the current list
// is kept; if it is accepted, the list is replaced by what lePlanilha reads.
void TdlgImportaItem::leArquivo(const QString& caminho) {
  if (caminho.trimmed().isEmpty())
    throw Refusal(QStringLiteral("Selecione o arquivo EXCEL para importar itens!!!"));
  if (!QFileInfo(caminho).isFile())
    throw Refusal(QStringLiteral("O arquivo não existe no local informado!!!"));
  QString erro;
  std::unique_ptr<PlanilhaLeitura> planilha;
  {
    // The wait cursor covers only opening the workbook, since the column dialog that follows needs
    // the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    planilha = PlanilhaLeitura::abre(caminho, &erro);
    QApplication::restoreOverrideCursor();
  }
  if (!planilha) throw Refusal(erro);
  TdlgImportaItemCampos campos(m_dm.prompt(), ImportaItens::campos(),
                               ImportaItens::colunas(*planilha), this);
  if (m_dm.ui().exec(campos) != QDialog::Accepted) return;
  m_modelo->troca(ImportaItens::lePlanilha(m_dm.db(), *planilha, campos.campos()));
  grdItens->setFocus();
}

void TdlgImportaItem::btnAbrirPregaoClick() {
  runGuarded(m_dm.prompt(), [this] {
    TdlgPesquisaPregao pesquisa(m_dm, this);
    // The search is ended by a cancel or by a code that is not positive.
    if (m_dm.ui().exec(pesquisa) != QDialog::Accepted || pesquisa.codigoPregao() <= 0) return;
    const int origem = pesquisa.codigoPregao();
    QSqlQuery q = m_dm.db().exec(
        QStringLiteral("SELECT\n  PREGAO.CODIGOPREGAO,\n  PREGAO.NUMEROPROCESSO,\n"
                       "  PREGAO.NUMEROPREGAO,\n  PREGAO.OBJETO\nFROM\n  PREGAO\nWHERE\n"
                       "  PREGAO.CODIGOORGAO = :P_CODIGOORGAO\n"
                       "  AND PREGAO.CODIGOPREGAO = :P_CODIGOPREGAO"),
        {{QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao},
         {QStringLiteral("P_CODIGOPREGAO"), origem}});
    // The lookup is restricted to the same órgão, so a pregão of another órgão counts as not
    // found.
    if (!q.next()) throw Refusal(QStringLiteral("O pregão escolhido não foi encontrado."));
    // The list is emptied before the origin fields are filled, so copiaPregao always starts from
    // an empty grid. Note that column 1 is the process and column 2 the number.
    m_modelo->troca({});
    edtCodigoOrigem->setText(q.value(0).toString());
    edtProcessoOrigem->setText(q.value(1).toString());
    edtNumeroOrigem->setText(q.value(2).toString());
    memObjetoOrigem->setPlainText(q.value(3).toString());
    m_modelo->troca(ImportaItens::copiaPregao(m_dm, m_codigoOrgao, origem));
    grdItens->setFocus();
  });
}

void TdlgImportaItem::btnImportarClick() {
  if (QWidget* editor = QApplication::focusWidget(); editor && grdItens->isAncestorOf(editor))
    grdItens->setFocus();  // a cell being typed is committed first
  const bool ok = runGuarded(m_dm.prompt(), [this] {
    // An empty list is refused before anything is locked.
    if (m_modelo->lista.isEmpty())
      throw Refusal(QStringLiteral(
          "Não há itens para importar. Abra uma planilha ou escolha um pregão existente."));
    // Its destructor runs on normal return and when the Refusal is rethrown. Either way it undoes
    // the wait cursor, re-enables the grid and resets the bar.
    struct Restaura {
      TdlgImportaItem* w;
      ~Restaura() {
        QApplication::restoreOverrideCursor();
        w->grdItens->setEnabled(true);
        w->pgbImportacao->setValue(0);
      }
    };
    // The bar's maximum is the item count, and the callback sets it to the number of items done.
    pgbImportacao->setMaximum(int(m_modelo->lista.size()));
    pgbImportacao->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Built after setOverrideCursor, so each restore matches one set.
    Restaura restaura{this};
    grdItens->setEnabled(false);
    try {
      ImportaItens::importa(m_dm, m_codigoOrgao, m_codigoPregao, m_modelo->lista,
                            chkApenasAtualizar->isChecked(), [this](int feitos) {
                              pgbImportacao->setValue(feitos);
                              // Lets the bar repaint while user input stays blocked, so the list
                              // cannot be edited during the import.
                              QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                            });
    } catch (const Refusal& r) {
      // The refused record is shown: the list takes the import's order and selects it.
      bool numero = false;
      // field() holds the refused row index as text and is used only when numeric and within the
      // list. For example, "3" with 10 rows sorts the list with ordena and selects row 3 on Nome
      // Básico.
      const int linha = r.field().toInt(&numero);
      if (numero && linha >= 0 && linha < m_modelo->rowCount()) {
        QList<ItemImportacao> lista = m_modelo->lista;
        ImportaItens::ordena(lista);
        m_modelo->troca(lista);
        grdItens->setEnabled(true);
        grdItens->setCurrentIndex(m_modelo->index(linha, cNomeBasico));
        grdItens->setFocus();
      }
      // Rethrown so runGuarded returns false and the dialog stays open for a correction.
      throw;
    }
  });
  if (!ok) return;
  m_dm.prompt().inform(QStringLiteral("Os itens foram importados para o pregão!"));
  accept();
}
