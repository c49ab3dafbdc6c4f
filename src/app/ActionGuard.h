#pragma once
#include <functional>

class Prompt;

// Runs one user action; a refusal or a database error is shown in a message box and the
// action ends there. Returns false when the action was refused or failed.
bool runGuarded(Prompt& prompt, const std::function<void()>& action);
