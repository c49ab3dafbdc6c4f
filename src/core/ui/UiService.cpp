/*
 * Runs a dialog modally, or through the driver when one is set.
 */
#include "core/UiService.h"

#include <QDialog>

int UiService::exec(QDialog& dialog) { return m_driver ? m_driver(dialog) : dialog.exec(); }
