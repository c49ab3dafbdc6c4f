#pragma once
#include <QObject>
#include <QSqlQuery>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "core/db/Database.h"
#include "core/db/Settings.h"
#include "core/UiService.h"

class Prompt;
class ProgressSink;
class RecordSet;

// Result of the search dialog with an integer key: code 0 and empty text when closed.
struct PesquisaResultado {
  int codigo = 0;
  QString texto;
};

// Result of the search dialog with a text key: empty texts and nulls when closed.
struct PesquisaTextoResultado {
  QString chave;
  QString texto;
  QVariantList valores;
};

// Who is logged in, for which buying body.
struct LoginContext {
  int codigoEquipeApoio = 0;
  QString nomeEquipeApoio;
  QString sexo;
  int codigoOrgao = 0;
  QString nomeOrgao;
  QString nomeSecretaria;
};

// Set by the start-up probes; each is cleared once its creation step has run.
struct UpgradeFlags {
  bool ammMissing = false;
  bool grupoMissing = false;
  bool subgrupoMissing = false;
  bool modalidadeMissing = false;
  bool modalidadeEmpty = false;
  bool ataMissing = false;
  bool ataEmpty = false;
  bool tagAtaMissing = false;
};

// The data module: created once by the entry (or by a test fixture), it owns the settings,
// the connection, the login context, the record sets and the free query, and drives the
// progress window.
class TmodVESTRA : public QObject {
  Q_OBJECT

 public:
  explicit TmodVESTRA(Prompt& prompt, QObject* parent = nullptr);
  ~TmodVESTRA() override;

  static TmodVESTRA& instance();
  static bool exists();

  Prompt& prompt() { return *m_prompt; }
  void setPrompt(Prompt& prompt) { m_prompt = &prompt; }
  UiService& ui() { return m_ui; }

  Configura config;
  ConnectionSettings connection;
  LoginContext login;
  UpgradeFlags flags;
  // Suppresses the representation-channel question while set.
  bool suppressChannelQuestion = false;
  // Set when a maintenance dialog put its record in edit or insert; cleared by the creation
  // of any maintenance dialog. The list reads it once its dialog has closed.
  bool changed = false;

  Database& db() { return m_db; }

  // --- start-up -------------------------------------------------------------------------
  // Hooks the entry installs: the configuration screen (returns when it closes), the login
  // (false = abandoned) and the first-run creation of the default database (false = declined).
  std::function<void()> onConfigure;
  std::function<bool()> onLogin;
  std::function<bool(const QString& path)> onFirstRun;

  // Settings, connection loop, login, start-up upgrade. False means the program ends.
  bool startUp();
  void loadSettings();
  // The connection string to use: Database, or Base when neither Database nor SERVER is set.
  QString effectiveDatabase() const;
  bool connectDatabase(QString* error = nullptr);
  // Logs in as the given member for the given body without asking (used until a login
  // screen runs, and by the administrator's command line).
  bool loginAs(int codigoEquipeApoio, int codigoOrgao);

  // --- progress window ------------------------------------------------------------------
  void setProgressSink(ProgressSink* sink) { m_progress = sink; }
  ProgressSink* progressSink() const { return m_progress; }
  void progressStart(int maximum, int step = 1, int position = 0);
  void progressStep(const QString& text);
  void progressDetail(const QString& line1, const QString& line2);
  void progressFinish();

  // --- free query -----------------------------------------------------------------------
  QSqlQuery freeQuery(const QString& statement, const QVariantMap& params = {});

  // --- record sets ----------------------------------------------------------------------
  // cdsFornecedor, cdsPregaoItem, ...: one per table, created with the data module.
  RecordSet& cds(const QString& name);
  QList<RecordSet*> recordSets() const { return m_recordSets; }
  // Opens and closes every record set once, so each table gets its column repair.
  void openEveryRecordSet();
  // The table written by the last post or delete.
  QString GetTableName() const { return m_lastTable; }
  // Set while the proposal workbook import fills CNPJ/CPF fields: no duplicate lookup then.
  bool importandoProposta = false;

  // --- search dialogs and password confirmation (installed by the screens) --------------
  using PesquisaFn = std::function<PesquisaResultado(
      const QString& caption, const QStringList& columns, const QString& where,
      const QString& table, const QStringList& captions)>;
  using PesquisaTextoFn = std::function<PesquisaTextoResultado(
      const QString& caption, const QStringList& columns, const QString& where,
      const QString& table, const QStringList& captions)>;
  PesquisaFn pesquisa;
  PesquisaTextoFn pesquisaTexto;
  // Asks the password again; true only when confirmed, with the typed text.
  std::function<bool(const QString& caption, QString* typed)> confirmaSenha;

  // The shared record-set handlers.
  void AntesdeAbrir(RecordSet& rs);
  void AntesdeAtualizar(RecordSet& rs);
  void AplicarAlteracao(RecordSet& rs, bool aposExclusao = false);
  void AntesdeExcluir(RecordSet& rs);

 signals:
  void loginChanged();

 private:
  Prompt* m_prompt;
  UiService m_ui;
  Database m_db;
  ProgressSink* m_progress = nullptr;
  QList<RecordSet*> m_recordSets;
  QString m_lastTable;

  void createRecordSets();
  void repairColumns(RecordSet& rs);
  void applyDisplayFormats(RecordSet& rs);
  void giveKey(RecordSet& rs);
  void askRepresentationChannel(RecordSet& rs);
  void CNPJCPFValidate(RecordSet& rs, const QVariant& value);
  void SenhaValidate(RecordSet& rs, const QString& field, const QVariant& value);
  void ValidaDataAnterior(RecordSet& rs, const QVariant& value);
};

// Shorthand for the one data module.
inline TmodVESTRA& modVESTRA() { return TmodVESTRA::instance(); }
