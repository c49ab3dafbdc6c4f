/*
 * Checks SQL typed in the console and runs it. The text is first stripped of comments, and on a
 * first pass of quoted contents too, so that regular expressions can find statements that manage
 * the engine's users, roles and rights, including those inside EXECUTE STATEMENT strings. Abre
 * asks for the keyword before the dialog opens. The dialog calls Executa, which refuses those
 * statements and otherwise runs the text in its own transaction, reporting the outcome through the
 * module's prompt.
 */
#include "core/console/SqlConsole.h"

#include <QRegularExpression>

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/console/TdlgExecutaSQL.h"
#include "core/db/TmodVESTRA.h"

namespace {
// The text without its comments, and with or without the contents of its quoted strings
// (blanked out), so a keyword inside a comment or a piece of data does not count.
QString semComentarios(const QString& sql, bool manterTextos) {
  QString out;
  out.reserve(sql.size());
  int i = 0;
  const int n = sql.size();
  while (i < n) {
    const QChar c = sql.at(i);
    // Each comment becomes one space so the words on either side stay apart. A block comment with
    // no closing mark runs to the end of the text. A line comment stops before its newline, which
    // the next pass copies.
    if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
      while (i < n && sql.at(i) != QLatin1Char('\n')) ++i;
      out += QLatin1Char(' ');
    } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
      const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      out += QLatin1Char(' ');
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      // A quoted string or name; a doubled quote stays inside it.
      int j = i + 1;
      // A quote that is never closed runs to the end of the text, where i becomes n + 1 and the
      // loop ends. Example: 'it''s' steps j past the doubled quote and yields the contents it''s.
      while (j < n) {
        if (sql.at(j) == c) {
          if (j + 1 < n && sql.at(j + 1) == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      const QString inner = sql.mid(i + 1, j - i - 1);
      // The spaces around the contents stop a keyword that touches the quote from joining its
      // neighbour, and blanked contents keep their length.
      out += QLatin1Char(' ') + (manterTextos ? inner : QString(inner.size(), QLatin1Char(' '))) +
             QLatin1Char(' ');
      i = j + 1;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

bool temComandoDeAcesso(const QString& text) {
  static const QRegularExpression comando(
      QStringLiteral("\\b(GRANT|REVOKE)\\b|"
                     "\\b(CREATE|ALTER|DROP|RECREATE)\\s+(OR\\s+ALTER\\s+)?"
                     "(USER|ROLE|MAPPING|GLOBAL\\s+MAPPING)\\b|"
                     "\\bALTER\\s+CURRENT\\s+USER\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return comando.match(text).hasMatch();
}
}  // namespace

namespace SqlConsole {

bool GerenciaAcesso(const QString& sql) {
  const QString comandos = semComentarios(sql, false);
  if (temComandoDeAcesso(comandos)) return true;
  // Statements run from a text by EXECUTE STATEMENT are looked at as well.
  static const QRegularExpression dinamico(QStringLiteral("\\bEXECUTE\\s+STATEMENT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  // EXECUTE STATEMENT 'GRANT ...' shows no GRANT while strings are blanked, but the second pass
  // keeps string contents and finds it. That wider pass runs only when EXECUTE STATEMENT appears,
  // so a GRANT inside ordinary data is not refused.
  return dinamico.match(comandos).hasMatch() && temComandoDeAcesso(semComentarios(sql, true));
}

bool PedePalavraChave(TmodVESTRA& dm) {
  QString typed;
  if (!dm.prompt().inputText(QStringLiteral("Palavra chave"), QStringLiteral("Chave para acesso:"),
                             typed, true))
    return false;
  // A blank setting falls back to the keyword of a default-constructed Configura. The typed text
  // is compared exactly: it is not trimmed and case counts.
  const QString chave = dm.config.PALAVRACHAVE.trimmed().isEmpty() ? Configura().PALAVRACHAVE
                                                                   : dm.config.PALAVRACHAVE;
  if (typed != chave) {
    dm.prompt().error(QStringLiteral("A palavra chave esta incorreta!"));
    return false;
  }
  return true;
}

bool Executa(TmodVESTRA& dm, const QString& sql) {
  Database& db = dm.db();
  // This refusal shows no message, and it keeps the console from committing a transaction that
  // other code has open.
  if (db.inTransaction()) return false;
  if (GerenciaAcesso(sql)) {
    dm.prompt().warn(
        QStringLiteral("Este console não executa comandos de usuários, papéis ou permissões do "
                       "banco de dados (USER, ROLE, GRANT, REVOKE).\r"
                       "Eles alteram os usuários do Firebird desta máquina; use as ferramentas "
                       "do próprio Firebird para isso."));
    return false;
  }
  try {
    db.begin();
    db.exec(sql);
    db.commit();
  } catch (const DatabaseError&) {
    // begin can throw before it sets the flag, so rollback is tried only when the flag shows an
    // open transaction.
    if (db.inTransaction()) db.rollback();
    dm.prompt().inform(
        QStringLiteral("Não foi possível realizar o comando para o banco de dados!"));
    return false;
  }
  dm.prompt().inform(QStringLiteral("O comando SQL foi executado com sucesso!"));
  return true;
}

void Abre(TmodVESTRA& dm) {
  if (!PedePalavraChave(dm)) return;
  TdlgExecutaSQL dlg(dm);
  dm.ui().exec(dlg);
}

}  // namespace SqlConsole
