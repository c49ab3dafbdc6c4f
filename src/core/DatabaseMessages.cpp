/*
 * Maps the engine's SQLCODE, refined by words in its text, to a Kind, and each Kind to a
 * Portuguese sentence. describe also reads the first word of the failed statement to tell a key
 * change from a delete. DatabaseError::userMessage sits on top of this: a text the thrower set
 * comes first, then the program's own message for code 0, and only then describe.
 */
#include "core/DatabaseMessages.h"

#include <QRegularExpression>

#include "core/Refusal.h"

namespace DatabaseMessages {

const QString kDuplicate = QStringLiteral("Já existe um registro com este código.");
const QString kDeleteReferenced =
    QStringLiteral("Não foi possível excluir o registro, verifique suas dependências!");
const QString kConflict = QStringLiteral(
    "O registro está sendo alterado em outra estação de trabalho.\r"
    "Aguarde um momento e tente novamente.");
const QString kInUse = QStringLiteral(
    "O banco de dados está em uso por outro programa (um servidor Firebird ou outra cópia do "
    "VESTRA aberta diretamente sobre o arquivo).\r"
    "Feche o outro programa ou configure a conexão pelo servidor.");

namespace {
// Substring match that ignores case, so "Lock Conflict" and "lock conflict" both count.
bool has(const QString& text, const char* piece) {
  return text.contains(QLatin1String(piece), Qt::CaseInsensitive);
}
}  // namespace

Kind classify(int code, const QString& text) {
  // Codes whose meaning is fixed are decided here. Codes that cover several cases look at the
  // text, and every other code falls through to the text checks below.
  switch (code) {
    case -803:
      return Kind::Duplicate;
    case -530:
      // -530 is raised for a foreign key in both directions; "target does not exist" marks the row
      // pointing at a missing one, and anything else is a row others point at.
      return has(text, "target does not exist") ? Kind::MissingReference : Kind::Referenced;
    case -913:
    case -615:
      return Kind::Conflict;
    case -802:
      return has(text, "string right truncation") || has(text, "string truncation") ? Kind::TooLong
                                                                                    : Kind::Other;
    // Only a refusal that names *** null *** counts as an empty required column; other -625 texts
    // stay Other.
    case -625:
      return has(text, "*** null ***") ? Kind::NullColumn : Kind::Other;
    default:
      break;
  }
  // Reached only for codes the switch does not handle, including 0, so these messages are
  // recognised by their words alone.
  if (has(text, "lock conflict") || has(text, "update conflicts with concurrent update"))
    return Kind::Conflict;
  // The file is held by a server or by another process's embedded engine.
  if (has(text, "already opened") || has(text, "being used by another process") ||
      (has(text, "I/O error") && (has(text, "\"lock\"") || has(text, "busy"))))
    return Kind::InUse;
  return Kind::Other;
}

int expectedLength(const QString& text) {
  // Compiled once on first use. "expected length 10" gives 10; a text without it gives 0, which
  // tooLong turns into the sentence without a number.
  static const QRegularExpression re(QStringLiteral("expected length (\\d+)"));
  const auto m = re.match(text);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString nullColumn(const QString& text) {
  // Takes the part after the dot, quotes optional: column "EQUIPEAPOIO"."NOME" gives NOME.
  static const QRegularExpression re(QStringLiteral("column \"?[^\".]*\"?\\.\"?([^\"]+)\"?"));
  const auto m = re.match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

QString tooLong(const QString& caption, int width) {
  // A width of 0 or less means the limit is unknown, so the sentence gives no number.
  const QString limit = width > 0 ? QStringLiteral(" aceita no máximo %1 caracteres.").arg(width)
                                  : QStringLiteral(" não aceita um texto tão longo.");
  // With caption "Nome" and width 60: "O campo 'Nome' aceita no máximo 60 caracteres."
  if (!caption.isEmpty()) return QStringLiteral("O campo '%1'").arg(caption) + limit;
  return QStringLiteral("O texto informado é longo demais: o campo") + limit;
}

QString describe(int code, const QString& text, const QString& statement) {
  // " update pregao set ..." gives "UPDATE"; an empty statement gives an empty verb, so a
  // Referenced error falls to the delete message.
  const QString verb = statement.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
  switch (classify(code, text)) {
    case Kind::Duplicate:
      return kDuplicate;
    case Kind::Referenced:
      if (verb == QStringLiteral("UPDATE"))
        return QStringLiteral(
            "Não foi possível alterar o código do registro: outros cadastros dependem dele, "
            "verifique suas dependências!");
      return kDeleteReferenced;
    case Kind::MissingReference:
      return QStringLiteral(
          "Não foi possível gravar o registro: um cadastro ligado a ele não existe mais.\r"
          "Pesquise-o novamente.");
    case Kind::Conflict:
      return kConflict;
    case Kind::InUse:
      return kInUse;
    case Kind::TooLong:
      // Only the engine's text is known here, so the field's caption is left out.
      return tooLong(QString(), expectedLength(text));
    case Kind::NullColumn:
      return Refusal::requiredMessage(nullColumn(text));
    case Kind::Other:
      break;
  }
  // The sentence for Other, which is also where the switch ends for it.
  return QStringLiteral("O banco de dados não aceitou a operação.");
}

}  // namespace DatabaseMessages

QString DatabaseError::userMessage() const {
  // A text set by the thrower wins over anything derived from the code.
  if (!m_userMessage.isEmpty()) return m_userMessage;
  if (m_code == 0) return m_message;
  return DatabaseMessages::describe(m_code, m_message);
}
