#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "../pregao/PainelSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "pregao/TdlgPregao.h"
#include "sessao/Propostas.h"
#include "sessao/TdlgPregaoProposta.h"

using namespace PregaoSeed;
using namespace Teclado;

// The proposals screen used at the keyboard, opened from the pregão window or on its own.
namespace {
// Suppliers 1..n credentialed with representatives 11.., supplier 2 a small enterprise; item 1
// in progress with a quantity of 5.
void cenario(TestFixture& f, int fornecedores = 3, int situacaoPregao = 1,
             const QString& situacaoItem = QStringLiteral("AN")) {
  addBasics(f, fornecedores);
  f.db().exec("UPDATE FORNECEDOR SET MEEPP = 'S' WHERE CODIGOFORNECEDOR = 2");
  addPregao(f, 1, 1, situacaoPregao);
  addItem(f, 1, 1, 1, situacaoItem, 5);
  for (int i = 1; i <= fornecedores; ++i) {
    f.db().exec("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, CNPJCPF) "
                "VALUES (:R, :N, :R)",
                {{"R", 10 + i}, {"N", QStringLiteral("REP %1").arg(i)}});
    f.db().exec("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, CODIGOFORNECEDOR, "
                "CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO) VALUES (1, 1, :F, :R, 'S', 'S')",
                {{"F", i}, {"R", 10 + i}});
  }
}

// Proposal rows already made for the suppliers, with these values still unclassified.
void valores(TestFixture& f, const QList<double>& v) {
  ItemDaProposta it;
  it.orgao = it.pregao = it.item = 1;
  CarregaPropostas(f.dm(), it);
  for (int i = 0; i < v.size(); ++i)
    f.db().exec("UPDATE PREGAOPROPOSTA SET VALORPROPOSTA = :V WHERE CODIGOFORNECEDOR = :F",
                {{"V", v.at(i)}, {"F", i + 1}});
}

// Each dialog opened is shown and handed to the next step scripted for its kind (none left:
// closed as cancelled); the names of the opened dialogs are kept.
struct Roteiro {
  QMap<QString, QList<std::function<int(QDialog&)>>> passos;
  QStringList abertos;

  explicit Roteiro(TmodVESTRA& dm) {
    dm.ui().setDriver([this](QDialog& d) {
      abertos << d.objectName();
      auto& fila = passos[d.objectName()];
      if (fila.isEmpty()) return int(QDialog::Rejected);
      auto passo = fila.takeFirst();
      QWidget* antes = QApplication::activeWindow();
      d.show();
      d.activateWindow();
      QApplication::setActiveWindow(&d);
      if (!QTest::qWaitForWindowActive(&d)) qWarning("dialog not active");
      const int r = passo(d);
      d.hide();
      if (antes) {
        antes->activateWindow();
        QApplication::setActiveWindow(antes);
      }
      return r;
    });
  }
  void quando(const QString& dialogo, std::function<int(QDialog&)> passo) {
    passos[dialogo] << std::move(passo);
  }
};

const QString kTela = QStringLiteral("dlgPregaoProposta");
const QString kFornec = QStringLiteral("dlgPregaoPropostaFornec");
const QString kObservacao = QStringLiteral("dlgPregaoPropostaObservacao");
const QString kLances = QStringLiteral("dlgPregaoLance");

QString texto(QWidget& w, const QString& nome) { return filho<QLabel>(w, nome)->text(); }

// The supplier's dialog: the value typed over the one shown, Enter through the terms, the brand
// typed, Alt+A. A value refused keeps the dialog open: it is then closed with Alt+F.
std::function<int(QDialog&)> proposta(const QMap<QString, QString>& porFornecedor,
                                      const QString& marca = QString()) {
  return [porFornecedor, marca](QDialog& d) {
    [&] { QCOMPARE(focado(d), QStringLiteral("edtVALORPROPOSTA")); }();
    redigita(d, porFornecedor.value(texto(d, "lblFornecedor")));
    for (int i = 0; i < 5; ++i) tecla(d, Qt::Key_Return);
    [&] { QCOMPARE(focado(d), QStringLiteral("edtNOMEMARCA")); }();
    digita(d, marca);
    alt(d, 'a');
    if (d.isVisible()) alt(d, 'f');
    return d.result();
  };
}

// Moves the grid's cursor with the arrows to the supplier's row.
void linhaDo(QDialog& t, const QString& fornecedor) {
  auto* grade = filho<QTableView>(t, "grdPropostas");
  grade->setFocus();
  QTest::keyClick(grade, Qt::Key_Home, Qt::ControlModifier);
  const QAbstractItemModel* m = grade->model();
  for (int i = 0; i < m->rowCount(); ++i) {
    if (m->index(grade->currentIndex().row(), 1).data().toString() == fornecedor) return;
    QTest::keyClick(grade, Qt::Key_Down);
  }
  qWarning("no row of %s", qPrintable(fornecedor));
}

QVariant daProposta(TestFixture& f, int fornecedor, const char* coluna) {
  return scalar(f,
                QStringLiteral("SELECT %1 FROM PREGAOPROPOSTA WHERE CODIGOFORNECEDOR = :F")
                    .arg(QLatin1String(coluna)),
                {{"F", fornecedor}});
}

QList<int> situacoes(TestFixture& f, int n) {
  QList<int> r;
  for (int i = 1; i <= n; ++i) r << daProposta(f, i, "SITUACAOPROPOSTA").toInt();
  return r;
}

// The pregão window on pregão 1 with the "Execução" group open.
struct Janela {
  std::unique_ptr<TdlgPregao> w;
  explicit Janela(TestFixture& f) {
    RecordSet& rs = f.dm().cds("cdsPregao");
    rs.setParam("P_CODIGOORGAO", 1);
    rs.setParam("P_CODIGOPREGAO", 1);
    rs.open();
    w = std::make_unique<TdlgPregao>(f.dm());
    w->show();
    w->selecionaGrupo(5);
  }
};

// The screen classifies once it is up.
void espera() { QTest::qWait(30); }

// A scripted prompt that also runs something whenever a question is asked.
struct PromptVigiado : ScriptedPrompt {
  std::function<void()> aoPerguntar;
  bool confirm(const QString& text) override {
    if (aoPerguntar) aoPerguntar();
    return ScriptedPrompt::confirm(text);
  }
};

// The go-to-bidding flag closes the screen within a second.
void fechaSozinha(QDialog& t) { QTRY_VERIFY_WITH_TIMEOUT(!t.isVisible(), 1500); }
}  // namespace

class TestTelaPropostas : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 30))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  // Enter on the item in the "Execução" group opens the proposals; each supplier's value is
  // typed in turn; the last one asks to go to the bidding, which opens when the screen closes.
  void typedProposalsStartTheBidding() {
    TestFixture f;
    PromptVigiado prompt;
    f.dm().setPrompt(prompt);
    cenario(f);
    Janela j(f);
    Roteiro r(f.dm());
    const QMap<QString, QString> precos = {
        {"FORNECEDOR 1", "100"}, {"FORNECEDOR 2", "200"}, {"FORNECEDOR 3", "1.300,5"}};
    bool fechouSozinha = false;
    QStringList naPergunta;  // the list as the question about the bidding finds it
    r.quando(kTela, [&](QDialog& t) {
      prompt.aoPerguntar = [&] {
        const QAbstractItemModel* m = filho<QTableView>(t, "grdPropostas")->model();
        for (int i = 0; i < m->rowCount(); ++i)
          naPergunta << m->index(i, 1).data().toString() + "|" + m->index(i, 5).data().toString();
      };
      espera();
      [&] {
        QCOMPARE(focado(t), QStringLiteral("grdPropostas"));
        QCOMPARE(t.windowTitle(), QStringLiteral("Proposta de Pregão"));
        QCOMPARE(texto(t, "lblItemRotulo"), QStringLiteral("Item"));
        QCOMPARE(texto(t, "lblTipoCotacao"), QStringLiteral("Válido o Menor PREÇO"));
        const QAbstractItemModel* m = filho<QTableView>(t, "grdPropostas")->model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("R$ Proposta"));
        QCOMPARE(m->index(0, 5).data().toString(), QStringLiteral("Sem Proposta"));
        for (int i = 0; i < 3; ++i)  // the small enterprise in bold
          QCOMPARE(m->index(i, 1).data(Qt::FontRole).value<QFont>().bold(),
                   m->index(i, 1).data().toString() == QLatin1String("FORNECEDOR 2"));
      }();
      for (int i = 0; i < 3; ++i) tecla(t, Qt::Key_Return);
      // After the last value: the question answered Yes closes the screen within a second.
      fechaSozinha(t);
      fechouSozinha = !t.isVisible();
      prompt.aoPerguntar = nullptr;
      return t.result();
    });
    for (int i = 0; i < 3; ++i)
      r.quando(kFornec, proposta(precos, i == 2 ? QStringLiteral("MARCA X") : QString()));
    prompt.answerConfirm(true);  // go to the bidding
    auto* itens = filho<QTableView>(*j.w, "grdItens");
    itens->setFocus();
    QTest::keyClick(itens, Qt::Key_Return);

    QVERIFY(fechouSozinha);
    QCOMPARE(r.abertos, (QStringList{kTela, kFornec, kFornec, kFornec, kLances}));
    QCOMPARE(naPergunta, (QStringList{"FORNECEDOR 1|Classificado", "FORNECEDOR 2|Class. Limite de 3",
                                      "FORNECEDOR 3|Class. Limite de 3"}));
    QCOMPARE(prompt.texts().first(),
             QStringLiteral("Não existem mais propostas sem valor, deseja ir para a fase de "
                            "lances?"));
    // 100 classified; 200 and 1300.5 outside the 10 % but admitted by the limit of three.
    QCOMPARE(situacoes(f, 3), (QList<int>{1, 2, 2}));
    QCOMPARE(daProposta(f, 3, "VALORPROPOSTA").toDouble(), 1300.5);
    QCOMPARE(daProposta(f, 3, "NOMEMARCA").toString(), QStringLiteral("MARCA X"));
    QCOMPARE(daProposta(f, 3, "NRQUANTIDADE").toDouble(), 5.0);
    QCOMPARE(daProposta(f, 3, "DSFORMAPAGAMENTO").toString(), QStringLiteral("A VISTA"));
    QCOMPARE(daProposta(f, 2, "OBSERVACAO").toString(), TextoLimiteDeTres(10));
    QVERIFY(daProposta(f, 1, "OBSERVACAO").isNull());
    // The bidding took the three proposals as its round 0.
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOSESSAO WHERE SITUACAOSESSAO = 'AN'").toInt(),
             1);
    f.dm().setPrompt(f.prompt);
  }

  // The auctioneer's own decisions, the remarks and the refusals of the screen, at the keyboard
  // on proposals of 100, 200 and 300 brought in without classification.
  void decisionsRemarksAndRefusals() {
    TestFixture f;
    cenario(f);
    valores(f, {100, 200, 300});
    f.db().exec(
        "UPDATE PREGAOPROPOSTA SET OBSERVACAO = 'ENTREGA EM 10 DIAS' WHERE CODIGOFORNECEDOR = 3");
    const QString frase = TextoLimiteDeTres(10);
    Roteiro r(f.dm());
    r.quando(kTela, [&](QDialog& t) {
      espera();
      // Shown: classified; the question about the bidding is answered No (unscripted).
      [&] {
        QCOMPARE(situacoes(f, 3), (QList<int>{1, 2, 2}));
        QCOMPARE(daProposta(f, 3, "OBSERVACAO").toString(),
                 QStringLiteral("ENTREGA EM 10 DIAS\n") + frase);
      }();
      // A new value for supplier 3 brings it inside the limit: the sentence alone goes.
      linhaDo(t, "FORNECEDOR 3");
      [&] {
        QVERIFY(filho<QPushButton>(t, "btnProposta")->isEnabled());
        QCOMPARE(filho<QPlainTextEdit>(t, "memObservacao")->toPlainText(),
                 QStringLiteral("ENTREGA EM 10 DIAS\n") + frase);
      }();
      alt(t, 'p');
      [&] {
        QCOMPARE(situacoes(f, 3), (QList<int>{1, 2, 1}));
        QCOMPARE(daProposta(f, 3, "OBSERVACAO").toString(), QStringLiteral("ENTREGA EM 10 DIAS"));
        QCOMPARE(daProposta(f, 3, "VALORPROPOSTA").toDouble(), 105.0);
      }();

      // Disqualified with a remark typed in the remark dialog; a disqualified proposal takes
      // no value.
      linhaDo(t, "FORNECEDOR 2");
      alt(t, 'd');
      linhaDo(t, "FORNECEDOR 2");
      [&] {
        QCOMPARE(daProposta(f, 2, "SITUACAOPROPOSTA").toInt(), 98);
        QCOMPARE(daProposta(f, 2, "OBSERVACAO").toString(), frase + "\nSEM AMOSTRA");
        QVERIFY(!filho<QPushButton>(t, "btnProposta")->isEnabled());
        QVERIFY(!filho<QPushButton>(t, "btnDesclassificar")->isEnabled());
      }();
      tecla(t, Qt::Key_Return);
      // Classified again by the auctioneer: asked first, then kept whatever the limit says.
      f.prompt.answerConfirm(true);
      alt(t, 'c');
      [&] { QCOMPARE(daProposta(f, 2, "SITUACAOPROPOSTA").toInt(), 3); }();

      // Without proposal: asked with the supplier's name, then value 0 and code 99.
      linhaDo(t, "FORNECEDOR 1");
      f.prompt.answerConfirm(true);
      alt(t, 's');
      [&] {
        QCOMPARE(daProposta(f, 1, "SITUACAOPROPOSTA").toInt(), 99);
        QCOMPARE(daProposta(f, 1, "VALORPROPOSTA").toDouble(), 0.0);
        QCOMPARE(focado(t), QStringLiteral("grdPropostas"));
      }();
      linhaDo(t, "FORNECEDOR 1");
      alt(t, 'c');
      // A value of 0 typed: refused, the row stays without proposal.
      tecla(t, Qt::Key_Return);
      [&] { QCOMPARE(daProposta(f, 1, "SITUACAOPROPOSTA").toInt(), 99); }();
      alt(t, 'f');
      return t.result();
    });
    r.quando(kFornec, proposta({{"FORNECEDOR 3", "105"}}));
    r.quando(kObservacao, [](QDialog& d) {
      [&] { QCOMPARE(focado(d), QStringLiteral("memOBSERVACAO")); }();
      tecla(d, Qt::Key_Return);
      digita(d, "SEM AMOSTRA");
      alt(d, 's');
      return d.result();
    });
    r.quando(kObservacao, [](QDialog& d) {  // the remark of the new classification: cancelled
      tecla(d, Qt::Key_Escape);
      return d.result();
    });
    r.quando(kFornec, proposta({{"FORNECEDOR 1", "0"}}));
    QVERIFY(!TdlgPregaoProposta::Executa(f.dm(), 1, 1, 1));
    const QString lances =
        QStringLiteral("Não existem mais propostas sem valor, deseja ir para a fase de lances?");
    QCOMPARE(f.prompt.texts(),
             (QStringList{
                 lances, lances, lances,
                 "Proposta desqualificada, não é possível lançar valores!",
                 "Deseja realmente \"Classificar\" para a fase de lances a proposta identificada "
                 "como \"Desclassicada\"?",
                 lances, "Deseja indicar o fornecedor:\rFORNECEDOR 1\rsem proposta?",
                 "Você não pode classificar uma proposta sem valor de lance!",
                 "A proposta deve ser maior que 0 (zero), clique em fechar e vá para o próximo se "
                 "deseja deixar \"Sem Proposta\"!"}));
    QCOMPARE(r.abertos, (QStringList{kTela, kFornec, kObservacao, kObservacao, kFornec}));
  }

  // A discount item: the value column is a discount, the best is the highest, and "(%)" is how
  // many percent each discount is below it.
  void discountItem() {
    TestFixture f;
    cenario(f, 2);
    f.db().exec("UPDATE PREGAOITEM SET TIPOCOTACAO = 2");
    valores(f, {18, 20});
    Roteiro r(f.dm());
    QStringList linhas;
    r.quando(kTela, [&](QDialog& t) {
      espera();
      const QAbstractItemModel* m = filho<QTableView>(t, "grdPropostas")->model();
      linhas << m->headerData(3, Qt::Horizontal).toString() + "|" + texto(t, "lblTipoCotacao");
      for (int i = 0; i < m->rowCount(); ++i)
        linhas << m->index(i, 1).data().toString() + "|" + m->index(i, 3).data().toString() + "|" +
                      m->index(i, 6).data().toString();
      alt(t, 'f');
      return t.result();
    });
    TdlgPregaoProposta::Executa(f.dm(), 1, 1, 1);
    linhas.sort();
    QCOMPARE(linhas, (QStringList{"% Desconto|Válido o Maior DESCONTO",
                                  "FORNECEDOR 1|18,000000|10,00%", "FORNECEDOR 2|20,000000|0,00%"}));
  }

  // The command refuses before anything is written.
  void commandRefusals_data() {
    QTest::addColumn<int>("situacaoPregao");
    QTest::addColumn<QString>("situacaoItem");
    QTest::addColumn<int>("fornecedores");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("cancelled") << 4 << "AN" << 2
                               << "Este pregão não permite lançar propostas por estar na "
                                  "situação \"CANCELADO\"!";
    QTest::newRow("closed") << 3 << "AN" << 2
                            << "Este pregão não permite lançar propostas por estar na situação "
                               "\"ENCERRADO\"!";
    QTest::newRow("no items") << 1 << "" << 2
                              << "Você deve antes incluir o(s) item(ns) deste pregão.";
    QTest::newRow("awarded item") << 1 << "AD" << 2
                                  << "Somente itens em andamento podem registrar propostas!";
    QTest::newRow("no credentialing") << 1 << "AN" << 0
                                      << "Não existem fornecedores credenciados!";
  }
  void commandRefusals() {
    QFETCH(int, situacaoPregao);
    QFETCH(QString, situacaoItem);
    QFETCH(int, fornecedores);
    QFETCH(QString, mensagem);
    TestFixture f;
    cenario(f, fornecedores, situacaoPregao, situacaoItem.isEmpty() ? "AN" : situacaoItem);
    if (situacaoItem.isEmpty()) f.db().exec("DELETE FROM PREGAOITEM");
    Janela j(f);
    Roteiro r(f.dm());
    filho<QPushButton>(*j.w, "cmdPropostas")->click();
    QCOMPARE(f.prompt.last(), mensagem);
    QCOMPARE(r.abertos, QStringList());
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOPROPOSTA").toInt(), 0);
  }

  // A deserted item may be put back in progress; bids already given are voided only when the
  // auctioneer agrees, or the bidding opens instead of the proposals.
  void desertedItemAndBidsAlreadyGiven_data() {
    QTest::addColumn<QString>("situacaoItem");
    QTest::addColumn<bool>("comLances");
    QTest::addColumn<QList<bool>>("respostas");
    QTest::addColumn<QStringList>("abertos");
    QTest::addColumn<QString>("situacaoFinal");
    QTest::addColumn<int>("lancesFinal");
    QTest::newRow("deserted, reopened")
        << "DS" << false << QList<bool>{true} << QStringList{kTela} << "AN" << 0;
    QTest::newRow("deserted, kept")
        << "DS" << false << QList<bool>{false} << QStringList{kTela} << "DS" << 0;
    QTest::newRow("bids voided") << "AN" << true << QList<bool>{true} << QStringList{kTela}
                                 << "AN" << 0;
    QTest::newRow("to the bids") << "AN" << true << QList<bool>{false, true}
                                 << QStringList{kLances} << "AN" << 3;
    QTest::newRow("nothing") << "AN" << true << QList<bool>{false, false} << QStringList()
                             << "AN" << 3;
  }
  void desertedItemAndBidsAlreadyGiven() {
    QFETCH(QString, situacaoItem);
    QFETCH(bool, comLances);
    QFETCH(QList<bool>, respostas);
    QFETCH(QStringList, abertos);
    QFETCH(QString, situacaoFinal);
    QFETCH(int, lancesFinal);
    TestFixture f;
    cenario(f, 2, 1, situacaoItem);
    if (comLances) {
      valores(f, {100, 110});
      f.db().exec("UPDATE PREGAOPROPOSTA SET SITUACAOPROPOSTA = 1");
      addSessao(f, 1, 1, 1, 1, "AN");
      addLance(f, 1, 1, 1, 1, 0, 1, 100, "LV", QTime(9, 0, 1));
      addLance(f, 1, 1, 1, 1, 0, 2, 110, "LV", QTime(9, 0, 2));
      addLance(f, 1, 1, 1, 1, 1, 2, 99, "LV", QTime(9, 1));
    }
    Janela j(f);
    Roteiro r(f.dm());
    for (bool b : respostas) f.prompt.answerConfirm(b);
    filho<QPushButton>(*j.w, "cmdPropostas")->click();
    QCOMPARE(r.abertos.mid(0, 1), abertos);
    QCOMPARE(scalar(f, "SELECT SITUACAOITEM FROM PREGAOITEM").toString(), situacaoFinal);
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOLANCE").toInt(), lancesFinal);
    if (abertos.isEmpty())
      QCOMPARE(f.prompt.last(), QStringLiteral("As propostas não podem ser alteradas!!!"));
  }

  // "Fase de lances" on proposals brought in but never classified runs the proposals first;
  // when they close to go to the bidding, the bidding opens once.
  void biddingEntryRunsTheProposalsFirst() {
    TestFixture f;
    cenario(f, 2);
    valores(f, {100, 105});
    Janela j(f);
    Roteiro r(f.dm());
    r.quando(kTela, [](QDialog& t) {
      fechaSozinha(t);
      return t.result();
    });
    f.prompt.answerConfirm(true);  // go to the bidding
    filho<QPushButton>(*j.w, "cmdLances")->click();
    QCOMPARE(r.abertos, (QStringList{kTela, kLances}));
    QCOMPARE(situacoes(f, 2), (QList<int>{1, 1}));

    // Classified now: the bidding opens directly.
    r.abertos.clear();
    filho<QPushButton>(*j.w, "cmdLances")->click();
    QCOMPARE(r.abertos, QStringList{kLances});
  }
};

QTEST_MAIN(TestTelaPropostas)
#include "tst_telapropostas.moc"
