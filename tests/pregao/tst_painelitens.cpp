/*
 * Exercises the pregão item panel end to end: including and editing items, numbering, deletion,
 * redoing an item's execution, and the composite-item sheet with its product rows. Each test
 * builds a Cena that seeds pregão 1 of body 1 and one product class, replaces the unit search with
 * a stub answering "UN", and installs the dialog script. Handlers queued with depois are queued in
 * the order the dialogs open, including dialogs opened from inside another dialog's handler, as
 * the abertos lists show. Results are checked against the stored item, product-row, session and
 * bid rows, the grid cells and the fixture's recorded prompts.
 */
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "PainelSeed.h"
#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "pregao/ItensPregao.h"
#include "pregao/PainelItens.h"

using namespace Teclado;

namespace {
// Shown when saving before "Item Composto?" is answered; tests compare it as the whole prompt
// list.
const QString kInformeComposto =
    QStringLiteral("Antes é necessário informar se o item é composto ou não!");
// Editing and deleting an item that is not in progress both give this message, so
// recusasDosComandos expects it twice in a row.
const QString kSomenteAndamento =
    QStringLiteral("Somente itens em \"ANDAMENTO\" podem ser alterados!");

// A fixture pregão (body 1, pregão 1) with its item panel, the unit search answering "UN"
// and the dialogs driven by a script.
struct Cena {
  TestFixture f;
  RoteiroDialogos dialogos;
  PainelItens painel;
  // Counts calls of the stubbed unit search; itemSimplesDigitado expects exactly one.
  int buscasUnidade = 0;

  Cena() : painel(f.dm(), nullptr) {
    PregaoSeed::addBasics(f);
    PregaoSeed::addPregao(f, 1, 1);
    // Class 001.000.000 is the class that each product created by produto refers to.
    db().exec(
        QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE, TIPOCLASSE, "
                       "GRUPOCLASSE, SUBGRUPOCLASSE) VALUES ('001.000.000', 'MATERIAIS', "
                       "'001', '000', '000')"));
    dialogos.instala(f.dm());
    // Ignores all of its arguments and always returns code UN with name UNIDADE, so every unit
    // look-up fills "UN" and bumps the counter.
    f.dm().pesquisaTexto = [this](const QString&, const QStringList&, const QString&,
                                  const QString&, const QStringList&) {
      ++buscasUnidade;
      return PesquisaTextoResultado{QStringLiteral("UN"), QStringLiteral("UNIDADE"), {}};
    };
    painel.resize(900, 600);
    // Shown but not activated; posicionaPeloNumero, which depends on focus and visibility,
    // activates the panel and waits itself.
    painel.show();
  }
  void abre() { painel.recarrega(1, 1); }
  Database& db() { return f.db(); }
  // Returns the single value of a query, used for the one-value checks throughout.
  QVariant valor(const QString& sql) { return db().scalar(sql); }
  int conta(const QString& tabela) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
  }
  // Creates an active material product with unit UN in the seeded class, ready to be found by name
  // in the product search.
  void produto(int codigo, const QString& nome) {
    db().exec(QStringLiteral("INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOUNIDADE, "
                             "CODIGOCLASSE, ATIVO, TIPOPRODUTO) VALUES (:C, :N, 'UN', "
                             "'001.000.000', 'S', 'M')"),
              {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
  }
  // Writes a row of an item's product sheet directly, without any dialog; rows 2.5 x 10 and 1 x 4
  // on item 1 reproduce the example lot.
  void linha(int item, int produto, double quantidade, double valor) {
    db().exec(QStringLiteral("INSERT INTO PREGAOITEMPRODUTO (CODIGOORGAO, CODIGOPREGAO, "
                             "CODIGOITEM, CODIGOPRODUTO, QUANTIDADE, VALOR, CODIGOUNIDADE) "
                             "VALUES (1, 1, :I, :P, :Q, :V, 'UN')"),
              {{QStringLiteral("I"), item},
               {QStringLiteral("P"), produto},
               {QStringLiteral("Q"), quantidade},
               {QStringLiteral("V"), valor}});
  }
  // Display text of an item-grid cell; the tests read column 2 for the basic name and column 5 for
  // the situation, for example "Andamento" for an AN item.
  QString celula(int linha, int coluna) {
    return filho<QTableView>(painel, QStringLiteral("grdItens"))
        ->model()
        ->index(linha, coluna)
        .data()
        .toString();
  }
};

// Product search: the name typed, Enter, "&Confirmar".
std::function<int(QDialog&)> escolheProduto(const QString& nome) {
  // Returns the dialog's own result, so the caller sees whatever confirming the chosen product
  // set.
  return [nome](QDialog& d) {
    filho<QLineEdit>(d, QStringLiteral("edtExpressao"))->setFocus();
    digita(d, nome);
    tecla(d, Qt::Key_Return);
    alt(d, 'c');
    return d.result();
  };
}

// Product row dialog: quantity, Tab, value, "&Salvar", "&Fechar".
std::function<int(QDialog&)> quantidadeValor(const QString& quantidade, const QString& valor) {
  return [quantidade, valor](QDialog& d) {
    // QCOMPARE returns from the enclosing function on failure, and that function must return void;
    // wrapping it in an immediately called void lambda lets it sit in a handler returning int. The
    // same pattern is used throughout.
    [&] { QCOMPARE(focado(d), QStringLiteral("edtQUANTIDADE")); }();
    redigita(d, quantidade);
    tecla(d, Qt::Key_Tab);
    redigita(d, valor);
    // Saves, then closes; Rejected is returned whatever the save did, so callers check the stored
    // rows instead.
    alt(d, 's');
    alt(d, 'f');
    return int(QDialog::Rejected);
  };
}
}  // namespace

class TestPainelItens : public QObject {
  Q_OBJECT

 private slots:
  // A simple item typed in the dialog: quantity, name, unit by its search button, specification,
  // "Não" by the arrow key (which offers to link a product, declined), "&Salvar".
  void itemSimplesDigitado() {
    Cena c;
    c.abre();
    QCOMPARE(filho<QLabel>(c.painel, QStringLiteral("lblQuantidadeItens"))->text(),
             QStringLiteral("Itens: 0"));
    QString titulo;
    c.dialogos.depois([&](QDialog& d) {
      titulo = d.windowTitle();
      [&] { QCOMPARE(focado(d), QStringLiteral("edtQUANTIDADE")); }();
      redigita(d, QStringLiteral("3"));
      tecla(d, Qt::Key_Tab);
      digita(d, QStringLiteral("CADEIRA DE ESTUDANTE"));
      tecla(d, Qt::Key_Tab);
      // The unit is filled only through this button, and Space calls the stub once.
      [&] { QCOMPARE(focado(d), QStringLiteral("btnPesquisarUnidade")); }();
      tecla(d, Qt::Key_Space);
      tecla(d, Qt::Key_Tab);
      tecla(d, Qt::Key_Tab);
      digita(d, QStringLiteral("COM APOIO"));
      tecla(d, Qt::Key_Tab);
      tecla(d, Qt::Key_Tab);
      // Right then Space selects "Não" in the "Item Composto?" group.
      [&] { QCOMPARE(focado(d), QStringLiteral("rdbITEMCOMPOSTOS")); }();
      tecla(d, Qt::Key_Right);
      tecla(d, Qt::Key_Space);
      alt(d, 's');
      alt(d, 'p');  // a simple item has no composition
      [&] { QCOMPARE(filho<QTabWidget>(d, QStringLiteral("tabItem"))->currentIndex(), 0); }();
      alt(d, 'f');
      return d.result();
    });
    c.painel.inserirItem();
    QCOMPARE(titulo, QStringLiteral("Item de Pregao"));
    QCOMPARE(c.buscasUnidade, 1);
    // The prompts in order: the link question raised by choosing "Não", then the notice from
    // opening the composition tab of a simple item.
    QCOMPARE(c.f.prompt.texts(),
             (QStringList{QStringLiteral("Deseja vincular a um produto existente?"),
                          QStringLiteral("Indique o item como composto para acessar a aba com a "
                                         "composição!")}));
    QSqlQuery q = c.db().exec(QStringLiteral(
        "SELECT CODIGOITEM, QUANTIDADE, NOMEBASICO, CODIGOUNIDADE, ESPECIFICACAO, ITEMCOMPOSTO,"
        " SITUACAOITEM, TIPOCOTACAO, PRECOREFERENCIA, PRECOFINAL, REDUCAOMINIMA FROM PREGAOITEM"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toDouble(), 3.0);
    QCOMPARE(q.value(2).toString(), QStringLiteral("CADEIRA DE ESTUDANTE"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("UN"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("COM APOIO"));
    // Defaults of a new item: situation AN, quotation kind 1, and all three prices 0.
    QCOMPARE(q.value(5).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("AN"));
    QCOMPARE(q.value(7).toInt(), 1);
    for (int i = 8; i <= 10; ++i) QCOMPARE(q.value(i).toDouble(), 0.0);
    QVERIFY(!q.next());
    QCOMPARE(filho<QLabel>(c.painel, QStringLiteral("lblQuantidadeItens"))->text(),
             QStringLiteral("Itens: 1"));
    QCOMPARE(c.celula(0, 2), QStringLiteral("CADEIRA DE ESTUDANTE"));
    QCOMPARE(c.celula(0, 5), QStringLiteral("Andamento"));
    QCOMPARE(filho<QPlainTextEdit>(c.painel, QStringLiteral("memEspecificacao"))->toPlainText(),
             QStringLiteral("COM APOIO"));
  }

  // "&Salvar" without "Item Composto?" is refused with the focus on that group; what was typed
  // stays and is saved once the choice is made.
  void salvarExigeItemComposto() {
    Cena c;
    c.abre();
    c.dialogos.depois([&](QDialog& d) {
      tecla(d, Qt::Key_Tab);
      digita(d, QStringLiteral("MESA"));
      tecla(d, Qt::Key_Tab);
      // Tab from quantity reaches the name, the next Tab reaches the unit button, and Space fills
      // "UN"; "Item Composto?" stays unanswered.
      tecla(d, Qt::Key_Space);
      alt(d, 's');
      [&] {
        QCOMPARE(c.f.prompt.texts(), QStringList{kInformeComposto});
        QCOMPARE(c.conta(QStringLiteral("PREGAOITEM")), 0);
        QCOMPARE(focado(d), QStringLiteral("rdbITEMCOMPOSTOS"));
      }();
      tecla(d, Qt::Key_Space);  // "Sim"
      alt(d, 's');
      alt(d, 'f');
      return d.result();
    });
    c.painel.inserirItem();
    // "MESA" joined to "S" gives "MESAS", which proves both that the typed name survived the
    // refusal and that "Sim" was stored.
    QCOMPARE(
        c.valor(QStringLiteral("SELECT NOMEBASICO || ITEMCOMPOSTO FROM PREGAOITEM")).toString(),
        QStringLiteral("MESAS"));
  }

  // Numbers: the largest plus one, so a deleted last number comes back and a gap does not.
  void numeracaoDosItens() {
    Cena c;
    // Items 1, 2 and 3, all in progress.
    for (int i = 1; i <= 3; ++i) PregaoSeed::addItem(c.f, 1, 1, i, QStringLiteral("AN"));
    c.abre();
    // Creates an item through the dialog (name, unit, "Sim") and returns the number it was saved
    // under, found by its name.
    auto novo = [&](const QString& nome) {
      c.dialogos.depois([nome](QDialog& d) {
        tecla(d, Qt::Key_Tab);
        digita(d, nome);
        tecla(d, Qt::Key_Tab);
        tecla(d, Qt::Key_Space);
        alt(d, 'm');
        tecla(d, Qt::Key_Space);
        alt(d, 's');
        alt(d, 'f');
        return d.result();
      });
      c.painel.inserirItem();
      return c
          .valor(QStringLiteral("SELECT CODIGOITEM FROM PREGAOITEM WHERE NOMEBASICO = '") + nome +
                 QStringLiteral("'"))
          .toInt();
    };
    // Reloads first so the row index is the item number minus one, then queues the yes that the
    // deletion asks for.
    auto exclui = [&](int item) {
      c.painel.recarrega(1, 1);
      filho<QTableView>(c.painel, QStringLiteral("grdItens"))->selectRow(item - 1);
      c.f.prompt.answerConfirm(true);
      c.painel.excluirItem();
    };
    // Deleting 3 leaves 2 as the largest number, so the next item is 3 again; deleting 2 then
    // leaves 1 and 3, whose largest is 3, so the next item is 4 and the gap at 2 is not reused.
    exclui(3);
    QCOMPARE(c.f.prompt.texts(),
             QStringList{QStringLiteral("Deseja excluir o item selecionado do PREGAO?")});
    QCOMPARE(c.painel.codigoItemSelecionado(), 2);  // the preceding item
    QCOMPARE(novo(QStringLiteral("NOVO A")), 3);
    exclui(2);
    QCOMPARE(novo(QStringLiteral("NOVO B")), 4);
  }

  // Each refusal in turn: no pregão loaded; nothing selected, for edit and delete; an AD item, for
  // edit and delete; then inclusion after a session and a bid are added. No dialog opens and both
  // seeded items remain.
  void recusasDosComandos() {
    Cena c;
    c.painel.alterarItem();
    c.abre();
    c.painel.alterarItem();
    c.painel.excluirItem();
    // Item 1 is seeded as AD, which editing and deleting both refuse.
    PregaoSeed::addItem(c.f, 1, 1, 1, QStringLiteral("AD"));
    c.abre();
    c.painel.alterarItem();
    c.painel.excluirItem();
    PregaoSeed::addItem(c.f, 1, 1, 2, QStringLiteral("AN"));
    PregaoSeed::addSessao(c.f, 1, 1, 1, 1, QStringLiteral("AD"));
    PregaoSeed::addLance(c.f, 1, 1, 1, 1, 1, 1, 5, QStringLiteral("VC"));
    c.abre();
    c.painel.inserirItem();
    QCOMPARE(c.f.prompt.texts(),
             (QStringList{QStringLiteral("Não existem itens para manutenção de registros!"),
                          QStringLiteral("Não existem registros selecionados!"),
                          QStringLiteral("Não existem registros selecionados!"), kSomenteAndamento,
                          kSomenteAndamento, MensagemInclusaoComLance()}));
    QVERIFY(c.dialogos.abertos.isEmpty());
    QCOMPARE(c.conta(QStringLiteral("PREGAOITEM")), 2);
  }

  // The kind of quotation of an item with a bid cannot change; without a bid it can.
  void tipoDeCotacaoCongelado() {
    Cena c;
    PregaoSeed::addItem(c.f, 1, 1, 1, QStringLiteral("AN"));
    PregaoSeed::addItem(c.f, 1, 1, 2, QStringLiteral("AN"));
    // Only item 1 gets a session and a bid.
    PregaoSeed::addSessao(c.f, 1, 1, 1, 1, QStringLiteral("AN"));
    PregaoSeed::addLance(c.f, 1, 1, 1, 1, 1, 1, 5, QStringLiteral("VC"));
    c.abre();
    auto desconto = [&](int linha) {
      filho<QTableView>(c.painel, QStringLiteral("grdItens"))->selectRow(linha);
      c.dialogos.depois([](QDialog& d) {
        alt(d, 't');
        tecla(d, Qt::Key_Right);  // "Maior DESCONTO"
        alt(d, 's');
        alt(d, 'f');
        return d.result();
      });
      c.painel.alterarItem();
    };
    desconto(0);
    // Item 1 was refused and kept quotation kind 1; item 2 then changed to 2 with no further
    // prompt.
    QCOMPARE(c.f.prompt.texts(), QStringList{MensagemCotacaoComLance()});
    desconto(1);
    QCOMPARE(c.f.prompt.texts().size(), 1);
    QCOMPARE(c.valor(QStringLiteral("SELECT LIST(TIPOCOTACAO) FROM (SELECT TIPOCOTACAO FROM "
                                    "PREGAOITEM ORDER BY CODIGOITEM)"))
                 .toString(),
             QStringLiteral("1,2"));
  }

  // The number box: digits only, Enter selects that item and hides the box.
  void posicionaPeloNumero() {
    Cena c;
    for (int i = 1; i <= 3; ++i) PregaoSeed::addItem(c.f, 1, 1, i, QStringLiteral("AN"));
    c.db().exec(
        QStringLiteral("UPDATE PREGAOITEM SET ESPECIFICACAO = 'ESPEC ' || CODIGOITEM, "
                       "OBSERVACAO = 'OBS ' || CODIGOITEM"));
    c.abre();
    c.painel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&c.painel));
    QCOMPARE(filho<QLabel>(c.painel, QStringLiteral("lblQuantidadeItens"))->text(),
             QStringLiteral("Itens: 3"));
    auto* numero = filho<QToolButton>(c.painel, QStringLiteral("btnNumeroItem"));
    auto* caixa = filho<QLineEdit>(c.painel, QStringLiteral("edtPosicionaItem"));
    QCOMPARE(numero->text(), QStringLiteral("1"));
    numero->setFocus();
    // Space on the focused number button opens the box holding the current item number.
    tecla(c.painel, Qt::Key_Space);
    QVERIFY(caixa->isVisible());
    QCOMPARE(caixa->text(), QStringLiteral("1"));
    // The letters are dropped and the shown "1" is replaced, leaving "3".
    digita(c.painel, QStringLiteral("x3a"));
    QCOMPARE(caixa->text(), QStringLiteral("3"));
    tecla(c.painel, Qt::Key_Return);
    // Enter hides the box and moves the selection, which refreshes the number, basic name,
    // specification and observation shown for the item.
    QVERIFY(!caixa->isVisible());
    QCOMPARE(c.painel.codigoItemSelecionado(), 3);
    QCOMPARE(numero->text(), QStringLiteral("3"));
    QCOMPARE(filho<QLabel>(c.painel, QStringLiteral("lblNomeBasico"))->text(),
             QStringLiteral("ITEM 3"));
    QCOMPARE(filho<QPlainTextEdit>(c.painel, QStringLiteral("memEspecificacao"))->toPlainText(),
             QStringLiteral("ESPEC 3"));
    QCOMPARE(filho<QPlainTextEdit>(c.painel, QStringLiteral("memObservacao"))->toPlainText(),
             QStringLiteral("OBS 3"));
    // No item 9: nothing moves.
    numero->click();
    digita(c.painel, QStringLiteral("9"));
    tecla(c.painel, Qt::Key_Return);
    QCOMPARE(c.painel.codigoItemSelecionado(), 3);
  }

  // Enter (or a double-click) on the list: the item dialog in the items group, the proposals
  // in the execution group.
  void duploCliquePorGrupo() {
    Cena c;
    PregaoSeed::addItem(c.f, 1, 1, 1, QStringLiteral("AN"));
    c.abre();
    // Counts the proposals request that the panel emits instead of opening a dialog while
    // execution is active.
    QSignalSpy propostas(&c.painel, &PainelItens::cadastrarPropostasSolicitado);
    auto* grade = filho<QTableView>(c.painel, QStringLiteral("grdItens"));
    grade->setFocus();
    c.painel.setExecucaoAtiva(true);
    QTest::keyClick(grade, Qt::Key_Return);
    QCOMPARE(propostas.count(), 1);
    QVERIFY(c.dialogos.abertos.isEmpty());
    c.painel.setExecucaoAtiva(false);
    QTest::keyClick(grade, Qt::Key_Return);
    QCOMPARE(propostas.count(), 1);
    // With execution off, the same key opens the item dialog and emits nothing.
    QCOMPARE(c.dialogos.abertos, QStringList{QStringLiteral("dlgPregaoItem")});
  }

  // Redoing execution of item 2, with both items AD and each having its own session and bid. After
  // confirmation only item 2 goes back to AN and loses its session and bid; item 1 is untouched.
  void refazerExecucaoDoItem() {
    Cena c;
    PregaoSeed::addItem(c.f, 1, 1, 1, QStringLiteral("AD"));
    PregaoSeed::addItem(c.f, 1, 1, 2, QStringLiteral("AD"));
    for (int i = 1; i <= 2; ++i) {
      PregaoSeed::addSessao(c.f, 1, 1, i, i, QStringLiteral("AD"));
      PregaoSeed::addLance(c.f, 1, 1, i, i, 1, 1, 5, QStringLiteral("VC"));
    }
    c.abre();
    auto* acao = c.painel.findChild<QAction*>(QStringLiteral("actRefazerExecucao"));
    // The action is enabled only while execution is active.
    QVERIFY(!acao->isEnabled());
    c.painel.setExecucaoAtiva(true);
    QVERIFY(acao->isEnabled());
    filho<QTableView>(c.painel, QStringLiteral("grdItens"))->selectRow(1);
    // Queued before the trigger so the warning shown below is answered yes.
    c.f.prompt.answerConfirm(true);
    acao->trigger();
    QCOMPARE(c.f.prompt.texts(),
             QStringList{QStringLiteral(
                 "Este procedimento irá excluir todos os lances e propostas já ofertados a este "
                 "item.\rA execução para o item deverá ser refeita.\rDeseja continuar?")});
    QCOMPARE(c.valor(QStringLiteral("SELECT LIST(SITUACAOITEM) FROM (SELECT SITUACAOITEM FROM "
                                    "PREGAOITEM ORDER BY CODIGOITEM)"))
                 .toString(),
             QStringLiteral("AD,AN"));
    QCOMPARE(c.valor(QStringLiteral("SELECT LIST(CODIGOITEM) FROM PREGAOSESSAO")).toString(),
             QStringLiteral("1"));
    QCOMPARE(c.valor(QStringLiteral("SELECT LIST(CODIGOITEM) FROM PREGAOLANCE")).toString(),
             QStringLiteral("1"));
    // The selection stays on item 2, and its grid row now reads "Andamento".
    QCOMPARE(c.painel.codigoItemSelecionado(), 2);
    QCOMPARE(c.celula(1, 5), QStringLiteral("Andamento"));
    // Once in progress it is refused.
    acao->trigger();
    QCOMPARE(c.f.prompt.last(), QStringLiteral("O item esta em andamento!"));
  }

  // "Excluir Itens deste Pregão..." with the access confirmation typed in its dialog.
  void excluirTodosOsItens() {
    Cena c;
    PregaoSeed::addItem(c.f, 1, 1, 1, QStringLiteral("AD"));
    PregaoSeed::addItem(c.f, 1, 1, 2, QStringLiteral("AN"));
    PregaoSeed::addSessao(c.f, 1, 1, 1, 1, QStringLiteral("AD"));
    PregaoSeed::addLance(c.f, 1, 1, 1, 1, 1, 1, 5, QStringLiteral("VC"));
    c.abre();
    // The access dialog: the admin password is typed and Enter pressed; it is the only dialog
    // opened.
    c.dialogos.depois([](QDialog& d) {
      filho<QLineEdit>(d, QStringLiteral("edtSenha"))->setFocus();
      digita(d, TestFixture::kAdminPassword);
      tecla(d, Qt::Key_Return);
      return d.result();
    });
    // The action asks two confirmations, both answered yes.
    c.f.prompt.answerConfirm(true);
    c.f.prompt.answerConfirm(true);
    c.painel.findChild<QAction*>(QStringLiteral("actExcluirItens"))->trigger();
    QCOMPARE(c.dialogos.abertos, QStringList{QStringLiteral("dlgLoginAcesso")});
    QCOMPARE(c.f.prompt.last(), QStringLiteral("Todos os itens foram excluídos!"));
    // Items, sessions and bids are all removed, including the bid on the AD item 1.
    for (const char* t : {"PREGAOITEM", "PREGAOSESSAO", "PREGAOLANCE"})
      QCOMPARE(c.conta(QLatin1String(t)), 0);
    QCOMPARE(filho<QLabel>(c.painel, QStringLiteral("lblQuantidadeItens"))->text(),
             QStringLiteral("Itens: 0"));
  }
  // The lot of the example typed through the sheet: rows 2.5 x 10 and 1 x 4 give the estimated
  // value 24 (2.5 rounds to 2) while the "Total" column shows 25 and 4.
  void loteDoExemplo() {
    Cena c;
    c.produto(1, QStringLiteral("CANETA"));
    c.produto(2, QStringLiteral("LAPIS"));
    c.abre();
    QStringList totais;
    // Item dialog: "Sim" for composite, then the products tab, which starts empty; each 'i' adds
    // one product through the handlers queued after this one.
    c.dialogos.depois([&](QDialog& d) {
      alt(d, 'm');
      tecla(d, Qt::Key_Space);  // "Sim"
      alt(d, 'p');
      [&] {
        QCOMPARE(filho<QTabWidget>(d, QStringLiteral("tabItem"))->currentIndex(), 1);
        QVERIFY(filho<QLabel>(d, QStringLiteral("lblSemProdutos"))->isVisible());
      }();
      // For the first 'i' the product search is followed by the lot name dialog, because the item
      // is not saved yet, and the row dialog comes last; the second 'i' needs only search and row.
      alt(d, 'i');
      alt(d, 'i');
      auto* grade = filho<QTableView>(d, QStringLiteral("grdProdutos"));
      for (int r = 0; r < grade->model()->rowCount(); ++r)
        totais << grade->model()->index(r, 4).data().toString();
      [&] { QVERIFY(!filho<QLabel>(d, QStringLiteral("lblSemProdutos"))->isVisible()); }();
      alt(d, 'f');
      return d.result();
    });
    c.dialogos.depois(escolheProduto(QStringLiteral("CANETA")));
    c.dialogos.depois([](QDialog& d) {
      // The typed name becomes the item's NOMEBASICO, as the check on item 1 below shows.
      [&] { QCOMPARE(focado(d), QStringLiteral("edtNomeBasico")); }();
      digita(d, QStringLiteral("KIT ESCOLAR"));
      alt(d, 's');
      return d.result();
    });
    // "2,5" is typed with a decimal comma.
    c.dialogos.depois(quantidadeValor(QStringLiteral("2,5"), QStringLiteral("10")));
    c.dialogos.depois(escolheProduto(QStringLiteral("LAPIS")));
    c.dialogos.depois(quantidadeValor(QStringLiteral("1"), QStringLiteral("4")));
    c.painel.inserirItem();
    QCOMPARE(
        c.dialogos.abertos,
        (QStringList{QStringLiteral("dlgPregaoItem"), QStringLiteral("dlgPesquisaProduto"),
                     QStringLiteral("dlgPregaoItemNomeBasicoLote"),
                     QStringLiteral("dlgPregaoItemProduto"), QStringLiteral("dlgPesquisaProduto"),
                     QStringLiteral("dlgPregaoItemProduto")}));
    QVERIFY(c.f.prompt.texts().isEmpty());
    QCOMPARE(totais.size(), 2);
    QVERIFY2(totais[0].startsWith(QStringLiteral("25,")), qPrintable(totais[0]));
    QVERIFY2(totais[1].startsWith(QStringLiteral("4,")), qPrintable(totais[1]));
    QCOMPARE(c.valor(QStringLiteral("SELECT NOMEBASICO || '|' || ITEMCOMPOSTO || '|' || "
                                    "CODIGOUNIDADE FROM PREGAOITEM WHERE CODIGOITEM = 1"))
                 .toString(),
             QStringLiteral("KIT ESCOLAR|S|UN"));
    // The reference price is 24 = 2 x 10 + 1 x 4, with the quantity 2.5 taken as 2, while the
    // stored rows still sum to 2.5 x 10 + 1 x 4 = 29.
    QCOMPARE(c.valor(QStringLiteral("SELECT PRECOREFERENCIA FROM PREGAOITEM")).toDouble(), 24.0);
    QCOMPARE(
        c.valor(QStringLiteral("SELECT SUM(QUANTIDADE * VALOR) FROM PREGAOITEMPRODUTO")).toDouble(),
        29.0);
  }

  // The lot name dialog cancelled: no item and no product row are written.
  void loteCanceladoRecusaProduto() {
    Cena c;
    c.produto(1, QStringLiteral("CANETA"));
    c.abre();
    c.dialogos.depois([&](QDialog& d) {
      alt(d, 'm');
      tecla(d, Qt::Key_Space);
      alt(d, 'p');
      // On this unsaved lot, the search picks CANETA and the lot name dialog is then cancelled
      // with 'c', so the product is refused with the message below and no item is written; Escape
      // then closes the item dialog.
      alt(d, 'i');
      [&] {
        QCOMPARE(c.f.prompt.texts(),
                 QStringList{QStringLiteral("O produto não foi incluído: informe o nome básico "
                                            "do lote para salvar o item.")});
        QCOMPARE(c.conta(QStringLiteral("PREGAOITEM")), 0);
      }();
      tecla(d, Qt::Key_Escape);
      return d.result();
    });
    c.dialogos.depois(escolheProduto(QStringLiteral("CANETA")));
    c.dialogos.depois([](QDialog& d) {
      alt(d, 'c');
      return d.result();
    });
    c.painel.inserirItem();
    QCOMPARE(c.conta(QStringLiteral("PREGAOITEM")), 0);
    QCOMPARE(c.conta(QStringLiteral("PREGAOITEMPRODUTO")), 0);
  }

  // "Não" on a new item offers to link a product: the item takes its name and unit, is saved,
  // and takes quantity and value from the product row.
  void itemSimplesVinculaProduto() {
    Cena c;
    c.produto(1, QStringLiteral("CADEIRA GIRATORIA"));
    c.abre();
    // Answers yes to the link question raised by choosing "Não".
    c.f.prompt.answerConfirm(true);
    c.dialogos.depois([](QDialog& d) {
      alt(d, 'm');
      tecla(d, Qt::Key_Right);
      tecla(d, Qt::Key_Space);  // "Não"
      alt(d, 'f');
      return d.result();
    });
    // "CADEIRA" finds the only product, CADEIRA GIRATORIA.
    c.dialogos.depois(escolheProduto(QStringLiteral("CADEIRA")));
    c.dialogos.depois(quantidadeValor(QStringLiteral("2"), QStringLiteral("7,5")));
    c.painel.inserirItem();
    QCOMPARE(c.valor(QStringLiteral("SELECT NOMEBASICO || '|' || ITEMCOMPOSTO || '|' || "
                                    "CODIGOUNIDADE FROM PREGAOITEM"))
                 .toString(),
             QStringLiteral("CADEIRA GIRATORIA|N|UN"));
    QCOMPARE(c.valor(QStringLiteral("SELECT QUANTIDADE FROM PREGAOITEM")).toDouble(), 2.0);
    // The reference price is the row value 7.5, not quantity times value (2 x 7.5 = 15).
    QCOMPARE(c.valor(QStringLiteral("SELECT PRECOREFERENCIA FROM PREGAOITEM")).toDouble(), 7.5);
    QCOMPARE(c.conta(QStringLiteral("PREGAOITEMPRODUTO")), 1);
  }

  // Deleting a row leaves the estimated value; the next saved row recomputes it.
  void excluirProdutoNaoRecalcula() {
    Cena c;
    // The 24 passed here is the reference price that the deletion must leave unchanged; it matches
    // rows 2.5 x 10 and 1 x 4 with 2.5 taken as 2.
    PregaoSeed::addItem(c.f, 1, 1, 1, QStringLiteral("AN"), 1, 24);
    c.db().exec(QStringLiteral("UPDATE PREGAOITEM SET ITEMCOMPOSTO = 'S'"));
    c.produto(1, QStringLiteral("CANETA"));
    c.produto(2, QStringLiteral("LAPIS"));
    c.linha(1, 1, 2.5, 10);
    c.linha(1, 2, 1, 4);
    c.abre();
    double depoisDeExcluir = -1;
    c.dialogos.depois([&](QDialog& d) {
      alt(d, 'p');
      auto* grade = filho<QTableView>(d, QStringLiteral("grdProdutos"));
      grade->setFocus();
      // Down moves to the second row, LAPIS, which 'x' deletes once the queued yes answers its
      // prompt.
      tecla(d, Qt::Key_Down);
      c.f.prompt.answerConfirm(true);
      alt(d, 'x');
      [&] {
        QCOMPARE(c.f.prompt.texts(),
                 QStringList{QStringLiteral("Deseja excluir o registro corrente?")});
      }();
      depoisDeExcluir =
          c.valor(QStringLiteral("SELECT PRECOREFERENCIA FROM PREGAOITEM")).toDouble();
      [&] { QCOMPARE(grade->model()->rowCount(), 1); }();
      // 'd' opens the remaining row, CANETA, in the row dialog, where 3 and 10 are saved; the
      // price is then recomputed as 3 x 10 = 30.
      alt(d, 'd');
      alt(d, 'f');
      return d.result();
    });
    c.dialogos.depois(quantidadeValor(QStringLiteral("3"), QStringLiteral("10")));
    c.painel.alterarItem();
    QCOMPARE(depoisDeExcluir, 24.0);
    QCOMPARE(
        c.valor(QStringLiteral("SELECT LIST(CODIGOPRODUTO) FROM PREGAOITEMPRODUTO")).toString(),
        QStringLiteral("1"));
    QCOMPARE(c.valor(QStringLiteral("SELECT PRECOREFERENCIA FROM PREGAOITEM")).toDouble(), 30.0);
  }

  // "&Novo Produto": refused on an item that cannot be saved yet; on a saved lot the new
  // product joins its sheet.
  void novoProduto() {
    Cena c;
    c.produto(1, QStringLiteral("CANETA"));
    c.abre();
    c.dialogos.depois([&](QDialog& d) {
      alt(d, 'm');
      tecla(d, Qt::Key_Space);
      alt(d, 'p');
      // 'n' on a new composite item with no unit is refused with the message below and opens no
      // dialog; Escape then closes the item dialog.
      alt(d, 'n');
      tecla(d, Qt::Key_Escape);
      return d.result();
    });
    c.painel.inserirItem();
    QCOMPARE(c.f.prompt.texts(),
             QStringList{QStringLiteral("O campo 'Unidade' deve ser informado.\r"
                                        "O produto só entra na planilha de um item salvo.")});
    QCOMPARE(c.dialogos.abertos, QStringList{QStringLiteral("dlgPregaoItem")});

    PregaoSeed::addItem(c.f, 1, 1, 1, QStringLiteral("AN"));
    c.db().exec(QStringLiteral("UPDATE PREGAOITEM SET ITEMCOMPOSTO = 'S'"));
    // A saved composite item with one row, so 'n' is accepted this time.
    c.linha(1, 1, 1, 4);
    c.abre();
    int linhas = 0;
    c.dialogos.depois([&](QDialog& d) {
      alt(d, 'p');
      // The product register opens with the next handler, and the class search it starts takes the
      // third; once both close, the sheet holds two rows.
      alt(d, 'n');
      linhas = filho<QTableView>(d, QStringLiteral("grdProdutos"))->model()->rowCount();
      alt(d, 'f');
      return d.result();
    });
    c.dialogos.depois([](QDialog& d) {
      filho<QLineEdit>(d, QStringLiteral("edtNOMEPRODUTO"))->setFocus();
      digita(d, QStringLiteral("BORRACHA"));
      filho<QWidget>(d, QStringLiteral("btnPesquisarClasse"))->setFocus();
      tecla(d, Qt::Key_Space);
      filho<QWidget>(d, QStringLiteral("btnPesquisarUnidade"))->setFocus();
      tecla(d, Qt::Key_Space);
      alt(d, 's');
      alt(d, 'f');
      return d.result();
    });
    c.dialogos.depois([](QDialog& d) {  // the class search: the first class
      alt(d, 'c');
      return d.result();
    });
    c.painel.alterarItem();
    QCOMPARE(linhas, 2);
    QCOMPARE(c.valor(QStringLiteral("SELECT LIST(PRODUTO.NOMEPRODUTO) FROM PREGAOITEMPRODUTO "
                                    "JOIN PRODUTO ON PRODUTO.CODIGOPRODUTO = "
                                    "PREGAOITEMPRODUTO.CODIGOPRODUTO"))
                 .toString()
                 .split(QLatin1Char(','))
                 .size(),
             2);
    // The new product was registered once and joined the sheet as its second row.
    QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE NOMEPRODUTO = "
                                    "'BORRACHA'"))
                 .toInt(),
             1);
  }
};

QTEST_MAIN(TestPainelItens)
#include "tst_painelitens.moc"
