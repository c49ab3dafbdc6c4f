#include "core/ActionGuard.h"

#include "core/Refusal.h"
#include "core/Prompt.h"

bool runGuarded(Prompt& prompt, const std::function<void()>& action) {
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
