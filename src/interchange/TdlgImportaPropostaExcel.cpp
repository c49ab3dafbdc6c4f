/*
 * Reads a supplier's proposal workbook, shows its pregão, supplier, representative and lines, lets
 * the user correct the supplier and representative boxes, and imports the whole proposal.
 * btnAbrirClick gets a path from escolheArquivo and reads it with PropostaExcel::Le, using the
 * column map loaded from PropostaIni. It then checks the pregão against the one being edited and
 * in the database, fills the screen through mostra and keeps the result in m_lida.
 * btnImportarClick copies m_lida with the edited boxes merged in (lidaDaTela) and runs
 * PropostaExcel::Importa, whose callbacks write the messages page and advance the progress bar.
 * m_importou builds up across imports and is what Executa returns.
 */
#include "interchange/TdlgImportaPropostaExcel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/ListasFixas.h"
#include "core/db/PropostaIni.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/TabOrder.h"

TdlgImportaPropostaExcel::TdlgImportaPropostaExcel(TmodVESTRA& dm, int pregaoAberto,
                                                   QWidget* parent)
    : QDialog(parent), m_dm(dm), m_pregaoAberto(pregaoAberto) {
  setObjectName(QStringLiteral("TdlgImportaPropostaExcel"));
  setWindowTitle(QStringLiteral("Importação de Proposta"));
  // The chooser returns the picked path, or an empty string on cancel, which btnAbrirClick treats
  // as "nothing chosen".
  escolheArquivo = [this](QWidget* pai) {
    QFileDialog dialogo(pai, QStringLiteral("Arquivo de Proposta"), PropostaExcel::Pasta(),
                        QStringLiteral("Arquivos do Excel (*.xlsx *.xls);;Todos os arquivos (*)"));
    dialogo.setObjectName(QStringLiteral("dlgArquivoProposta"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    // Runs the file dialog through m_dm.ui().exec rather than calling the dialog's own exec.
    if (m_dm.ui().exec(dialogo) != QDialog::Accepted) return QString();
    return dialogo.selectedFiles().value(0);
  };

  auto* layout = new QVBoxLayout(this);
  // The file.
  auto* grpArquivo = new QGroupBox(QStringLiteral("Arquivo de Proposta"), this);
  auto* la = new QHBoxLayout(grpArquivo);
  m_btnAbrir = new QPushButton(QStringLiteral("&Abrir"), grpArquivo);
  m_btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
  m_btnAbrir->setToolTip(QStringLiteral("Escolhe a planilha de proposta devolvida pelo fornecedor"));
  m_edtArquivo = new QLineEdit(grpArquivo);
  m_edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
  m_edtArquivo->setReadOnly(true);
  m_edtArquivo->setFocusPolicy(Qt::NoFocus);
  la->addWidget(m_btnAbrir);
  la->addWidget(m_edtArquivo, 1);
  layout->addWidget(grpArquivo);

  // The pregão, read-only.
  auto* grpPregao = new QGroupBox(QStringLiteral("Pregão"), this);
  auto* gp = new QGridLayout(grpPregao);
  // Each key becomes the box's object name suffix (edtPregaoCODIGO) and the key that mostra uses
  // to find the box in m_pregao.
  const QList<std::pair<QString, QString>> dadosPregao = {
      {QStringLiteral("CODIGO"), QStringLiteral("Código")},
      {QStringLiteral("NUMERO"), QStringLiteral("Nº Licitação")},
      {QStringLiteral("PROCESSO"), QStringLiteral("Nº Processo")},
      {QStringLiteral("DATA"), QStringLiteral("Data")},
      {QStringLiteral("OBJETO"), QStringLiteral("Objeto")}};
  for (int i = 0; i < dadosPregao.size(); ++i) {
    auto* e = new QLineEdit(grpPregao);
    e->setObjectName(QStringLiteral("edtPregao") + dadosPregao[i].first);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    gp->addWidget(new QLabel(dadosPregao[i].second, grpPregao), 0, i);
    gp->addWidget(e, 1, i);
    m_pregao.insert(dadosPregao[i].first, e);
  }
  gp->setColumnStretch(4, 1);
  layout->addWidget(grpPregao);

  // The supplier and its representative, as the workbook has them; corrections are imported.
  auto* grpFornecedor = new QGroupBox(QStringLiteral("F&ornecedor"), this);
  grpFornecedor->setObjectName(QStringLiteral("grpFornecedor"));
  auto* gf = new QGridLayout(grpFornecedor);
  using PropostaExcel::larguraFornecedor;
  // Puts a label at row l and its editor at row l + 1, both spanning vao columns. This is why
  // supplier rows step by two. For example, f(2, 2, "Endereço", "ENDERECO", 3) puts the label at
  // (2,2) and the editor at (3,2) across columns 2–4. The column key is also the key into
  // lida.fornecedor.
  const auto f = [&](int l, int c, const QString& rotulo, const QString& coluna, int vao = 1) {
    m_fornecedor.insert(coluna, campo(grpFornecedor, gf, l, c, rotulo,
                                      QStringLiteral("edt") + coluna, larguraFornecedor(coluna),
                                      vao));
  };
  f(0, 0, QStringLiteral("Nome"), QStringLiteral("RAZAOSOCIAL"), 3);
  f(0, 3, QStringLiteral("Fantasia"), QStringLiteral("NOMEFANTASIA"), 3);
  f(2, 0, QStringLiteral("CNPJ"), QStringLiteral("CNPJCPF"));
  f(2, 1, QStringLiteral("IE"), QStringLiteral("IE"));
  f(2, 2, QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), 3);
  f(2, 5, QStringLiteral("Número"), QStringLiteral("NUMERO"));
  f(4, 0, QStringLiteral("Bairro"), QStringLiteral("BAIRRO"));
  f(4, 1, QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO"));
  f(4, 2, QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 2);
  // UF follows the same label-over-editor pattern at column 4 but stays out of m_fornecedor.
  // mostra and lidaDaTela handle it on their own. The leading blank item is what an unlisted UF
  // falls back to.
  gf->addWidget(new QLabel(QStringLiteral("UF"), grpFornecedor), 4, 4);
  m_cbxUF = new QComboBox(grpFornecedor);
  m_cbxUF->setObjectName(QStringLiteral("cbxUF"));
  m_cbxUF->addItem(QString());
  m_cbxUF->addItems(ListasFixas::ufs());
  gf->addWidget(m_cbxUF, 5, 4);
  f(4, 5, QStringLiteral("CEP"), QStringLiteral("CEP"));
  f(6, 0, QStringLiteral("Fone 1"), QStringLiteral("TELEFONE1"));
  f(6, 1, QStringLiteral("Fone 2"), QStringLiteral("TELEFONE2"));
  f(6, 2, QStringLiteral("Celular"), QStringLiteral("CELULAR"));
  f(6, 3, QStringLiteral("Fax"), QStringLiteral("TELEFAX"));
  f(6, 4, QStringLiteral("E-mail"), QStringLiteral("EMAIL"), 2);
  f(8, 0, QStringLiteral("Site"), QStringLiteral("SITE"), 4);
  m_chkMEEPP = new QCheckBox(QStringLiteral("&ME / EPP"), grpFornecedor);
  m_chkMEEPP->setObjectName(QStringLiteral("chkMEEPP"));
  m_chkMEEPP->setToolTip(
      QStringLiteral("Indica se é Micro Empresa ou Empresa de Pequeno Porte"));
  // Row 9 sits beside the Site editor, which spans columns 0–3 of that row.
  gf->addWidget(m_chkMEEPP, 9, 4, 1, 2);
  // Filters the keys typed into the supplier's CNPJ/CPF and CEP boxes. m_fornecedor already holds
  // both keys at this point.
  KeyFilter::apply(m_fornecedor.value(QStringLiteral("CNPJCPF")), KeyFilter::Kind::CnpjCpf);
  KeyFilter::apply(m_fornecedor.value(QStringLiteral("CEP")), KeyFilter::Kind::Digits);
  layout->addWidget(grpFornecedor);

  auto* grpRepresentante = new QGroupBox(QStringLiteral("&Representante"), this);
  grpRepresentante->setObjectName(QStringLiteral("grpRepresentante"));
  auto* gr = new QGridLayout(grpRepresentante);
  // All representative fields go on rows 0–1. Their keys can repeat supplier keys, such as
  // CNPJCPF, because they live in a separate map. The edtRep prefix keeps the object names
  // distinct.
  const auto r = [&](int c, const QString& rotulo, const QString& coluna, int vao = 1) {
    m_representante.insert(
        coluna, campo(grpRepresentante, gr, 0, c, rotulo, QStringLiteral("edtRep") + coluna,
                      PropostaExcel::larguraRepresentante(coluna), vao));
  };
  r(0, QStringLiteral("Nome"), QStringLiteral("NOMEREPRESENTANTE"), 2);
  r(2, QStringLiteral("CPF"), QStringLiteral("CNPJCPF"));
  r(3, QStringLiteral("Fone 1"), QStringLiteral("TELEFONE1"));
  r(4, QStringLiteral("Celular"), QStringLiteral("CELULAR"));
  r(5, QStringLiteral("E-mail"), QStringLiteral("EMAIL"));
  KeyFilter::apply(m_representante.value(QStringLiteral("CNPJCPF")), KeyFilter::Kind::CnpjCpf);
  // Equal stretch over six columns: the name spans 0–1, and CPF, phone, mobile and e-mail take
  // columns 2–5.
  for (int c = 0; c < 6; ++c) gr->setColumnStretch(c, 1);
  layout->addWidget(grpRepresentante);

  // The proposal lines, and beside them the messages of the import, shown once it runs.
  m_paginas = new QTabWidget(this);
  m_paginas->setObjectName(QStringLiteral("pgcPaginas"));
  // The seven headers match the column indexes 0–6 that mostra fills.
  m_grdLinhas = new QTableWidget(0, 7, m_paginas);
  m_grdLinhas->setObjectName(QStringLiteral("grdPropostas"));
  m_grdLinhas->setHorizontalHeaderLabels(
      {QStringLiteral("Item"), QStringLiteral("R$ Proposta"), QStringLiteral("Quantidade"),
       QStringLiteral("Unidade"), QStringLiteral("Nome Básico"), QStringLiteral("Marca"),
       QStringLiteral("R$ Total")});
  m_grdLinhas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grdLinhas->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grdLinhas->setTabKeyNavigation(false);
  m_grdLinhas->verticalHeader()->hide();
  m_grdLinhas->setColumnWidth(4, 300);
  m_grdLinhas->setColumnWidth(5, 160);
  m_grdLinhas->setColumnWidth(6, 130);
  m_paginas->addTab(m_grdLinhas, QStringLiteral("&Propostas"));
  m_pnlMensagens = new QWidget(m_paginas);
  m_pnlMensagens->setObjectName(QStringLiteral("pnlMensagens"));
  auto* lm = new QVBoxLayout(m_pnlMensagens);
  lm->addWidget(new QLabel(QStringLiteral("Mensagens para importação de proposta!"), m_pnlMensagens));
  m_log = new QPlainTextEdit(m_pnlMensagens);
  m_log->setObjectName(QStringLiteral("memMensagens"));
  m_log->setReadOnly(true);
  m_log->setTabChangesFocus(true);
  m_progresso = new QProgressBar(m_pnlMensagens);
  m_progresso->setObjectName(QStringLiteral("pbProgresso"));
  m_progresso->setTextVisible(false);
  lm->addWidget(m_log, 1);
  lm->addWidget(m_progresso);
  // The messages panel stays hidden and out of the tabs until the first import adds it as a page.
  m_pnlMensagens->hide();  // a page of its own once the import runs
  layout->addWidget(m_paginas, 1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  m_btnImportar = new QPushButton(QStringLiteral("&Importar"), this);
  m_btnImportar->setObjectName(QStringLiteral("btnImportar"));
  m_btnImportar->setEnabled(false);
  auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  botoes->addWidget(m_btnImportar);
  botoes->addWidget(btnFechar);
  layout->addLayout(botoes);
  // With autoDefault off everywhere, Enter does nothing until a file is read and Importar is made
  // the default button.
  for (QPushButton* b : {m_btnAbrir, m_btnImportar, btnFechar}) b->setAutoDefault(false);
  connect(m_btnAbrir, &QPushButton::clicked, this, &TdlgImportaPropostaExcel::btnAbrirClick);
  connect(m_btnImportar, &QPushButton::clicked, this,
          &TdlgImportaPropostaExcel::btnImportarClick);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

  resize(980, 700);
  // Tab order is derived from the finished layout, so it is set only after every widget exists.
  TabOrder::followLayout(this);
  m_btnAbrir->setFocus();
}

QLineEdit* TdlgImportaPropostaExcel::campo(QGroupBox* grupo, QGridLayout* g, int linha,
                                           int coluna, const QString& rotulo, const QString& nome,
                                           int largura, int vao) {
  auto* e = new QLineEdit(grupo);
  e->setObjectName(nome);
  // The width comes from the column's larguraFornecedor or larguraRepresentante. setText truncates
  // longer workbook values, so they are shown, and later imported, cut to this length.
  e->setMaxLength(largura);
  g->addWidget(new QLabel(rotulo, grupo), linha, coluna, 1, vao);
  g->addWidget(e, linha + 1, coluna, 1, vao);
  return e;
}

// Clears everything a previous read left behind, including m_lida. A failed read therefore leaves
// Importar disabled and nothing to import.
void TdlgImportaPropostaExcel::limpa() {
  m_lida.reset();
  for (QLineEdit* e : m_pregao) e->clear();
  for (QLineEdit* e : m_fornecedor) e->clear();
  for (QLineEdit* e : m_representante) e->clear();
  m_cbxUF->setCurrentIndex(0);
  m_chkMEEPP->setChecked(false);
  m_grdLinhas->setRowCount(0);
  m_btnImportar->setEnabled(false);
}

void TdlgImportaPropostaExcel::mostra(const PropostaLida& lida, const PregaoDaProposta& pregao) {
  // Every key looked up here was inserted in the constructor, so each value() finds a box.
  m_pregao.value(QStringLiteral("CODIGO"))->setText(QString::number(pregao.codigo));
  m_pregao.value(QStringLiteral("NUMERO"))->setText(pregao.numero);
  m_pregao.value(QStringLiteral("PROCESSO"))->setText(pregao.processo);
  m_pregao.value(QStringLiteral("DATA"))->setText(pregao.data.toString(QStringLiteral("dd/MM/yyyy")));
  m_pregao.value(QStringLiteral("OBJETO"))->setText(pregao.objeto.simplified());
  for (QLineEdit* e : m_pregao) e->setCursorPosition(0);
  // Each box is filled from the workbook entry under its own key. A key missing from the workbook
  // leaves the box empty.
  for (auto it = m_fornecedor.cbegin(); it != m_fornecedor.cend(); ++it) {
    it.value()->setText(lida.fornecedor.value(it.key()));
    it.value()->setCursorPosition(0);
  }
  for (auto it = m_representante.cbegin(); it != m_representante.cend(); ++it) {
    it.value()->setText(lida.representante.value(it.key()));
    it.value()->setCursorPosition(0);
  }
  // findText returns -1 for a UF that is not in the list, and qMax turns that into the blank item
  // 0.
  m_cbxUF->setCurrentIndex(qMax(0, m_cbxUF->findText(lida.fornecedor.value(QStringLiteral("UF")))));
  // Only the exact text "S" checks the box; any other value leaves it unchecked.
  m_chkMEEPP->setChecked(lida.fornecedor.value(QStringLiteral("MEEPP")) == QLatin1String("S"));
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  m_grdLinhas->setRowCount(int(lida.linhas.size()));
  const auto celula = [](const QString& t, bool numero) {
    auto* i = new QTableWidgetItem(t);
    if (numero) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
  };
  for (int r = 0; r < lida.linhas.size(); ++r) {
    const PropostaLida::Linha& l = lida.linhas.at(r);
    m_grdLinhas->setItem(r, 0, celula(QString::number(l.item), true));
    // Numbers use the Brazilian format, so 1234.5 with three decimals shows as "1.234,500". Only
    // the total uses the configured DECIMAIS.
    m_grdLinhas->setItem(r, 1, celula(br.toString(l.valor, 'f', 3), true));
    m_grdLinhas->setItem(r, 2, celula(br.toString(l.quantidade, 'f', 4), true));
    m_grdLinhas->setItem(r, 3, celula(l.unidade, false));
    m_grdLinhas->setItem(r, 4, celula(l.nome, false));
    m_grdLinhas->setItem(r, 5, celula(l.marca, false));
    m_grdLinhas->setItem(r, 6, celula(br.toString(l.total(), 'f', m_dm.config.DECIMAIS), true));
  }
  if (!lida.linhas.isEmpty()) m_grdLinhas->setCurrentCell(0, 0);
}

// Only valid while m_lida holds a proposal; btnImportarClick checks that first. Box texts are
// trimmed and overwrite the workbook values. UF is the combo's text (empty for the blank item) and
// MEEPP becomes "S" or "N". The lines are kept exactly as they were read.
PropostaLida TdlgImportaPropostaExcel::lidaDaTela() const {
  PropostaLida p = *m_lida;
  for (auto it = m_fornecedor.cbegin(); it != m_fornecedor.cend(); ++it)
    p.fornecedor.insert(it.key(), it.value()->text().trimmed());
  p.fornecedor.insert(QStringLiteral("UF"), m_cbxUF->currentText());
  p.fornecedor.insert(QStringLiteral("MEEPP"),
                      m_chkMEEPP->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  for (auto it = m_representante.cbegin(); it != m_representante.cend(); ++it)
    p.representante.insert(it.key(), it.value()->text().trimmed());
  return p;
}

void TdlgImportaPropostaExcel::btnAbrirClick() {
  runGuarded(m_dm.prompt(), [this] {
    const QString arquivo = escolheArquivo ? escolheArquivo(this) : QString();
    // A cancelled choice returns before limpa, so the proposal already on screen stays importable.
    if (arquivo.isEmpty()) return;
    limpa();
    m_edtArquivo->setText(QDir::toNativeSeparators(arquivo));
    m_edtArquivo->setCursorPosition(0);
    PropostaIni ini;
    ini.load();
    // The wait cursor is restored on both paths. On an exception it is restored before rethrowing,
    // so the guard's message is not shown under a stacked wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PropostaLida lida;
    try {
      lida = PropostaExcel::Le(arquivo, MapaProposta::le(ini));
    } catch (...) {
      QApplication::restoreOverrideCursor();
      throw;
    }
    QApplication::restoreOverrideCursor();
    // A pregaoAberto of 0 or less accepts a proposal for any pregão. With pregão 12 open, a
    // workbook for pregão 15 is refused here.
    if (m_pregaoAberto > 0 && lida.pregao != m_pregaoAberto)
      throw Refusal(QStringLiteral("Esta proposta não pertence ao pregão sendo editado!"));
    PregaoDaProposta pregao;
    // A pregão number below 1 is refused without a database lookup.
    if (lida.pregao < 1 || !PropostaExcel::LePregao(m_dm, lida.pregao, &pregao))
      throw Refusal(QStringLiteral("Licitação não encontrada!"));
    mostra(lida, pregao);
    // m_lida is set only after every check has passed, so Importar is enabled only for a proposal
    // whose pregão was found.
    m_lida = lida;
    m_btnImportar->setEnabled(true);
    m_btnImportar->setDefault(true);
    m_btnImportar->setFocus();
  });
}

void TdlgImportaPropostaExcel::btnImportarClick() {
  if (!m_lida) return;
  const PropostaLida proposta = lidaDaTela();
  m_log->clear();
  // indexOf is -1 only before the first import, so the messages page is added once and reused
  // after that.
  if (m_paginas->indexOf(m_pnlMensagens) < 0)
    m_paginas->addTab(m_pnlMensagens, QStringLiteral("Mensa&gens"));
  m_paginas->setCurrentWidget(m_pnlMensagens);
  // The bar holds one step for each proposal line plus 12. For 30 lines the maximum is 42. Each
  // logged line advances it by one, clamped at the maximum.
  m_progresso->setMaximum(int(proposta.linhas.size()) + 12);
  m_progresso->setValue(0);
  PropostaExcel::Registro registro;
  registro.linha = [this](const QString& t) {
    m_log->appendPlainText(t);
    m_progresso->setValue(qMin(m_progresso->maximum(), m_progresso->value() + 1));
    // Lets the log and bar repaint during the import while keeping clicks and keys from reaching
    // the dialog.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  // Appends "  Pronto!" to the last logged line instead of starting a new one.
  registro.pronto = [this] {
    QTextCursor c(m_log->document()->lastBlock());
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral("  Pronto!"));
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool ok = false;
  QString campoRecusado;
  ok = runGuarded(m_dm.prompt(), [&] {
    try {
      const PropostaExcel::Resultado r = PropostaExcel::Importa(m_dm, proposta, registro);
      // Once any import reports a supplier, m_importou stays true for the rest of the dialog's
      // life.
      m_importou = m_importou || r.fornecedor > 0;
    } catch (const Refusal& e) {
      // The refused field is saved before rethrowing so the box can be focused after runGuarded
      // returns. The cursor is restored first because the refusal is about to be reported.
      QApplication::restoreOverrideCursor();
      campoRecusado = e.field();
      m_log->appendPlainText(QStringLiteral("Importação interrompida: ") + e.message());
      throw;
    }
  });
  // Only the success path and non-Refusal exceptions reach here with the wait cursor still set;
  // the Refusal path has already restored it.
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  m_progresso->setValue(0);
  if (ok) {
    m_dm.prompt().inform(QStringLiteral("Procedimento de importação concluído!"));
    return;
  }
  // A refusal about a box puts the focus there, to be corrected and imported again.
  QLineEdit* e = nullptr;
  // The refusal's field code chooses the box: "REPRESENTANTE.CNPJCPF" maps to the representative's
  // CPF, "NOMEREPRESENTANTE" to the representative's name, and any other code to the supplier box
  // with that key. A code with no box, such as UF, gives nullptr and the focus stays where it was.
  if (campoRecusado == QLatin1String("REPRESENTANTE.CNPJCPF"))
    e = m_representante.value(QStringLiteral("CNPJCPF"));
  else if (campoRecusado == QLatin1String("NOMEREPRESENTANTE"))
    e = m_representante.value(campoRecusado);
  else if (!campoRecusado.isEmpty())
    e = m_fornecedor.value(campoRecusado);
  if (e) {
    e->setFocus();
    e->selectAll();
  }
}

// The result is importou(), not the exec result, because Fechar always rejects, even after a
// successful import.
bool TdlgImportaPropostaExcel::Executa(TmodVESTRA& dm, int pregaoAberto, QWidget* parent) {
  TdlgImportaPropostaExcel dlg(dm, pregaoAberto, parent);
  dm.ui().exec(dlg);
  return dlg.importou();
}
