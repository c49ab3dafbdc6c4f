// The audit-court dialog at the keyboard: opened from the pregão window, completed, exported.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "../pregao/PainelSeed.h"
#include "SimamSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "core/ui/TdlgSelecionaDiretorio.h"
#include "pregao/TdlgPregao.h"
#include "simam/PreparaSimam.h"
#include "simam/TdlgSIMAM.h"

using namespace Teclado;

namespace {
QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QVariant valor(TestFixture& f, const QString& sql) { return f.db().scalar(sql); }

void mostra(QWidget& w) {
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
}
}  // namespace

class TestTelaSimam : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 0))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  // "Preparar Exportação" of the pregão window opens the dialog on the prepared procurement;
  // the origin typed there is saved on the way to "Exportar" and written as field 24.
  void prepareFromThePregaoWindowAndExport() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    RecordSet& pregao = f.dm().cds(QStringLiteral("cdsPregao"));
    pregao.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    pregao.setParam(QStringLiteral("P_CODIGOPREGAO"), 1);
    pregao.open();
    QString pasta, foco;
    RoteiroDialogos roteiro;
    roteiro.instala(f.dm());
    roteiro.depois([&](QDialog& d) {
      foco = focado(d);
      redigita(d, QStringLiteral("55"));
      alt(d, 'x');
      pasta = filho<QLineEdit>(d, QStringLiteral("edtPasta"))->text();
      // Opinions (and with them the agreements) are left out.
      auto* pareceres = filho<QCheckBox>(d, QStringLiteral("chkPareceres"));
      pareceres->setFocus();
      tecla(d, Qt::Key_Space);
      alt(d, 'e');
      return int(QDialog::Rejected);
    });
    TdlgPregao dlg(f.dm());
    mostra(dlg);
    auto* grupo = filho<QToolButton>(dlg, QStringLiteral("grpSIMAM"));
    QVERIFY(!grupo->isHidden());
    grupo->click();
    filho<QPushButton>(dlg, QStringLiteral("cmdPrepararExportacao"))->click();
    QCOMPARE(roteiro.abertos, QStringList{QStringLiteral("dlgSIMAM")});
    QCOMPARE(foco, QStringLiteral("edtIDORIGEM"));
    QCOMPARE(f.prompt.last(), QStringLiteral("Processo de exportação concluído!"));
    QCOMPARE(QDir::fromNativeSeparators(pasta), f.home() + QStringLiteral("SIMAM/2005/12"));
    QCOMPARE(valor(f, QStringLiteral("SELECT IDORIGEM FROM AMM_LICITACAO")).toString(),
             QStringLiteral("55"));
    // The pregão window shows the identity the pregão took from the body.
    QCOMPARE(pregao.asString(QStringLiteral("AMM_IDPESSOA")), QStringLiteral("1234"));
    const QList<QByteArray> campos =
        le(pasta + QStringLiteral("/ammLicitacao.txt")).chopped(2).split('|');
    QCOMPARE(campos.size(), 28);
    QCOMPARE(campos.at(0), QByteArray("0001234"));
    QCOMPARE(campos.at(23), QByteArray("0000055"));
    QVERIFY(!QFile::exists(pasta + QStringLiteral("/ammParecerLicitacao.txt")));
    QVERIFY(!QFile::exists(pasta + QStringLiteral("/ammLicitacaoXConvenio.txt")));
    QVERIFY(QFile::exists(pasta + QStringLiteral("/ammComissaoLicitacao.txt")));
  }

  // An opinion typed on its page takes the whole procurement key.
  void opinionTypedOnItsPage() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    TdlgSIMAM dlg(f.dm(), PreparaSimam::prepara(f.dm(), 1, 1));
    mostra(dlg);
    alt(dlg, 'r');
    QCOMPARE(dlg.paginas()->currentIndex(), 5);
    alt(dlg, 'n');
    QCOMPARE(focado(dlg), QStringLiteral("cmbTPDOCUMENTO"));
    digita(dlg, QStringLiteral("CP"));
    tecla(dlg, Qt::Key_Tab);
    digita(dlg, QStringLiteral("33344455566"));
    tecla(dlg, Qt::Key_Tab);
    digita(dlg, QStringLiteral("DR. PARECERISTA"));
    tecla(dlg, Qt::Key_Tab);
    digita(dlg, QStringLiteral("20022005"));
    tecla(dlg, Qt::Key_Tab);
    digita(dlg, QStringLiteral("E"));
    alt(dlg, 's');
    QSqlQuery q = f.db().exec(QStringLiteral(
        "SELECT IDPESSOA, CDMODALIDADELICITACAO, NRANOLICITACAO, NRLICITACAO, TPDOCUMENTO, "
        "NRDOCUMENTO, NMPESSOA, DTPARECER, TPPARECER FROM AMM_PARECER"));
    QVERIFY(q.next());
    QStringList linha;
    for (int i = 0; i < 9; ++i) linha << q.value(i).toString();
    QCOMPARE(linha.join(u'|'), QStringLiteral("1234|6|2005|0012/2005|CPF|33344455566|"
                                             "DR. PARECERISTA|2005-02-20|E"));
    // The grid names the kind of opinion.
    QCOMPARE(f.dm().cds(QStringLiteral("cdsAMM_Parecer")).asString(QStringLiteral("DSPARECER")),
             QStringLiteral("Jurídico - Edital"));
  }

  // The price map, credentials and winner show the rows of the lot selected above them; the
  // "Lotes / Itens" box takes the map and the winners with it.
  void lotsAndTheirFiles() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    TdlgSIMAM dlg(f.dm(), PreparaSimam::prepara(f.dm(), 1, 1));
    mostra(dlg);
    alt(dlg, 'i');
    auto* lotes = filho<QTableView>(dlg, QStringLiteral("grdLotes"));
    auto* mapa = filho<QTableView>(dlg, QStringLiteral("grdMapaPrecos"));
    auto visiveis = [mapa] {
      int n = 0;
      for (int i = 0; i < mapa->model()->rowCount(); ++i) n += mapa->isRowHidden(i) ? 0 : 1;
      return n;
    };
    lotes->setFocus();
    QCOMPARE(visiveis(), 3);
    tecla(dlg, Qt::Key_Down);
    QCOMPARE(f.dm().cds(QStringLiteral("cdsAMM_ReferenciaPreco")).asInt(QStringLiteral("NRLOTE")), 2);
    QCOMPARE(visiveis(), 3);
    for (int i = 0; i < mapa->model()->rowCount(); ++i)
      if (!mapa->isRowHidden(i))
        QCOMPARE(f.dm().cds(QStringLiteral("cdsAMM_MapaPreco")).value(i, QStringLiteral("NRLOTE")).toInt(), 2);

    alt(dlg, 'x');
    auto* lotesItens = filho<QCheckBox>(dlg, QStringLiteral("chkLotes"));
    auto* mapas = filho<QCheckBox>(dlg, QStringLiteral("chkMapas"));
    auto* vencedores = filho<QCheckBox>(dlg, QStringLiteral("chkVencedores"));
    auto* credenciados = filho<QCheckBox>(dlg, QStringLiteral("chkCredenciados"));
    QVERIFY(!credenciados->isEnabled());  // a pregão is not modality 8
    lotesItens->setFocus();
    tecla(dlg, Qt::Key_Space);
    QVERIFY(!mapas->isChecked() && !mapas->isEnabled());
    QVERIFY(!vencedores->isChecked() && !vencedores->isEnabled());
    tecla(dlg, Qt::Key_Space);
    QVERIFY(mapas->isChecked() && mapas->isEnabled());
    QVERIFY(!credenciados->isEnabled());
  }

  // A folder chosen with the folder button is used as it is, without the year and number.
  void chosenFolderUsedAsItIs() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    QTemporaryDir escolhida;
    RoteiroDialogos roteiro;
    roteiro.instala(f.dm());
    roteiro.depois([&](QDialog& d) {
      static_cast<TdlgSelecionaDiretorio&>(d).setDiretorio(escolhida.path());
      alt(d, 'c');
      return d.result();
    });
    TdlgSIMAM dlg(f.dm(), PreparaSimam::prepara(f.dm(), 1, 1));
    mostra(dlg);
    alt(dlg, 'x');
    alt(dlg, 't');
    QCOMPARE(roteiro.abertos, QStringList{QStringLiteral("dlgSelecionaDiretorio")});
    QCOMPARE(QDir(dlg.pasta()).absolutePath(), QDir(escolhida.path()).absolutePath());
    alt(dlg, 'e');
    QCOMPARE(f.prompt.last(), QStringLiteral("Processo de exportação concluído!"));
    QCOMPARE(QDir(escolhida.path()).entryList(QDir::Files).size(), 12);
  }

  // A destination that cannot be created is said in plain words, and "Exportar" repeats it
  // rather than writing anywhere else.
  void folderThatCannotBeCreated() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    const ChaveSimam chave = PreparaSimam::prepara(f.dm(), 1, 1);
    QFile bloqueio(f.home() + QStringLiteral("SIMAM"));  // a file where the folder should be
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString mensagem = QStringLiteral("Não foi possível criar o diretório de destino:\r") +
                             QDir::toNativeSeparators(f.home() + QStringLiteral("SIMAM/2005/12"));
    TdlgSIMAM dlg(f.dm(), chave);
    QCOMPARE(f.prompt.last(), mensagem);
    mostra(dlg);
    f.prompt.clear();
    alt(dlg, 'x');
    QCOMPARE(f.prompt.texts(), QStringList{mensagem});
    QVERIFY(filho<QLineEdit>(dlg, QStringLiteral("edtPasta"))->text().isEmpty());
    alt(dlg, 'e');
    QCOMPARE(f.prompt.texts(), (QStringList{mensagem, mensagem}));
  }
};

QTEST_MAIN(TestTelaSimam)
#include "tst_telasimam.moc"
