#pragma once
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

#include "../pregao/PainelSeed.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "sessao/MotorLances.h"
#include "sessao/TdlgPregaoLance.h"
#include "sessao/TdlgPregaoLanceChamada.h"
#include "sessao/TdlgPregaoLanceValor.h"

// Fixture rows of the bidding of one item (proposals, the stored bids read back) and the
// driver of the bidding's dialogs.
namespace LancesSeed {

// Suppliers 1..n with proposals at the given values, each with its representative "REP i"
// (code 10 + i) unless listed in semRepresentante; those listed in meepp are small businesses
// (ME/EPP). One pregão, item 1 "AN" of the given quotation type with session 1 "AN".
inline SessaoDeLances propostas(TestFixture& f, const QList<double>& valores, int tipo = 1,
                                const QList<int>& meepp = {},
                                const QList<int>& semRepresentante = {}) {
  PregaoSeed::addBasics(f, int(valores.size()));
  PregaoSeed::addPregao(f, 1, 1);
  PregaoSeed::addItem(f, 1, 1, 1, QStringLiteral("AN"));
  f.db().exec(QStringLiteral("UPDATE PREGAOITEM SET TIPOCOTACAO = :T"), {{"T", tipo}});
  PregaoSeed::addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
  for (int i = 1; i <= valores.size(); ++i) {
    f.db().exec(QStringLiteral("UPDATE FORNECEDOR SET MEEPP = :M WHERE CODIGOFORNECEDOR = :F"),
                {{"M", meepp.contains(i) ? "S" : "N"}, {"F", i}});
    const int rep = semRepresentante.contains(i) ? 0 : 10 + i;
    if (rep)
      f.db().exec(QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, "
                                 "NOMEREPRESENTANTE, CNPJCPF) VALUES (:R, :N, :R)"),
                  {{"R", rep}, {"N", QStringLiteral("REP %1").arg(i)}});
    f.db().exec(QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                               "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                               "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, "
                               "1, :F, :F, :V, '2026-03-10', '09:00', :R, 1)"),
                {{"F", i}, {"V", valores.at(i - 1)}, {"R", rep}});
  }
  SessaoDeLances s;
  s.item.orgao = 1;
  s.item.pregao = 1;
  s.item.item = 1;
  s.item.tipoCotacao = tipo;
  s.sessao = 1;
  return s;
}

// The stored bids in the grid's order, "r<round> f<supplier> <value> <situation> <marker>"
// (nothing after the situation when the call marker is empty).
inline QStringList lances(TestFixture& f) {
  QStringList out;
  QSqlQuery q = f.dm().freeQuery(
      "SELECT CODIGORODADA, CODIGOFORNECEDOR, VALORLANCE, SITUACAOLANCE, "
      "COALESCE(CHAMOUEMPATEFICTO, '') FROM PREGAOLANCE ORDER BY CODIGORODADA, DATALANCE, "
      "HORALANCE, CODIGOFORNECEDOR");
  while (q.next())
    out << QStringLiteral("r%1 f%2 %3 %4 %5")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toInt())
               .arg(q.value(2).toDouble())
               .arg(q.value(3).toString(), q.value(4).toString())
               .trimmed();
  return out;
}

// Shows the bidding screen as the user meets it: active, the first call answered.
inline void abre(TdlgPregaoLance& t) {
  t.show();
  t.activateWindow();
  QApplication::setActiveWindow(&t);
  QVERIFY(QTest::qWaitForWindowActive(&t));
  QTest::qWait(20);
}

// A fixed clock of 10 March 2026 that moves one minute at each passa(), from 10:00.
inline int& minutoDoRelogio() {
  static int minuto = 0;
  return minuto;
}
inline void passa() {
  Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, ++minutoDoRelogio())));
}
inline void acertaRelogio() {
  minutoDoRelogio() = 0;
  passa();
}

// The message of the refusal an action throws, empty when it throws none.
inline QString recusa(const std::function<void()>& acao) {
  try {
    acao();
  } catch (const Refusal& r) {
    return r.message();
  }
  return QString();
}

// Drives the dialogs of the bidding: a supplier call is closed with Enter (its supplier kept);
// a bid confirmation is answered from `respostas` (Alt+A or Alt+C; accepted when the list is
// empty) and its texts kept; the bidding screen, opened by the pregão window, goes to `tela`;
// any other dialog goes to the next scripted step (none left: closed as cancelled). The names
// of the dialogs opened, calls aside, are kept.
struct Roteiro {
  QStringList chamados;
  QStringList abertos;
  QList<bool> respostas;
  QStringList confirmacoes;  // "situation|supplier|value"
  QList<std::function<int(QDialog&)>> passos;
  std::function<int(TdlgPregaoLance&)> tela;

  explicit Roteiro(TmodVESTRA& dm) {
    dm.ui().setDriver([this](QDialog& d) {
      using Teclado::alt;
      using Teclado::filho;
      QPointer<QWidget> antes = QApplication::activeWindow();
      d.show();
      d.activateWindow();
      QApplication::setActiveWindow(&d);
      if (!QTest::qWaitForWindowActive(&d)) qWarning("dialog not active");
      int r = QDialog::Rejected;
      const auto texto = [&](const char* nome) { return filho<QLabel>(d, nome)->text(); };
      if (qobject_cast<TdlgPregaoLanceChamada*>(&d)) {
        chamados << texto("lblFornecedor");
        QTest::keyClick(Teclado::foco(d), Qt::Key_Return);
        r = d.result();
      } else if (qobject_cast<TdlgPregaoLanceValor*>(&d)) {
        abertos << d.objectName();
        confirmacoes << texto("lblSituacao") + "|" + texto("lblFornecedor") + "|" +
                            texto("lblValor");
        const bool aceita = respostas.isEmpty() || respostas.takeFirst();
        alt(d, aceita ? 'a' : 'c');
        r = d.result();
      } else if (auto* t = qobject_cast<TdlgPregaoLance*>(&d)) {
        abertos << d.objectName();
        QTest::qWait(20);  // the first call of a supplier
        r = tela ? tela(*t) : int(QDialog::Rejected);
      } else {
        abertos << d.objectName();
        if (!passos.isEmpty()) r = passos.takeFirst()(d);
      }
      d.hide();
      if (antes) {
        antes->activateWindow();
        QApplication::setActiveWindow(antes);
      }
      return r;
    });
  }
  void depois(std::function<int(QDialog&)> passo) { passos << std::move(passo); }
};

}  // namespace LancesSeed
