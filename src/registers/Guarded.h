#pragma once
#include <functional>

class Prompt;

// Runs one user action of a register screen: a refusal or a database error is shown through
// the prompt, an abort ends it silently. False when the action did not complete.
bool guarded(Prompt& prompt, const std::function<void()>& action);
