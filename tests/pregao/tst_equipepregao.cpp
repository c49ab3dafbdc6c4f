#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "PainelSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "pregao/PainelEquipeApoio.h"

using namespace Teclado;

// The support team of a pregão at the keyboard: linking members through the look-ups, and the
// group's commands that register a member, edit one and change the auctioneer.
namespace {
// Pregão 1 of body 1, auctioneer member 1. Members 2 BRUNO and 3 CARLA (support), 4 DANIEL
// (auctioneer), 5 EVA (inactive); taxpayer number 0000000000n.
struct Cena {
  TestFixture f;
  RoteiroDialogos dialogos;
  RecordSet& pregao;
  std::unique_ptr<PainelEquipeApoio> painel;

  Cena() : pregao(f.dm().cds(QStringLiteral("cdsPregao"))) {
    Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    PregaoSeed::addPregao(f, 1, 1);
    const QList<std::tuple<int, const char*, const char*, const char*>> membros = {
        {2, "BRUNO", "N", "S"}, {3, "CARLA", "N", "S"}, {4, "DANIEL", "S", "S"}, {5, "EVA", "N", "N"}};
    for (const auto& [codigo, nome, pregoeiro, ativo] : membros)
      db().exec(QStringLiteral("INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, "
                               "CNPJCPF, ATIVO, ATODESIGNACAO, DATAATODESIGNACAO, PREGOEIRO) "
                               "VALUES (:C, :N, :D, :A, '1', '2026-01-01', :P)"),
                {{QStringLiteral("C"), codigo},
                 {QStringLiteral("N"), QString::fromLatin1(nome)},
                 {QStringLiteral("D"), QStringLiteral("0000000000%1").arg(codigo)},
                 {QStringLiteral("A"), QString::fromLatin1(ativo)},
                 {QStringLiteral("P"), QString::fromLatin1(pregoeiro)}});
    pregao.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    pregao.setParam(QStringLiteral("P_CODIGOPREGAO"), 1);
    pregao.open();
    painel = std::make_unique<PainelEquipeApoio>(f.dm(), pregao, nullptr);
    dialogos.instala(f.dm());
    painel->resize(700, 400);
    painel->show();
    painel->activateWindow();
    if (!QTest::qWaitForWindowActive(painel.get())) qWarning("panel not active");
    painel->recarrega(1, 1);
  }
  ~Cena() {
    painel.reset();
    pregao.close();
    Clock::setFixed(QDateTime());
  }
  Database& db() { return f.db(); }
  void vincula(int membro) {
    db().exec(QStringLiteral("INSERT INTO PREGAOEQUIPEAPOIO (CODIGOORGAO, CODIGOPREGAO, "
                             "CODIGOEQUIPEAPOIO) VALUES (1, 1, :M)"),
              {{QStringLiteral("M"), membro}});
  }
  // The team's member codes, in code order.
  QStringList equipe() {
    QStringList out;
    QSqlQuery q = db().exec(QStringLiteral(
        "SELECT CODIGOEQUIPEAPOIO FROM PREGAOEQUIPEAPOIO ORDER BY CODIGOEQUIPEAPOIO"));
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  int pregoeiro() {
    return db().scalar(QStringLiteral("SELECT CODIGOEQUIPEAPOIO FROM PREGAO")).toInt();
  }
  QStringList opcoes(const QString& combo) {
    QStringList out;
    auto* c = filho<QComboBox>(*painel, combo);
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
};

// A look-up of the panel takes the typed characters as one search only when they follow each
// other quickly: let the last search expire first, as between two real choices.
void escolhe(QWidget& p, const QString& texto) {
  QTest::qWait(QApplication::keyboardInputInterval() + 100);
  digita(p, texto);
}

// The register dialog on a new member, typed: name, CPF, act, date and, for an auctioneer, his
// password and the flag. Saved with Alt+S.
std::function<int(QDialog&)> cadastra(TestFixture& f, const QString& nome, bool pregoeiro) {
  return [&f, nome, pregoeiro](QDialog& d) {
    digita(d, nome);
    filho<QLineEdit>(d, QStringLiteral("edtCNPJCPF"))->setFocus();
    digita(d, QStringLiteral("11144477735"));
    filho<QLineEdit>(d, QStringLiteral("edtATODESIGNACAO"))->setFocus();
    digita(d, QStringLiteral("PORTARIA 9"));
    filho<QLineEdit>(d, QStringLiteral("dteDATAATODESIGNACAO"))->setFocus();
    digita(d, QStringLiteral("02032026"));
    if (pregoeiro) {
      f.prompt.answerInput(QStringLiteral("ABC"));
      filho<QLineEdit>(d, QStringLiteral("edtSENHA"))->setFocus();
      digita(d, QStringLiteral("ABC"));
      filho<QCheckBox>(d, QStringLiteral("chkPREGOEIRO"))->setFocus();
      tecla(d, Qt::Key_Space);
    }
    alt(d, 's');
    return int(QDialog::Accepted);
  };
}
}  // namespace

class TestEquipePregao : public QObject {
  Q_OBJECT

 private slots:
  // Insert, pick by taxpayer number typed into the look-up, save; the same member again changes
  // nothing; "Editar" then another person adds him and keeps the former one.
  void linkMembersAtTheKeyboard() {
    Cena c;
    QWidget& p = *c.painel;
    alt(p, 'n');
    QVERIFY(c.painel->emEdicao());
    QCOMPARE(focado(p), QStringLiteral("cmbCNPJCPF"));
    // Neither the pregão's auctioneer nor an inactive person is offered.
    QCOMPARE(c.opcoes("cmbCNPJCPF"),
             QStringList({"00000000002  -  BRUNO", "00000000003  -  CARLA",
                          "00000000004  -  DANIEL"}));
    alt(p, 'v');
    QCOMPARE(c.f.prompt.last(), QStringLiteral("Informe o membro da Equipe de Apoio!"));
    QCOMPARE(focado(p), QStringLiteral("cmbCNPJCPF"));
    escolhe(p, QStringLiteral("00000000003"));
    QCOMPARE(filho<QComboBox>(p, "cmbNome")->currentText(), QStringLiteral("CARLA  -  00000000003"));
    alt(p, 'v');
    QVERIFY(!c.painel->emEdicao());
    QCOMPARE(c.equipe(), QStringList({"3"}));
    QCOMPARE(filho<QLineEdit>(p, "edtNome")->text(), QStringLiteral("CARLA"));

    c.f.prompt.clear();
    alt(p, 'n');
    escolhe(p, QStringLiteral("00000000003"));
    alt(p, 'v');
    QCOMPARE(c.equipe(), QStringList({"3"}));
    QVERIFY2(c.f.prompt.shown().isEmpty(), qPrintable(c.f.prompt.texts().join('|')));

    alt(p, 'd');
    QCOMPARE(filho<QComboBox>(p, "cmbCNPJCPF")->currentText(),
             QStringLiteral("00000000003  -  CARLA"));
    escolhe(p, QStringLiteral("00000000002"));
    alt(p, 'v');
    QCOMPARE(c.equipe(), QStringList({"2", "3"}));
  }

  // A linked member the look-up cannot offer (the auctioneer himself) cannot be edited there.
  void editingAMemberNotOffered() {
    Cena c;
    c.vincula(1);
    c.painel->recarrega(1, 1);
    alt(*c.painel, 'd');
    QCOMPARE(c.f.prompt.last(),
             QStringLiteral("Não foi possível posicionar na equipe de apoio.\rTente desvincular e "
                            "inserir novamente!"));
    QVERIFY(!c.painel->emEdicao());
  }

  void incluirNovoMembro_data() {
    QTest::addColumn<int>("vinculado");      // member linked first (0 = none)
    QTest::addColumn<int>("cadastro");       // 0 cancelled, 1 support member, 2 auctioneer
    QTest::addColumn<int>("resposta");       // -1 no question expected, else 0/1
    QTest::addColumn<QStringList>("equipe");
    QTest::addColumn<int>("pregoeiro");
    QTest::newRow("dialog cancelled") << 4 << 0 << -1 << QStringList{"4"} << 1;
    QTest::newRow("support member, team has an auctioneer")
        << 4 << 1 << -1 << QStringList{"4", "6"} << 1;
    QTest::newRow("auctioneer, no auctioneer in the team")
        << 2 << 2 << -1 << QStringList{"2", "6"} << 1;
    QTest::newRow("auctioneer replaces the team's, confirmed")
        << 4 << 2 << 1 << QStringList{"6"} << 6;
    QTest::newRow("auctioneer replaces the team's, declined")
        << 4 << 2 << 0 << QStringList{"4"} << 1;
  }

  void incluirNovoMembro() {
    QFETCH(int, vinculado);
    QFETCH(int, cadastro);
    QFETCH(int, resposta);
    QFETCH(QStringList, equipe);
    QFETCH(int, pregoeiro);
    Cena c;
    c.vincula(vinculado);
    c.painel->recarrega(1, 1);
    if (cadastro > 0)
      c.dialogos.depois(cadastra(c.f, QStringLiteral("FELIPE"), cadastro == 2));
    if (resposta >= 0) c.f.prompt.answerConfirm(resposta == 1);
    c.painel->incluirNovoMembro();
    QCOMPARE(c.dialogos.abertos, QStringList({"dlgEquipeApoio"}));
    const bool perguntou = c.f.prompt.saw(
        QStringLiteral("Deseja vincular o novo pregoeiro:\rFELIPE\rà equipe de apoio deste "
                       "pregão?"));
    QCOMPARE(perguntou, resposta >= 0);
    QCOMPARE(c.equipe(), equipe);
    QCOMPARE(c.pregoeiro(), pregoeiro);
  }

  // Flagging a linked support member as auctioneer while the team has one removes him; an
  // auctioneer edited again keeps his place.
  void alterarMembroFlaggedAsAuctioneer() {
    Cena c;
    c.vincula(3);
    c.vincula(4);
    c.painel->recarrega(1, 1);
    // The list shows auctioneers first: DANIEL, then CARLA.
    auto* grid = filho<QTableView>(*c.painel, "grdEquipe");
    grid->setFocus();
    tecla(*c.painel, Qt::Key_Down);
    QCOMPARE(filho<QLineEdit>(*c.painel, "edtNome")->text(), QStringLiteral("CARLA"));
    c.dialogos.depois([&c](QDialog& d) {
      c.f.prompt.answerInput(QStringLiteral("XYZ"));
      filho<QLineEdit>(d, QStringLiteral("edtSENHA"))->setFocus();
      digita(d, QStringLiteral("XYZ"));
      filho<QCheckBox>(d, QStringLiteral("chkPREGOEIRO"))->setFocus();
      tecla(d, Qt::Key_Space);
      alt(d, 's');
      return int(QDialog::Accepted);
    });
    QString recusa;
    try {
      c.painel->alterarMembro();
    } catch (const Refusal& e) {
      recusa = e.message();
    }
    QCOMPARE(recusa, QStringLiteral("Já existe um pregoeiro neste pregão!\rO registro alterado foi "
                                    "excluído do pregão."));
    QCOMPARE(c.equipe(), QStringList({"4"}));

    // DANIEL, already an auctioneer, edited and saved: he stays.
    c.dialogos.depois([&c](QDialog& d) {
      c.f.prompt.answerInput(QStringLiteral("DAN"));
      filho<QLineEdit>(d, QStringLiteral("edtSENHA"))->setFocus();
      digita(d, QStringLiteral("DAN"));
      filho<QLineEdit>(d, QStringLiteral("edtCARGO"))->setFocus();
      digita(d, QStringLiteral("ANALISTA"));
      alt(d, 's');
      return int(QDialog::Accepted);
    });
    c.painel->alterarMembro();
    QVERIFY2(!c.f.prompt.texts().join('|').contains(QStringLiteral("pregoeiro")),
             qPrintable(c.f.prompt.texts().join('|')));
    QCOMPARE(c.equipe(), QStringList({"4"}));
    QCOMPARE(c.db().scalar("SELECT CARGO FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 4").toString(),
             QStringLiteral("ANALISTA"));
  }

  void alterarMembroOfAnEmptyTeam() {
    Cena c;
    QString recusa;
    try {
      c.painel->alterarMembro();
    } catch (const Refusal& e) {
      recusa = e.message();
    }
    QCOMPARE(recusa,
             QStringLiteral("Você deve vincular os membros da equipe de apoio antes de alterar."));
    QVERIFY(c.dialogos.abertos.isEmpty());
  }

  // The auctioneer search: another person becomes the pregão's auctioneer, the team unchanged.
  void alterarPregoeiro() {
    Cena c;
    c.vincula(2);
    c.painel->recarrega(1, 1);
    QString where;
    int escolha = 4;
    c.f.dm().pesquisa = [&](const QString& caption, const QStringList&, const QString& w,
                            const QString&, const QStringList&) {
      where = caption + QStringLiteral(": ") + w;
      PesquisaResultado r;
      r.codigo = escolha;
      return r;
    };
    c.painel->alterarPregoeiro();
    QCOMPARE(where, QStringLiteral("Pesquisa de Pregoeiro: PREGOEIRO = 'S' AND ATIVO = 'S'"));
    QCOMPARE(c.pregoeiro(), 4);
    QCOMPARE(c.pregao.asString("NOMEEQUIPEAPOIO"), QStringLiteral("DANIEL"));
    QCOMPARE(c.equipe(), QStringList({"2"}));
  }
};

QTEST_MAIN(TestEquipePregao)
#include "tst_equipepregao.moc"
