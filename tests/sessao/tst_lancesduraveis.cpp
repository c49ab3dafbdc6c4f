// Nothing confirmed is lost: the engine runs a scripted session as a process of its own, printing
// every bid once it is stored; the process is killed at random points and every bid it had
// confirmed must be in the database, with the rounds rebuilt as it last showed them.
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>

#include "../pregao/PregaoSeed.h"
#include "TestFixture.h"
#include "core/db/Settings.h"
#include "sessao/MotorLances.h"

using namespace PregaoSeed;

namespace {
// Six suppliers leave room for the declines, since a decline is only tried while more than two
// suppliers remain.
constexpr int kFornecedores = 6;
// Twenty runs, each killed after its own random wait.
constexpr int kTentativas = 20;

// The child and the checking parent build this same session, so the parent's rebuilt rounds can be
// compared with the child's output. A minimum reduction of 0.01 keeps the limit above each bid,
// which is made half a unit below the best.
SessaoDeLances sessaoDoRoteiro() {
  SessaoDeLances s;
  s.item.orgao = 1;
  s.item.pregao = 1;
  s.item.item = 1;
  s.item.tipoCotacao = 1;
  s.sessao = 1;
  s.reducaoMinima = 0.01;
  return s;
}

// Seeds six suppliers, each with its own representative (11 to 16) and a situation-1 proposal at
// 1010, 1020 and so on up to 1060. It also adds one 'AN' session for item 1.
void prepara(TestFixture& f) {
  addBasics(f, kFornecedores);
  addPregao(f, 1, 1);
  addItem(f, 1, 1, 1, QStringLiteral("AN"));
  addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
  for (int i = 1; i <= kFornecedores; ++i) {
    f.db().exec(QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, "
                               "NOMEREPRESENTANTE, CNPJCPF) VALUES (:R, 'R', :R)"),
                {{QStringLiteral("R"), 10 + i}});
    f.db().exec(QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                               "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                               "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, "
                               "1, :F, :F, :V, '2026-03-10', '09:00', :R, 1)"),
                {{QStringLiteral("F"), i},
                 {QStringLiteral("V"), 1000 + 10 * i},
                 {QStringLiteral("R"), 10 + i}});
  }
}

// One line with the round, the supplier on turn (0 if none), the best value to two decimals, and
// the count of stored bid rows. The parent rebuilds this line after the kill and compares it field
// by field, so both sides must format it the same way.
QString estado(MotorLances& m, Database& db) {
  return QStringLiteral("STATE %1 %2 %3 %4")
      .arg(m.rodada())
      .arg(m.atual() ? m.atual()->fornecedor : 0)
      .arg(m.melhor(), 0, 'f', 2)
      .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE")).toInt());
}

void diz(const QString& linha) {
  // Each line is flushed at once so the parent reads exactly what was printed before the kill;
  // buffered output would be lost with the process.
  std::printf("%s\n", qPrintable(linha));
  std::fflush(stdout);
}

// The scripted session: bids of half a unit below the best, a decline now and then, an undo now
// and then. Runs until killed.
int motor(const QString& banco) {
  ScriptedPrompt prompt;
  TmodVESTRA dm(prompt);
  QString erro;
  // If the database cannot be opened, an ERRO line is printed and 1 returned; the parent fails
  // when the first line starts with ERRO.
  if (!dm.db().open(banco, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword(), &erro)) {
    diz(QStringLiteral("ERRO ") + erro);
    return 1;
  }
  MotorLances m(dm, sessaoDoRoteiro());
  m.MontaRodadas();
  diz(estado(m, dm.db()));
  // The bound only keeps the loop finite; in practice the process is killed first.
  for (int passo = 1; passo < 100000; ++passo) {
    // Every seventh step undoes the last real bid, skipping headings. If only round-0 rows remain,
    // the step is skipped and no STATE line is printed for it.
    if (passo % 7 == 0) {
      const auto& l = m.lances();
      int i = int(l.size()) - 1;
      while (i >= 0 && l.at(i).cabecalho) --i;
      if (i < 0 || l.at(i).rodada == 0) continue;
      // BEGIN is printed before volta and UNDO after it, so a kill in between leaves that pair
      // marked as in flight, and the parent leaves it out of the check.
      diz(QStringLiteral("BEGIN UNDO %1 %2").arg(l.at(i).fornecedor).arg(l.at(i).rodada));
      const QString feito =
          QStringLiteral("UNDO %1 %2").arg(l.at(i).fornecedor).arg(l.at(i).rodada);
      m.volta();
      diz(feito);
    } else {
      const FornecedorNaRodada* f = m.atual();
      const int fornecedor = f->fornecedor;
      // Read before the call, because a bid can open the next round and move m.rodada(); this is
      // the round the parent looks up in PREGAOLANCE.
      const int rodada = m.RodadaDoFornecedor(fornecedor, m.rodada());
      // Every 13th step declines instead. A step divisible by both 7 and 13, such as 91, takes the
      // undo branch.
      const bool declinar = passo % 13 == 0 && m.fornecedores().size() > 2;
      const bool ok = declinar ? m.declina() : m.lance(m.melhor() - 0.5, true);
      // A refused or cancelled step ends the child with FALHOU, which the parent treats as a
      // failure.
      if (!ok) {
        diz(QStringLiteral("FALHOU"));
        return 2;
      }
      diz(QStringLiteral("BID %1 %2").arg(fornecedor).arg(rodada));
    }
    diz(estado(m, dm.db()));
  }
  return 0;
}
}  // namespace

class TestLancesDuraveis : public QObject {
  Q_OBJECT

 private slots:
  // Each trial seeds a database and runs this same binary as the child on it. The child is killed
  // after its first STATE line plus a random wait of up to two seconds. The parent then reopens
  // the file and checks both the stored bids and the rebuilt rounds.
  void killedSessionKeepsEveryConfirmedBid() {
    int comparados = 0, verificados = 0;
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
      TestFixture f;
      prepara(f);
      // Closed before the child opens the same file; it is reopened further down for the checks.
      f.db().close();
      QProcess p;
      p.setProgram(QCoreApplication::applicationFilePath());
      p.setArguments({QStringLiteral("--motor"), f.databasePath()});
      p.start();
      QVERIFY(p.waitForStarted());
      // Killed at a random point once the session is under way.
      QByteArray saida;
      // Waits for the first STATE line, giving up after 20 s with no output, so the kill falls
      // after the rounds are built.
      while (!saida.contains("STATE") && p.waitForReadyRead(20000))
        saida += p.readAllStandardOutput();
      QTest::qWait(int(QRandomGenerator::global()->bounded(0, 2000)));
      p.kill();
      QVERIFY(p.waitForFinished());
      // Output written before the kill is still in the pipe and is read once the process has
      // ended.
      saida += p.readAllStandardOutput();
      const QStringList linhas =
          QString::fromUtf8(saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      QVERIFY2(!linhas.isEmpty() && !linhas.first().startsWith(QStringLiteral("ERRO")),
               qPrintable(linhas.join(QLatin1Char('|'))));
      QVERIFY(!linhas.contains(QStringLiteral("FALHOU")));

      // What the process had confirmed, and the undo in flight when it died, if any.
      QSet<QPair<int, int>> confirmados;
      // Replays the output: BID adds (supplier, round), UNDO removes it, and BEGIN marks the pair
      // whose undo started. A later BID or UNDO clears the mark, so any value other than (-1, -1)
      // after the loop means the kill came during volta.
      QPair<int, int> emCurso{-1, -1};
      QString ultimoEstado;
      for (const QString& l : linhas) {
        const QStringList c = l.split(QLatin1Char(' '));
        if (c.first() == QLatin1String("BID")) {
          confirmados.insert({c.at(1).toInt(), c.at(2).toInt()});
          emCurso = {-1, -1};
        } else if (c.first() == QLatin1String("BEGIN")) {
          emCurso = {c.at(2).toInt(), c.at(3).toInt()};
        } else if (c.first() == QLatin1String("UNDO")) {
          confirmados.remove({c.at(1).toInt(), c.at(2).toInt()});
          emCurso = {-1, -1};
        } else if (c.first() == QLatin1String("STATE")) {
          ultimoEstado = l;
        }
      }

      QString erro;
      QVERIFY2(f.db().open(f.databasePath(), QStringLiteral("SYSDBA"),
                           Settings::defaultDatabasePassword(), &erro),
               qPrintable(erro));
      // Each confirmed pair except the one in flight must be stored exactly once; for example,
      // "BID 3 1" followed by a kill needs one row with supplier 3 and round 1.
      for (const auto& [fornecedor, rodada] : confirmados) {
        if (QPair<int, int>{fornecedor, rodada} == emCurso) continue;
        ++verificados;
        QVERIFY2(scalar(f,
                        QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE WHERE "
                                       "CODIGOFORNECEDOR = :F AND CODIGORODADA = :R"),
                        {{QStringLiteral("F"), fornecedor}, {QStringLiteral("R"), rodada}})
                         .toInt() == 1,
                 qPrintable(QStringLiteral("lost bid %1/%2 in trial %3")
                                .arg(fornecedor)
                                .arg(rodada)
                                .arg(tentativa)));
      }
      // Reopened with the same stored bids, the rounds are the ones last shown.
      MotorLances m(f.dm(), sessaoDoRoteiro());
      // A fresh engine on the reopened database rebuilds the rounds from the stored rows alone.
      m.MontaRodadas();
      const QString agora = estado(m, f.db());
      // Field 4 is the stored-row count. Whole lines are compared only when it equals the last
      // printed count, meaning nothing was stored after the last STATE line.
      if (agora.section(QLatin1Char(' '), 4) == ultimoEstado.section(QLatin1Char(' '), 4)) {
        QCOMPARE(agora, ultimoEstado);
        ++comparados;
      }
    }
    // At least one trial must reach the comparison, and more pairs than trials must be checked, so
    // the test cannot pass with every child killed too early.
    QVERIFY(comparados > 0);
    QVERIFY2(verificados > kTentativas, qPrintable(QString::number(verificados)));
  }
};

// The binary is both test and child: with exactly "--motor <database>" it runs the scripted
// session instead of the tests.
int main(int argc, char** argv) {
  if (argc == 3 && qstrcmp(argv[1], "--motor") == 0) {
    QCoreApplication app(argc, argv);
    return motor(QString::fromLocal8Bit(argv[2]));
  }
  QCoreApplication app(argc, argv);
  TestLancesDuraveis t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_lancesduraveis.moc"
