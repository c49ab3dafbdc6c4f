#pragma once
#include <functional>

class DatabaseError;
class Prompt;

// Runs one user action: a refusal or a database error is shown through the prompt with its own
// message, an abort ends the action silently. False when the action did not complete.
bool runGuarded(Prompt& prompt, const std::function<void()>& action);

// A database refusal in plain words, the engine's text under the details button and in the
// error log.
void showDatabaseError(Prompt& prompt, const DatabaseError& error);
