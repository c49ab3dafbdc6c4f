/*
 * Runs a user action and turns the program's expected exceptions into prompts; any other exception
 * passes through to the caller.
 */
#include "core/ActionGuard.h"

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/ErrorLog.h"

bool runGuarded(Prompt& prompt, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const Refusal& e) {
    prompt.error(e.message());
  } catch (const DatabaseError& e) {
    showDatabaseError(prompt, e);
  } catch (const Abort&) {
  }
  return false;
}

void showDatabaseError(Prompt& prompt, const DatabaseError& e) {
  // Code 0 is the program's own plain-words failure: it is shown as it stands, with no details
  // button and no log entry.
  if (e.code() == 0) {
    prompt.error(e.message());
    return;
  }
  // The log gets both the plain words and the engine's text before the user sees them.
  ErrorLog::write(e.userMessage(), e.message());
  prompt.errorWithDetails(e.userMessage(), e.message());
}
