/*
 * Handles logins for support-team members and checks pregão passwords. The constructor caches the
 * bodies (for the login list only) and the active members. confere checks a typed code and
 * password against that cache and quietly stores a fresh hash when the stored form is old. entra
 * records the chosen member in the ini file and the data module's login context. Every password
 * write first calls alargaColunasSenha, which widens a column the catalog reports narrower than
 * the schema, and protegeSenhasLegadas converts every stored plain password in one pass.
 */
#include "core/access/Acesso.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/IniFile.h"
#include "core/db/LogFile.h"
#include "core/db/PasswordHash.h"
#include "core/db/ProgramDir.h"
#include "core/db/RecordSet.h"
#include "core/db/Schema.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"

namespace {
const QString kSelectOrgaos = QStringLiteral(
    "SELECT ORGAO.CODIGOORGAO, ORGAO.NOMEORGAO, ORGAO.NOMESECRETARIA FROM ORGAO ORDER BY "
    "ORGAO.NOMEORGAO");
const QString kSelectMembros = QStringLiteral(
    "SELECT EQUIPEAPOIO.CODIGOEQUIPEAPOIO, EQUIPEAPOIO.NOMEEQUIPEAPOIO, EQUIPEAPOIO.SENHA, "
    "EQUIPEAPOIO.IDTIPOATRIBUICAO, EQUIPEAPOIO.IDNATUREZACARGO, EQUIPEAPOIO.SEXO FROM EQUIPEAPOIO "
    "WHERE EQUIPEAPOIO.ATIVO = 'S' ORDER BY EQUIPEAPOIO.CODIGOEQUIPEAPOIO");
// The pregoeiro list has members flagged as pregoeiro plus code 1, the same code
// confereAcessoPregao lets into any pregão.
const QString kSelectPregoeiros = QStringLiteral(
    "SELECT EQUIPEAPOIO.CODIGOEQUIPEAPOIO, EQUIPEAPOIO.NOMEEQUIPEAPOIO, EQUIPEAPOIO.SENHA FROM "
    "EQUIPEAPOIO WHERE EQUIPEAPOIO.ATIVO = 'S' AND ((EQUIPEAPOIO.PREGOEIRO = 'S') OR "
    "(EQUIPEAPOIO.CODIGOEQUIPEAPOIO = 1)) ORDER BY EQUIPEAPOIO.CODIGOEQUIPEAPOIO");

const QString kColunaEstreita = QStringLiteral(
    "A senha não pode ser gravada: este banco de dados guarda senhas de até 8 caracteres e o "
    "usuário do banco não pode alargar a coluna.\rPeça ao administrador que execute "
    "vestra --upgrade-database com o usuário dono do banco.");

// Writes a password's new stored form. The columns are widened first, since an older
// database cannot hold a hash.
void gravaSenha(TmodVESTRA& dm, const QString& statement, const QVariantMap& params) {
  // A column that stays narrow cannot hold the new form, so the change is refused rather than cut
  // short.
  if (!Acesso::alargaColunasSenha(dm)) throw Refusal(kColunaEstreita);
  dm.freeQuery(statement, params);
}

// A password just verified in clear text or in an older hash gets a current hash. Not being
// able to store it must not lock the user out: the old form stays. Columns that cannot be
// widened were already logged; any other failure is shown.
bool protegeLegada(TmodVESTRA& dm, const std::function<QString()>& armazenada,
                   const QString& statement, QVariantMap params, const QString& parametro) {
  try {
    // The widening failure is already in the log, so the user gets no warning and keeps the old
    // password.
    if (!Acesso::alargaColunasSenha(dm)) return false;
    // The new form is computed only after the columns are known to hold it.
    params.insert(parametro, armazenada());
    dm.freeQuery(statement, params);
    return true;
  } catch (const DatabaseError& e) {
    dm.prompt().warn(e.message());
  } catch (const Refusal& e) {
    dm.prompt().warn(e.message());
  }
  return false;
}

int largura(const QString& sqlType) {
  // "VARCHAR(60)" gives 60; a type with no size in parentheses gives 0, so every catalog length
  // passes the check in alargaColunasSenha and that column is never altered.
  static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
  const QRegularExpressionMatch m = size.match(sqlType);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}
}  // namespace

Acesso::Acesso(TmodVESTRA& dm, Lista lista) : m_dm(dm) {
  // The bodies are needed only by the login screen; the pregoeiro list leaves m_orgaos empty.
  if (lista == Lista::Login) {
    QSqlQuery q = dm.freeQuery(kSelectOrgaos);
    while (q.next())
      m_orgaos.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
  }
  QSqlQuery q = dm.freeQuery(lista == Lista::Login ? kSelectMembros : kSelectPregoeiros);
  // The pregoeiro query returns three columns, so the other fields are read only for the login
  // list.
  const bool completa = lista == Lista::Login;
  while (q.next()) {
    MembroAcesso m;
    m.codigo = q.value(0).toInt();
    m.nome = q.value(1).toString();
    m.senha = q.value(2).toString();
    if (completa) {
      m.idTipoAtribuicao = q.value(3).toInt();
      m.idNaturezaCargo = q.value(4).toInt();
      m.sexo = q.value(5).toString();
    }
    m_membros.append(m);
  }
}

const MembroAcesso* Acesso::membro(const QString& codigo) const {
  bool ok = false;
  // " 12 " gives 12; a text that is not a number finds no member.
  const int c = codigo.trimmed().toInt(&ok);
  if (!ok) return nullptr;
  for (const MembroAcesso& m : m_membros)
    if (m.codigo == c) return &m;
  return nullptr;
}

int Acesso::indiceOrgao(int codigo) const {
  for (int i = 0; i < m_orgaos.size(); ++i)
    if (m_orgaos[i].codigo == codigo) return i;
  return -1;
}

bool Acesso::senhaMembroConfere(const QString& armazenada, const QString& digitada) {
  // The stored value is a hash or plain text; plain text is compared in upper case with the typed
  // password's member form.
  const QString forma = PasswordHash::memberForm(digitada);
  if (PasswordHash::isHash(armazenada)) return PasswordHash::verify(forma, armazenada);
  return forma == armazenada.toUpper();
}

bool Acesso::senhaPregaoConfere(const QString& armazenada, const QString& digitada) {
  // A pregão password is compared exactly, whether hashed or plain.
  if (PasswordHash::isHash(armazenada)) return PasswordHash::verify(digitada, armazenada);
  return digitada == armazenada;
}

QString Acesso::senhaMembroArmazenada(const QString& digitada) {
  // An empty typed password is stored empty, not as a hash of nothing.
  return digitada.isEmpty() ? QString() : PasswordHash::hash(PasswordHash::memberForm(digitada));
}

QString Acesso::senhaPregaoArmazenada(const QString& digitada) {
  return digitada.isEmpty() ? QString() : PasswordHash::hash(digitada);
}

MembroAcesso Acesso::confere(const QString& codigo, const QString& senha,
                             const QString& naoCadastrado) {
  if (codigo.trimmed().isEmpty()) throw Refusal(kInformeCodigo);
  if (senha.trimmed().isEmpty()) throw Refusal(kInformeSenha);
  const MembroAcesso* encontrado = membro(codigo);
  if (!encontrado) throw Refusal(naoCadastrado);
  if (!senhaMembroConfere(encontrado->senha, senha)) throw Refusal(kSenhaNaoConfere);
  // Converts the const pointer into an index so that the cached entry itself gets the new hash.
  MembroAcesso& m = m_membros[static_cast<int>(encontrado - m_membros.constData())];
  // A failed rehash does not stop the login: the member is still returned.
  if (PasswordHash::needsRehash(m.senha)) protegeSenhaLegada(m, senha);
  return m;
}

void Acesso::protegeSenhaLegada(MembroAcesso& membro, const QString& digitada) {
  QString armazenada;
  // The lambda writes the new hash into armazenada, and the cache takes it only when the update
  // went through.
  if (protegeLegada(
          m_dm, [&] { return armazenada = senhaMembroArmazenada(digitada); },
          QStringLiteral("UPDATE EQUIPEAPOIO SET SENHA = :P_SENHA\n"
                         "  WHERE CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
          {{QStringLiteral("P_CODIGOEQUIPEAPOIO"), membro.codigo}}, QStringLiteral("P_SENHA")))
    membro.senha = armazenada;
}

void Acesso::entra(const MembroAcesso& membro, int indiceOrgao) {
  OrgaoAcesso orgao;
  // An index out of range falls back to the first body; with no bodies the default-constructed one
  // is used.
  if (indiceOrgao >= 0 && indiceOrgao < m_orgaos.size())
    orgao = m_orgaos[indiceOrgao];
  else if (!m_orgaos.isEmpty())
    orgao = m_orgaos.first();

  // Only the member is remembered: ORGAO is the administrator's fixed pre-selection of the
  // body and survives every login.
  IniFile ini(ProgramDir::iniPath());
  // Loaded first so that the other keys in the file are written back unchanged.
  ini.load();
  ini.setValue(Settings::kConfigura, QStringLiteral("EQUIPEAPOIO"), QString::number(membro.codigo));
  ini.save();
  m_dm.config.EQUIPEAPOIO = membro.codigo;

  LoginContext& login = m_dm.login;
  login.codigoEquipeApoio = membro.codigo;
  login.nomeEquipeApoio = membro.nome;
  login.sexo = membro.sexo;
  login.codigoOrgao = orgao.codigo;
  login.nomeOrgao = orgao.nome;
  login.nomeSecretaria = orgao.secretaria;
  // Emitted after every field is set, so listeners read a complete context.
  emit m_dm.loginChanged();
}

MembroAcesso Acesso::iniciaTrocaSenha(const QString& codigo, const QString& senha) {
  const MembroAcesso m = confere(codigo, senha, kEquipeApoioNaoCadastrado);
  // Only the member's code and name are set; the body fields keep their earlier values.
  m_dm.login.codigoEquipeApoio = m.codigo;
  m_dm.login.nomeEquipeApoio = m.nome;
  emit m_dm.loginChanged();
  return m;
}

void Acesso::senhaTrocada(int codigo, const QString& armazenada) {
  // Keeps the cache in step with a password written by trocaSenha, so the next confere checks the
  // new form.
  for (MembroAcesso& m : m_membros)
    if (m.codigo == codigo) m.senha = armazenada;
}

QString Acesso::trocaSenha(TmodVESTRA& dm, int codigo, const QString& nova,
                           const QString& confirmacao) {
  // The checks run in this order, so an empty new password is reported before a mismatch.
  if (nova.trimmed().isEmpty()) throw Refusal(kInformeNovaSenha);
  if (confirmacao.trimmed().isEmpty()) throw Refusal(kConfirmeNovaSenha);
  if (nova != confirmacao) throw Refusal(kConfirmacaoIncorreta);
  // The column is wide enough for a hash; the typed password keeps its limit.
  if (nova.size() > kTamanhoSenha) throw Refusal(kSenhaLonga);
  const QString armazenada = senhaMembroArmazenada(nova);
  gravaSenha(
      dm,
      QStringLiteral("UPDATE EQUIPEAPOIO SET SENHA = :P_SENHA\n"
                     "  WHERE CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
      {{QStringLiteral("P_SENHA"), armazenada}, {QStringLiteral("P_CODIGOEQUIPEAPOIO"), codigo}});
  // A member list on screen shows the new row; one being edited is left to its editor.
  RecordSet& membros = dm.cds(QStringLiteral("cdsEquipeApoio"));
  // A list being edited is left alone so that its pending changes are not lost; locate puts the
  // cursor back on the changed member.
  if (membros.isOpen() && !membros.isEditing()) {
    membros.refresh();
    membros.locate({QStringLiteral("CODIGOEQUIPEAPOIO")}, {codigo});
  }
  return armazenada;
}

void Acesso::confereAcessoPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao,
                                 const std::function<bool(QString*)>& pedeSenha) {
  const QVariantMap chave{{QStringLiteral("P_CODIGOORGAO"), codigoOrgao},
                          {QStringLiteral("P_CODIGOPREGAO"), codigoPregao}};
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT PREGAO.CODIGOEQUIPEAPOIO, EQUIPEAPOIO.NOMEEQUIPEAPOIO, "
                     "PREGAO.SENHAPREGAO\n"
                     "  FROM PREGAO\n"
                     "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = "
                     "PREGAO.CODIGOEQUIPEAPOIO\n"
                     "  WHERE PREGAO.CODIGOORGAO = :P_CODIGOORGAO AND PREGAO.CODIGOPREGAO = "
                     ":P_CODIGOPREGAO"),
      chave);
  // A pregão not found passes without any check.
  if (!q.next()) return;
  const int pregoeiro = q.value(0).toInt();
  const QString nomePregoeiro = q.value(1).toString();
  const QString armazenada = q.value(2).toString();
  // Releases the result set before a possible update of the same row.
  q.finish();

  const int usuario = dm.login.codigoEquipeApoio;
  // Code 1 and the pregão's own pregoeiro may go on; anyone else is refused with the pregoeiro's
  // name.
  if (usuario != 1 && usuario != pregoeiro)
    throw Refusal(QStringLiteral("Somente o pregoeiro:\r") + nomePregoeiro + QStringLiteral("\r") +
                  QStringLiteral("pode fazer manutenção do pregão selecionado!"));

  // A pregão without a password asks for none.
  if (armazenada.trimmed().isEmpty()) return;
  QString digitada;
  // Cancelling the input counts the same as a wrong password.
  if (!pedeSenha(&digitada) || !senhaPregaoConfere(armazenada, digitada))
    throw Refusal(kSenhaPregaoNaoConfere);
  // The result is ignored: a failed rehash has already warned and does not take away the access
  // just granted.
  if (PasswordHash::needsRehash(armazenada))
    protegeLegada(
        dm, [&] { return senhaPregaoArmazenada(digitada); },
        QStringLiteral("UPDATE PREGAO SET SENHAPREGAO = :P_SENHAPREGAO\n"
                       "  WHERE CODIGOORGAO = :P_CODIGOORGAO AND CODIGOPREGAO = :P_CODIGOPREGAO"),
        chave, QStringLiteral("P_SENHAPREGAO"));
}

bool Acesso::alargaColunasSenha(TmodVESTRA& dm) {
  const QList<QPair<QString, QString>> colunas = {
      {QStringLiteral("EQUIPEAPOIO"), QStringLiteral("SENHA")},
      {QStringLiteral("PREGAO"), QStringLiteral("SENHAPREGAO")}};
  for (const auto& [tabela, coluna] : colunas) {
    const ColumnDef* def = Schema::table(tabela)->column(coluna);
    // COALESCE takes the length in characters and falls back to the stored field length.
    const QVariant atual = dm.db().scalar(
        QStringLiteral("SELECT COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH)\n"
                       "  FROM RDB$RELATION_FIELDS RF\n"
                       "  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\n"
                       "  WHERE RF.RDB$RELATION_NAME = :P_TABELA AND RF.RDB$FIELD_NAME = "
                       ":P_COLUNA"),
        {{QStringLiteral("P_TABELA"), tabela}, {QStringLiteral("P_COLUNA"), coluna}});
    // A column the catalog does not list, or one already at least as wide as the schema's type, is
    // skipped.
    if (!atual.isValid() || atual.toInt() >= largura(def->type)) continue;
    try {
      dm.freeQuery(QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ALTER COLUMN ") +
                   coluna + QStringLiteral(" TYPE ") + def->type);
    } catch (const DatabaseError& e) {
      // A database user without the right to change the schema: the passwords stay in the
      // old form, which keeps working.
      LogFile::append(QStringLiteral("update"),
                      QStringLiteral("%1: %2 -> não foi possível alargar a coluna para %3; as "
                                     "senhas continuam como estão. %4")
                          .arg(tabela, coluna, def->type, e.message().simplified()));
      // Stops at the first failure, so EQUIPEAPOIO may already be widened when PREGAO is not.
      return false;
    }
  }
  return true;
}

int Acesso::protegeSenhasLegadas(TmodVESTRA& dm) {
  // -1 tells the caller the columns could not be widened, so nothing was converted.
  if (!alargaColunasSenha(dm)) return -1;
  struct Legada {
    QString update;
    QVariantMap chave;
    QString senha;  // the value as stored
    bool membro;
  };
  QList<Legada> legadas;
  const auto le = [&](const QString& select, const QString& update, const QStringList& chaves,
                      bool membro) {
    QSqlQuery q = dm.freeQuery(select);
    while (q.next()) {
      // The key columns come first in each select, so the password sits at the index just after
      // them.
      const QString senha = q.value(chaves.size()).toString();
      // Empty passwords stay empty and hashes are not hashed again.
      if (senha.trimmed().isEmpty() || PasswordHash::isHash(senha)) continue;
      Legada l{update, {}, senha, membro};
      for (int i = 0; i < chaves.size(); ++i) l.chave.insert(chaves[i], q.value(i));
      legadas << l;
    }
  };
  // The update also matches the old value, so a password changed since it was read is left as it
  // is.
  le(QStringLiteral("SELECT CODIGOEQUIPEAPOIO, SENHA FROM EQUIPEAPOIO"),
     QStringLiteral("UPDATE EQUIPEAPOIO SET SENHA = :P_NOVA\n"
                    "  WHERE CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO AND SENHA = :P_ANTIGA"),
     {QStringLiteral("P_CODIGOEQUIPEAPOIO")}, true);
  le(QStringLiteral("SELECT CODIGOORGAO, CODIGOPREGAO, SENHAPREGAO FROM PREGAO"),
     QStringLiteral("UPDATE PREGAO SET SENHAPREGAO = :P_NOVA\n"
                    "  WHERE CODIGOORGAO = :P_CODIGOORGAO AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                    "    AND SENHAPREGAO = :P_ANTIGA"),
     {QStringLiteral("P_CODIGOORGAO"), QStringLiteral("P_CODIGOPREGAO")}, false);
  // Nothing to convert opens no progress window.
  if (legadas.isEmpty()) return 0;

  int protegidas = 0;
  // One step per password, so the bar's maximum is the number of rows found.
  dm.progressStart(int(legadas.size()), 1, 0);
  for (const Legada& l : legadas) {
    dm.progressStep(QStringLiteral("Protegendo as senhas..."));
    QVariantMap params = l.chave;
    params.insert(QStringLiteral("P_ANTIGA"), l.senha);
    try {
      // A member's password is checked without regard to case, so its upper-case form is
      // hashed; a pregão's is compared exactly.
      params.insert(QStringLiteral("P_NOVA"), l.membro ? senhaMembroArmazenada(l.senha.toUpper())
                                                       : senhaPregaoArmazenada(l.senha));
      dm.freeQuery(l.update, params);
      ++protegidas;
    } catch (const std::runtime_error& e) {
      LogFile::append(
          QStringLiteral("update"),
          QStringLiteral("Senha não protegida: %1").arg(QString::fromStdString(e.what())));
      break;
    }
  }
  // Runs after a break as well, so the progress window always closes; the count returned covers
  // the rows done before the failure.
  dm.progressFinish();
  return protegidas;
}
