#pragma once
#include <QList>
#include <QString>
#include <functional>

class TmodVESTRA;

// A support-team member as the login lists read him.
struct MembroAcesso {
  int codigo = 0;
  QString nome;
  QString senha;  // as stored: a salted hash, or a clear text left by an older version
  int idTipoAtribuicao = 0;
  int idNaturezaCargo = 0;
  QString sexo;
};

// A buying body as the login list reads it.
struct OrgaoAcesso {
  int codigo = 0;
  QString nome;
  QString secretaria;
};

// Login and access rules. Holds the lists a login or access-confirmation dialog read when it
// opened; every check refuses by throwing Refusal with the message the user sees.
//
// Passwords are kept as salted hashes (PasswordHash): a member's in upper case, so the login
// stays case-insensitive, a pregão's exactly as typed. A clear-text password left by an older
// version is still accepted (member: compared with its upper-case form; pregão: exactly), and
// so is a hash of an earlier kind; both are replaced by a current hash the first time they are
// checked, when the start-up has not already done so.
class Acesso {
 public:
  enum class Lista {
    Login,       // all active members and all buying bodies
    Confirmacao  // active auctioneers and member 1 only
  };

  static inline const QString kInformeCodigo = QStringLiteral("Informe o código do usuário.");
  static inline const QString kInformeSenha = QStringLiteral("Informe a senha.");
  static inline const QString kNaoCadastrado = QStringLiteral("Usuário não cadastrado.");
  static inline const QString kEquipeApoioNaoCadastrado =
      QStringLiteral("Usuário (Equipe de Apoio) não cadastrado.");
  static inline const QString kSenhaNaoConfere = QStringLiteral("Senha do usuário não confere.");
  static inline const QString kInformeNovaSenha = QStringLiteral("Informe a nova senha");
  static inline const QString kConfirmeNovaSenha = QStringLiteral("Confirme a nova senha");
  static inline const QString kConfirmacaoIncorreta =
      QStringLiteral("A confirmação de senha esta incorreta");
  static inline const QString kSenhaLonga =
      QStringLiteral("A senha deve ter no máximo 8 caracteres.");
  static inline const QString kSenhaPregaoNaoConfere =
      QStringLiteral("A senha para acesso ao Pregão não confere!!!");
  static constexpr int kTamanhoSenha = 8;

  // Reads the lists of the given kind.
  explicit Acesso(TmodVESTRA& dm, Lista lista = Lista::Login);

  const QList<OrgaoAcesso>& orgaos() const { return m_orgaos; }
  const QList<MembroAcesso>& membros() const { return m_membros; }
  // The member whose code is the typed text, or null.
  const MembroAcesso* membro(const QString& codigo) const;
  int indiceOrgao(int codigo) const;  // -1 when the body is not in the list

  // Code, password, membership and password checks of "&Entrar" (also of the access
  // confirmation). naoCadastrado is the message for a code that is not in the list.
  MembroAcesso confere(const QString& codigo, const QString& senha,
                       const QString& naoCadastrado = kNaoCadastrado);
  // Remembers the member in the program INI (not the body: ORGAO is only read) and sets the
  // login context. A negative index (nothing chosen) takes the first body of the list; with no
  // body at all the context gets body 0 with empty names.
  void entra(const MembroAcesso& membro, int indiceOrgao);
  // "&Altera Login": the checks of "&Entrar", then the member becomes the current user.
  MembroAcesso iniciaTrocaSenha(const QString& codigo, const QString& senha);
  // After a password change, the list holds the new stored form, so "&Entrar" accepts the new
  // password without the list being read again.
  void senhaTrocada(int codigo, const QString& armazenada);

  // The password-change checks and update for the given member; an open member record set
  // is read again. Returns the stored form.
  static QString trocaSenha(TmodVESTRA& dm, int codigo, const QString& nova,
                            const QString& confirmacao);

  // Access to an existing pregão before it is edited or deleted: only its auctioneer or
  // member 1; then, when the pregão has a password, pedeSenha asks for it (false = cancelled).
  static void confereAcessoPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao,
                                  const std::function<bool(QString*)>& pedeSenha);
  // Exact comparison with a stored pregão password (hash or legacy clear text).
  static bool senhaPregaoConfere(const QString& armazenada, const QString& digitada);

  // Older databases have 8-character password columns; a hash needs the width of the current
  // table definition. Widens EQUIPEAPOIO.SENHA and PREGAO.SENHAPREGAO when narrower; a table
  // without the column is left alone. False when the database refuses (a database user who
  // may not change the schema): a line in the update log says why, and the passwords stay as
  // they are, still accepted.
  static bool alargaColunasSenha(TmodVESTRA& dm);
  // Widens the columns, then replaces every password still stored in clear text by its hash:
  // a member's as its upper-case form, a pregão's exactly as stored. Returns how many were
  // replaced, or -1 when the columns could not be widened; a failure is logged and leaves the
  // rest as they are.
  static int protegeSenhasLegadas(TmodVESTRA& dm);

 private:
  static bool senhaMembroConfere(const QString& armazenada, const QString& digitada);
  // The stored form of a typed password: the salted hash of the member form (upper case) or
  // of the exact pregão text.
  static QString senhaMembroArmazenada(const QString& digitada);
  static QString senhaPregaoArmazenada(const QString& digitada);
  // Replaces a verified clear-text or older-hash member password by a current hash; a failure
  // is reported and the login goes on with the old form.
  void protegeSenhaLegada(MembroAcesso& membro, const QString& digitada);

  TmodVESTRA& m_dm;
  QList<OrgaoAcesso> m_orgaos;
  QList<MembroAcesso> m_membros;
};
