/*
 * Drives the program's login, access-confirmation, password-change and pregão-password dialogs
 * through their real widgets and checks the login context, the messages shown, the INI and the
 * stored hashes. Roteiro installs itself as the data module's dialog driver, so every dialog the
 * code under test opens is passed to roda, which shows it, waits until it is active, runs the next
 * queued step and rejects it if it is still open. Each test seeds the fixture database with
 * cadastro, membro, orgao or pregao and calls novaExecucao when it needs a fresh start. It then
 * queues one step per dialog with depois, in the order the dialogs will open, calls the entry
 * point and checks the results. Steps are used first-in first-out, so a flow that opens a second
 * dialog from inside the first needs both steps queued before the call.
 */
#include <openssl/evp.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "TestFixture.h"
#include "core/Refusal.h"
#include "core/access/Acesso.h"
#include "core/access/TdlgLogin.h"
#include "core/access/TdlgLoginAcesso.h"
#include "core/access/TdlgPregaoSenha.h"
#include "core/db/IniFile.h"
#include "core/db/PasswordHash.h"
#include "core/db/ProgramDir.h"
#include "core/db/RecordSet.h"
#include "core/db/Settings.h"

namespace {
using Passo = std::function<void(QDialog&)>;

// Plays the dialogs the program opens, one scripted step per dialog, on the real widgets.
class Roteiro {
 public:
  // The driver lambda captures this, so the Roteiro must stay alive for as long as dialogs can be
  // opened through the data module; each test keeps it on the stack until the test ends.
  explicit Roteiro(TmodVESTRA& dm) {
    dm.ui().setDriver([this](QDialog& d) { return roda(d); });
  }
  // Steps are appended and later taken one per dialog, in opening order; a dialog that opens when
  // the queue is empty gets no step and is simply rejected.
  void depois(Passo passo) { m_passos << std::move(passo); }
  // Every dialog passed to roda is recorded, including those that had no step, so tests can count
  // the prompts opened or prove that a second dialog never appeared.
  QStringList abertos;  // object names of the dialogs opened, in order

 private:
  // The value returned to the driver is the dialog's own result: whatever an accepting button set,
  // or QDialog::Rejected after the reject below.
  int roda(QDialog& d) {
    abertos << d.objectName();
    d.show();
    d.activateWindow();
    // A dialog opened over another counts as active with its parent; wait for its own turn.
    if (!QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }))
      qWarning("dialog %s not active", qPrintable(d.objectName()));
    // takeFirst removes the step before running it, so a dialog opened from inside the step (for
    // example by clicking btnAlteraLogin) takes the following step instead of running this one
    // again.
    if (!m_passos.isEmpty()) m_passos.takeFirst()(d);
    // A step that left the dialog open, or no step at all, ends in a reject, so the driver always
    // returns and a test never stops on a visible dialog.
    if (d.isVisible()) d.reject();
    return d.result();
  }
  QList<Passo> m_passos;
};

// Looks up a child by type and object name; qFatal aborts the run, so a renamed or retyped widget
// fails at once instead of causing a null dereference later.
template <class T>
T* w(QDialog& d, const char* nome) {
  T* found = d.findChild<T*>(QString::fromLatin1(nome));
  if (!found) qFatal("%s has no %s", qPrintable(d.objectName()), nome);
  return found;
}

// Clears the offered text first so that the typed text replaces it; keyClicks sends real key
// events, so the widgets' upper-case forcing and length limits apply as they would for a user.
// Empty text only clears, which is how the "no code" and "no password" rows are made.
void digita(QWidget* widget, const QString& texto) {
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
    combo->clearEditText();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->clear();
  if (!texto.isEmpty()) QTest::keyClicks(widget, texto);
}

// A real mouse click, so the button's clicked handling and any focus changes run exactly as they
// do for a user.
void clica(QDialog& d, const char* botao) {
  QTest::mouseClick(w<QPushButton>(d, botao), Qt::LeftButton);
}

// Fills the login boxes; orgao < 0 leaves the body as offered.
void preencheLogin(QDialog& d, const QString& codigo, const QString& senha, int orgao = -1) {
  // Bodies are listed by name, so index 0 is body 2 ("CAMARA MUNICIPAL") and index 1 is the
  // fixture's body 1 once cadastro has run.
  if (orgao >= 0) w<QComboBox>(d, "cmbOrgao")->setCurrentIndex(orgao);
  digita(w<QComboBox>(d, "cmbPregoeiro"), codigo);
  digita(w<QLineEdit>(d, "edtSenha"), senha);
}

// Inserts a support-team member with a fixed CPF, designation act and post and role ids 1 and 6.
// senhaArmazenada is written as given, so callers pass a hash, or plain text to imitate old data.
// Defaults: active, not an auctioneer, female.
void membro(TestFixture& f, int codigo, const QString& nome, const QString& senhaArmazenada,
            const QString& ativo = QStringLiteral("S"),
            const QString& pregoeiro = QStringLiteral("N"),
            const QString& sexo = QStringLiteral("F")) {
  // Named parameters bind every varying value, so names such as "JOÃO" and quoted text need no
  // escaping.
  f.db().exec(
      QStringLiteral(
          "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF,\n"
          "  ATIVO, PREGOEIRO, ATODESIGNACAO, DATAATODESIGNACAO, SENHA, SEXO,\n"
          "  IDNATUREZACARGO, IDTIPOATRIBUICAO)\n"
          "  VALUES (:C, :N, '52998224725', :A, :P, 'PORTARIA 1', '2024-01-01', :S, :X, 1, 6)"),
      {{QStringLiteral("C"), codigo},
       {QStringLiteral("N"), nome},
       {QStringLiteral("A"), ativo},
       {QStringLiteral("P"), pregoeiro},
       {QStringLiteral("S"), senhaArmazenada},
       {QStringLiteral("X"), sexo}});
}

// Inserts a body tied to member 1; secretaria becomes the name the login shows under the body.
void orgao(TestFixture& f, int codigo, const QString& nome, const QString& secretaria) {
  f.db().exec(QStringLiteral(
                  "INSERT INTO ORGAO (CODIGOORGAO, NOMEORGAO, NOMESECRETARIA, CODIGOEQUIPEAPOIO)\n"
                  "  VALUES (:C, :N, :S, 1)"),
              {{QStringLiteral("C"), codigo},
               {QStringLiteral("N"), nome},
               {QStringLiteral("S"), secretaria}});
}

// Members 2 (active, auctioneer, password "Maria2"), 3 (active, "joao3"), 4 (inactive) and
// body 2, whose name sorts before body 1's.
void cadastro(TestFixture& f) {
  // Passwords are hashed in upper case, while tests type them in lower or mixed case and still log
  // in, which is how they check that the login compares case-insensitively.
  membro(f, 2, QStringLiteral("MARIA"), PasswordHash::hash(QStringLiteral("MARIA2")),
         QStringLiteral("S"), QStringLiteral("S"));
  membro(f, 3, QStringLiteral("JOÃO"), PasswordHash::hash(QStringLiteral("JOAO3")),
         QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("M"));
  membro(f, 4, QStringLiteral("INATIVO"), PasswordHash::hash(QStringLiteral("INATIVO4")),
         QStringLiteral("N"));
  // Member 1 and body 1 come from the fixture itself; tests log in as member 1 with
  // TestFixture::kAdminPassword.
  orgao(f, 2, QStringLiteral("CAMARA MUNICIPAL"), QStringLiteral("SECRETARIA GERAL"));
}

// Reads the stored password text of one member, used to compare the value before and after an
// attempted change or a rehash.
QString senhaDe(TestFixture& f, int codigo) {
  return f.db()
      .scalar(QStringLiteral("SELECT SENHA FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = :C"),
              {{QStringLiteral("C"), codigo}})
      .toString();
}

// Reads the declared character length of a column from Firebird's system tables; if the column
// does not exist the query has no row and toInt yields 0.
int largura(TestFixture& f, const QString& tabela, const QString& coluna) {
  return f.db()
      .scalar(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF\n"
                             "  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\n"
                             "  WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$FIELD_NAME = :C"),
              {{QStringLiteral("T"), tabela}, {QStringLiteral("C"), coluna}})
      .toInt();
}

// An older database: the column is 8 characters wide and holds the text as typed.
void colunaAntiga(TestFixture& f, const QString& tabela, const QString& coluna) {
  // Dropping and re-adding the column loses its values, so after this every row holds null until a
  // test writes a value into it.
  f.db().exec(QStringLiteral("ALTER TABLE %1 DROP %2").arg(tabela, coluna));
  f.db().exec(QStringLiteral("ALTER TABLE %1 ADD %2 VARCHAR(8)").arg(tabela, coluna));
}

// Inserts a pregão of body 1; pregoeiro becomes its CODIGOEQUIPEAPOIO, the member allowed to
// maintain it. senha is a QVariant so a null password can be stored (row "no password").
void pregao(TestFixture& f, int codigo, int pregoeiro, const QVariant& senha) {
  f.db().exec(
      QStringLiteral(
          "INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, HORAPREGAO,\n"
          "  NUMEROPREGAO, CODIGOEQUIPEAPOIO, SENHAPREGAO)\n"
          "  VALUES (1, :C, 1, '09:00', '0001/2024', :E, :S)"),
      {{QStringLiteral("C"), codigo},
       {QStringLiteral("E"), pregoeiro},
       {QStringLiteral("S"), senha}});
}

// PBKDF2-HMAC-SHA256 of text with the salt "saltsaltsaltsalt", base64, as earlier versions
// stored their hashes.
QByteArray pbkdf2(const QByteArray& text, int iterations) {
  // Together with the existing comment, this fixes the salt that the test's
  // "pbkdf2$1000$<salt>$<hash>" string must name.
  const QByteArray salt("saltsaltsaltsalt");
  // 32 bytes, the size of a SHA-256 digest; base64 turns them into 44 characters.
  QByteArray out(32, '\0');
  PKCS5_PBKDF2_HMAC(text.constData(), text.size(),
                    reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(),
                    iterations, EVP_sha256(), out.size(),
                    reinterpret_cast<unsigned char*>(out.data()));
  return out.toBase64();
}

// A new IniFile is loaded from disk on every call, so assertions see what the program actually
// wrote, not a copy held in memory.
IniFile ini() {
  IniFile i(ProgramDir::iniPath());
  i.load();
  return i;
}

// As at program start: nothing logged in yet, settings from the INI.
void novaExecucao(TestFixture& f) {
  // Tests that skip this keep the fixture's session, with member 1 and body 1 logged in, which is
  // why the log-off and refusal tests expect member 1 to be offered or kept.
  f.dm().login = LoginContext{};
  f.dm().loadSettings();
}
}  // namespace

class TestLogin : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the typed code, the typed password and the expected message; entrar always
  // picks body 2 through index 0.
  void entrar_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");  // empty: logged in
    QTest::newRow("member in upper case") << "2"
                                          << "MARIA2"
                                          << "";
    QTest::newRow("member typed in lower case") << "2"
                                                << "maria2"
                                                << "";
    // The blanks must be trimmed before the code is looked up: " 3 " logs in as member 3 (see the
    // trimmed() check below), and "Joao3" matches the hash of "JOAO3".
    QTest::newRow("code with blanks") << " 3 "
                                      << "Joao3"
                                      << "";
    QTest::newRow("no code") << ""
                             << "MARIA2" << Acesso::kInformeCodigo;
    QTest::newRow("no password") << "2"
                                 << "" << Acesso::kInformeSenha;
    // Blanks only count as no password, so this row expects the same message as an empty box.
    QTest::newRow("blank password") << "2"
                                    << "   " << Acesso::kInformeSenha;
    QTest::newRow("unknown code") << "99"
                                  << "MARIA2" << Acesso::kNaoCadastrado;
    // An inactive member is refused with the same message as an unknown code.
    QTest::newRow("inactive member") << "4"
                                     << "INATIVO4" << Acesso::kNaoCadastrado;
    QTest::newRow("wrong password") << "2"
                                    << "MARIA3" << Acesso::kSenhaNaoConfere;
    // Member 2's correct password does not open member 3's account.
    QTest::newRow("another member's password") << "3"
                                               << "MARIA2" << Acesso::kSenhaNaoConfere;
  }

  void entrar() {
    QFETCH(QString, codigo);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    TestFixture f;
    cadastro(f);
    novaExecucao(f);
    Roteiro r(f.dm());
    // Counts loginChanged emissions: exactly one on success, none on failure.
    QSignalSpy mudou(&f.dm(), &TmodVESTRA::loginChanged);
    QString senhaDepois, focoDepois;
    // The password box and the focused widget are read right after the click, while the dialog is
    // still open, because a failed login keeps it shown.
    r.depois([&](QDialog& d) {
      preencheLogin(d, codigo, senha, 0);
      clica(d, "btnEntrar");
      senhaDepois = w<QLineEdit>(d, "edtSenha")->text();
      // focusWidget can be null, so a missing focus leaves focoDepois empty and the comparison
      // below fails.
      if (QWidget* foco = d.focusWidget()) focoDepois = foco->objectName();
    });
    // Executa returns true only when a login was accepted; after a failure the step ends and roda
    // rejects the dialog.
    const bool entrou = TdlgLogin::Executa(f.dm());

    QCOMPARE(entrou, mensagem.isEmpty());
    if (entrou) {
      QVERIFY(f.prompt.shown().isEmpty());
      // For the " 3 " row this is 3, the trimmed code.
      QCOMPARE(f.dm().login.codigoEquipeApoio, codigo.trimmed().toInt());
      // Body 2, because the step chose index 0.
      QCOMPARE(f.dm().login.codigoOrgao, 2);
      QCOMPARE(mudou.count(), 1);
    } else {
      QCOMPARE(f.prompt.texts(), QStringList{mensagem});
      QCOMPARE(f.dm().login.codigoEquipeApoio, 0);
      QCOMPARE(mudou.count(), 0);
      // A failed login must not write the remembered member into the INI.
      QVERIFY(!ini().hasKey(Settings::kConfigura, QStringLiteral("EQUIPEAPOIO")));
      // Only a wrong password empties the box.
      QCOMPARE(senhaDepois.isEmpty(), mensagem == Acesso::kSenhaNaoConfere || senha.isEmpty());
      // The user goes on typing where the fault is.
      const bool naSenha = mensagem == Acesso::kInformeSenha || mensagem == Acesso::kSenhaNaoConfere;
      // Example: "wrong password" leaves an empty box and the focus on edtSenha; "unknown code"
      // keeps the typed password and puts the focus on cmbPregoeiro; "blank password" keeps the
      // three blanks and puts the focus on the password box.
      QCOMPARE(focoDepois, naSenha ? QStringLiteral("edtSenha") : QStringLiteral("cmbPregoeiro"));
    }
  }

  // The boxes of the login force upper case, Enter in a drop-down moves on and Enter in the
  // password presses "Entrar"; the chosen member's and body's data fill the context.
  void entrarPeloTeclado() {
    TestFixture f;
    cadastro(f);
    novaExecucao(f);
    Roteiro r(f.dm());
    QString nomeMostrado, senhaMostrada;
    r.depois([&](QDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Login"));
      QCOMPARE(w<QPushButton>(d, "btnAlteraLogin")->toolTip(),
               QStringLiteral("Alteração de senha"));
      auto* cmbOrgao = w<QComboBox>(d, "cmbOrgao");
      // Giving the combo the focus first lets Return reach it, and makes the check that the focus
      // moves on meaningful.
      cmbOrgao->setFocus();
      // Index 1 is body 1, because body 2 sorts first by name.
      cmbOrgao->setCurrentIndex(1);
      QCOMPARE(w<QLabel>(d, "lblNomeOrgao")->text(),
               QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
      // Return in the body list must move the focus to the member list.
      QTest::keyClick(cmbOrgao, Qt::Key_Return);
      auto* cmbPregoeiro = w<QComboBox>(d, "cmbPregoeiro");
      QCOMPARE(QApplication::focusWidget(), cmbPregoeiro);
      // Active members only, by code, with the texts of their post and role codes.
      const QAbstractItemModel* lista = cmbPregoeiro->model();
      // Three rows, members 1, 2 and 3; inactive member 4 is left out.
      QCOMPARE(lista->rowCount(), 3);
      QCOMPARE(lista->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Atribuição"));
      // Sorted by code, row 0 is member 1 and row 1 is member 2, MARIA; columns 2 and 3 show texts
      // for the post and role codes, not the codes themselves.
      QCOMPARE(lista->index(1, 1).data().toString(), QStringLiteral("MARIA"));
      QCOMPARE(lista->index(1, 2).data().toString(), QStringLiteral("Servidor Efetivo"));
      QCOMPARE(lista->index(1, 3).data().toString(), QStringLiteral("Pregoeiro"));
      // Member 1's row has no post text.
      QVERIFY(lista->index(0, 2).data().toString().isEmpty());
      // Typing the code into the editable list selects member 3 and updates lblUsuario, read
      // below.
      QTest::keyClicks(cmbPregoeiro, QStringLiteral("3"));
      QTest::keyClick(cmbPregoeiro, Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), w<QLineEdit>(d, "edtSenha"));
      nomeMostrado = w<QLabel>(d, "lblUsuario")->text();
      // Typed in lower case; the box stores "JOAO3", as checked after the dialog closes.
      QTest::keyClicks(w<QLineEdit>(d, "edtSenha"), QStringLiteral("joao3"));
      senhaMostrada = w<QLineEdit>(d, "edtSenha")->text();
      // Return in the password box presses "Entrar", which accepts the dialog, so Executa returns
      // true.
      QTest::keyClick(w<QLineEdit>(d, "edtSenha"), Qt::Key_Return);
    });
    QVERIFY(TdlgLogin::Executa(f.dm()));
    QCOMPARE(nomeMostrado, QStringLiteral("JOÃO"));
    QCOMPARE(senhaMostrada, QStringLiteral("JOAO3"));
    const LoginContext& l = f.dm().login;
    QCOMPARE(l.codigoEquipeApoio, 3);
    QCOMPARE(l.nomeEquipeApoio, QStringLiteral("JOÃO"));
    QCOMPARE(l.sexo, QStringLiteral("M"));
    // Body 1, taken from the list index chosen at the start of the step.
    QCOMPARE(l.codigoOrgao, 1);
    QCOMPARE(l.nomeOrgao, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    QCOMPARE(l.nomeSecretaria, QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO"));
  }

  void cancelarNaoEntra() {
    TestFixture f;
    // Without cadastro only the fixture's member 1 and body 1 exist; the correct administrator
    // password is typed and then cancelled.
    novaExecucao(f);
    Roteiro r(f.dm());
    r.depois([](QDialog& d) {
      preencheLogin(d, QStringLiteral("1"), TestFixture::kAdminPassword);
      clica(d, "btnCancelar");
    });
    // Cancel returns false even with correct data, and the context stays as novaExecucao left it.
    QVERIFY(!TdlgLogin::Executa(f.dm()));
    QCOMPARE(f.dm().login.codigoEquipeApoio, 0);
    QVERIFY(f.prompt.shown().isEmpty());
  }

  // The member of the last login is written beside the other settings and offered at the next
  // start; the body offered stays the administrator's ORGAO, whatever body was chosen.
  void lembraMembroEOrgao() {
    TestFixture f;
    cadastro(f);
    // ORGAO=1 plays the administrator's configured body; DECIMAIS checks that the program keeps
    // unrelated keys of the same section when it rewrites the INI.
    f.writeIni(QStringLiteral("DECIMAIS=3\nORGAO=1"));
    {
      IniFile i = ini();
      // A key in another section, which the login's rewrite of the INI must also keep.
      i.setValue(QStringLiteral("EXTRA"), QStringLiteral("CHAVE"), QStringLiteral("mantida"));
      i.save();
    }
    novaExecucao(f);
    Roteiro r(f.dm());
    r.depois([](QDialog& d) {
      // With no member remembered, nothing is offered at the first start, body included, although
      // ORGAO=1 is set; the labels show their placeholders.
      QCOMPARE(w<QComboBox>(d, "cmbOrgao")->currentIndex(), -1);
      QCOMPARE(w<QLabel>(d, "lblNomeOrgao")->text(), QStringLiteral("<< Nome do Orgão Público >>"));
      QCOMPARE(w<QLabel>(d, "lblNomeSecretaria")->text(),
               QStringLiteral("<< Nome da Secretaria >>"));
      QVERIFY(w<QComboBox>(d, "cmbPregoeiro")->currentText().isEmpty());
      // Logs in as member 2 and chooses body 2 through index 0.
      preencheLogin(d, QStringLiteral("2"), QStringLiteral("MARIA2"), 0);
      clica(d, "btnEntrar");
    });
    QVERIFY(TdlgLogin::Executa(f.dm()));
    // The remembered member is written as text.
    QCOMPARE(ini().value(Settings::kConfigura, QStringLiteral("EQUIPEAPOIO")), QStringLiteral("2"));
    QCOMPARE(f.dm().login.codigoOrgao, 2);
    // ORGAO keeps the configured body 1 although body 2 was used for the session.
    QCOMPARE(ini().value(Settings::kConfigura, QStringLiteral("ORGAO")), QStringLiteral("1"));
    QCOMPARE(ini().value(Settings::kConfigura, QStringLiteral("DECIMAIS")), QStringLiteral("3"));
    QCOMPARE(ini().value(QStringLiteral("EXTRA"), QStringLiteral("CHAVE")),
             QStringLiteral("mantida"));
    // The settings in memory are updated with the member just saved.
    QCOMPARE(f.dm().config.EQUIPEAPOIO, 2);

    // The second start reuses the same Roteiro, whose queue is empty again after the first step.
    novaExecucao(f);
    r.depois([](QDialog& d) {
      QCOMPARE(w<QComboBox>(d, "cmbPregoeiro")->currentText(), QStringLiteral("2"));
      QCOMPARE(w<QComboBox>(d, "cmbOrgao")->currentText(),
               QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
      // With both member and body offered, the focus goes straight to the password.
      QCOMPARE(QApplication::focusWidget(), w<QLineEdit>(d, "edtSenha"));
      QCOMPARE(w<QLabel>(d, "lblUsuario")->text(), QStringLiteral("MARIA"));
    });
    // The step clicks nothing, so roda rejects the dialog and no login takes place.
    QVERIFY(!TdlgLogin::Executa(f.dm()));
  }

  // A remembered body that no longer exists is not offered: the focus goes to the body list.
  void orgaoLembradoInexistente() {
    TestFixture f;
    // Member 1 exists, but no body has code 77.
    f.writeIni(QStringLiteral("EQUIPEAPOIO=1\nORGAO=77"));
    novaExecucao(f);
    Roteiro r(f.dm());
    r.depois([](QDialog& d) {
      QCOMPARE(w<QComboBox>(d, "cmbPregoeiro")->currentText(), QStringLiteral("1"));
      // The unknown body is not selected, while the remembered member still is.
      QCOMPARE(w<QComboBox>(d, "cmbOrgao")->currentIndex(), -1);
      QCOMPARE(QApplication::focusWidget(), w<QComboBox>(d, "cmbOrgao"));
    });
    QVERIFY(!TdlgLogin::Executa(f.dm()));
  }

  // With no body chosen the first by name is taken; with none at all, body 0.
  void semOrgaoEscolhido() {
    TestFixture f;
    cadastro(f);
    novaExecucao(f);
    Roteiro r(f.dm());
    auto entraSemOrgao = [](QDialog& d) {
      // No body index is set, so the list stays at -1 and the body has to be chosen by the code.
      preencheLogin(d, QStringLiteral("1"), TestFixture::kAdminPassword);
      clica(d, "btnEntrar");
    };
    r.depois(entraSemOrgao);
    QVERIFY(TdlgLogin::Executa(f.dm()));
    // The first body by name is "CAMARA MUNICIPAL" (body 2), ahead of the fixture's body 1.
    QCOMPARE(f.dm().login.codigoOrgao, 2);
    QCOMPARE(f.dm().login.nomeOrgao, QStringLiteral("CAMARA MUNICIPAL"));

    // With no bodies left, the same login must still succeed, with body 0 and an empty name.
    f.db().exec(QStringLiteral("DELETE FROM ORGAO"));
    novaExecucao(f);
    r.depois(entraSemOrgao);
    QVERIFY(TdlgLogin::Executa(f.dm()));
    QCOMPARE(f.dm().login.codigoOrgao, 0);
    QVERIFY(f.dm().login.nomeOrgao.isEmpty());
    // Body 0 is not written to the INI.
    QVERIFY(!ini().hasKey(Settings::kConfigura, QStringLiteral("ORGAO")));
  }

  // Log-off: the current member and body are offered; another member and body replace them.
  void logoffComOutroMembroEOrgao() {
    TestFixture f;
    cadastro(f);
    // No novaExecucao: the fixture's session (member 1, body 1) is what the log-off dialog offers.
    Roteiro r(f.dm());
    QSignalSpy mudou(&f.dm(), &TmodVESTRA::loginChanged);
    r.depois([](QDialog& d) {
      QCOMPARE(w<QComboBox>(d, "cmbPregoeiro")->currentText(), QStringLiteral("1"));
      QCOMPARE(w<QComboBox>(d, "cmbOrgao")->currentText(),
               QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
      preencheLogin(d, QStringLiteral("2"), QStringLiteral("MARIA2"), 0);
      clica(d, "btnEntrar");
    });
    QVERIFY(TdlgLogin::Executa(f.dm()));
    const LoginContext& l = f.dm().login;
    QCOMPARE(l.codigoEquipeApoio, 2);
    QCOMPARE(l.nomeEquipeApoio, QStringLiteral("MARIA"));
    QCOMPARE(l.sexo, QStringLiteral("F"));
    QCOMPARE(l.codigoOrgao, 2);
    QCOMPARE(l.nomeOrgao, QStringLiteral("CAMARA MUNICIPAL"));
    QCOMPARE(l.nomeSecretaria, QStringLiteral("SECRETARIA GERAL"));
    // Replacing the session emits loginChanged once.
    QCOMPARE(mudou.count(), 1);

    // A cancelled log-off keeps the context.
    r.depois([](QDialog& d) {
      QCOMPARE(w<QComboBox>(d, "cmbPregoeiro")->currentText(), QStringLiteral("2"));
      QCOMPARE(w<QComboBox>(d, "cmbOrgao")->currentText(), QStringLiteral("CAMARA MUNICIPAL"));
      clica(d, "btnCancelar");
    });
    // Cancel returns false and leaves member 2 and body 2 in place.
    QVERIFY(!TdlgLogin::Executa(f.dm()));
    QCOMPARE(f.dm().login.codigoEquipeApoio, 2);
    QCOMPARE(f.dm().login.codigoOrgao, 2);
  }

  // Each row gives the new password, its confirmation, the expected message and the box expected
  // to get the focus; an empty foco is not checked.
  void trocaSenhaRecusada_data() {
    QTest::addColumn<QString>("nova");
    QTest::addColumn<QString>("confirme");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no new password") << ""
                                     << "NOVA" << Acesso::kInformeNovaSenha << "edtNovaSenha";
    QTest::newRow("no confirmation") << "NOVA"
                                     << "" << Acesso::kConfirmeNovaSenha << "edtConfirme";
    QTest::newRow("different") << "NOVA"
                               << "NOVO" << Acesso::kConfirmacaoIncorreta << "";
  }

  void trocaSenhaRecusada() {
    QFETCH(QString, nova);
    QFETCH(QString, confirme);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    TestFixture f;
    cadastro(f);
    Roteiro r(f.dm());
    const QString antes = senhaDe(f, 2);
    QString focado;
    // Clicking btnAlteraLogin opens the change dialog, which runs the second step inside this
    // click; once it closes, the login is cancelled.
    r.depois([&](QDialog& d) {
      preencheLogin(d, QStringLiteral("2"), QStringLiteral("MARIA2"));
      clica(d, "btnAlteraLogin");
      clica(d, "btnCancelar");
    });
    r.depois([&](QDialog& d) {
      QCOMPARE(w<QLabel>(d, "lblNomeUsuario")->text(), QStringLiteral("MARIA"));
      digita(w<QLineEdit>(d, "edtNovaSenha"), nova);
      digita(w<QLineEdit>(d, "edtConfirme"), confirme);
      // Moving the focus to Cancel first proves that the refusal moves it to the faulty box.
      w<QPushButton>(d, "btnCancelar")->setFocus();
      // In the change dialog, btnEntrar submits the change; a refusal keeps the dialog open, so
      // the step can still inspect it.
      clica(d, "btnEntrar");
      focado = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
      QVERIFY(d.isVisible());
    });
    // False because the login dialog itself was cancelled.
    QVERIFY(!TdlgLogin::Executa(f.dm()));
    QCOMPARE(f.prompt.texts(), QStringList{mensagem});
    if (!foco.isEmpty()) QCOMPARE(focado, foco);
    // A refused change leaves the stored hash untouched.
    QCOMPARE(senhaDe(f, 2), antes);
    // "Altera Login" has made member 2 the current user, even though the login was cancelled.
    QCOMPARE(f.dm().login.codigoEquipeApoio, 2);
    QCOMPARE(f.dm().login.nomeEquipeApoio, QStringLiteral("MARIA"));
  }

  void alteraLoginRecusado_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no code") << ""
                             << "MARIA2" << Acesso::kInformeCodigo;
    QTest::newRow("no password") << "2"
                                 << "" << Acesso::kInformeSenha;
    // Unlike the login, this check uses the support-team message for an inactive member.
    QTest::newRow("inactive member") << "4"
                                     << "INATIVO4" << Acesso::kEquipeApoioNaoCadastrado;
    QTest::newRow("wrong password") << "2"
                                    << "ERRADA" << Acesso::kSenhaNaoConfere;
  }

  void alteraLoginRecusado() {
    QFETCH(QString, codigo);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    TestFixture f;
    cadastro(f);
    Roteiro r(f.dm());
    QString senhaDepois;
    r.depois([&](QDialog& d) {
      // No body index is set; the refusals do not depend on the body.
      preencheLogin(d, codigo, senha);
      clica(d, "btnAlteraLogin");
      senhaDepois = w<QLineEdit>(d, "edtSenha")->text();
    });
    QVERIFY(!TdlgLogin::Executa(f.dm()));
    QCOMPARE(f.prompt.texts(), QStringList{mensagem});
    // Only the login dialog opened: each refusal comes before the change dialog.
    QCOMPARE(r.abertos, QStringList{QStringLiteral("dlgLogin")});
    QCOMPARE(senhaDepois, senha);  // not cleared here
    // The fixture's session, member 1, is kept after every refusal.
    QCOMPARE(f.dm().login.codigoEquipeApoio, 1);
  }

  // After the change the member logs in with one click; the new password is stored hashed,
  // quotes included, and the old one no longer works.
  void trocaSenhaEEntra() {
    TestFixture f;
    cadastro(f);
    Roteiro r(f.dm());
    // The member record set is opened on member 3 before the change, so the test can check
    // afterwards that it was read again.
    RecordSet& membros = f.dm().cds(QStringLiteral("cdsEquipeApoio"));
    membros.setParam(QStringLiteral("P_CODIGOEQUIPEAPOIO"), 3);
    membros.open();
    r.depois([&](QDialog& d) {
      // Member 3 with the correct password and body 1 (index 1).
      preencheLogin(d, QStringLiteral("3"), QStringLiteral("JOAO3"), 1);
      clica(d, "btnAlteraLogin");
      // When the change dialog closes, the login boxes hold member 3 and the new password in upper
      // case, ready for a single click on "Entrar".
      QCOMPARE(w<QComboBox>(d, "cmbPregoeiro")->currentText(), QStringLiteral("3"));
      QCOMPARE(w<QLineEdit>(d, "edtSenha")->text(), QStringLiteral("N'OVA"));
      clica(d, "btnEntrar");
    });
    r.depois([&](QDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Login"));
      // Typed in lower case with a quote; the box forces upper case, and Return moves the focus to
      // the confirmation.
      QTest::keyClicks(w<QLineEdit>(d, "edtNovaSenha"), QStringLiteral("n'ova"));
      QTest::keyClick(w<QLineEdit>(d, "edtNovaSenha"), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), w<QLineEdit>(d, "edtConfirme"));
      QTest::keyClicks(w<QLineEdit>(d, "edtConfirme"), QStringLiteral("N'OVA"));
      // Return in the confirmation submits the change; the two entries match once upper-cased.
      QTest::keyClick(w<QLineEdit>(d, "edtConfirme"), Qt::Key_Return);
    });
    QVERIFY(TdlgLogin::Executa(f.dm()));
    QVERIFY(f.prompt.shown().isEmpty());
    QCOMPARE(f.dm().login.codigoEquipeApoio, 3);
    const QString armazenada = senhaDe(f, 3);
    // The hash covers the quote, so the new password is stored and checked intact.
    QVERIFY(PasswordHash::verify(QStringLiteral("N'OVA"), armazenada));
    // The member record set was read again.
    QCOMPARE(membros.asInt(QStringLiteral("CODIGOEQUIPEAPOIO")), 3);
    QCOMPARE(membros.asString(QStringLiteral("SENHA")), armazenada);

    f.dm().login.codigoEquipeApoio = 0;
    Acesso a(f.dm());
    // After the change the old password is refused with a Refusal.
    QVERIFY_THROWS_EXCEPTION(Refusal, a.confere(QStringLiteral("3"), QStringLiteral("JOAO3")));
    // The new password is accepted typed in lower case, and member 3 is returned.
    QCOMPARE(a.confere(QStringLiteral("3"), QStringLiteral("n'ova")).codigo, 3);
  }

  // The typed limit of 8 characters stays although the column now holds a hash.
  void novaSenhaLimitadaA8() {
    TestFixture f;
    const QString antes = senhaDe(f, 1);
    try {
      // Nine characters are refused with kSenhaLonga even though the confirmation matches.
      Acesso::trocaSenha(f.dm(), 1, QStringLiteral("123456789"), QStringLiteral("123456789"));
      QFAIL("a 9-character password was accepted");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), Acesso::kSenhaLonga);
    }
    QCOMPARE(senhaDe(f, 1), antes);
    Roteiro r(f.dm());
    r.depois([](QDialog& d) {
      // The box accepts only eight of the nine characters typed and hides them.
      QTest::keyClicks(w<QLineEdit>(d, "edtSenha"), QStringLiteral("123456789"));
      QCOMPARE(w<QLineEdit>(d, "edtSenha")->text(), QStringLiteral("12345678"));
      QCOMPARE(w<QLineEdit>(d, "edtSenha")->echoMode(), QLineEdit::Password);
    });
    // Nothing is clicked, so the dialog is rejected and Executa returns false.
    QVERIFY(!TdlgLogin::Executa(f.dm()));
  }

  // A password stored as typed by an older version (in an 8-character column) is accepted
  // in any case, and the login leaves its hash in a widened column.
  void senhaLegadaViraHash() {
    TestFixture f;
    // Both password columns become 8 characters wide and empty, as in an older database.
    colunaAntiga(f, QStringLiteral("EQUIPEAPOIO"), QStringLiteral("SENHA"));
    colunaAntiga(f, QStringLiteral("PREGAO"), QStringLiteral("SENHAPREGAO"));
    // The old plain text is stored in lower case while the user types it in upper case below.
    f.db().exec(
        QStringLiteral("UPDATE EQUIPEAPOIO SET SENHA = 'senha1' WHERE CODIGOEQUIPEAPOIO = 1"));
    novaExecucao(f);
    Roteiro r(f.dm());
    r.depois([](QDialog& d) {
      preencheLogin(d, QStringLiteral("1"), QStringLiteral("SENHA1"));
      clica(d, "btnEntrar");
    });
    QVERIFY(TdlgLogin::Executa(f.dm()));
    QVERIFY(f.prompt.shown().isEmpty());
    // After the login both columns are 100 characters wide, the pregão's included.
    QCOMPARE(largura(f, QStringLiteral("EQUIPEAPOIO"), QStringLiteral("SENHA")), 100);
    QCOMPARE(largura(f, QStringLiteral("PREGAO"), QStringLiteral("SENHAPREGAO")), 100);
    const QString armazenada = senhaDe(f, 1);
    // The plain password was replaced by a hash during the login.
    QVERIFY(PasswordHash::isHash(armazenada));

    Acesso a(f.dm());
    QCOMPARE(a.confere(QStringLiteral("1"), QStringLiteral("senha1")).codigo, 1);
    // A second login with a current hash leaves the stored value unchanged.
    QCOMPARE(senhaDe(f, 1), armazenada);  // a hash is not rewritten
    // A prefix of the password is refused.
    QVERIFY_THROWS_EXCEPTION(Refusal, a.confere(QStringLiteral("1"), QStringLiteral("senha")));
  }

  // New hashes are Argon2id with OWASP's parameters, kept with the hash.
  void novasSenhasEmArgon2id() {
    // The prefix carries the algorithm, version and cost parameters, so needsRehash can read them
    // back from the stored string.
    const QString h = PasswordHash::hash(QStringLiteral("SENHA1"));
    QVERIFY2(h.startsWith(QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$")), qPrintable(h));
    // The hash must fit the 100-character columns.
    QVERIFY(h.size() <= 100);
    QVERIFY(PasswordHash::verify(QStringLiteral("SENHA1"), h));
    QVERIFY(!PasswordHash::verify(QStringLiteral("SENHA2"), h));
    QVERIFY(!PasswordHash::needsRehash(h));
    // Two hashes of the same password differ, because each gets its own random salt.
    QVERIFY(PasswordHash::hash(QStringLiteral("SENHA1")) != h);  // salted
    // Weaker parameters are replaced as well.
    QVERIFY(PasswordHash::needsRehash(
        QString(h).replace(QStringLiteral("t=2"), QStringLiteral("t=1"))));
  }

  // A PBKDF2 hash of an earlier version still logs the member in and is replaced by an
  // Argon2id hash at that login; a member's and a pregão's alike.
  void hashAntigoTrocadoNoLogin() {
    TestFixture f;
    const QString salt = QStringLiteral("c2FsdHNhbHRzYWx0c2FsdA==");  // "saltsaltsaltsalt"
    // PBKDF2-HMAC-SHA256 of "SENHA1", 1000 iterations, as an earlier version stored it.
    const QString antigo = QStringLiteral("pbkdf2$1000$") + salt + QLatin1Char('$') +
                           QString::fromLatin1(pbkdf2(QByteArray("SENHA1"), 1000));
    QVERIFY(PasswordHash::verify(QStringLiteral("SENHA1"), antigo));
    // The old scheme always counts as needing a rehash, so the login replaces it.
    QVERIFY(PasswordHash::needsRehash(antigo));
    f.db().exec(QStringLiteral("UPDATE EQUIPEAPOIO SET SENHA = :S WHERE CODIGOEQUIPEAPOIO = 1"),
                {{QStringLiteral("S"), antigo}});
    novaExecucao(f);
    Roteiro r(f.dm());
    r.depois([](QDialog& d) {
      // Typed in lower case against a hash of "SENHA1"; accepted because the login compares
      // case-insensitively.
      preencheLogin(d, QStringLiteral("1"), QStringLiteral("senha1"));
      clica(d, "btnEntrar");
    });
    QVERIFY(TdlgLogin::Executa(f.dm()));
    QVERIFY(f.prompt.shown().isEmpty());
    const QString novo = senhaDe(f, 1);
    QVERIFY(novo.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(PasswordHash::verify(QStringLiteral("SENHA1"), novo));

    const QString antigoPregao = QStringLiteral("pbkdf2$1000$") + salt + QLatin1Char('$') +
                                 QString::fromLatin1(pbkdf2(QByteArray("Pr3g"), 1000));
    // Pregão 1 of member 1, with a PBKDF2 password.
    pregao(f, 1, 1, antigoPregao);
    // The callback stands in for the prompt: it writes the typed password, case exact, and returns
    // true as if OK had been pressed, so no dialog opens.
    Acesso::confereAcessoPregao(f.dm(), 1, 1, [](QString* s) {
      *s = QStringLiteral("Pr3g");
      return true;
    });
    const QString novoPregao =
        f.db().scalar(QStringLiteral("SELECT SENHAPREGAO FROM PREGAO")).toString();
    QVERIFY(novoPregao.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(PasswordHash::verify(QStringLiteral("Pr3g"), novoPregao));
  }

  // When the random source fails, no hash is made and nothing is stored: the password change
  // is refused with a message, the old password stays.
  void falhaDaFonteAleatoriaNaoGrava() {
    TestFixture f;
    const QString antes = senhaDe(f, 1);
    // Every request for random bytes now fails, so no salt can be made.
    PasswordHash::setRandomSource([](unsigned char*, int) { return false; });
    try {
      Acesso::trocaSenha(f.dm(), 1, QStringLiteral("NOVA"), QStringLiteral("NOVA"));
      // Restored before QFAIL, because QFAIL returns from the test and would otherwise leave the
      // failing source in place for every later test.
      PasswordHash::setRandomSource({});
      QFAIL("a password was stored without a random salt");
    } catch (const Refusal& e) {
      // Restored on the refusal path as well, before any check that could return early.
      PasswordHash::setRandomSource({});
      QVERIFY2(e.message().contains(QStringLiteral("nada foi gravado")), qPrintable(e.message()));
    }
    // The failed change left the old hash in place.
    QCOMPARE(senhaDe(f, 1), antes);
  }

  // Widening is left alone when the column is missing or already wide.
  void alargaSoQuandoPreciso() {
    TestFixture f;
    // SENHAPREGAO no longer exists, so only the members' column can be widened.
    f.db().exec(QStringLiteral("ALTER TABLE PREGAO DROP SENHAPREGAO"));
    colunaAntiga(f, QStringLiteral("EQUIPEAPOIO"), QStringLiteral("SENHA"));
    // Must not throw on the missing column, and must widen EQUIPEAPOIO.SENHA to 100.
    Acesso::alargaColunasSenha(f.dm());
    QCOMPARE(largura(f, QStringLiteral("EQUIPEAPOIO"), QStringLiteral("SENHA")), 100);
    // A second call on a column that is already wide changes nothing.
    Acesso::alargaColunasSenha(f.dm());
    QCOMPARE(largura(f, QStringLiteral("EQUIPEAPOIO"), QStringLiteral("SENHA")), 100);
  }

  // usuarioAtual is the member logged in before the confirmation; an empty codigo keeps the member
  // the dialog offers.
  void confirmacaoDeAcesso_data() {
    QTest::addColumn<int>("usuarioAtual");
    QTest::addColumn<QString>("codigo");  // empty: keep the offered one
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("current user 1") << 1 << "" << TestFixture::kAdminPassword << "";
    // Member 3 is logged in, but the dialog offers nobody, so member 2's code is typed and the
    // password is typed in lower case.
    QTest::newRow("another auctioneer, lower case") << 3 << "2"
                                                    << "maria2"
                                                    << "";
    // Member 3 is active but not an auctioneer, so the confirmation reports him as not registered.
    QTest::newRow("not an auctioneer") << 1 << "3"
                                       << "JOAO3" << Acesso::kNaoCadastrado;
    QTest::newRow("wrong password") << 1 << ""
                                    << "ERRADA" << Acesso::kSenhaNaoConfere;
    QTest::newRow("no password") << 1 << ""
                                 << "" << Acesso::kInformeSenha;
  }

  void confirmacaoDeAcesso() {
    QFETCH(int, usuarioAtual);
    QFETCH(QString, codigo);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    TestFixture f;
    cadastro(f);
    // Logs in as the row's member with body 1; the body name shown in the dialog comes from this.
    QVERIFY(f.dm().loginAs(usuarioAtual, 1));
    // Taken before the dialog, so the test can show that even a successful confirmation does not
    // switch the logged-in member.
    const LoginContext antes = f.dm().login;
    Roteiro r(f.dm());
    QString senhaDepois;
    r.depois([&](QDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Confirmação de Acesso"));
      QCOMPARE(w<QLabel>(d, "lblNomeOrgao")->text(),
               QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
      if (usuarioAtual == 1) {
        QCOMPARE(w<QComboBox>(d, "cmbUsuario")->currentText(), QStringLiteral("1"));
        QCOMPARE(w<QLabel>(d, "lblUsuario")->text(), QStringLiteral("ADMINISTRADOR"));
        QCOMPARE(QApplication::focusWidget(), w<QLineEdit>(d, "edtSenha"));
      } else {  // member 3 is no auctioneer: nothing offered
        QVERIFY(w<QComboBox>(d, "cmbUsuario")->currentText().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w<QComboBox>(d, "cmbUsuario"));
      }
      if (!codigo.isEmpty()) digita(w<QComboBox>(d, "cmbUsuario"), codigo);
      digita(w<QLineEdit>(d, "edtSenha"), senha);
      clica(d, "btnConfirmar");
      senhaDepois = w<QLineEdit>(d, "edtSenha")->text();
    });
    // True only when the confirmation succeeds.
    QCOMPARE(TdlgLoginAcesso::Confirma(f.dm()), mensagem.isEmpty());
    QCOMPARE(f.prompt.texts(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    // A wrong password empties the box, as at the login.
    if (mensagem == Acesso::kSenhaNaoConfere) QVERIFY(senhaDepois.isEmpty());
    QCOMPARE(f.dm().login.codigoEquipeApoio, antes.codigoEquipeApoio);
    // The confirmation never writes the remembered member to the INI.
    QVERIFY(!ini().hasKey(Settings::kConfigura, QStringLiteral("EQUIPEAPOIO")));
  }

  void confirmacaoCancelada() {
    TestFixture f;
    Roteiro r(f.dm());
    // Cancel shows no message and returns false.
    r.depois([](QDialog& d) { clica(d, "btnCancelar"); });
    QVERIFY(!TdlgLoginAcesso::Confirma(f.dm()));
    QVERIFY(f.prompt.shown().isEmpty());
  }

  // The prompt keeps the case typed and takes the caller's caption.
  void promptDeSenha() {
    TestFixture f;
    Roteiro r(f.dm());
    QString titulo;
    r.depois([&](QDialog& d) {
      titulo = d.windowTitle();
      QCOMPARE(w<QLabel>(d, "lblSenha")->text(), QStringLiteral("Senha:"));
      // Mixed case and a quote are kept as typed; Return presses OK.
      QTest::keyClicks(w<QLineEdit>(d, "edtSenha"), QStringLiteral("aBc'1"));
      QTest::keyClick(w<QLineEdit>(d, "edtSenha"), Qt::Key_Return);
    });
    QString digitada;
    // Returns true on OK and writes the typed text into digitada.
    QVERIFY(TdlgPregaoSenha::Confirma(f.dm(), QStringLiteral("Confirme a senha"), &digitada));
    QCOMPARE(titulo, QStringLiteral("Confirme a senha"));
    QCOMPARE(digitada, QStringLiteral("aBc'1"));

    r.depois([&](QDialog& d) {
      titulo = d.windowTitle();
      QTest::keyClicks(w<QLineEdit>(d, "edtSenha"), QStringLiteral("x"));
      clica(d, "btnCancel");
    });
    digitada.clear();
    // An empty caption falls back to the default title "Informe a Senha"; on Cancel the output
    // stays empty.
    QVERIFY(!TdlgPregaoSenha::Confirma(f.dm(), QString(), &digitada));
    QCOMPARE(titulo, QStringLiteral("Informe a Senha"));
    QVERIFY(digitada.isEmpty());
  }

  // The register's password check asks through this prompt and compares exactly; the member
  // then logs in with the password typed in any case.
  void senhaDoRegistroConfirmadaNoPrompt() {
    TestFixture f;
    cadastro(f);
    // Sends the record set's password confirmation to the real prompt dialog, so the Roteiro steps
    // below play it.
    f.dm().confirmaSenha = [&f](const QString& caption, QString* typed) {
      return TdlgPregaoSenha::Confirma(f.dm(), caption, typed);
    };
    Roteiro r(f.dm());
    // Builds a step that types texto into the prompt and presses OK.
    auto confirma = [](const QString& texto) {
      return [texto](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Confirme a senha"));
        QTest::keyClicks(w<QLineEdit>(d, "edtSenha"), texto);
        clica(d, "btnOK");
      };
    };
    RecordSet& membros = f.dm().cds(QStringLiteral("cdsEquipeApoio"));
    membros.setParam(QStringLiteral("P_CODIGOEQUIPEAPOIO"), 2);
    membros.open();
    // Edit mode, so that setting SENHA asks for confirmation through the hook.
    membros.edit();
    // The confirmation "NOVA" does not match the new value "nova", because this check is exact.
    r.depois(confirma(QStringLiteral("NOVA")));
    try {
      membros.setValue(QStringLiteral("SENHA"), QStringLiteral("nova"));
      QFAIL("a confirmation in another case was accepted");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), QStringLiteral("A senha esta errada ou não foi confirmada!"));
    }
    r.depois(confirma(QStringLiteral("nova")));
    // Same case, so the confirmation passes and post writes the new password.
    membros.setValue(QStringLiteral("SENHA"), QStringLiteral("nova"));
    membros.post();

    Acesso a(f.dm());
    // The login accepts the new password typed in upper case.
    QCOMPARE(a.confere(QStringLiteral("2"), QStringLiteral("NOVA")).codigo, 2);
  }

  void acessoAoPregao_data() {
    QTest::addColumn<int>("usuario");
    QTest::addColumn<QVariant>("armazenada");
    QTest::addColumn<QString>("digitada");  // null: the prompt is cancelled
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<QString>("mensagem");
    // One hash of "Pr3g" is shared by the rows, since each hash has its own salt and a row must
    // verify against a known value.
    const QVariant hash = PasswordHash::hash(QStringLiteral("Pr3g"));
    // The message names MARIA because pregão 5 belongs to member 2; lines are separated by \r.
    const QString somente =
        QStringLiteral("Somente o pregoeiro:\rMARIA\rpode fazer manutenção do pregão selecionado!");
    // A null or blank pregão password grants access without a prompt and without a refusal.
    QTest::newRow("no password") << 2 << QVariant() << QString() << false << "";
    QTest::newRow("blank password")
        << 2 << QVariant(QStringLiteral("  ")) << QString() << false << "";
    QTest::newRow("exact") << 2 << hash << "Pr3g" << true << "";
    // Pregão passwords are compared case by case, unlike the login.
    QTest::newRow("other case") << 2 << hash << "PR3G" << true << Acesso::kSenhaPregaoNaoConfere;
    QTest::newRow("cancelled") << 2 << hash << QString() << true << Acesso::kSenhaPregaoNaoConfere;
    // A plain-text legacy password, matched exactly and then rehashed.
    QTest::newRow("legacy exact") << 2 << QVariant(QStringLiteral("Pr3g")) << "Pr3g" << true << "";
    QTest::newRow("legacy other case") << 2 << QVariant(QStringLiteral("Pr3g")) << "pr3g" << true
                                       << Acesso::kSenhaPregaoNaoConfere;
    QTest::newRow("member 1 may") << 1 << hash << "Pr3g" << true << "";
    // Any member other than the owner or member 1 is refused before a prompt opens.
    QTest::newRow("not the auctioneer") << 3 << hash << "Pr3g" << false << somente;
    // Only member 1 maintains every pregão; codes below it are ordinary members.
    QTest::newRow("member 0") << 0 << hash << "Pr3g" << false << somente;
  }

  void acessoAoPregao() {
    QFETCH(int, usuario);
    QFETCH(QVariant, armazenada);
    QFETCH(QString, digitada);
    QFETCH(bool, pergunta);
    QFETCH(QString, mensagem);
    TestFixture f;
    cadastro(f);
    // Member 0 is inserted so that loginAs(0, ...) finds a record.
    if (usuario == 0)
      membro(f, 0, QStringLiteral("ZERO"), PasswordHash::hash(QStringLiteral("ZERO0")),
             QStringLiteral("S"), QStringLiteral("N"));
    // Pregão 5 is owned by member 2 and holds the row's stored password.
    pregao(f, 5, 2, armazenada);
    QVERIFY(f.dm().loginAs(usuario, 1));
    Roteiro r(f.dm());
    r.depois([&](QDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Informe a Senha"));
      // A null digitada cancels the prompt; returning the void call ends the step.
      if (digitada.isNull()) return clica(d, "btnCancel");
      QTest::keyClicks(w<QLineEdit>(d, "edtSenha"), digitada);
      clica(d, "btnOK");
    });
    QString recusa;
    try {
      // Throws Refusal on denial; on success recusa stays empty and matches the rows with no
      // message.
      TdlgPregaoSenha::ConfereAcessoPregao(f.dm(), 1, 5);
    } catch (const Refusal& e) {
      recusa = e.message();
    }
    QCOMPARE(recusa, mensagem);
    // The prompt opens only when a password exists and the member may maintain the pregão.
    QCOMPARE(r.abertos.size(), pergunta ? 1 : 0);
    const QString depois =
        f.db()
            .scalar(QStringLiteral("SELECT SENHAPREGAO FROM PREGAO WHERE CODIGOPREGAO = 5"))
            .toString();
    // A null value reads back as an empty string, so the null and blank rows both compare
    // unchanged.
    if (armazenada.toString().trimmed().isEmpty()) {
      QCOMPARE(depois, armazenada.toString());
    } else if (mensagem.isEmpty()) {  // a legacy password, once matched, is kept as its hash
      // After an exact match the stored value verifies "Pr3g", the legacy plain text having been
      // replaced by its hash.
      QVERIFY(PasswordHash::verify(QStringLiteral("Pr3g"), depois));
    } else {
      // Any refusal leaves the stored password untouched.
      QCOMPARE(depois, armazenada.toString());
    }
  }
};

// QTEST_MAIN creates the application object that the widgets, focus checks and active-window waits
// need.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
