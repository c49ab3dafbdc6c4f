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
// version is still accepted (member: compared with its upper-case form; pregão: exactly) and
// is replaced by its hash the first time it is checked.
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
  // Remembers the member and the body in the program INI and sets the login context. A
  // negative index (nothing chosen) takes the first body of the list; with no body at all
  // the context gets body 0 with empty names.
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
  // without the column is left alone.
  static void alargaColunasSenha(TmodVESTRA& dm);

 private:
  static bool senhaMembroConfere(const QString& armazenada, const QString& digitada);
  // The stored form of a typed password: the salted hash of the member form (upper case) or
  // of the exact pregão text.
  static QString senhaMembroArmazenada(const QString& digitada);
  static QString senhaPregaoArmazenada(const QString& digitada);
  // Replaces a verified clear-text member password by its hash; a failure is reported and
  // the login goes on with the old form.
  void protegeSenhaLegada(MembroAcesso& membro, const QString& digitada);

  TmodVESTRA& m_dm;
  QList<OrgaoAcesso> m_orgaos;
  QList<MembroAcesso> m_membros;
};
