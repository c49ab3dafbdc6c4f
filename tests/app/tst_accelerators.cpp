// Every window and dialog of the program, walked for accelerators: within one window no two
// controls may answer the same Alt+letter.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "../pregao/PregaoSeed.h"
#include "TestFixture.h"
#include "app/TdlgConfigura.h"
#include "app/TdlgPrimeiraExecucao.h"
#include "app/SideBar.h"
#include "app/TfrmMainVESTRA.h"
#include "core/access/TdlgLogin.h"
#include "core/access/TdlgLoginAcesso.h"
#include "core/access/TdlgLoginTrocaSenha.h"
#include "core/access/TdlgPregaoSenha.h"
#include "core/console/TdlgExecutaSQL.h"
#include "core/db/RecordSet.h"
#include "core/report/ReportPreview.h"
#include "core/ui/TdlgSelecionaDiretorio.h"
#include "interchange/TdlgExportaPropostaExcel.h"
#include "interchange/TdlgImportaExportaExcel.h"
#include "interchange/TdlgImportaPropostaExcel.h"
#include "interchange/TdlgImportaItem.h"
#include "interchange/TdlgImportaItemCampos.h"
#include "pregao/PainelCredenciamento.h"
#include "pregao/PainelItens.h"
#include "pregao/TbrwPregao.h"
#include "pregao/TbrwSRP.h"
#include "pregao/TdlgPesquisaPregao.h"
#include "pregao/TdlgPregao.h"
#include "pregao/TdlgPregaoAtaAssistente.h"
#include "pregao/TdlgPregaoGanhoPeriodo.h"
#include "pregao/TdlgPregaoItem.h"
#include "pregao/TdlgPregaoItemNomeBasicoLote.h"
#include "pregao/TdlgPregaoItemProduto.h"
#include "pregao/TdlgPregaoAtaSaida.h"
#include "pregao/TdlgPregaoRelSituacaoLance.h"
#include "pregao/TdlgSaidaRelatorio.h"
#include "registers/RegisterCatalogue.h"
#include "registers/RegisterHooks.h"
#include "registers/RegistersSetup.h"
#include "registers/TbrwSelecao.h"
#include "registers/TdlgClasse.h"
#include "registers/TdlgEquipeApoio.h"
#include "registers/TdlgFornecedor.h"
#include "registers/TdlgOrgao.h"
#include "registers/TdlgPesquisa.h"
#include "registers/TdlgPesquisaClasse.h"
#include "registers/TdlgPesquisaProduto.h"
#include "registers/TdlgPesquisaTexto.h"
#include "registers/TdlgProduto.h"
#include "registers/TdlgRepresentante.h"
#include "registers/TdlgUnidade.h"
#include "registers/TrelPadrao.h"
#include "sessao/EntradaLances.h"
#include "sessao/TdlgPregaoLance.h"
#include "sessao/TdlgPregaoLanceChamada.h"
#include "sessao/TdlgPregaoDeclaraVencedor.h"
#include "sessao/TdlgPregaoLanceEncerrar.h"
#include "sessao/TdlgPregaoLanceExibeMEEPP.h"
#include "sessao/TdlgPregaoLanceMEEPP.h"
#include "sessao/TdlgPregaoLanceObservacao.h"
#include "sessao/TdlgPregaoLancePrazoExecucao.h"
#include "sessao/TdlgPregaoLanceValor.h"
#include "sessao/TdlgPregaoProposta.h"
#include "sessao/TdlgPregaoPropostaFornec.h"
#include "sessao/TdlgPregaoPropostaObservacao.h"
#include "simam/PreparaSimam.h"
#include "simam/TdlgSIMAM.h"

namespace {

// The letter Alt reaches in a caption ("E&xcluir" → x), or a null character.
QChar mnemonic(const QString& text) {
  // Scans for the first single ampersand whose next character exists, so a trailing '&' gives
  // nothing. For "E&xcluir", i=1 is '&' and text[2] is 'x', so 'x' comes back.
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    // A doubled ampersand is a literal '&' in Qt, so both characters are skipped. "A && B"
    // therefore has no mnemonic.
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    // Lowered so that "&Nome" and "&novo" land on the same key, since Alt+N reaches either one.
    return text[i + 1].toLower();
  }
  // A null QChar means no accelerator, and callers drop the caption by testing isNull().
  return QChar();
}

// Shown with its window: not hidden by the program. The pages of a stacked widget count as
// shown, since each of them is at some moment.
// Inside a window of the main window's work area, Qt gives Alt only to the one that has the
// focus: each is a scope of its own, walked with the main window's own controls.
// With currentPageOnly, only the page a stacked widget shows now counts (a window whose pages
// follow its side bar is walked once per page).
bool present(const QWidget* w, const QWidget* window, const QWidget* subWindow = nullptr,
             bool currentPageOnly = false) {
  // Each link from the widget itself up to, but not including, the walked window is tested. A
  // chain that never meets the window ends at null and is still counted.
  for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
    // Controls of any sub-window except the one named belong to another Alt scope. With no
    // sub-window given, every MDI child is left out.
    if (qobject_cast<const QMdiSubWindow*>(p) && p != subWindow) return false;
    // A nested dialog or other top-level child is its own scope, so its controls do not clash with
    // the parent's.
    if (p->isWindow()) return false;  // a window of its own, walked on its own
    // When p's parent is a stacked widget, p is one of its pages. This covers a QTabWidget's pages
    // too, since a tab widget keeps them in a stack.
    const auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget());
    // Only the page now shown passes, which is how a side-bar or tab window is checked one page at
    // a time.
    if (stack && currentPageOnly && stack->currentWidget() != p) return false;
    // isHidden() is true only for widgets hidden explicitly, so unshown dialogs still count. Stack
    // pages are exempt because the stack hides every page but the current one.
    if (p->isHidden() && !stack) return false;
  }
  return true;
}

// Captions by letter, for the controls Alt reaches in one window.
QMap<QChar, QStringList> accelerators(QWidget* window, const QWidget* subWindow,
                                      bool currentPageOnly) {
  // Maps each letter to the captions that use it, in the order findChildren() returns them.
  QMap<QChar, QStringList> byLetter;
  auto add = [&](const QString& caption) {
    const QChar c = mnemonic(caption);
    if (!c.isNull()) byLetter[c] << caption;
  };
  // findChildren() is recursive, so present() is the one filter on what belongs to this window's
  // scope.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!present(w, window, subWindow, currentPageOnly)) continue;
    // Covers push, check, radio and tool buttons alike, through their common base.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
    // A label's mnemonic only does something when Qt can send focus to a buddy, so labels without
    // one are ignored.
    if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) add(l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
    // Every tab of a tab bar answers Alt whichever is current, so all tab texts count.
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
    // Only the top-level titles of a menu bar are gathered here. The entries inside the menus are
    // a separate scope, handled by sharedInMenus().
    if (auto* m = qobject_cast<QMenuBar*>(w))
      for (QAction* a : m->actions())
        if (a->isVisible()) add(a->text());
  }
  return byLetter;
}

// Reports each letter held by two or more captions, for example "Alt+n: &Novo, &Nome:". An empty
// list is what the tests require.
QStringList shared(QWidget* window, const QWidget* subWindow = nullptr,
                   bool currentPageOnly = false) {
  QStringList out;
  const auto byLetter = accelerators(window, subWindow, currentPageOnly);
  for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
    if (it.value().size() > 1)
      out << QStringLiteral("Alt+%1: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
  return out;
}

// Each open menu is a scope of its own.
QStringList sharedInMenus(QWidget* window) {
  QStringList out;
  // Every QMenu under the window is checked, including menus that are not open and that present()
  // does not filter. Duplicates are compared within one menu only.
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    QMap<QChar, QStringList> byLetter;
    for (QAction* a : menu->actions()) {
      const QChar c = mnemonic(a->text());
      // Hidden actions are left out, since they cannot be chosen from the open menu.
      if (!c.isNull() && a->isVisible()) byLetter[c] << a->text();
    }
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
      if (it.value().size() > 1)
        out << QStringLiteral("%1, Alt+%2: %3")
                   .arg(menu->title(), it.key(), it.value().join(QStringLiteral(", ")));
  }
  return out;
}

// Names passed to RegisterCatalogue::createList(), one register list each, shown in turn in the
// main window's work area.
const QStringList kLists = {QStringLiteral("TbrwOrgao"),      QStringLiteral("TbrwEquipeApoio"),
                            QStringLiteral("TbrwFornecedor"), QStringLiteral("TbrwRepresentante"),
                            QStringLiteral("TbrwUnidade"),    QStringLiteral("TbrwClasse"),
                            QStringLiteral("TbrwProduto")};

}  // namespace

// Each slot builds its own TestFixture, so no database rows are shared between tests.
class TestAccelerators : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this after every test function. Emptying the three hooks keeps whatever one test
  // left in them from reaching the next.
  void cleanup() {
    RegisterHooks::showShade = nullptr;
    RegisterHooks::releaseShade = nullptr;
    RegisterHooks::clientArea = nullptr;
  }

  // The main window with each register list shown in it, and each of its menus.
  void mainWindowWithEachList() {
    // Installed before the main window is built, so the window is made with the registers in
    // place.
    TestFixture f;
    Registers::install(f.dm());
    TfrmMainVESTRA main(f.dm());
    main.show();
    // The bare window, with no list open yet, is checked first: its menus, then its own controls.
    QCOMPARE(sharedInMenus(&main), QStringList());
    QCOMPARE(shared(&main), QStringList());
    // Name-and-factory pairs, so a failure message can say which list clashed.
    QList<std::pair<QString, std::function<QWidget*()>>> lists;
    for (const QString& list : kLists)
      lists.append(
          {list, [&f, list]() -> QWidget* { return RegisterCatalogue::createList(list, f.dm()); }});
    lists.append({QStringLiteral("TbrwSRP"), [&f]() -> QWidget* { return new TbrwSRP(f.dm()); }});
    lists.append(
        {QStringLiteral("TbrwPregao"), [&f]() -> QWidget* { return new TbrwPregao(f.dm()); }});
    for (const auto& [list, create] : lists) {
      // A null result fails the test with the list's name.
      QWidget* shown = main.showChild(list, create);
      QVERIFY2(shown, qPrintable(list));
      // The lists opened earlier stay open as other sub-windows, and present() excludes them.
      // Climbing to this list's QMdiSubWindow lets its controls join the main window's in one
      // scope.
      const QWidget* sub = shown->parentWidget();
      while (sub && !qobject_cast<const QMdiSubWindow*>(sub)) sub = sub->parentWidget();
      QVERIFY2(shared(&main, sub).isEmpty(),
               qPrintable(list + ": " + shared(&main, sub).join("; ")));
    }
  }

  // The pregão window shows one page per side-bar group: each page is walked with the side bar.
  // Its item dialog and product sheet are walked on the pregão's first item.
  void pregaoWindow() {
    // One órgão with pregão 7 and its item 1 give the dialog something to show.
    TestFixture f;
    Registers::install(f.dm());
    PregaoSeed::addBasics(f, 1);
    PregaoSeed::addPregao(f, 1, 7);
    PregaoSeed::addItem(f, 1, 7, 1, QStringLiteral("AN"));
    // The pregão record set is opened on órgão 1, pregão 7 before the dialog is built.
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsPregao"));
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    rs.setParam(QStringLiteral("P_CODIGOPREGAO"), 7);
    rs.open();
    {
      // Kept in a block so the dialog is destroyed before the item record set is opened.
      TdlgPregao dlg(f.dm());
      dlg.show();
      // Waits until the dialog is on screen, so header clicks switch pages in a shown window.
      QVERIFY(QTest::qWaitForWindowExposed(&dlg));
      int pages = 0;
      // Only direct children of the side bar's widget are taken as group headers. Tool buttons
      // nested deeper are not clicked.
      for (QToolButton* header : dlg.sideBar()->widget()->findChildren<QToolButton*>(
               QString(), Qt::FindDirectChildrenOnly)) {
        if (header->isHidden()) continue;
        // The click moves the stack to that group's page. Each walk then sees only that page,
        // alongside the side bar and the rest of the dialog.
        header->click();
        ++pages;
        const QStringList found = shared(&dlg, nullptr, true);
        QVERIFY2(found.isEmpty(), qPrintable(header->text() + ": " + found.join("; ")));
      }
      // Guards against the loop passing because it found too few headers to check anything.
      QVERIFY(pages >= 5);
      QCOMPARE(sharedInMenus(&dlg), QStringList());
    }
    // Both item windows below are built while this record set is open on pregão 7, and it is
    // closed once they are gone.
    RecordSet& itens = f.dm().cds(QStringLiteral("cdsPregaoItem"));
    itens.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    itens.setParam(QStringLiteral("P_CODIGOPREGAO"), 7);
    itens.open();
    for (const auto& [name, create] :
         QList<std::pair<QString, std::function<QWidget*()>>>{
             {"TdlgPregaoItem", [&] { return new TdlgPregaoItem(f.dm()); }},
             {"TdlgPregaoItemProduto", [&] { return new TdlgPregaoItemProduto(f.dm()); }}}) {
      // Never shown, so present() excludes only explicitly hidden controls. The unique_ptr deletes
      // each window right after its check.
      std::unique_ptr<QWidget> w(create());
      const QStringList found = shared(w.get());
      QVERIFY2(found.isEmpty(), qPrintable(name + ": " + found.join("; ")));
    }
    // Closed in the reverse order of opening.
    itens.close();
    rs.close();
  }

  void everyDialog() {
    TestFixture f;
    Registers::install(f.dm());
    TmodVESTRA& dm = f.dm();
    // Column names and captions shared by the two generic search dialogs.
    const QStringList columns = {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("NOMEUNIDADE")};
    const QStringList captions = {QStringLiteral("Código"), QStringLiteral("Nome")};
    TrelPadrao report(QStringLiteral("Teste"));
    // The closing of item 2, made once its rows are written below.
    std::unique_ptr<MotorLances> motor;
    std::unique_ptr<EncerramentoLances> fim;
    // Built on first call and then reused by both closing dialogs. Because the factories only run
    // in the loop at the end, the item 2 rows seeded below already exist by then. motor and fim
    // live until the test returns.
    const auto fechamento = [&]() -> EncerramentoLances& {
      if (!fim) {
        motor = std::make_unique<MotorLances>(dm, LeSessaoDeLances(dm, 1, 1, 2, 2));
        motor->MontaRodadas();
        fim = std::make_unique<EncerramentoLances>(*motor);
      }
      return *fim;
    };
    // Only factories are stored here. None runs until the loop after the seeding, which is why
    // each captures by reference.
    QList<std::pair<QString, std::function<QWidget*()>>> windows = {
        {"TdlgPrimeiraExecucao",
         [&] { return new TdlgPrimeiraExecucao(dm, f.home() + QStringLiteral("X.FDB")); }},
        {"TdlgConfigura", [&] { return new TdlgConfigura(dm); }},
        {"TdlgLogin", [&] { return new TdlgLogin(dm, 1, 1); }},
        {"TdlgLoginTrocaSenha", [&] { return new TdlgLoginTrocaSenha(dm); }},
        {"TdlgLoginAcesso", [&] { return new TdlgLoginAcesso(dm); }},
        {"TdlgPregaoSenha", [&] { return new TdlgPregaoSenha(); }},
        {"TdlgExecutaSQL", [&] { return new TdlgExecutaSQL(dm); }},
        {"TdlgSelecionaDiretorio", [&] { return new TdlgSelecionaDiretorio(); }},
        {"TdlgOrgao", [&] { return new TdlgOrgao(dm); }},
        {"TdlgEquipeApoio", [&] { return new TdlgEquipeApoio(dm); }},
        {"TdlgFornecedor", [&] { return new TdlgFornecedor(dm); }},
        {"TdlgRepresentante", [&] { return new TdlgRepresentante(dm); }},
        {"TdlgUnidade", [&] { return new TdlgUnidade(dm); }},
        {"TdlgClasse", [&] { return new TdlgClasse(dm); }},
        {"TdlgProduto", [&] { return new TdlgProduto(dm); }},
        {"TdlgPesquisa",
         [&] {
           // Searches UNIDADE through the code and name columns above.
           return new TdlgPesquisa(dm, QStringLiteral("Pesquisa"), columns, QString(),
                                   QStringLiteral("UNIDADE"), captions);
         }},
        {"TdlgPesquisaTexto",
         [&] {
           return new TdlgPesquisaTexto(dm, QStringLiteral("Pesquisa"), columns, QString(),
                                        QStringLiteral("UNIDADE"), captions);
         }},
        {"TdlgPesquisaClasse", [&] { return new TdlgPesquisaClasse(dm); }},
        {"TdlgPesquisaProduto", [&] { return new TdlgPesquisaProduto(dm); }},
        {"PainelItens", [&] { return new PainelItens(dm, nullptr); }},
        {"PainelCredenciamento", [&] { return new PainelCredenciamento(dm, nullptr); }},
        {"ReportPreview", [&] { return ReportPreview::create(report).release(); }},
        {"TdlgSaidaRelatorio",
         [&] { return new TdlgSaidaRelatorio(TdlgSaidaRelatorio::kPadrao, true); }},
        {"TdlgPregaoRelSituacaoLance", [&] { return new TdlgPregaoRelSituacaoLance(); }},
        {"TdlgPregaoAtaSaida", [&] { return new TdlgPregaoAtaSaida(); }},
        {"TdlgPregaoGanhoPeriodo", [&] { return new TdlgPregaoGanhoPeriodo(dm); }},
        {"TdlgExportaPropostaExcel", [&] { return new TdlgExportaPropostaExcel(dm, 1); }},
        {"TdlgImportaPropostaExcel", [&] { return new TdlgImportaPropostaExcel(dm, 1); }},
        // Every page at once: each text keeps its letter wherever it is shown.
        {"TdlgPregaoAtaAssistente", [&] { return new TdlgPregaoAtaAssistente(dm, 1, 1); }},
        {"TbrwPregao", [&] { return new TbrwPregao(dm); }},
        {"TdlgPesquisaPregao", [&] { return new TdlgPesquisaPregao(dm); }},
        {"TdlgImportaItem", [&] { return new TdlgImportaItem(dm, 1, 1); }},
        {"TdlgImportaItemCampos",
         [&] {
           // The last argument gives two choices, one of them with an empty second value.
           return new TdlgImportaItemCampos(dm.prompt(), ImportaItens::campos(),
                                            {{QStringLiteral("Nenhum"), QString()},
                                             {QStringLiteral("Item"), QStringLiteral("A")}});
         }},
        {"TdlgPregaoItemNomeBasicoLote",
         [&] { return new TdlgPregaoItemNomeBasicoLote(dm, 1, 10); }},
        {"TdlgPregaoLance (two suppliers)",
         [&] { return new TdlgPregaoLance(dm, LeSessaoDeLances(dm, 1, 1, 1, 1)); }},
        {"TdlgPregaoLance (one supplier)",
         [&] { return new TdlgPregaoLance(dm, LeSessaoDeLances(dm, 1, 1, 2, 2)); }},
        {"TdlgPregaoLanceValor", [&] { return new TdlgPregaoLanceValor(LinhaLance(), 6); }},
        {"TdlgPregaoLanceChamada",
         [&] { return new TdlgPregaoLanceChamada(FornecedorNaRodada(), 0, 6); }},
        {"TdlgPregaoLanceObservacao",
         [&] {
           return new TdlgPregaoLanceObservacao(dm, LeSessaoDeLances(dm, 1, 1, 1, 1), LinhaLance());
         }},
        {"TdlgPregaoLanceExibeMEEPP",
         [&] { return new TdlgPregaoLanceExibeMEEPP({CandidatoMEEPP()}, 6); }},
        {"TdlgPregaoLanceMEEPP",
         [&] { return new TdlgPregaoLanceMEEPP(fechamento(), CandidatoMEEPP()); }},
        {"TdlgPregaoLanceEncerrar", [&] { return new TdlgPregaoLanceEncerrar(fechamento()); }},
        {"TdlgPregaoDeclaraVencedor", [&] { return new TdlgPregaoDeclaraVencedor(dm); }},
        {"TdlgPregaoLancePrazoExecucao",
         [&] { return new TdlgPregaoLancePrazoExecucao(dm, LeSessaoDeLances(dm, 1, 1, 2, 2)); }},
        // The proposals of item 1; the two dialogs edit the row the screen left current.
        {"TdlgPregaoProposta", [&] { return new TdlgPregaoProposta(dm, 1, 1, 1); }},
        {"TdlgPregaoPropostaFornec", [&] { return new TdlgPregaoPropostaFornec(dm); }},
        {"TdlgPregaoPropostaObservacao",
         [&] { return new TdlgPregaoPropostaObservacao(dm, QStringLiteral("1 - ITEM 1")); }},
    };
    // The bidding screen with two suppliers in item 1 and one left in item 2, in negotiation.
    PregaoSeed::addBasics(f, 2);
    // Pregão 1 of órgão 1 carries the two items below.
    PregaoSeed::addPregao(f, 1, 1);
    // Representative 1, whom every proposal below names in CODIGOREPRESENTANTE.
    f.db().exec(
        QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, "
                       "NOMEREPRESENTANTE, CNPJCPF) VALUES (1, 'REP', '1')"));
    // Each item gets its own session, whose number equals the item's, and two proposals.
    for (int item : {1, 2}) {
      PregaoSeed::addItem(f, 1, 1, item, QStringLiteral("AN"));
      PregaoSeed::addSessao(f, 1, 1, item, item, QStringLiteral("AN"));
      // Proposal code equals supplier code, and the value is 100 plus the supplier: supplier 1
      // bids 101 and supplier 2 bids 102.
      for (int fornecedor : {1, 2})
        f.db().exec(
            QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                           "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                           "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, :I, "
                           ":F, :F, :V, '2026-03-10', '09:00', 1, 1)"),
            {{QStringLiteral("I"), item},
             {QStringLiteral("F"), fornecedor},
             {QStringLiteral("V"), 100 + fornecedor}});
    }
    // Four bid rows in item 2's session, in time order from 9:00:01 to 9:02. The one-supplier
    // screens and the closing read these rows.
    PregaoSeed::addLance(f, 1, 1, 2, 2, 0, 1, 101, QStringLiteral("LV"), QTime(9, 0, 1));
    PregaoSeed::addLance(f, 1, 1, 2, 2, 0, 2, 102, QStringLiteral("LV"), QTime(9, 0, 2));
    PregaoSeed::addLance(f, 1, 1, 2, 2, 1, 2, 102, QStringLiteral("PL"), QTime(9, 1));
    PregaoSeed::addLance(f, 1, 1, 2, 2, 1, 1, 101, QStringLiteral("AH"), QTime(9, 2));
    // Every factory runs only now, once all the rows above are in place.
    for (const auto& [name, create] : windows) {
      std::unique_ptr<QWidget> w(create());
      QVERIFY2(w, qPrintable(name));
      // Both scopes are joined into one list, so a single message shows every clash.
      const QStringList found = shared(w.get()) + sharedInMenus(w.get());
      QVERIFY2(found.isEmpty(), qPrintable(name + ": " + found.join("; ")));
    }
  }

  // The audit-court dialog on a prepared pregão: all its pages at once.
  void simamDialog() {
    TestFixture f;
    Registers::install(f.dm());
    // Sets AMM_IDPESSOA on every ORGAO row before the procurement is prepared.
    f.db().exec(QStringLiteral("UPDATE ORGAO SET AMM_IDPESSOA = '1234'"));
    PregaoSeed::addPregao(f, 1, 1);
    // Never shown and without currentPageOnly, so the controls of every tab page are walked
    // together.
    TdlgSIMAM dlg(f.dm(), PreparaSimam::prepara(f.dm(), 1, 1));
    const QStringList found = shared(&dlg);
    QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
  }

  // The register workbook import: each of its pages with the controls around it.
  void importaExportaDialog() {
    TestFixture f;
    TdlgImportaExportaExcel dlg(f.dm());
    // The tab widget is looked up by object name, and the test fails at once if it is missing.
    auto* paginas = dlg.findChild<QTabWidget*>(QStringLiteral("pgcImportacao"));
    QVERIFY(paginas);
    for (int i = 0; i < paginas->count(); ++i) {
      // Switches the tab first, so currentPageOnly keeps just this page of the tab widget's stack.
      paginas->setCurrentIndex(i);
      const QStringList found = shared(&dlg, nullptr, true);
      QVERIFY2(found.isEmpty(), qPrintable(paginas->tabText(i) + ": " + found.join("; ")));
    }
  }
};

// Creates the application object and runs each private slot in turn, calling cleanup() after each.
QTEST_MAIN(TestAccelerators)
#include "tst_accelerators.moc"
