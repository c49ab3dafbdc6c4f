#pragma once
#include <functional>

class Prompt;

// Runs one user action: a refusal or a database error is shown through the prompt with its own
// message, an abort ends the action silently. False when the action did not complete.
bool runGuarded(Prompt& prompt, const std::function<void()>& action);
