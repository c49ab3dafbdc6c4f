/*
 * Runs an action and shows a Refusal or DatabaseError as an error, ends quietly on Abort, and lets
 * every other exception through.
 */
#include "registers/Guarded.h"

#include "core/Refusal.h"
#include "core/ui/Prompt.h"

bool guarded(Prompt& prompt, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const Refusal& e) {
    prompt.error(e.message());
  } catch (const DatabaseError& e) {
    prompt.error(e.message());
  } catch (const Abort&) {
  }
  return false;
}
