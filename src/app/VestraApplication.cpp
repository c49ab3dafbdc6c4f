/*
 * Turns an exception that escapes event dispatch into a message for the user, so it never reaches
 * Qt's event loop. notify wraps each dispatch and hands the caught exception to messageOf.
 * messageOf rethrows it to pick its text: a refusal or database error shows its own message, an
 * abort gives an empty text that notify does not show, and anything else gets a fixed sentence
 * followed by its detail.
 */
#include "app/VestraApplication.h"

#include <exception>
#include <new>

#include "core/Refusal.h"
#include "core/ui/QtPrompt.h"

VestraApplication::VestraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  showError = [](const QString& text) { QtPrompt().error(text); };
}

QString VestraApplication::messageOf(std::exception_ptr error) {
  const QString unexpected =
      QStringLiteral("Ocorreu um erro inesperado; a operação não foi concluída.\r");
  try {
    std::rethrow_exception(error);
  } catch (const Refusal& e) {
    return e.message();
  } catch (const DatabaseError& e) {
    return e.message();
  } catch (const Abort&) {
    return QString();
  } catch (const std::bad_alloc&) {
    return unexpected + QStringLiteral("Falta memória.");
  } catch (const std::exception& e) {
    return unexpected + QString::fromLocal8Bit(e.what());
  } catch (...) {
    // Nothing is appended to an unknown exception, so the line break is trimmed off.
    return unexpected.trimmed();
  }
}

bool VestraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const QString text = messageOf(std::current_exception());
    if (!text.isEmpty() && showError) showError(text);
  }
  // Reached only when the handler threw, so the event counts as not handled.
  return false;
}
