/*
 * WaitScope calls showWait when it is built and closeWait when it is destroyed, each only if that
 * hook has been installed.
 */
#include "registers/RegisterHooks.h"

std::function<void()> RegisterHooks::showShade;
std::function<void(QWidget*)> RegisterHooks::releaseShade;
std::function<void(const QString&)> RegisterHooks::showWait;
std::function<void()> RegisterHooks::closeWait;
std::function<QRect()> RegisterHooks::clientArea;

WaitScope::WaitScope(const QString& message) {
  if (RegisterHooks::showWait) RegisterHooks::showWait(message);
}

WaitScope::~WaitScope() {
  if (RegisterHooks::closeWait) RegisterHooks::closeWait();
}
