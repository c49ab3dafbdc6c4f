#pragma once
#include <functional>

class Prompt;

// Runs one user action of a screen: a refusal or a database error is shown with its own
// message and the action counts as not done.
namespace AcaoProtegida {
bool executa(Prompt& prompt, const std::function<void()>& acao);
}
