/*
 * Builds and runs the pregão register dialog: a title band with code, situation, number and
 * process; a side bar of command groups; a stack of four panels (data fields, support team, items,
 * credentialing); and a pregoeiro footer. The record set named "cdsPregao" drives it all: its
 * signals refresh the title, its state decides which groups are visible, and its situation
 * decides, through aplicaRegras, which panels, buttons and fields can be changed. Commands that
 * hand the pregão to other screens or routines first save it with registroSalvo, then reread it
 * with releRegistro, reload the item panel, restore the selected item and reapply the rules.
 * selecionaGrupo expands one group, sets the header and reloads the matching panel with the
 * current body and pregão codes.
 */
#include "pregao/TdlgPregao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include "core/ui/DateBox.h"
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/SideBar.h"
#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/access/TdlgLoginAcesso.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "interchange/TdlgExportaPropostaExcel.h"
#include "interchange/TdlgImportaPropostaExcel.h"
#include "pregao/ComandosRelatorio.h"
#include "pregao/PainelCredenciamento.h"
#include "pregao/PainelEquipeApoio.h"
#include "pregao/PainelItens.h"
#include "pregao/SituacaoPregao.h"
#include "pregao/TdlgPregaoAtaSaida.h"
#include "registers/PainelCampos.h"
#include "sessao/TdlgPregaoDeclaraVencedor.h"
#include "simam/PreparaSimam.h"
#include "simam/TdlgSIMAM.h"

namespace {
// Object names of the side bar groups; mostraGruposDoPregao finds each header button by this name
// and its command container by this name plus "Itens".
const QString kGrupoPregao = QStringLiteral("grpPregao");
const QString kGrupoEquipe = QStringLiteral("grpEquipeApoio");
const QString kGrupoItens = QStringLiteral("grpItens");
const QString kGrupoFornecedores = QStringLiteral("grpFornecedores");
const QString kGrupoExecucao = QStringLiteral("grpExecucao");
const QString kGrupoSimam = QStringLiteral("grpSIMAM");

// Maps a group tag, as given in montaGrupos, to the header text; any tag other than 1 to 5 gives
// the SIM-AM header.
QString cabecalhoDoGrupo(int tag) {
  switch (tag) {
    case 1:
      return QStringLiteral("Cadastro do Pregão");
    case 2:
      return QStringLiteral("Cadastro da Equipe de Apoio");
    case 3:
      return QStringLiteral("Cadastro de Itens de Pregão");
    case 4:
      return QStringLiteral("Cadastro de Credenciamendo de Fornecedores");
    case 5:
      return QStringLiteral("Execução do Pregão");
    default:
      return QStringLiteral("SIM-AM");
  }
}

// Pages of the panel stack.
enum Pagina { pgDados = 0, pgEquipe = 1, pgItens = 2, pgCredenciamento = 3 };
}  // namespace

// Executa looks the record set up by the same name to decide whether to start an insertion, so
// both must name "cdsPregao".
TdlgPregao::TdlgPregao(TmodVESTRA& dm, QWidget* parent)
    : TdlgCadastro(dm, parent), m_rs(dm.cds(QStringLiteral("cdsPregao"))) {
  setObjectName(QStringLiteral("dlgPregao"));
  setCaption(QStringLiteral("Pregão"));
  setProperty("helpContext", 0);

  // The buying body register on the current body, for its name and state.
  QSqlQuery orgao =
      dm.freeQuery(QStringLiteral("SELECT UF FROM ORGAO WHERE CODIGOORGAO = :P_CODIGOORGAO"),
                   {{QStringLiteral("P_CODIGOORGAO"), dm.login.codigoOrgao}});
  // True only when a row comes back and its UF, trimmed and upper-cased, is "PR"; " pr" counts, no
  // row gives false. Only this flag decides whether the SIM-AM group is shown.
  m_ufPR = orgao.next() && orgao.value(0).toString().trimmed().toUpper() == QStringLiteral("PR");

  auto* corpo = new QVBoxLayout(dataPanel());
  corpo->setContentsMargins(0, 0, 0, 0);
  corpo->setSpacing(2);
  corpo->addWidget(montaTitulo());

  auto* meio = new QHBoxLayout;
  m_sideBar = new SideBar(dataPanel());
  m_sideBar->setObjectName(QStringLiteral("sbrPregao"));
  meio->addWidget(m_sideBar);
  auto* direita = new QVBoxLayout;
  m_lblCabecalho = new QLabel(dataPanel());
  m_lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
  m_lblCabecalho->setStyleSheet(
      QStringLiteral("background-color: #dce6f1; padding: 4px; font-weight: bold;"));
  direita->addWidget(m_lblCabecalho);
  // montaDadosPregao and the panels are parented to this stack, so it must exist before they are
  // built.
  m_paineis = new QStackedWidget(dataPanel());
  m_paineis->setObjectName(QStringLiteral("pnlPaineis"));
  m_pnlDadosPregao = montaDadosPregao();
  m_painelEquipe = new PainelEquipeApoio(dm, m_rs, m_paineis);
  m_painelItens = new PainelItens(dm, m_paineis);
  m_painelItens->setObjectName(QStringLiteral("pnlItens"));
  m_painelCredenciamento = new PainelCredenciamento(dm, m_paineis);
  m_painelCredenciamento->setObjectName(QStringLiteral("pnlCredenciamento"));
  // Pages are inserted in ascending order at the Pagina indices, so selecionaGrupo can switch
  // pages by those constants; another order would shift the indices.
  m_paineis->insertWidget(pgDados, m_pnlDadosPregao);
  m_paineis->insertWidget(pgEquipe, m_painelEquipe);
  m_paineis->insertWidget(pgItens, m_painelItens);
  m_paineis->insertWidget(pgCredenciamento, m_painelCredenciamento);
  direita->addWidget(m_paineis, 1);
  meio->addLayout(direita, 1);
  corpo->addLayout(meio, 1);

  auto* rodape = new QHBoxLayout;
  auto* lblRotulo = new QLabel(QStringLiteral("Pregoeiro"), dataPanel());
  QFont negrito = lblRotulo->font();
  negrito.setBold(true);
  lblRotulo->setFont(negrito);
  m_lblPregoeiro = new QLabel(dataPanel());
  m_lblPregoeiro->setObjectName(QStringLiteral("lblPregoeiro"));
  rodape->addWidget(lblRotulo);
  rodape->addWidget(m_lblPregoeiro, 1);
  corpo->addLayout(rodape);

  // Groups are built after the panels because their commands call into them; the side bar is sized
  // only once every item has been added.
  montaGrupos();
  m_sideBar->fitWidthToItems();
  m_paineis->setMinimumSize(720, 480);

  connect(m_painelItens, &PainelItens::alterarParaAndamentoSolicitado, this,
          &TdlgPregao::AlterarParaAndamento);
  connect(m_painelItens, &PainelItens::cadastrarPropostasSolicitado, this,
          [this] { runGuarded(this->dm().prompt(), [this] { CadastrarPropostas(); }); });
  // The title is refreshed on record moves, field edits, reloads and a change of pregoeiro in the
  // team panel.
  connect(&m_rs, &RecordSet::currentChanged, this, &TdlgPregao::atualizaTitulo);
  connect(&m_rs, &RecordSet::fieldChanged, this, &TdlgPregao::atualizaTitulo);
  connect(&m_rs, &RecordSet::dataReset, this, &TdlgPregao::atualizaTitulo);
  connect(m_painelEquipe, &PainelEquipeApoio::pregoeiroAlterado, this, &TdlgPregao::atualizaTitulo);

  // recordStateChanged is called once by hand so group visibility and rules match the state the
  // record set already has before any change arrives.
  setRecordSet(m_rs);
  selecionaGrupo(1);
  recordStateChanged(m_rs.state());
  atualizaTitulo();
  aplicaRegras();
}

TdlgPregao::~TdlgPregao() = default;

// Runs the dialog modally; when the record set is closed or empty, an insertion is started before
// showing, so the dialog opens on a new pregão.
void TdlgPregao::Executa(TmodVESTRA& dm, QWidget* parent) {
  TdlgPregao dlg(dm, parent);
  RecordSet& rs = dm.cds(QStringLiteral("cdsPregao"));
  if (!rs.isOpen() || rs.isEmpty()) dlg.Novo();
  dm.ui().exec(dlg);
}

// --- layout --------------------------------------------------------------------------------

QWidget* TdlgPregao::montaTitulo() {
  auto* titulo = new QWidget(dataPanel());
  titulo->setObjectName(QStringLiteral("pnlTitulo"));
  titulo->setStyleSheet(QStringLiteral("#pnlTitulo { background-color: #dce6f1; }"));
  auto* linha = new QHBoxLayout(titulo);
  m_lblCodigo = new QLabel(titulo);
  m_lblCodigo->setObjectName(QStringLiteral("lblCodigoPregao"));
  QFont grande = m_lblCodigo->font();
  grande.setBold(true);
  // The code label is 1.3 times the default size, e.g. 10 pt becomes 13 pt.
  grande.setPointSizeF(grande.pointSizeF() * 1.3);
  m_lblCodigo->setFont(grande);
  linha->addWidget(m_lblCodigo);
  linha->addStretch();
  auto* caixa = new QGroupBox(titulo);
  caixa->setObjectName(QStringLiteral("grpSituacao"));
  auto* grade = new QGridLayout(caixa);
  grade->setContentsMargins(6, 2, 6, 2);
  // Each caption is paired with the address of the member that must receive its value label; nomes
  // must list as many object names as linhas has rows.
  const QList<QPair<QString, QLabel**>> linhas = {{QStringLiteral(" Situação"), &m_lblSituacao},
                                                  {QStringLiteral(" Nº Pregão"), &m_lblNumero},
                                                  {QStringLiteral(" Processo"), &m_lblProcesso}};
  const QStringList nomes = {QStringLiteral("lblSituacao"), QStringLiteral("lblNumeroPregao"),
                             QStringLiteral("lblNumeroProcesso")};
  // Each row has the caption in column 0 and a bold value label in column 1, which atualizaTitulo
  // fills.
  for (int i = 0; i < linhas.size(); ++i) {
    grade->addWidget(new QLabel(linhas[i].first, caixa), i, 0);
    auto* valor = new QLabel(caixa);
    valor->setObjectName(nomes[i]);
    valor->setMinimumWidth(140);
    QFont f = valor->font();
    f.setBold(true);
    valor->setFont(f);
    grade->addWidget(valor, i, 1);
    *linhas[i].second = valor;
  }
  linha->addWidget(caixa);
  return titulo;
}

QWidget* TdlgPregao::montaDadosPregao() {
  auto* painel = new QWidget(m_paineis);
  painel->setObjectName(QStringLiteral("pnlDadosPregao"));
  auto* externo = new QVBoxLayout(painel);
  auto* campos = new QWidget(painel);
  externo->addWidget(campos);
  externo->addStretch();
  // The helper builds editors bound to fields of m_rs on the form's grid; the trailing numbers
  // place them on that grid.
  PainelCampos p(campos, m_rs, dm().prompt());
  p.leitura(QStringLiteral("Código"), QStringLiteral("CODIGOPREGAO"), 0, 0);
  DateBox* data = p.data(QStringLiteral("D&ata"), QStringLiteral("DATAPREGAO"), 0, 1);
  QLineEdit* hora =
      p.texto(QStringLiteral("&Hora de Abertura"), QStringLiteral("HORAPREGAO"), 0, 2);
  hora->setPlaceholderText(QStringLiteral("hh:mm"));
  QLineEdit* processo =
      p.texto(QStringLiteral("&Nº Processo"), QStringLiteral("NUMEROPROCESSO"), 1, 0);
  QLineEdit* numero = p.texto(QStringLiteral("Nº Pre&gão"), QStringLiteral("NUMEROPREGAO"), 1, 1);
  // The hint sits on the same row as the process and number editors, starting at grid column 4 and
  // spanning two columns.
  auto* dica = new QLabel(QStringLiteral("Número de Pregão ou Licitação Ex.: 0012/2005"), campos);
  dica->setObjectName(QStringLiteral("lblDicaNumero"));
  p.grid()->addWidget(dica, 1, 4, 1, 2);

  auto* grpObjeto = new QGroupBox(QStringLiteral("O&bjeto do Pregão"), campos);
  grpObjeto->setObjectName(QStringLiteral("grpObjeto"));
  // A second helper targets the group box, so the memo lives inside it.
  PainelCampos obj(grpObjeto, m_rs, dm().prompt());
  QPlainTextEdit* objeto = obj.memo(QString(), QStringLiteral("OBJETO"), 0, 0);
  objeto->setTabChangesFocus(true);
  objeto->setMinimumHeight(90);
  // The group's accelerator goes to the memo.
  if (auto* lbl = grpObjeto->findChild<QLabel*>(QStringLiteral("lblOBJETO"))) lbl->hide();
  connect(grpObjeto, &QGroupBox::clicked, objeto, [objeto] { objeto->setFocus(); });
  // With the memo as focus proxy, the group's Alt+B and a click on the group both land in the
  // memo.
  grpObjeto->setFocusProxy(objeto);
  p.grid()->addWidget(grpObjeto, 2, 0, 1, 6);

  QLineEdit* local = p.texto(QStringLiteral("&Local"), QStringLiteral("LOCAL"), 3, 0, 3);
  QCheckBox* livre =
      p.marca(QStringLiteral("Permite qualquer lance MELHOR ou IGUAL ao lance anterior."),
              QStringLiteral("LANCELIVRE"), 4, 0, 3);
  // The caption is set again with an ampersand so Alt+M toggles the box.
  livre->setText(QStringLiteral("Permite qualquer lance &MELHOR ou IGUAL ao lance anterior."));
  p.texto(QStringLiteral("&Valor Mínimo"), QStringLiteral("VALORMINIMO"), 5, 0);
  p.texto(QStringLiteral("Valo&r Máximo"), QStringLiteral("VALORMAXIMO"), 5, 1);

  // Modalities are read once, sorted by name, into two parallel lists of names and codes; the
  // combo uses them as shown at construction.
  QStringList modalidades;
  QVariantList codigos;
  QSqlQuery q = dm().freeQuery(QStringLiteral("SELECT * FROM MODALIDADE ORDER BY NOMEMODALIDADE"));
  while (q.next()) {
    modalidades << q.value(QStringLiteral("NOMEMODALIDADE")).toString();
    codigos << q.value(QStringLiteral("CODIGOMODALIDADE"));
  }
  p.lista(QStringLiteral("Mo&dalide"), QStringLiteral("CODIGOMODALIDADE"), 6, 0, modalidades,
          codigos, 2);
  p.data(QStringLiteral("P&ublicação"), QStringLiteral("DATAPUBLICACAO"), 7, 0);
  p.texto(QStringLiteral("&Jornal"), QStringLiteral("JORNAL"), 7, 1, 2);

  // Only these six editors are made read-only by BloqueiaCamposPregao once the pregão has a
  // session.
  m_cabecalhoBloqueavel = {numero, data, hora, processo, objeto, local};
  return painel;
}

// Adds a button to a side bar group; the tooltip and status tip are set only when a hint is given,
// and each click runs the action through runGuarded with the dialog's prompt.
QPushButton* TdlgPregao::comando(const QString& grupo, const QString& objectName,
                                 const QString& caption, std::function<void()> acao,
                                 const QString& dica) {
  QPushButton* b = m_sideBar->addItem(grupo, objectName, caption);
  if (!dica.isEmpty()) {
    b->setToolTip(dica);
    b->setStatusTip(dica);
  }
  connect(b, &QPushButton::clicked, this, [this, acao] { runGuarded(dm().prompt(), acao); });
  return b;
}

// Precondition for commands that read the pregão from the database: false while inserting, after
// asking to save; in edit, commits the editors and posts; in browse nothing is done and true is
// returned.
bool TdlgPregao::registroSalvo() {
  if (inserindo()) {
    dm().prompt().inform(kSalveCadastro);
    return false;
  }
  if (m_rs.state() == RecordSet::State::Edit) {
    // When a commit is refused nothing is posted and the caller stops.
    if (!commitEditors()) return false;
    m_rs.post();
  }
  return true;
}

void TdlgPregao::montaGrupos() {
  const QList<std::tuple<QString, QString, int>> grupos = {
      {kGrupoPregao, QStringLiteral("&Pregão"), 1},
      {kGrupoEquipe, QStringLiteral("&Equipe de Apoio"), 2},
      {kGrupoItens, QStringLiteral("&Itens do Pregão"), 3},
      {kGrupoFornecedores, QStringLiteral("F&ornecedores"), 4},
      {kGrupoExecucao, QStringLiteral("E&xecução"), 5},
      {kGrupoSimam, QStringLiteral("SIM-AM"), 6}};
  for (const auto& [nome, caption, tag] : grupos) {
    // Each header carries its tag both as a property and in m_tagDoGrupo, which selecionaGrupo
    // iterates to expand only one group.
    QToolButton* cabeca = m_sideBar->addGroup(nome, caption, false);
    cabeca->setProperty("tag", tag);
    m_tagDoGrupo.insert(nome, tag);
    // Opened by its Alt+letter too, the group takes the focus: the next Tab goes to its commands.
    connect(cabeca, &QToolButton::clicked, this, [this, tag, cabeca] {
      selecionaGrupo(tag);
      cabeca->setFocus(Qt::ShortcutFocusReason);
    });
  }

  comando(kGrupoPregao, QStringLiteral("cmdNovo"), QStringLiteral("Novo"), [this] { Novo(); });
  // Reports: those of a pregão being inserted ask to save it first, except the credentialing
  // list and the price registration.
  auto relatorio = [this](bool exigeSalvo, auto acao) {
    return [this, exigeSalvo, acao] {
      if (exigeSalvo && inserindo()) {
        dm().prompt().inform(kSalveCadastro);
        return;
      }
      acao(dm(), codigoOrgao(), codigoPregao(), this);
    };
  };
  comando(kGrupoPregao, QStringLiteral("cmdHistorico"), QStringLiteral("Histórico"),
          relatorio(true, ComandosRelatorio::historico));
  // Through registroSalvo this command is also refused while inserting and posts any pending edit.
  comando(kGrupoPregao, QStringLiteral("cmdAta"), QStringLiteral("Ata do Pregão"), [this] {
    // The minutes read the database: what was typed is saved first.
    if (!registroSalvo()) return;
    TdlgPregaoAtaSaida::Executa(dm(), codigoOrgao(), codigoPregao(), this);
  });
  comando(
      kGrupoPregao, QStringLiteral("cmdConferir"), QStringLiteral("Conferir"),
      [this] { Conferir(); },
      QStringLiteral("Verifica a situação do pregão se todos os itens estiverem encerrados"));
  comando(kGrupoPregao, QStringLiteral("cmdCancelarPregao"), QStringLiteral("Cancelar Pregão"),
          [this] { CancelarPregao(); });
  // The two winners reports differ only in the flag passed: true for the per-fornecedor button,
  // false for the per-item button.
  comando(kGrupoPregao, QStringLiteral("cmdRelVencedoresFornecedor"),
          QStringLiteral("Rel. Vencedores (fornecedor)"),
          relatorio(true, [](TmodVESTRA& dm, int o, int p, QWidget* w) {
            ComandosRelatorio::vencedores(dm, o, p, true, w);
          }));
  comando(kGrupoPregao, QStringLiteral("cmdRelVencedoresItem"),
          QStringLiteral("Rel. Vencedores (item)"),
          relatorio(true, [](TmodVESTRA& dm, int o, int p, QWidget* w) {
            ComandosRelatorio::vencedores(dm, o, p, false, w);
          }));
  comando(kGrupoPregao, QStringLiteral("cmdRelClassificacao"),
          QStringLiteral("Rel. Classificação por item"),
          relatorio(true, ComandosRelatorio::classificacao));
  comando(kGrupoPregao, QStringLiteral("cmdRelSRP"), QStringLiteral("Rel. para SRP"),
          relatorio(false, ComandosRelatorio::registroPrecos));

  // Team and item commands delegate to their panels with no checks here; aplicaRegras enables or
  // disables the team panel.
  comando(kGrupoEquipe, QStringLiteral("cmdIncluirMembro"), QStringLiteral("Incluir novo membro"),
          [this] { m_painelEquipe->incluirNovoMembro(); });
  comando(kGrupoEquipe, QStringLiteral("cmdAlterarMembro"),
          QStringLiteral("Alterar membro da equipe"), [this] { m_painelEquipe->alterarMembro(); });
  comando(kGrupoEquipe, QStringLiteral("cmdAlterarPregoeiro"), QStringLiteral("Alterar Pregoeiro"),
          [this] { m_painelEquipe->alterarPregoeiro(); });

  comando(kGrupoItens, QStringLiteral("cmdInserirItem"), QStringLiteral("Inserir novo item"),
          [this] { m_painelItens->inserirItem(); });
  comando(kGrupoItens, QStringLiteral("cmdAlterarItem"), QStringLiteral("Alterar item selecionado"),
          [this] { m_painelItens->alterarItem(); });
  comando(kGrupoItens, QStringLiteral("cmdExcluirItem"), QStringLiteral("Excluir item selecionado"),
          [this] { m_painelItens->excluirItem(); });
  // Import is refused while a new pregão is being inserted.
  comando(kGrupoItens, QStringLiteral("cmdImportarItens"), QStringLiteral("Importar Item(ns)"),
          [this] {
            if (inserindo())
              dm().prompt().inform(kSalveCadastro);
            else
              m_painelItens->importarItens(codigoOrgao(), codigoPregao());
          });

  // Only these three buttons are kept, so aplicaRegras disables them once the pregão is closed;
  // the report, export and import buttons of this group stay enabled.
  m_comandosFornecedor = {comando(kGrupoFornecedores, QStringLiteral("cmdIncluirFornecedor"),
                                  QStringLiteral("Incluir Fornecedor"),
                                  [this] { m_painelCredenciamento->incluirFornecedor(); }),
                          comando(kGrupoFornecedores, QStringLiteral("cmdAlterarFornecedor"),
                                  QStringLiteral("Alterar Fornecedor"),
                                  [this] { m_painelCredenciamento->alterarFornecedor(); }),
                          comando(kGrupoFornecedores, QStringLiteral("cmdAlterarRepresentante"),
                                  QStringLiteral("Alterar Representante do Fornecedor"),
                                  [this] { m_painelCredenciamento->alterarRepresentante(); })};
  comando(kGrupoFornecedores, QStringLiteral("cmdRelCredenciados"),
          QStringLiteral("Relatório de Credenciados"),
          relatorio(false, ComandosRelatorio::credenciados));
  comando(kGrupoFornecedores, QStringLiteral("cmdExportarProponente"),
          QStringLiteral("Exportar para Proponente"), [this] {
            // Returning the void result of inform leaves the lambda right after the message.
            if (inserindo()) return dm().prompt().inform(kSalveCadastro);
            TdlgExportaPropostaExcel::Executa(dm(), codigoPregao(), this);
          });
  comando(kGrupoFornecedores, QStringLiteral("cmdImportarProponente"),
          QStringLiteral("Importar de Proponente"), [this] {
            if (inserindo()) return dm().prompt().inform(kSalveCadastro);
            // The credentialing panel is reloaded only when the import reports success.
            if (TdlgImportaPropostaExcel::Executa(dm(), codigoPregao(), this))
              m_painelCredenciamento->recarrega(codigoOrgao(), codigoPregao());
          });

  // Neither proposals nor bids save the record first.
  comando(kGrupoExecucao, QStringLiteral("cmdPropostas"), QStringLiteral("Cadastrar propostas"),
          [this] { CadastrarPropostas(); });
  comando(kGrupoExecucao, QStringLiteral("cmdLances"), QStringLiteral("Fase de lances"),
          [this] { FaseDeLances(); });
  comando(kGrupoExecucao, QStringLiteral("cmdHabilitacao"), QStringLiteral("Habilitação"), [this] {
    // What was typed is saved before the record is read again.
    if (!registroSalvo()) return;
    // The selected item is kept so the selection can be restored after the item panel reloads.
    const int item = m_painelItens->codigoItemSelecionado();
    {
      // The inner block destroys the award dialog before the record is read again.
      TdlgPregaoDeclaraVencedor habilitacao(dm(), codigoPregao(), this);
      dm().ui().exec(habilitacao);
    }
    // The award closes items and changes the pregão's situation: both are read again.
    releRegistro();
    m_painelItens->recarrega(codigoOrgao(), codigoPregao());
    selecionaItemNoPainel(item);
    aplicaRegras();
    atualizaTitulo();
  });

  comando(kGrupoSimam, QStringLiteral("cmdPrepararExportacao"),
          QStringLiteral("Preparar Exportação"), [this] {
            if (!registroSalvo()) return;
            // The key is built from the saved record; the reread follows so the dialog shows the
            // pregão as prepared.
            const ChaveSimam chave = PreparaSimam::prepara(dm(), codigoOrgao(), codigoPregao());
            releRegistro();  // the pregão may have taken the body's audit-court identity
            TdlgSIMAM::Executa(dm(), chave, this);
          });
}

// --- state of the record -------------------------------------------------------------------

int TdlgPregao::codigoOrgao() { return dm().login.codigoOrgao; }

// Gives 0 when the record set is closed or has no current row (recNo below 0); situacao follows
// the same rule.
int TdlgPregao::codigoPregao() const {
  return m_rs.isOpen() && m_rs.recNo() >= 0 ? m_rs.asInt(QStringLiteral("CODIGOPREGAO")) : 0;
}

int TdlgPregao::situacao() const {
  return m_rs.isOpen() && m_rs.recNo() >= 0 ? m_rs.asInt(QStringLiteral("CODIGOSITUACAOPREGAO"))
                                            : 0;
}

bool TdlgPregao::inserindo() const { return m_rs.state() == RecordSet::State::Insert; }

// Body and secretaria come from the record when it has a non-empty NOMEORGAO, otherwise from the
// login; the secretaria goes on a second line of the title band only when not empty.
void TdlgPregao::atualizaTitulo() {
  const bool temRegistro = m_rs.isOpen() && m_rs.recNo() >= 0;
  auto valor = [&](const char* campo) {
    return temRegistro ? m_rs.text(QString::fromLatin1(campo)) : QString();
  };
  const QString orgao = temRegistro && !m_rs.asString(QStringLiteral("NOMEORGAO")).isEmpty()
                            ? m_rs.asString(QStringLiteral("NOMEORGAO"))
                            : dm().login.nomeOrgao;
  const QString secretaria = temRegistro && !m_rs.asString(QStringLiteral("NOMEORGAO")).isEmpty()
                                 ? m_rs.asString(QStringLiteral("NOMESECRETARIA"))
                                 : dm().login.nomeSecretaria;
  titleBand()->setText(orgao +
                       (secretaria.isEmpty() ? QString() : QStringLiteral("\n") + secretaria));
  const QString codigo = valor("CODIGOPREGAO");
  // Shows "(novo)" when the code field's text is empty, e.g. with no current record.
  m_lblCodigo->setText(QStringLiteral("Pregão: ") +
                       (codigo.isEmpty() ? QStringLiteral("(novo)") : codigo));
  m_lblSituacao->setText(valor("NOMESITUACAOPREGAO"));
  m_lblNumero->setText(valor("NUMEROPREGAO"));
  m_lblProcesso->setText(valor("NUMEROPROCESSO"));
  m_lblPregoeiro->setText(valor("NOMEEQUIPEAPOIO"));
  // The record band is hidden on every refresh.
  recordBand()->hide();
}

// Groups other than Pregão are shown in every state except Insert; only on return to browse are
// title and rules refreshed.
void TdlgPregao::recordStateChanged(RecordSet::State state) {
  mostraGruposDoPregao(state != RecordSet::State::Insert);
  if (state == RecordSet::State::Browse) {
    atualizaTitulo();
    aplicaRegras();
  }
}

// For each of the four pregão groups the header follows visiveis and the commands are shown only
// if also checked. SIM-AM depends on m_ufPR alone; when groups are hidden while another is active,
// group 1 is selected so no hidden group's page stays on screen.
void TdlgPregao::mostraGruposDoPregao(bool visiveis) {
  for (const QString& g : {kGrupoEquipe, kGrupoItens, kGrupoFornecedores, kGrupoExecucao}) {
    if (auto* cabeca = m_sideBar->findChild<QToolButton*>(g)) cabeca->setVisible(visiveis);
    if (auto* itens = m_sideBar->findChild<QWidget*>(g + QStringLiteral("Itens")))
      itens->setVisible(visiveis && m_sideBar->findChild<QToolButton*>(g)->isChecked());
  }
  if (auto* cabeca = m_sideBar->findChild<QToolButton*>(kGrupoSimam)) cabeca->setVisible(m_ufPR);
  if (auto* itens = m_sideBar->findChild<QWidget*>(kGrupoSimam + QStringLiteral("Itens")))
    itens->setVisible(m_ufPR && m_sideBar->isExpanded(kGrupoSimam));
  if (!visiveis && m_grupoAtivo != 1) selecionaGrupo(1);
}

QString TdlgPregao::cabecalho() const { return m_lblCabecalho->text(); }

// Expansion, header and the item panel's execution mode (only for tag 5) change before the guarded
// reload, so a failing reload leaves them changed while the stack page may stay as it was. Tags 3
// and 5 share the items page; tag 6 leaves the current page shown.
void TdlgPregao::selecionaGrupo(int tag) {
  for (auto it = m_tagDoGrupo.cbegin(); it != m_tagDoGrupo.cend(); ++it)
    m_sideBar->setExpanded(it.key(), it.value() == tag);
  m_grupoAtivo = tag;
  m_lblCabecalho->setText(cabecalhoDoGrupo(tag));
  m_painelItens->setExecucaoAtiva(tag == 5);
  runGuarded(dm().prompt(), [this, tag] {
    switch (tag) {
      case 1:
        m_paineis->setCurrentIndex(pgDados);
        break;
      case 2:
        m_painelEquipe->recarrega(codigoOrgao(), codigoPregao());
        m_paineis->setCurrentIndex(pgEquipe);
        break;
      case 3:
      case 5:
        m_painelItens->recarrega(codigoOrgao(), codigoPregao());
        m_paineis->setCurrentIndex(pgItens);
        break;
      case 4:
        m_painelCredenciamento->recarrega(codigoOrgao(), codigoPregao());
        m_paineis->setCurrentIndex(pgCredenciamento);
        break;
      default:
        break;
    }
  });
}

// --- rules ---------------------------------------------------------------------------------

void TdlgPregao::aplicaRegras() {
  // The data panel is enabled only in situation kAndamento; team, credentialing and the stored
  // fornecedor buttons are enabled while the situation is below kEncerrado.
  const int s = situacao();
  m_pnlDadosPregao->setEnabled(s == SituacaoPregao::kAndamento);
  const bool aberto = s < SituacaoPregao::kEncerrado;
  m_painelEquipe->setEnabled(aberto);
  m_painelEquipe->setEditavel(aberto);
  m_painelCredenciamento->setEnabled(aberto);
  m_painelCredenciamento->setEditavel(aberto);
  for (QPushButton* b : m_comandosFornecedor) b->setEnabled(aberto);
  runGuarded(dm().prompt(), [this] { BloqueiaCamposPregao(); });
  // On screens up to 800 pixels wide the dialog is moved to the top-left corner each time the
  // rules run.
  if (const QScreen* tela = screen(); tela && tela->geometry().width() <= 800) move(0, 0);
}

// Locks the fields only when not inserting, the code is above 0 and PregaoTemSessao says so; it
// queries the database on every call. A locked field takes the dialog's button colour as base, an
// unlocked one its base colour, and both get the "bloqueado" property.
void TdlgPregao::BloqueiaCamposPregao() {
  const bool bloqueia = !inserindo() && codigoPregao() > 0 &&
                        PregaoTemSessao(dm().db(), codigoOrgao(), codigoPregao());
  for (QWidget* w : m_cabecalhoBloqueavel) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(bloqueia);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(bloqueia);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base,
                 bloqueia ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    w->setPalette(pal);
    w->setProperty("bloqueado", bloqueia);
  }
}

void TdlgPregao::changeEvent(QEvent* event) {
  TdlgCadastro::changeEvent(event);
  // Rules are reapplied each time the dialog becomes the active window again, e.g. when a child
  // dialog closes.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) aplicaRegras();
}

void TdlgPregao::showEvent(QShowEvent* event) {
  TdlgCadastro::showEvent(event);
  // Focus goes to the side bar only when nothing has it and no insertion is running; the date
  // editor then overrides it when inserting or when the data panel is enabled.
  if (!inserindo() && focusWidget() == nullptr) m_sideBar->setFocus();
  if (inserindo() || m_pnlDadosPregao->isEnabled()) {
    if (QWidget* primeiro =
            m_pnlDadosPregao->findChild<DateBox*>(QStringLiteral("dteDATAPREGAO")))
      primeiro->setFocus();
  }
}

// --- commands ------------------------------------------------------------------------------

void TdlgPregao::Novo() {
  // A second insertion is refused; a pending edit is posted first, and a refused commit stops
  // here.
  if (inserindo()) {
    dm().prompt().inform(QStringLiteral("Já existe uma inclusão em andamento!"));
    return;
  }
  if (m_rs.state() == RecordSet::State::Edit) {
    if (!commitEditors()) return;
    m_rs.post();
  }
  // A closed record set is opened with pregão code 0 before appending.
  if (!m_rs.isOpen()) {
    m_rs.setParam(QStringLiteral("P_CODIGOORGAO"), codigoOrgao());
    m_rs.setParam(QStringLiteral("P_CODIGOPREGAO"), 0);
    m_rs.open();
  }
  // The new row gets the login's body, secretaria and pregoeiro, situation kAndamento named
  // "Andamento", LANCELIVRE "N", minimum and maximum 0 and modality code 1.
  m_rs.append();
  const LoginContext& login = dm().login;
  m_rs.setValueUnchecked(QStringLiteral("CODIGOORGAO"), login.codigoOrgao);
  m_rs.setValueUnchecked(QStringLiteral("NOMEORGAO"), login.nomeOrgao);
  m_rs.setValueUnchecked(QStringLiteral("NOMESECRETARIA"), login.nomeSecretaria);
  m_rs.setValueUnchecked(QStringLiteral("CODIGOSITUACAOPREGAO"), SituacaoPregao::kAndamento);
  m_rs.setValueUnchecked(QStringLiteral("NOMESITUACAOPREGAO"), QStringLiteral("Andamento"));
  m_rs.setValueUnchecked(QStringLiteral("CODIGOEQUIPEAPOIO"), login.codigoEquipeApoio);
  m_rs.setValueUnchecked(QStringLiteral("NOMEEQUIPEAPOIO"), login.nomeEquipeApoio);
  m_rs.setValueUnchecked(QStringLiteral("LANCELIVRE"), QStringLiteral("N"));
  m_rs.setValueUnchecked(QStringLiteral("VALORMINIMO"), 0.0);
  m_rs.setValueUnchecked(QStringLiteral("VALORMAXIMO"), 0.0);
  m_rs.setValueUnchecked(QStringLiteral("CODIGOMODALIDADE"), 1);
  selecionaGrupo(1);
  aplicaRegras();
  atualizaTitulo();
  // Focus is set here only when visible; when Executa calls Novo before showing, showEvent puts
  // the focus on the date editor.
  if (isVisible())
    if (QWidget* data = m_pnlDadosPregao->findChild<DateBox*>(QStringLiteral("dteDATAPREGAO")))
      data->setFocus();
}

void TdlgPregao::releRegistro() {
  // The code is read before close because codigoPregao gives 0 once the set is closed; the set is
  // reopened filtered to that code.
  const QVariant codigo = codigoPregao();
  m_rs.close();
  m_rs.setParam(QStringLiteral("P_CODIGOORGAO"), codigoOrgao());
  m_rs.setParam(QStringLiteral("P_CODIGOPREGAO"), codigo);
  m_rs.open();
}

void TdlgPregao::selecionaItemNoPainel(int codigoItem) {
  // Codes of 0 or less mean no item was selected and are ignored.
  if (codigoItem > 0) m_painelItens->selecionaItem(codigoItem);
}

void TdlgPregao::Conferir() {
  // Like the other routines that read the database, the check needs the record saved first.
  if (!registroSalvo()) return;
  const int item = m_painelItens->codigoItemSelecionado();
  // The list and the panels are read again also when the check stops half-way.
  struct Rele {
    TdlgPregao* w;
    int item;
    ~Rele() {
      runGuarded(w->dm().prompt(), [this] {
        w->releRegistro();
        w->m_painelItens->recarrega(w->codigoOrgao(), w->codigoPregao());
        w->selecionaItemNoPainel(item);
        w->aplicaRegras();
        w->atualizaTitulo();
      });
    }
  };
  {
    Rele rele{this, item};
    ConferePregao(dm(), codigoOrgao(), codigoPregao(), situacao());
  }
  // The closing message appears only when ConferePregao returns normally, after the reload.
  dm().prompt().inform(QStringLiteral("Fim do processo de conferência de pregão!"));
}

void TdlgPregao::CancelarPregao() {
  if (inserindo()) {
    dm().prompt().inform(kSalveCadastro);
    return;
  }
  // No pending edit is posted before cancelling; the record is reread afterwards to show the new
  // situation.
  CancelaPregao(dm(), codigoOrgao(), codigoPregao(), situacao());
  releRegistro();
  aplicaRegras();
  atualizaTitulo();
}

void TdlgPregao::AlterarParaAndamento() {
  // The whole step is guarded and does nothing while inserting; the callback asks for access
  // confirmation, and the reload runs only when the item was reopened.
  runGuarded(dm().prompt(), [this] {
    if (inserindo()) return;
    const bool reaberto = AlteraItemParaAndamento(
        dm(), codigoOrgao(), codigoPregao(), m_painelItens->codigoItemSelecionado(),
        [this] { return TdlgLoginAcesso::Confirma(dm()); });
    if (!reaberto) return;
    const int item = m_painelItens->codigoItemSelecionado();
    releRegistro();
    m_painelItens->recarrega(codigoOrgao(), codigoPregao());
    selecionaItemNoPainel(item);
    aplicaRegras();
    atualizaTitulo();
  });
}
