/*
 * Drives the real register and search screens (body, support team member, unit, class, product and
 * the class and product pickers) by their controls' object names. Each test checks what reaches
 * the database, what the fixture's prompt recorded and where the focus lands. Dialogs that a
 * screen opens in turn go through the data module's ui driver, which a test replaces with a lambda
 * that plays the user's part and returns the dialog's result. pesquisaTexto is replaced the same
 * way for the unit lookup. Every test builds its own TestFixture, and catalogue seeds classes,
 * unit UN and four products for the product screens.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "TestFixture.h"
#include "core/db/ListasFixas.h"
#include "core/db/PasswordHash.h"
#include "core/db/RecordSet.h"
#include "core/ui/DateBox.h"
#include "registers/ProdutoQuery.h"
#include "registers/TdlgClasse.h"
#include "registers/TdlgEquipeApoio.h"
#include "registers/TdlgOrgao.h"
#include "registers/TdlgPesquisaClasse.h"
#include "registers/TdlgPesquisaProduto.h"
#include "registers/TdlgProduto.h"
#include "registers/TdlgUnidade.h"

namespace {
// Finds a control by object name. When none matches, it stops the whole run with qFatal, naming
// the control and the widget, so a renamed control fails loudly instead of through a null pointer.
template <class T>
T* child(QWidget& w, const QString& name) {
  T* c = w.findChild<T*>(name);
  if (!c) qFatal("no control %s in %s", qPrintable(name), qPrintable(w.objectName()));
  return c;
}

QLineEdit* edit(QWidget& w, const QString& name) { return child<QLineEdit>(w, name); }

// Typed key by key, then left, as the user does.
void typeInto(QLineEdit* e, const QString& text) {
  // Select-all lets the keystrokes replace the current text. The emitted editingFinished stands
  // for leaving the box, which is when the editors' checks and the password confirmation run.
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
  emit e->editingFinished();
}

// Goes through QAbstractButton so that checkboxes and radio buttons work too. click() needs no
// visible window, so it also drives dialogs that were never shown.
void click(QWidget& w, const QString& button) { child<QAbstractButton>(w, button)->click(); }

// Closes, sets the key parameter and reopens. A null key leaves the set empty for append, and key
// 1 loads the row the fixture already holds; new rows in these tests get code 2.
RecordSet& openOn(TestFixture& f, const QString& name, const QString& param, const QVariant& key) {
  RecordSet& rs = f.dm().cds(name);
  rs.close();
  rs.setParam(param, key);
  rs.open();
  return rs;
}

// Reads a single value straight from the database rather than through a record set.
QVariant column(TestFixture& f, const QString& sql) { return f.db().scalar(sql); }

// Classes, a unit and products the product screens search through.
void catalogue(Database& db) {
  // Five classes give two roots, BENS and SERVIÇOS. Product 3 sits directly on the type BENS and
  // product 2 is inactive, so filtering by BENS yields 1, 2, 3 by name, and "only active" drops 2.
  // Each specification is "Especificação de " plus the name, so a test can see the memo follow the
  // current row.
  const QStringList classes = {"001.000.000|BENS|001|000|000", "001.001.000|Consumo|001|001|000",
                               "001.001.001|Água|001|001|001", "002.000.000|SERVIÇOS|002|000|000",
                               "002.001.000|Apoio|002|001|000"};
  for (const QString& row : classes) {
    const QStringList p = row.split(QLatin1Char('|'));
    db.exec(QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE, TIPOCLASSE, GRUPOCLASSE, "
                           "SUBGRUPOCLASSE) VALUES (:C, :N, :T, :G, :S)"),
            {{QStringLiteral("C"), p[0]},
             {QStringLiteral("N"), p[1]},
             {QStringLiteral("T"), p[2]},
             {QStringLiteral("G"), p[3]},
             {QStringLiteral("S"), p[4]}});
  }
  db.exec(
      QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UNIDADE')"));
  const QStringList products = {"1|CANETA AZUL|001.001.001|S", "2|LAPIS PRETO|001.001.001|N",
                                "3|PAPEL A4 CANETA|001.000.000|S", "4|LIMPEZA|002.001.000|S"};
  for (const QString& row : products) {
    const QStringList p = row.split(QLatin1Char('|'));
    db.exec(QStringLiteral("INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, "
                           "CODIGOUNIDADE, TIPOPRODUTO, ATIVO, ESPECIFICACAO) "
                           "VALUES (:P, :N, :C, 'UN', 'M', :A, :E)"),
            {{QStringLiteral("P"), p[0].toInt()},
             {QStringLiteral("N"), p[1]},
             {QStringLiteral("C"), p[2]},
             {QStringLiteral("A"), p[3]},
             {QStringLiteral("E"), QStringLiteral("Especificação de ") + p[1]}});
  }
}

// The grid's codes, top to bottom, and the one the grid is on.
QList<int> gridCodes(TdlgPesquisaProduto& dlg) {
  RecordSet& rs = dlg.consulta().resultado();
  QList<int> out;
  for (int r = 0; r < rs.rowCount(); ++r)
    out << rs.value(r, QStringLiteral("CODIGOPRODUTO")).toInt();
  return out;
}

// -1 stands for no current row, as after a search that found nothing.
int currentCode(TdlgPesquisaProduto& dlg) {
  RecordSet& rs = dlg.consulta().resultado();
  return rs.recNo() < 0 ? -1 : rs.asInt(QStringLiteral("CODIGOPRODUTO"));
}

// Makes the tree item with that text the current one.
void chooseNode(QTreeWidget* tree, const QString& text) {
  // Matches the exact text at any depth and makes that item current. The search screen reacts to
  // this as to the user picking the node, as productSearchFollowsEveryTrigger relies on.
  const QList<QTreeWidgetItem*> found =
      tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  QVERIFY2(!found.isEmpty(), qPrintable(text));
  tree->setCurrentItem(found.first());
}
}  // namespace

class TestDialogs1Screens : public QObject {
  Q_OBJECT

 private slots:
  // The code box is read-only, and the saved body gets code 2, after the fixture's body 1.
  // Punctuation and case are dropped on the way in: "12.abc.345/01de-35" is stored as
  // "12ABC34501DE35" and "80.000-000" as "80000000". The record band joins name and department
  // with " - ". CODIGOEQUIPEAPOIO holds 1 though the test never sets it, and no prompt appears.
  void orgaoSavesANewBody() {
    TestFixture f;
    RecordSet& rs =
        openOn(f, QStringLiteral("cdsOrgao"), QStringLiteral("P_CODIGOORGAO"), QVariant());
    TdlgOrgao dlg(f.dm());
    dlg.show();
    rs.append();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Orgão"));
    QVERIFY(edit(dlg, QStringLiteral("edtCODIGOORGAO"))->isReadOnly());
    typeInto(edit(dlg, QStringLiteral("edtNOMEORGAO")), QStringLiteral("CÂMARA MUNICIPAL"));
    // An alphanumeric CNPJ typed in lower case with its punctuation.
    typeInto(edit(dlg, QStringLiteral("edtCNPJCPF")), QStringLiteral("12.abc.345/01de-35"));
    typeInto(edit(dlg, QStringLiteral("edtCEP")), QStringLiteral("80.000-000"));
    typeInto(edit(dlg, QStringLiteral("edtNOMESECRETARIA")), QStringLiteral("LICITAÇÕES"));
    typeInto(edit(dlg, QStringLiteral("edtCNPJCPFRESPONSAVEL")), QStringLiteral("529.982.247-25"));
    typeInto(edit(dlg, QStringLiteral("edtAMM_IDPESSOA")), QStringLiteral("1234567"));
    auto* uf = child<QComboBox>(dlg, QStringLiteral("cmbUF"));
    uf->setCurrentIndex(uf->findText(QStringLiteral("PR")));
    QCOMPARE(edit(dlg, QStringLiteral("edtNOMESECRETARIA"))->toolTip(),
             QStringLiteral("Informe o departamento ou secretaria"));
    QCOMPARE(dlg.recordBand()->text(), QStringLiteral("CÂMARA MUNICIPAL - LICITAÇÕES"));
    click(dlg, QStringLiteral("btnSalvar"));
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(rs.state(), RecordSet::State::Browse);
    const QString where = QStringLiteral(" FROM ORGAO WHERE CODIGOORGAO = 2");
    QCOMPARE(column(f, "SELECT CNPJCPF" + where).toString(), QStringLiteral("12ABC34501DE35"));
    QCOMPARE(column(f, "SELECT CEP" + where).toString(), QStringLiteral("80000000"));
    QCOMPARE(column(f, "SELECT UF" + where).toString(), QStringLiteral("PR"));
    QCOMPARE(column(f, "SELECT CNPJCPFRESPONSAVEL" + where).toString(),
             QStringLiteral("52998224725"));
    QCOMPARE(column(f, "SELECT AMM_IDPESSOA" + where).toString(), QStringLiteral("1234567"));
    QCOMPARE(column(f, "SELECT CODIGOEQUIPEAPOIO" + where).toInt(), 1);
  }

  // Covers every editor type on the member screen. Combo items show "value - text" but store the
  // number before the dash: index 5, "6 - Pregoeiro", saves 6, and index 4, "99 - Outra", saves
  // 99. The state list is ListasFixas::ufs in order, 27 items from AC to TO. E-mail and site are
  // lower-cased, and the new member gets code 2.
  void equipeApoioSavesEveryKindOfEditor() {
    TestFixture f;
    RecordSet& rs = openOn(f, QStringLiteral("cdsEquipeApoio"),
                           QStringLiteral("P_CODIGOEQUIPEAPOIO"), QVariant());
    TdlgEquipeApoio dlg(f.dm());
    dlg.show();
    rs.append();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Equipe de Apoio"));
    QVERIFY(edit(dlg, QStringLiteral("edtCODIGOEQUIPEAPOIO"))->isReadOnly());
    QVERIFY(
        child<QCheckBox>(dlg, QStringLiteral("chkATIVO"))->isChecked());  // new members are active

    auto* uf = child<QComboBox>(dlg, QStringLiteral("cmbUF"));
    QStringList ufs;
    for (int i = 0; i < uf->count(); ++i) ufs << uf->itemText(i);
    QCOMPARE(ufs, ListasFixas::ufs());
    QCOMPARE(ufs.size(), 27);
    QCOMPARE(ufs.first(), QStringLiteral("AC"));
    QCOMPARE(ufs.last(), QStringLiteral("TO"));
    auto* atribuicao = child<QComboBox>(dlg, QStringLiteral("cmbIDTIPOATRIBUICAO"));
    QCOMPARE(atribuicao->itemText(5), QStringLiteral("6 - Pregoeiro"));
    auto* natureza = child<QComboBox>(dlg, QStringLiteral("cmbIDNATUREZACARGO"));
    QCOMPARE(natureza->count(), 5);
    QCOMPARE(natureza->itemText(4), QStringLiteral("99 - Outra"));
    auto* sexo = child<QComboBox>(dlg, QStringLiteral("cmbSEXO"));
    QCOMPARE(sexo->itemText(0), QStringLiteral("F"));
    QCOMPARE(sexo->itemText(1), QStringLiteral("M"));

    typeInto(edit(dlg, QStringLiteral("edtNOMEEQUIPEAPOIO")), QStringLiteral("MARIA DA SILVA"));
    typeInto(edit(dlg, QStringLiteral("edtCNPJCPF")), QStringLiteral("529.982.247-25"));
    typeInto(edit(dlg, QStringLiteral("edtEMAIL")), QStringLiteral("Maria@Prefeitura.GOV.br"));
    typeInto(edit(dlg, QStringLiteral("edtSITE")), QStringLiteral("WWW.Prefeitura.gov.BR"));
    QLineEdit* senha = edit(dlg, QStringLiteral("edtSENHA"));
    QCOMPARE(senha->echoMode(), QLineEdit::Password);
    // The confirmation is asked when the password box is left, so its answer must be queued before
    // typing. It matches, so "Senha:" is the test's only prompt. Once saved, the column holds a
    // value PasswordHash::isHash accepts, and the box is emptied.
    f.prompt.answerInput(QStringLiteral("segredo"));
    typeInto(senha, QStringLiteral("segredo"));
    child<QCheckBox>(dlg, QStringLiteral("chkPREGOEIRO"))->click();
    typeInto(edit(dlg, QStringLiteral("edtATODESIGNACAO")), QStringLiteral("PORTARIA 10/2026"));
    // DateBox is passed where typeInto takes a QLineEdit, so it derives from one. The text is read
    // day first, as the stored QDate with day 2 and month 3 confirms.
    auto* data = child<DateBox>(dlg, QStringLiteral("dteDATAATODESIGNACAO"));
    typeInto(data, QStringLiteral("02/03/2026"));
    atribuicao->setCurrentIndex(5);
    natureza->setCurrentIndex(4);
    sexo->setCurrentIndex(0);
    uf->setCurrentIndex(uf->findText(QStringLiteral("SC")));
    // For a member the band shows only the name.
    QCOMPARE(dlg.recordBand()->text(), QStringLiteral("MARIA DA SILVA"));
    click(dlg, QStringLiteral("btnSalvar"));
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Senha:")});
    QCOMPARE(rs.state(), RecordSet::State::Browse);
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOEQUIPEAPOIO")), 2);
    const QString where = QStringLiteral(" FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 2");
    QCOMPARE(column(f, "SELECT CNPJCPF" + where).toString(), QStringLiteral("52998224725"));
    QCOMPARE(column(f, "SELECT EMAIL" + where).toString(),
             QStringLiteral("maria@prefeitura.gov.br"));
    QCOMPARE(column(f, "SELECT SITE" + where).toString(), QStringLiteral("www.prefeitura.gov.br"));
    QVERIFY(PasswordHash::isHash(column(f, "SELECT SENHA" + where).toString()));
    QCOMPARE(column(f, "SELECT PREGOEIRO" + where).toString(), QStringLiteral("S"));
    QCOMPARE(column(f, "SELECT ATIVO" + where).toString(), QStringLiteral("S"));
    QCOMPARE(column(f, "SELECT DATAATODESIGNACAO" + where).toDate(), QDate(2026, 3, 2));
    QCOMPARE(column(f, "SELECT IDTIPOATRIBUICAO" + where).toInt(), 6);
    QCOMPARE(column(f, "SELECT IDNATUREZACARGO" + where).toInt(), 99);
    QCOMPARE(column(f, "SELECT SEXO" + where).toString(), QStringLiteral("F"));
    QCOMPARE(column(f, "SELECT UF" + where).toString(), QStringLiteral("SC"));
    // A stored password is never shown again.
    QVERIFY(senha->text().isEmpty());
  }

  // Each editor drops keys that cannot belong to it while they are typed. The body's CNPJ box
  // keeps letters and digits, upper-cased, so "12.abc/#1" shows "12ABC1". CPF and CEP boxes keep
  // digits only, so "1a.2-3" shows "123". E-mail and site are lower-cased, and the name is left as
  // typed.
  void keysThatDoNotFitAreIgnored_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("body CNPJ, alphanumeric") << "orgao"
                                             << "edtCNPJCPF"
                                             << "12.abc/#1"
                                             << "12ABC1";
    QTest::newRow("body CPF of the responsible") << "orgao"
                                                 << "edtCNPJCPFRESPONSAVEL"
                                                 << "1a.2-3"
                                                 << "123";
    QTest::newRow("body CEP") << "orgao"
                              << "edtCEP"
                              << "80-0a0"
                              << "8000";
    QTest::newRow("member CPF") << "equipe"
                                << "edtCNPJCPF"
                                << "5a2.9B"
                                << "529";
    QTest::newRow("member CEP") << "equipe"
                                << "edtCEP"
                                << "89 010-0"
                                << "890100";
    QTest::newRow("member e-mail") << "equipe"
                                   << "edtEMAIL"
                                   << "Ana@X.Com"
                                   << "ana@x.com";
    QTest::newRow("member site") << "equipe"
                                 << "edtSITE"
                                 << "WWW.X.BR"
                                 << "www.x.br";
    QTest::newRow("member name as typed") << "equipe"
                                          << "edtNOMEEQUIPEAPOIO"
                                          << "Ana Lima"
                                          << "Ana Lima";
  }

  void keysThatDoNotFitAreIgnored() {
    QFETCH(QString, dialog);
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestFixture f;
    f.dm().config.VALIDACNPJCPF = false;  // only the typing is looked at here
    // The dialog is held through its TdlgCadastro base so that one body of checks serves both
    // screens. The record set is appended before the dialog is built.
    std::unique_ptr<TdlgCadastro> dlg;
    if (dialog == QStringLiteral("orgao")) {
      openOn(f, QStringLiteral("cdsOrgao"), QStringLiteral("P_CODIGOORGAO"), QVariant()).append();
      dlg = std::make_unique<TdlgOrgao>(f.dm());
    } else {
      openOn(f, QStringLiteral("cdsEquipeApoio"), QStringLiteral("P_CODIGOEQUIPEAPOIO"), QVariant())
          .append();
      dlg = std::make_unique<TdlgEquipeApoio>(f.dm());
    }
    dlg->show();
    QLineEdit* e = edit(*dlg, editor);
    e->setFocus();
    // No editingFinished is sent, so only the per-key filtering is seen, not the checks made on
    // leaving the box.
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), shown);
  }

  // The message names the field by its caption on the screen; the focus goes to its editor
  // when the user can type into it.
  void requiredFieldsRefuseTheSaveAndKeepTheRecord_data() {
    // The product case has no class, and its class editor cannot be typed into, so the focus goes
    // to the product name instead.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("unit without code") << "unidade"
                                       << "O campo 'Código' deve ser informado."
                                       << "edtCODIGOUNIDADE";
    QTest::newRow("class without code") << "classe"
                                        << "O campo 'Código' deve ser informado."
                                        << "edtCODIGOCLASSE";
    QTest::newRow("member without CPF") << "equipe"
                                        << "O campo 'CPF' deve ser informado."
                                        << "edtCNPJCPF";
    QTest::newRow("product without class") << "produto"
                                           << "O campo 'Classe' deve ser informado."
                                           << "edtNOMEPRODUTO";
  }

  // Each branch opens its record set, builds the dialog, appends and fills the other fields the
  // case needs. The product's unit is set on the record set directly, since its box is filled by
  // the unit lookup. The row count taken before the save must be unchanged afterwards.
  void requiredFieldsRefuseTheSaveAndKeepTheRecord() {
    QFETCH(QString, dialog);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestFixture f;
    std::unique_ptr<TdlgCadastro> dlg;
    QString table;
    RecordSet* rs = nullptr;
    if (dialog == QStringLiteral("unidade")) {
      rs = &openOn(f, QStringLiteral("cdsUnidade"), QStringLiteral("P_CODIGOUNIDADE"), QVariant());
      dlg = std::make_unique<TdlgUnidade>(f.dm());
      rs->append();
      typeInto(edit(*dlg, QStringLiteral("edtNOMEUNIDADE")), QStringLiteral("CAIXA"));
      table = QStringLiteral("UNIDADE");
    } else if (dialog == QStringLiteral("classe")) {
      rs = &openOn(f, QStringLiteral("cdsClasse"), QStringLiteral("P_CODIGOCLASSE"), QVariant());
      dlg = std::make_unique<TdlgClasse>(f.dm());
      rs->append();
      typeInto(edit(*dlg, QStringLiteral("edtNOMECLASSE")), QStringLiteral("OBRAS"));
      table = QStringLiteral("CLASSE");
    } else if (dialog == QStringLiteral("equipe")) {
      rs = &openOn(f, QStringLiteral("cdsEquipeApoio"), QStringLiteral("P_CODIGOEQUIPEAPOIO"),
                   QVariant());
      dlg = std::make_unique<TdlgEquipeApoio>(f.dm());
      rs->append();
      typeInto(edit(*dlg, QStringLiteral("edtNOMEEQUIPEAPOIO")), QStringLiteral("JOSÉ"));
      typeInto(edit(*dlg, QStringLiteral("edtATODESIGNACAO")), QStringLiteral("PORTARIA 1"));
      table = QStringLiteral("EQUIPEAPOIO");
    } else {
      f.db().exec(QStringLiteral(
          "INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UNIDADE')"));
      rs = &openOn(f, QStringLiteral("cdsProduto"), QStringLiteral("P_CODIGOPRODUTO"), QVariant());
      dlg = std::make_unique<TdlgProduto>(f.dm());
      rs->append();
      typeInto(edit(*dlg, QStringLiteral("edtNOMEPRODUTO")), QStringLiteral("CANETA"));
      rs->setValue(QStringLiteral("CODIGOUNIDADE"), QStringLiteral("UN"));
      table = QStringLiteral("PRODUTO");
    }
    const int before = column(f, "SELECT COUNT(*) FROM " + table).toInt();
    dlg->show();
    click(*dlg, QStringLiteral("btnSalvar"));
    // Exactly one error prompt appears, naming the field by its screen caption. The record stays
    // in Insert with Salvar still enabled.
    QCOMPARE(f.prompt.shown().size(), 1);
    QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(f.prompt.last(), message);
    QCOMPARE(dlg->focusWidget()->objectName(), focus);
    QCOMPARE(rs->state(), RecordSet::State::Insert);
    QVERIFY(dlg->btnSalvar()->isEnabled());
    QCOMPARE(column(f, "SELECT COUNT(*) FROM " + table).toInt(), before);
  }

  void aRefusedValueIsShownAndTheOldOneKept_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each message carries a '\r' between the number and the rest of the sentence. In the password
    // case the confirmation is answered "outra", so "nova" is refused.
    QTest::newRow("invalid CPF") << "equipe"
                                 << "CNPJCPF"
                                 << "52998224726"
                                 << "O CPF 52998224726\rinformado é inválido.";
    QTest::newRow("repeated CNPJ") << "orgao"
                                   << "CNPJCPF"
                                   << "11111111111111"
                                   << "O CNPJ 11111111111111\rtem apenas números repetidos.";
    QTest::newRow("invalid CPF of the responsible") << "orgao"
                                                    << "CNPJCPFRESPONSAVEL"
                                                    << "11144477736"
                                                    << "O CPF 11144477736\rinformado é inválido.";
    QTest::newRow("password not confirmed") << "equipe"
                                            << "SENHA"
                                            << "nova"
                                            << "A senha esta errada ou não foi confirmada!";
  }

  // The field first holds 52998224725, the value the other tests save as a member's CPF. The
  // password is the exception and keeps the fixture's value. After the refused value the record
  // still holds what it held before, the prompt's last text is the message and the box keeps the
  // focus.
  void aRefusedValueIsShownAndTheOldOneKept() {
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestFixture f;
    const QString old = QStringLiteral("52998224725");
    std::unique_ptr<TdlgCadastro> dlg;
    RecordSet* rs = nullptr;
    if (dialog == QStringLiteral("orgao")) {
      f.db().exec("UPDATE ORGAO SET " + field + " = :V WHERE CODIGOORGAO = 1",
                  {{QStringLiteral("V"), old}});
      rs = &openOn(f, QStringLiteral("cdsOrgao"), QStringLiteral("P_CODIGOORGAO"), 1);
      dlg = std::make_unique<TdlgOrgao>(f.dm());
    } else {
      if (field != QStringLiteral("SENHA"))
        f.db().exec("UPDATE EQUIPEAPOIO SET " + field + " = :V WHERE CODIGOEQUIPEAPOIO = 1",
                    {{QStringLiteral("V"), old}});
      rs = &openOn(f, QStringLiteral("cdsEquipeApoio"), QStringLiteral("P_CODIGOEQUIPEAPOIO"), 1);
      dlg = std::make_unique<TdlgEquipeApoio>(f.dm());
      f.prompt.answerInput(QStringLiteral("outra"));  // the password confirmation differs
    }
    const QVariant before = rs->value(field);
    dlg->show();
    QLineEdit* e = edit(*dlg, QStringLiteral("edt") + field);
    typeInto(e, typed);
    QCOMPARE(f.prompt.last(), message);
    QCOMPARE(rs->value(field), before);
    // The box keeps what was typed, selected, with the focus, to be corrected; a password not
    // confirmed is typed again.
    QCOMPARE(e->text(), field == QStringLiteral("SENHA") ? QString() : typed);
    QCOMPARE(dlg->focusWidget(), e);
    QVERIFY(old.size() == 11);
  }

  // A pregoeiro with only blanks as password is refused at save. prompt.clear drops anything shown
  // while typing, so the single message checked comes from the save. The record stays in Insert,
  // and the table keeps just the fixture's member.
  void auctioneerWithoutPasswordIsRefused() {
    TestFixture f;
    RecordSet& rs = openOn(f, QStringLiteral("cdsEquipeApoio"),
                           QStringLiteral("P_CODIGOEQUIPEAPOIO"), QVariant());
    TdlgEquipeApoio dlg(f.dm());
    dlg.show();
    rs.append();
    typeInto(edit(dlg, QStringLiteral("edtNOMEEQUIPEAPOIO")), QStringLiteral("JOÃO"));
    typeInto(edit(dlg, QStringLiteral("edtCNPJCPF")), QStringLiteral("52998224725"));
    typeInto(edit(dlg, QStringLiteral("edtATODESIGNACAO")), QStringLiteral("PORTARIA 2"));
    child<QCheckBox>(dlg, QStringLiteral("chkPREGOEIRO"))->click();
    typeInto(edit(dlg, QStringLiteral("edtSENHA")), QStringLiteral("   "));
    f.prompt.clear();
    click(dlg, QStringLiteral("btnSalvar"));
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Informe a senha para o pregoeiro!")});
    QCOMPARE(rs.state(), RecordSet::State::Insert);
    QCOMPARE(column(f, "SELECT COUNT(*) FROM EQUIPEAPOIO").toInt(), 1);
  }

  void unitAndClassAreTypedByTheUser_data() {
    QTest::addColumn<bool>("unit");
    QTest::newRow("unit") << true;
    QTest::newRow("class") << false;
  }

  // Unlike body and member codes, unit and class codes are typed by the user and saved as typed,
  // with no prompt for either.
  void unitAndClassAreTypedByTheUser() {
    QFETCH(bool, unit);
    TestFixture f;
    if (unit) {
      RecordSet& rs =
          openOn(f, QStringLiteral("cdsUnidade"), QStringLiteral("P_CODIGOUNIDADE"), QVariant());
      TdlgUnidade dlg(f.dm());
      dlg.show();
      QCOMPARE(dlg.windowTitle(), QStringLiteral("Unidade"));
      rs.append();
      typeInto(edit(dlg, QStringLiteral("edtCODIGOUNIDADE")), QStringLiteral("CX"));
      typeInto(edit(dlg, QStringLiteral("edtNOMEUNIDADE")), QStringLiteral("CAIXA"));
      click(dlg, QStringLiteral("btnSalvar"));
      QCOMPARE(column(f, "SELECT NOMEUNIDADE FROM UNIDADE WHERE CODIGOUNIDADE = 'CX'").toString(),
               QStringLiteral("CAIXA"));
    } else {
      RecordSet& rs =
          openOn(f, QStringLiteral("cdsClasse"), QStringLiteral("P_CODIGOCLASSE"), QVariant());
      TdlgClasse dlg(f.dm());
      dlg.show();
      QCOMPARE(dlg.windowTitle(), QStringLiteral("Classe"));
      rs.append();
      // Nothing checks that the code and its parts agree.
      typeInto(edit(dlg, QStringLiteral("edtCODIGOCLASSE")), QStringLiteral("003.001.000"));
      typeInto(edit(dlg, QStringLiteral("edtNOMECLASSE")), QStringLiteral("OBRAS"));
      typeInto(edit(dlg, QStringLiteral("edtTIPOCLASSE")), QStringLiteral("004"));
      typeInto(edit(dlg, QStringLiteral("edtGRUPOCLASSE")), QStringLiteral("000"));
      typeInto(edit(dlg, QStringLiteral("edtSUBGRUPOCLASSE")), QStringLiteral("000"));
      QCOMPARE(dlg.recordBand()->text(), QStringLiteral("OBRAS"));
      click(dlg, QStringLiteral("btnSalvar"));
      QCOMPARE(
          column(f, "SELECT TIPOCLASSE FROM CLASSE WHERE CODIGOCLASSE = '003.001.000'").toString(),
          QStringLiteral("004"));
    }
    QCOMPARE(f.prompt.texts(), QStringList());
  }

  // The upgrade leaves the body in edit and asks for the person identifier.
  void auditCourtOpensTheBodyWithTheFocusOnTheIdentifier_data() {
    QTest::addColumn<bool>("leftOpen");
    QTest::newRow("left in edit by the upgrade") << true;
    QTest::newRow("record set closed") << false;
  }

  // openOrgaoForAuditCourt shows the body screen through the ui driver. Here the driver records
  // the focus and edit state at show time, types the identifier, saves and closes. With leftOpen
  // the record set is already open on body 1 and in edit, and it is still open afterwards.
  // Otherwise the function opens it and closes it again.
  void auditCourtOpensTheBodyWithTheFocusOnTheIdentifier() {
    QFETCH(bool, leftOpen);
    TestFixture f;
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsOrgao"));
    if (leftOpen) {
      openOn(f, QStringLiteral("cdsOrgao"), QStringLiteral("P_CODIGOORGAO"), 1);
      rs.edit();
    }
    QString focused;
    bool editing = false;
    f.dm().ui().setDriver([&](QDialog& d) {
      d.show();
      QApplication::setActiveWindow(&d);
      focused = d.focusWidget() ? d.focusWidget()->objectName() : QString();
      editing = rs.isEditing();
      typeInto(edit(d, QStringLiteral("edtAMM_IDPESSOA")), QStringLiteral("7654321"));
      click(d, QStringLiteral("btnSalvar"));
      click(d, QStringLiteral("btnFechar"));
      return d.result();
    });
    openOrgaoForAuditCourt(f.dm());
    QCOMPARE(focused, QStringLiteral("edtAMM_IDPESSOA"));
    QVERIFY(editing);
    QCOMPARE(column(f, "SELECT AMM_IDPESSOA FROM ORGAO WHERE CODIGOORGAO = 1").toString(),
             QStringLiteral("7654321"));
    QCOMPARE(rs.isOpen(), leftOpen);  // the upgrade closes what it opened
    QCOMPARE(f.prompt.texts(), QStringList());
  }

  // The unit lookup is replaced by a lambda that records its arguments and returns UN. The driver
  // answers only the class picker, choosing Água, and rejects any other dialog. tocado turns true
  // once the record is appended. A new product starts as type 'M' and active; choosing the other
  // radio saves 'S'. The product takes code 5, after the catalogue's four.
  void productSavesWithTheChosenClassAndUnit() {
    TestFixture f;
    catalogue(f.db());
    QStringList searched;
    f.dm().pesquisaTexto = [&](const QString& caption, const QStringList& columns,
                               const QString& where, const QString& table,
                               const QStringList& captions) {
      searched << caption << columns.join(',') << where << table << captions.join(',');
      return PesquisaTextoResultado{QStringLiteral("UN"),
                                    QStringLiteral("UNIDADE"),
                                    {QStringLiteral("UN"), QStringLiteral("UNIDADE")}};
    };
    f.dm().ui().setDriver([&](QDialog& d) {
      auto* picker = qobject_cast<TdlgPesquisaClasse*>(&d);
      if (!picker) return int(QDialog::Rejected);
      chooseNode(child<QTreeWidget>(d, QStringLiteral("tvClasse")), QStringLiteral("Água"));
      click(d, QStringLiteral("btnConfirmar"));
      return d.result();
    });
    RecordSet& rs =
        openOn(f, QStringLiteral("cdsProduto"), QStringLiteral("P_CODIGOPRODUTO"), QVariant());
    TdlgProduto dlg(f.dm());
    dlg.show();
    QVERIFY(!dlg.tocado());
    rs.append();
    QVERIFY(dlg.tocado());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Bens / Serviços"));
    QVERIFY(child<QRadioButton>(dlg, QStringLiteral("rdbTIPOPRODUTOM"))->isChecked());
    QVERIFY(child<QCheckBox>(dlg, QStringLiteral("chkATIVO"))->isChecked());
    typeInto(edit(dlg, QStringLiteral("edtNOMEPRODUTO")), QStringLiteral("LIMPEZA DE VIDROS"));
    child<QRadioButton>(dlg, QStringLiteral("rdbTIPOPRODUTOS"))->click();
    child<QPlainTextEdit>(dlg, QStringLiteral("memESPECIFICACAO"))
        ->setPlainText(QStringLiteral("Mensal"));
    click(dlg, QStringLiteral("btnPesquisarClasse"));
    click(dlg, QStringLiteral("btnPesquisarUnidade"));
    QCOMPARE(edit(dlg, QStringLiteral("edtCODIGOCLASSE"))->text(), QStringLiteral("001.001.001"));
    QCOMPARE(edit(dlg, QStringLiteral("edtNOMECLASSE"))->text(), QStringLiteral("Água"));
    QCOMPARE(edit(dlg, QStringLiteral("edtNOMEUNIDADE"))->text(), QStringLiteral("UNIDADE"));
    QCOMPARE(searched, (QStringList{"Pesquisa de Unidade", "CODIGOUNIDADE,NOMEUNIDADE", "",
                                    "UNIDADE", "Código,Nome"}));
    click(dlg, QStringLiteral("btnSalvar"));
    QCOMPARE(f.prompt.texts(), QStringList());
    const QString where = QStringLiteral(" FROM PRODUTO WHERE CODIGOPRODUTO = 5");
    QCOMPARE(column(f, "SELECT NOMEPRODUTO" + where).toString(),
             QStringLiteral("LIMPEZA DE VIDROS"));
    QCOMPARE(column(f, "SELECT TIPOPRODUTO" + where).toString(), QStringLiteral("S"));
    QCOMPARE(column(f, "SELECT CODIGOCLASSE" + where).toString(), QStringLiteral("001.001.001"));
    QCOMPARE(column(f, "SELECT CODIGOUNIDADE" + where).toString(), QStringLiteral("UN"));
    QCOMPARE(column(f, "SELECT ESPECIFICACAO" + where).toString(), QStringLiteral("Mensal"));
    QCOMPARE(column(f, "SELECT ATIVO" + where).toString(), QStringLiteral("S"));
  }

  // A unit or class added from the product becomes the product's; cancelled, it leaves the
  // product's code and name empty.
  void addingAUnitOrAClassFromTheProduct_data() {
    QTest::addColumn<bool>("unit");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("unit saved") << true << true << "CX"
                                << "CAIXA";
    QTest::newRow("unit cancelled") << true << false << ""
                                    << "";
    QTest::newRow("class saved") << false << true << "003.000.000"
                                 << "OBRAS";
    QTest::newRow("class cancelled") << false << false << ""
                                     << "";
  }

  // Opens product 1 in a dialog never shown and clicks its Incluir button. The driver fills the
  // unit or class form (a class also needs its three parts), then either saves and closes or
  // cancels. When saved, the new code and name land on the product, which is left in Edit. When
  // cancelled, both are null and "ZZ" never reaches the table. Either way the unit or class record
  // set is closed again.
  void addingAUnitOrAClassFromTheProduct() {
    QFETCH(bool, unit);
    QFETCH(bool, save);
    QFETCH(QString, code);
    QFETCH(QString, name);
    TestFixture f;
    catalogue(f.db());
    const QString codeField =
        unit ? QStringLiteral("CODIGOUNIDADE") : QStringLiteral("CODIGOCLASSE");
    const QString nameField = unit ? QStringLiteral("NOMEUNIDADE") : QStringLiteral("NOMECLASSE");
    QString opened;
    f.dm().ui().setDriver([&](QDialog& d) {
      opened = d.objectName();
      d.show();
      // Typing into the empty form starts the new record.
      typeInto(edit(d, QStringLiteral("edt") + codeField), save ? code : QStringLiteral("ZZ"));
      typeInto(edit(d, QStringLiteral("edt") + nameField), save ? name : QStringLiteral("NADA"));
      if (!unit) {
        for (const char* part : {"TIPOCLASSE", "GRUPOCLASSE", "SUBGRUPOCLASSE"})
          typeInto(edit(d, QStringLiteral("edt") + QLatin1String(part)), QStringLiteral("003"));
      }
      click(d, save ? QStringLiteral("btnSalvar") : QStringLiteral("btnCancelar"));
      if (save) click(d, QStringLiteral("btnFechar"));
      return d.result();
    });
    RecordSet& rs = openOn(f, QStringLiteral("cdsProduto"), QStringLiteral("P_CODIGOPRODUTO"), 1);
    TdlgProduto dlg(f.dm());
    click(dlg, unit ? QStringLiteral("btnIncluirUnidade") : QStringLiteral("btnIncluirClasse"));
    QCOMPARE(opened, unit ? QStringLiteral("dlgUnidade") : QStringLiteral("dlgClasse"));
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(rs.state(), RecordSet::State::Edit);
    QCOMPARE(rs.asString(codeField), code);
    QCOMPARE(rs.asString(nameField), name);
    QCOMPARE(rs.isNull(codeField), !save);
    QCOMPARE(edit(dlg, QStringLiteral("edt") + codeField)->text(), code);
    QVERIFY(
        !f.dm().cds(unit ? QStringLiteral("cdsUnidade") : QStringLiteral("cdsClasse")).isOpen());
    QCOMPARE(column(f, "SELECT COUNT(*) FROM " + QString(unit ? "UNIDADE" : "CLASSE") + " WHERE " +
                           codeField + " = '" + (save ? code : "ZZ") + "'")
                 .toInt(),
             save ? 1 : 0);
  }

  // A class whose type row is absent, 009.001.000, shows at the top level after the real types.
  // Every node with children starts expanded, with the first root current. Confirm returns the
  // chosen node's code and name as Accepted; Fechar returns Rejected with an empty code.
  void classPickerShowsTheWholeTree() {
    TestFixture f;
    catalogue(f.db());
    f.db().exec(
        QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE, TIPOCLASSE, GRUPOCLASSE, "
                       "SUBGRUPOCLASSE) VALUES ('009.001.000', 'Órfão', '009', '001', '000')"));
    TdlgPesquisaClasse dlg(f.dm());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Pesquisa de Classe"));
    QCOMPARE(child<QLabel>(dlg, QStringLiteral("lblTitulo"))->text(),
             QStringLiteral("Selecione a Classificação"));
    auto* tree = child<QTreeWidget>(dlg, QStringLiteral("tvClasse"));
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) top << tree->topLevelItem(i)->text(0);
    QCOMPARE(top, (QStringList{"BENS", "SERVIÇOS", "Órfão"}));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("BENS"));
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if ((*it)->childCount() > 0) QVERIFY((*it)->isExpanded());
    chooseNode(tree, QStringLiteral("Consumo"));
    click(dlg, QStringLiteral("btnConfirmar"));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.codigo(), QStringLiteral("001.001.000"));
    QCOMPARE(dlg.nome(), QStringLiteral("Consumo"));

    TdlgPesquisaClasse closed(f.dm());
    click(closed, QStringLiteral("btnFechar"));
    QCOMPARE(closed.result(), int(QDialog::Rejected));
    QVERIFY(closed.codigo().isEmpty());
  }

  // Walks every trigger of the search screen in one sequence, each step relying on the state the
  // previous one left.
  void productSearchFollowsEveryTrigger() {
    TestFixture f;
    catalogue(f.db());
    TdlgPesquisaProduto dlg(f.dm());
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Pesquisa de Produtos"));
    auto* tree = child<QTreeWidget>(dlg, QStringLiteral("tvClasse"));
    auto* contador = child<QLabel>(dlg, QStringLiteral("lblContador"));
    auto* caminho = child<QLabel>(dlg, QStringLiteral("lblCaminhoClasse"));
    auto* banda = child<QWidget>(dlg, QStringLiteral("pnlFiltrando"));
    QLineEdit* expressao = edit(dlg, QStringLiteral("edtExpressao"));
    auto* pesquisar = child<QPushButton>(dlg, QStringLiteral("btnPesquisar"));

    // Opening selects the first class and runs the first search, filtered by it.
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("BENS"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 2, 3}));
    QCOMPARE(contador->text(), QStringLiteral("00003"));
    QCOMPARE(caminho->text(), QStringLiteral("BENS"));
    QVERIFY(banda->isVisible());
    QCOMPARE(child<QLabel>(dlg, QStringLiteral("lblNomeProduto"))->text(),
             QStringLiteral("CANETA AZUL"));
    QCOMPARE(child<QPlainTextEdit>(dlg, QStringLiteral("memEspecificacao"))->toPlainText(),
             QStringLiteral("Especificação de CANETA AZUL"));

    // Typing filters from the third character.
    QVERIFY(!pesquisar->isEnabled());
    expressao->setFocus();
    QTest::keyClicks(expressao, QStringLiteral("ca"));
    QVERIFY(pesquisar->isEnabled());
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 2, 3}));
    QTest::keyClicks(expressao, QStringLiteral("n"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 3}));
    click(dlg, QStringLiteral("rdbInicio"));  // not a trigger by itself
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 3}));
    pesquisar->click();
    QCOMPARE(gridCodes(dlg), (QList<int>{1}));

    // A subgroup, then the group: the band shows the path.
    chooseNode(tree, QStringLiteral("Água"));
    QCOMPARE(caminho->text(), QStringLiteral("BENS/Consumo/Água"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1}));
    // Clearing the box only disables the button, and the grid keeps 1. Turning "only active" on
    // then searches Água with no expression and drops inactive product 2; turning it off again
    // gives 1 and 2.
    expressao->clear();
    QVERIFY(!pesquisar->isEnabled());
    click(dlg, QStringLiteral("chkSomenteAtivos"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1}));
    click(dlg, QStringLiteral("chkSomenteAtivos"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 2}));
    chooseNode(tree, QStringLiteral("SERVIÇOS"));
    QCOMPARE(caminho->text(), QStringLiteral("SERVIÇOS"));
    QCOMPARE(gridCodes(dlg), (QList<int>{4}));

    // Without the class filter the band goes and every class is searched; choosing a node
    // then changes nothing.
    click(dlg, QStringLiteral("chkFiltrarClasse"));
    QVERIFY(!banda->isVisible());
    // All four products by name read CANETA, LAPIS, LIMPEZA, PAPEL, hence 1, 2, 4, 3. The path
    // label keeps its last value.
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 2, 4, 3}));
    chooseNode(tree, QStringLiteral("Apoio"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 2, 4, 3}));
    QCOMPARE(caminho->text(), QStringLiteral("SERVIÇOS"));

    // "Código do Produto" orders by code; with "Filtrar Expressão" a typed code still filters
    // the names.
    click(dlg, QStringLiteral("rdbCodigoProduto"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 2, 3, 4}));
    click(dlg, QStringLiteral("rdbQualquerParte"));
    expressao->setText(QStringLiteral("4"));
    pesquisar->click();
    // "4" anywhere in the names finds only "PAPEL A4 CANETA", so the counter reads "00001".
    QCOMPARE(gridCodes(dlg), (QList<int>{3}));
    QCOMPARE(contador->text(), QStringLiteral("00001"));
  }

  void productSearchWithPesquisarExpressaoPositionsOnly() {
    TestFixture f;
    catalogue(f.db());
    TdlgPesquisaProduto dlg(f.dm());
    // With no class filter and in PesquisarExpressao mode, a code search only moves: "4" lands on
    // 4 among 1 to 4. Picking the name field runs again, and "4" now filters names down to product
    // 3. Typing "lap" then only moves within that one row. With the box cleared, picking the name
    // field again reloads all four by name, and typing "lim" moves to LIMPEZA, code 4.
    click(dlg, QStringLiteral("chkFiltrarClasse"));
    click(dlg, QStringLiteral("rdbPesquisarExpressao"));
    click(dlg, QStringLiteral("rdbCodigoProduto"));
    QLineEdit* expressao = edit(dlg, QStringLiteral("edtExpressao"));
    expressao->setText(QStringLiteral("4"));
    click(dlg, QStringLiteral("btnPesquisar"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(currentCode(dlg), 4);
    click(dlg, QStringLiteral("rdbNomeProduto"));  // runs again: the expression filters names
    QCOMPARE(gridCodes(dlg), (QList<int>{3}));
    expressao->setFocus();
    expressao->clear();
    QTest::keyClicks(expressao, QStringLiteral("lap"));  // typing only moves
    QCOMPARE(gridCodes(dlg), (QList<int>{3}));
    expressao->clear();
    click(dlg, QStringLiteral("rdbNomeProduto"));
    QTest::keyClicks(expressao, QStringLiteral("lim"));
    QCOMPARE(gridCodes(dlg), (QList<int>{1, 2, 4, 3}));
    QCOMPARE(currentCode(dlg), 4);
  }

  void productSearchConfirmAndClose() {
    TestFixture f;
    catalogue(f.db());
    {
      TdlgPesquisaProduto dlg(f.dm());
      // Confirm takes the current row, and it works on a dialog never shown. moveTo(2) is the
      // third of 1, 2, 3, which is product 3.
      dlg.consulta().resultado().moveTo(2);
      click(dlg, QStringLiteral("btnConfirmar"));
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
      QCOMPARE(dlg.codigoProduto(), 3);
      QCOMPARE(dlg.nomeProduto(), QStringLiteral("PAPEL A4 CANETA"));
    }
    {
      TdlgPesquisaProduto dlg(f.dm());
      dlg.show();
      edit(dlg, QStringLiteral("edtExpressao"))->setText(QStringLiteral("nenhum"));
      click(dlg, QStringLiteral("btnPesquisar"));
      QCOMPARE(gridCodes(dlg), QList<int>());
      // With an empty grid Confirm does nothing. Fechar then gives Rejected with code 0 and an
      // empty name.
      click(dlg, QStringLiteral("btnConfirmar"));  // nothing to confirm
      QVERIFY(dlg.isVisible());
      click(dlg, QStringLiteral("btnFechar"));
      QCOMPARE(dlg.result(), int(QDialog::Rejected));
      QCOMPARE(dlg.codigoProduto(), 0);
      QVERIFY(dlg.nomeProduto().isEmpty());
    }
    QCOMPARE(f.prompt.texts(), QStringList());
  }

  void productSearchNovo_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("cancelled") << false;
  }

  // A new product is shown among the results of its class type.
  void productSearchNovo() {
    QFETCH(bool, save);
    TestFixture f;
    catalogue(f.db());
    f.dm().pesquisaTexto = [](const QString&, const QStringList&, const QString&, const QString&,
                              const QStringList&) {
      return PesquisaTextoResultado{QStringLiteral("UN"), QStringLiteral("UNIDADE"), {}};
    };
    // The driver answers the class picker with Apoio and plays the product form itself: it names
    // the product, picks class and unit, then saves or closes.
    f.dm().ui().setDriver([&](QDialog& d) {
      if (auto* picker = qobject_cast<TdlgPesquisaClasse*>(&d)) {
        chooseNode(child<QTreeWidget>(d, QStringLiteral("tvClasse")), QStringLiteral("Apoio"));
        picker->btnConfirmarClick();
        return d.result();
      }
      typeInto(edit(d, QStringLiteral("edtNOMEPRODUTO")), QStringLiteral("JARDINAGEM"));
      click(d, QStringLiteral("btnPesquisarClasse"));
      click(d, QStringLiteral("btnPesquisarUnidade"));
      click(d, save ? QStringLiteral("btnSalvar") : QStringLiteral("btnFechar"));
      return d.result();
    });
    TdlgPesquisaProduto dlg(f.dm());
    // moveTo(1) is the second row, product 2, which stays current if nothing is saved.
    dlg.consulta().resultado().moveTo(1);
    click(dlg, QStringLiteral("btnNovo"));
    QCOMPARE(f.prompt.texts(), QStringList());
    auto* tree = child<QTreeWidget>(dlg, QStringLiteral("tvClasse"));
    // When saved, the tree moves to SERVIÇOS, the type above Apoio. The grid then lists JARDINAGEM
    // before LIMPEZA, giving 5 and 4, with the new product current. When closed, the tree, the
    // grid and the current row stay as they were.
    if (save) {
      QCOMPARE(tree->currentItem()->text(0), QStringLiteral("SERVIÇOS"));
      QCOMPARE(child<QLabel>(dlg, QStringLiteral("lblCaminhoClasse"))->text(),
               QStringLiteral("SERVIÇOS"));
      QCOMPARE(gridCodes(dlg), (QList<int>{5, 4}));
      QCOMPARE(currentCode(dlg), 5);
    } else {
      QCOMPARE(tree->currentItem()->text(0), QStringLiteral("BENS"));
      QCOMPARE(gridCodes(dlg), (QList<int>{1, 2, 3}));
      QCOMPARE(currentCode(dlg), 2);
    }
    QCOMPARE(column(f, "SELECT COUNT(*) FROM PRODUTO").toInt(), save ? 5 : 4);
  }
};

QTEST_MAIN(TestDialogs1Screens)
#include "tst_dialogs1_screens.moc"
