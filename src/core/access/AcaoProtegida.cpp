/*
 * Runs a screen action, showing a refusal's message or the database error's engine text through
 * the prompt; an Abort and any other exception pass on to the caller.
 */
#include "core/access/AcaoProtegida.h"

#include "core/Refusal.h"
#include "core/ui/Prompt.h"

namespace AcaoProtegida {
bool executa(Prompt& prompt, const std::function<void()>& acao) {
  try {
    acao();
    return true;
  } catch (const Refusal& r) {
    prompt.error(r.message());
  } catch (const DatabaseError& e) {
    // The engine's own text (message), not the plain-words userMessage.
    prompt.error(e.message());
  }
  return false;
}
}  // namespace AcaoProtegida
