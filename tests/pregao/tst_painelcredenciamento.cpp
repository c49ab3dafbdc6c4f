/*
 * Drives the supplier-credentialing panel of pregão 1 with simulated key presses, then checks both
 * the widgets and the stored PREGAOFORNECEDOR rows. Each test builds a fresh Cena, which seeds
 * suppliers, representatives and representation channels and then shows and activates the panel.
 * Call abre only after any rows are seeded, since it reloads the panel and puts focus on the
 * credentials grid. Results come back through credenciais, which flattens each stored credential
 * into one string, and through the fixture's recorded prompts, so each refusal is checked by its
 * exact message and its position in the list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "PainelSeed.h"
#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "pregao/PainelCredenciamento.h"

using namespace Teclado;

namespace {
// Appends the number to thirteen ones, the same concatenation the constructor writes into CNPJCPF,
// so cnpj(1) is "11111111111111" (14 digits); only single-digit numbers keep that length.
QString cnpj(int fornecedor) { return QStringLiteral("1111111111111%1").arg(fornecedor); }
// Same scheme for representatives: cpf(2) is "22222222222", the value inserted for representative
// 2 below.
QString cpf(int representante) { return QStringLiteral("2222222222%1").arg(representante); }

// Pregão 1 of body 1 with suppliers 1..3 (CNPJ 1111111111111n), representatives 1 and 2
// (CPF 2222222222n): supplier 1 may send either, supplier 2 only representative 2.
struct Cena {
  // Members are built in declaration order and painel is initialised from f.dm(), so f must stay
  // declared before painel.
  TestFixture f;
  RoteiroDialogos dialogos;
  PainelCredenciamento painel;

  // The panel is constructed before any data is seeded; nothing is loaded into it until abre calls
  // recarrega.
  Cena() : painel(f.dm(), nullptr) {
    PregaoSeed::addBasics(f);
    PregaoSeed::addPregao(f, 1, 1);
    // Rewrites each supplier's document from its own code so that cnpj(n) finds supplier n; MEEPP
    // is set to 'N' for all of them.
    db().exec(
        QStringLiteral("UPDATE FORNECEDOR SET CNPJCPF = '1111111111111' || "
                       "CODIGOFORNECEDOR, MEEPP = 'N'"));
    for (int r = 1; r <= 2; ++r)
      db().exec(QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, "
                               "NOMEREPRESENTANTE, CNPJCPF) VALUES (:C, :N, :D)"),
                {{QStringLiteral("C"), r},
                 {QStringLiteral("N"), r == 1 ? QStringLiteral("JOAO") : QStringLiteral("MARIA")},
                 {QStringLiteral("D"), cpf(r)}});
    // Channels 1-1, 1-2 and 2-2: supplier 3 has none, and representative 1 is valid only for
    // supplier 1, which outroFornecedorLimpaRepresentante depends on.
    for (auto [fo, re] : {std::pair{1, 1}, {1, 2}, {2, 2}})
      db().exec(QStringLiteral("INSERT INTO CANALREPRESENTACAO (CODIGOFORNECEDOR, "
                               "CODIGOREPRESENTANTE) VALUES (:F, :R)"),
                {{QStringLiteral("F"), fo}, {QStringLiteral("R"), re}});
    dialogos.instala(f.dm());
    painel.resize(800, 500);
    painel.show();
    painel.activateWindow();
    // Keyboard input depends on the panel having focus; a failed wait only warns, so such a
    // failure surfaces later as a failed focus comparison.
    if (!QTest::qWaitForWindowActive(&painel)) qWarning("panel not active");
  }
  Database& db() { return f.db(); }
  // Inserts an already-credentialed row (CREDENCIADO 'S') directly, without the panel; pass
  // representative 0 for a credential without one, as fornecedorInativo and cadastrosDoPainel do.
  void credencial(int fornecedor, int representante, const QString& documento = QString(),
                  const QString& representado = QStringLiteral("N")) {
    db().exec(QStringLiteral("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, "
                             "CODIGOFORNECEDOR, CODIGOREPRESENTANTE, DOCUMENTOCREDENCIAL, "
                             "REPRESENTADO, CREDENCIADO) VALUES (1, 1, :F, :R, :D, :S, 'S')"),
              {{QStringLiteral("F"), fornecedor},
               {QStringLiteral("R"), representante},
               {QStringLiteral("D"), documento},
               {QStringLiteral("S"), representado}});
  }
  // Must follow seeding: recarrega(1, 1) loads body 1, pregão 1, and focus goes to the grid so
  // each key sequence starts from there.
  void abre() {
    painel.recarrega(1, 1);
    filho<QTableView>(painel, QStringLiteral("grdCredenciados"))->setFocus();
  }
  // Every credential as "supplier:representative:document:flag", by supplier.
  QStringList credenciais() {
    QStringList out;
    // Ordered by supplier so the comparison is deterministic; for example "2:0::N:S" is supplier
    // 2, representative 0, empty document, flag N, credentialed S.
    QSqlQuery q = db().exec(QStringLiteral(
        "SELECT CODIGOFORNECEDOR, CODIGOREPRESENTANTE, DOCUMENTOCREDENCIAL, REPRESENTADO, "
        "CREDENCIADO FROM PREGAOFORNECEDOR ORDER BY CODIGOFORNECEDOR"));
    while (q.next())
      out << QStringLiteral("%1:%2:%3:%4:%5")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString(), q.value(4).toString());
    return out;
  }
  // Returns a line edit's text when one has this name, otherwise the current text of the combo box
  // with that name.
  QString texto(const QString& nome) {
    if (auto* e = painel.findChild<QLineEdit*>(nome)) return e->text();
    return filho<QComboBox>(painel, nome)->currentText();
  }
};
}  // namespace

class TestPainelCredenciamento : public QObject {
  Q_OBJECT

 private slots:
  // Two suppliers credentialed by typing: one by number with a representative, a document
  // holding a quote and the box ticked; one by name with "<< Sem Representante >>".
  void credenciaDoisFornecedores() {
    Cena c;
    c.abre();
    alt(c.painel, 'l');
    QCOMPARE(focado(c.painel), QStringLiteral("cmbFornecedorCnpj"));
    digita(c.painel, cnpj(1));
    tecla(c.painel, Qt::Key_Tab);
    QCOMPARE(c.texto(QStringLiteral("cmbFornecedorNome")), QStringLiteral("FORNECEDOR 1"));
    alt(c.painel, 'r');
    QCOMPARE(focado(c.painel), QStringLiteral("cmbRepresentanteCnpj"));
    digita(c.painel, cpf(1));
    tecla(c.painel, Qt::Key_Tab);
    QCOMPARE(c.texto(QStringLiteral("cmbRepresentanteNome")), QStringLiteral("JOAO"));
    alt(c.painel, 't');
    digita(c.painel, QStringLiteral("PROC. D'AVILA 12/2026"));
    tecla(c.painel, Qt::Key_Tab);
    // Tab from the document reaches the represented check box and Space ticks it, which is why the
    // first stored row ends in ":S:S".
    tecla(c.painel, Qt::Key_Space);
    alt(c.painel, 'v');
    // An empty prompt list means the save passed every check.
    QVERIFY(c.f.prompt.texts().isEmpty());
    QVERIFY(!c.painel.emEdicao());
    QCOMPARE(focado(c.painel), QStringLiteral("edtCnpjFornecedor"));

    alt(c.painel, 'l');
    tecla(c.painel, Qt::Key_Tab);
    QCOMPARE(focado(c.painel), QStringLiteral("cmbFornecedorNome"));
    digita(c.painel, QStringLiteral("FORNECEDOR 2"));
    tecla(c.painel, Qt::Key_Tab);
    QCOMPARE(c.texto(QStringLiteral("cmbFornecedorCnpj")), cnpj(2));
    alt(c.painel, 'r');
    tecla(c.painel, Qt::Key_Tab);
    digita(c.painel, QStringLiteral("<< Sem Representante >>"));
    tecla(c.painel, Qt::Key_Tab);
    // Picking the placeholder representative by name fills the document combo with its own
    // placeholder, and the row is stored with representative 0.
    QCOMPARE(c.texto(QStringLiteral("cmbRepresentanteCnpj")), QStringLiteral("<< Não Inf. >>"));
    alt(c.painel, 'v');
    QVERIFY(c.f.prompt.texts().isEmpty());
    QCOMPARE(c.credenciais(), (QStringList{QStringLiteral("1:1:PROC. D'AVILA 12/2026:S:S"),
                                           QStringLiteral("2:0::N:S")}));
    QCOMPARE(filho<QTableView>(c.painel, QStringLiteral("grdCredenciados"))->model()->rowCount(),
             2);
    // After the second save the detail shows the last saved credential, supplier 2.
    QCOMPARE(c.texto(QStringLiteral("edtRazaoSocial")), QStringLiteral("FORNECEDOR 2"));
  }

  // The same supplier saved again keeps one credential with the new representative.
  void mesmoFornecedorAtualiza() {
    Cena c;
    // Seeded with a document and the S flag, yet the expected "1:2::N:S" shows that saving the
    // same supplier again replaces both with the new entry's empty values.
    c.credencial(1, 1, QStringLiteral("DOC"), QStringLiteral("S"));
    c.abre();
    alt(c.painel, 'l');
    digita(c.painel, cnpj(1));
    alt(c.painel, 'r');
    digita(c.painel, cpf(2));
    alt(c.painel, 'v');
    QCOMPARE(c.credenciais(), QStringList{QStringLiteral("1:2::N:S")});
  }

  // "Incluir" starts empty without touching the selected credential; "Cancelar" shows it again.
  void incluirComecaVazio() {
    Cena c;
    c.credencial(1, 1, QStringLiteral("DOC1"), QStringLiteral("S"));
    c.abre();
    auto* documento = filho<QLineEdit>(c.painel, QStringLiteral("edtDocumentoCredencial"));
    auto* marca = filho<QCheckBox>(c.painel, QStringLiteral("chkRepresentado"));
    QCOMPARE(documento->text(), QStringLiteral("DOC1"));
    // While browsing, the box mirrors the stored flag but is disabled; during inclusion it is
    // cleared and enabled.
    QVERIFY(marca->isChecked() && !marca->isEnabled());
    alt(c.painel, 'l');
    QVERIFY(documento->text().isEmpty());
    QVERIFY(!marca->isChecked() && marca->isEnabled());
    // The record set still holds DOC1 and is not editing, so inclusion cleared only the widgets.
    RecordSet& rs = c.f.dm().cds(QStringLiteral("cdsPregaoFornecedor"));
    QCOMPARE(rs.asString(QStringLiteral("DOCUMENTOCREDENCIAL")), QStringLiteral("DOC1"));
    QVERIFY(!rs.isEditing());
    tecla(c.painel, Qt::Key_Escape);
    QVERIFY(!c.painel.emEdicao());
    QCOMPARE(documento->text(), QStringLiteral("DOC1"));
    QVERIFY(marca->isChecked());
    // Supplier 2 credentialed now does not take supplier 1's document or flag.
    alt(c.painel, 'l');
    digita(c.painel, cnpj(2));
    alt(c.painel, 'r');
    digita(c.painel, cpf(2));
    alt(c.painel, 'v');
    QCOMPARE(c.credenciais(),
             (QStringList{QStringLiteral("1:1:DOC1:S:S"), QStringLiteral("2:2::N:S")}));
  }

  // Refusals during inclusion: asking for a representative before a supplier sends focus back to
  // the supplier CNPJ, and saving without a supplier or a representative each gives its own
  // message. The panel stays in editing throughout and nothing is written.
  void recusasAoSalvar() {
    Cena c;
    c.abre();
    alt(c.painel, 'l');
    alt(c.painel, 'r');  // no supplier yet
    QCOMPARE(c.f.prompt.last(), QStringLiteral("Selecione o fornecedor!"));
    QCOMPARE(focado(c.painel), QStringLiteral("cmbFornecedorCnpj"));
    alt(c.painel, 'v');
    QCOMPARE(c.f.prompt.last(), QStringLiteral("Informe o Fornecedor!"));
    digita(c.painel, cnpj(1));
    alt(c.painel, 'v');
    QCOMPARE(c.f.prompt.last(), QStringLiteral("Informe o Representante!"));
    QVERIFY(c.painel.emEdicao());
    QVERIFY(c.credenciais().isEmpty());
  }

  // Choosing another supplier clears the representative chosen for the first.
  void outroFornecedorLimpaRepresentante() {
    Cena c;
    c.abre();
    alt(c.painel, 'l');
    digita(c.painel, cnpj(1));
    alt(c.painel, 'r');
    digita(c.painel, cpf(1));
    tecla(c.painel, Qt::Key_Tab);
    // With 'n' the test returns to the supplier and retypes supplier 2; leaving the field empties
    // both representative fields.
    alt(c.painel, 'n');
    redigita(c.painel, cnpj(2));
    tecla(c.painel, Qt::Key_Tab);
    QVERIFY(c.texto(QStringLiteral("cmbRepresentanteCnpj")).isEmpty());
    QVERIFY(c.texto(QStringLiteral("cmbRepresentanteNome")).isEmpty());
    // Supplier 2 may not send representative 1.
    alt(c.painel, 'r');
    digita(c.painel, cpf(1));
    alt(c.painel, 'v');
    QCOMPARE(c.f.prompt.last(), QStringLiteral("Informe o Representante!"));
  }

  // "Editar" fills the look-ups from the credential; the representative changes, the
  // document stays.
  void editarCredencial() {
    Cena c;
    c.credencial(1, 1, QStringLiteral("DOC"), QStringLiteral("S"));
    c.abre();
    // Editing fills the look-ups from the stored credential; changing only the representative
    // keeps DOC and the S flag, unlike the new inclusion in mesmoFornecedorAtualiza.
    alt(c.painel, 'd');
    QVERIFY(c.painel.emEdicao());
    QCOMPARE(c.texto(QStringLiteral("cmbFornecedorNome")), QStringLiteral("FORNECEDOR 1"));
    QCOMPARE(c.texto(QStringLiteral("cmbRepresentanteNome")), QStringLiteral("JOAO"));
    alt(c.painel, 'r');
    redigita(c.painel, cpf(2));
    alt(c.painel, 'v');
    QCOMPARE(c.credenciais(), QStringList{QStringLiteral("1:2:DOC:S:S")});
  }

  // A credential of a supplier made inactive is shown and deleted, not edited.
  void fornecedorInativo() {
    Cena c;
    // Supplier 3 has no representation channel, and representative 0 means the credential has no
    // representative.
    c.credencial(3, 0);
    // The supplier is deactivated after the credential exists, so the panel can show the
    // credential but cannot position its look-ups on it.
    c.db().exec(QStringLiteral("UPDATE FORNECEDOR SET ATIVO = 'N' WHERE CODIGOFORNECEDOR = 3"));
    c.abre();
    QCOMPARE(c.texto(QStringLiteral("edtRazaoSocial")), QStringLiteral("FORNECEDOR 3"));
    alt(c.painel, 'd');
    QCOMPARE(c.f.prompt.last(),
             QStringLiteral("Não foi possível posicionar no fornecedor ou representante para "
                            "credenciamento.\rTente desvincular e inserir novamente!"));
    QVERIFY(!c.painel.emEdicao());
    // Queued before the delete so its confirmation is answered yes; once the only credential is
    // gone the detail field is empty.
    c.f.prompt.answerConfirm(true);
    alt(c.painel, 'u');
    QVERIFY(c.credenciais().isEmpty());
    QVERIFY(c.texto(QStringLiteral("edtRazaoSocial")).isEmpty());
  }

  // The registers from the panel: refusals on an empty list, no editing of the placeholder
  // representative, the dialogs on the selected credential's supplier and representative.
  void cadastrosDoPainel() {
    Cena c;
    // Before abre no pregão is loaded, which gives the first message; after abre, with no
    // credentials, each of the next two commands gives "Não existem registros selecionados!".
    c.painel.alterarFornecedor();
    c.abre();
    c.painel.alterarFornecedor();
    c.painel.alterarRepresentante();
    c.credencial(1, 1);
    c.credencial(2, 0);
    c.abre();
    // Rows follow supplier order, so row 1 is supplier 2, which has no representative and yields
    // the fourth message.
    filho<QTableView>(c.painel, QStringLiteral("grdCredenciados"))->selectRow(1);
    c.painel.alterarRepresentante();
    QCOMPARE(c.f.prompt.texts(),
             (QStringList{QStringLiteral("Não existem itens para manutenção de registros!"),
                          QStringLiteral("Não existem registros selecionados!"),
                          QStringLiteral("Não existem registros selecionados!"),
                          QStringLiteral("Este fornecedor está credenciado sem representante: "
                                         "não há representante para alterar.")}));
    // None of the refusals opened a dialog.
    QVERIFY(c.dialogos.abertos.isEmpty());
    QString fornecedor, representante;
    // Each scripted handler copies the name field of the register dialog and rejects the dialog,
    // so nothing is saved; the copied names show which record each command opened.
    c.dialogos.depois([&](QDialog& d) {
      fornecedor = filho<QLineEdit>(d, QStringLiteral("edtRAZAOSOCIAL"))->text();
      return int(QDialog::Rejected);
    });
    c.painel.alterarFornecedor();
    filho<QTableView>(c.painel, QStringLiteral("grdCredenciados"))->selectRow(0);
    c.dialogos.depois([&](QDialog& d) {
      representante = filho<QLineEdit>(d, QStringLiteral("edtNOMEREPRESENTANTE"))->text();
      return int(QDialog::Rejected);
    });
    c.painel.alterarRepresentante();
    QCOMPARE(fornecedor, QStringLiteral("FORNECEDOR 2"));
    QCOMPARE(representante, QStringLiteral("JOAO"));
    // Selecting row 0 also moved the detail to supplier 1.
    QCOMPARE(c.texto(QStringLiteral("edtRazaoSocial")), QStringLiteral("FORNECEDOR 1"));
  }
};

QTEST_MAIN(TestPainelCredenciamento)
#include "tst_painelcredenciamento.moc"
