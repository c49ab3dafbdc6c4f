/*
 * A dialog with a monospaced text area and three buttons. Localizar loads a file into the area
 * through the replaceable escolheArquivo, Executar passes the whole text to SqlConsole::Executa,
 * and Fechar rejects the dialog.
 */
#include "core/console/TdlgExecutaSQL.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/console/SqlConsole.h"
#include "core/db/TmodVESTRA.h"

TdlgExecutaSQL::TdlgExecutaSQL(TmodVESTRA& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("dlgExecutaSQL"));
  setWindowTitle(QStringLiteral("Executar Comandos no Banco de Dados"));
  setModal(true);
  resize(700, 450);
  m_texto = new QPlainTextEdit(this);
  m_texto->setObjectName(QStringLiteral("memSQL"));
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(13);
  m_texto->setFont(font);
  auto* localizar = new QPushButton(QStringLiteral("Localizar"), this);
  localizar->setObjectName(QStringLiteral("btnLocalizar"));
  auto* executar = new QPushButton(QStringLiteral("Executar"), this);
  executar->setObjectName(QStringLiteral("btnExecutar"));
  auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  fechar->setObjectName(QStringLiteral("btnFechar"));
  fechar->setToolTip(QStringLiteral("Fecha a janela de edição do registro"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(localizar);
  buttons->addWidget(executar);
  buttons->addStretch();
  buttons->addWidget(fechar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_texto);
  layout->addLayout(buttons);
  connect(localizar, &QPushButton::clicked, this, &TdlgExecutaSQL::btnLocalizarClick);
  connect(executar, &QPushButton::clicked, this, &TdlgExecutaSQL::btnExecutarClick);
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
  // The default chooser accepts only an existing file and returns an empty string when cancelled.
  // Tests assign their own function after construction.
  escolheArquivo = [](QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setNameFilters(
        {QStringLiteral("Arquivos de Texto (*.txt)"), QStringLiteral("Arquivos SQL (*.sql)")});
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
}

void TdlgExecutaSQL::btnLocalizarClick() {
  // An unset chooser, a cancelled choice or a file that cannot be opened each leave the text as it
  // was, with no message.
  const QString path = escolheArquivo ? escolheArquivo(this) : QString();
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  // The file is read as UTF-8 and replaces the whole text.
  m_texto->setPlainText(QString::fromUtf8(file.readAll()));
}

// The result is ignored because Executa shows its own messages, and the text stays in place for
// another try.
void TdlgExecutaSQL::btnExecutarClick() { SqlConsole::Executa(m_dm, m_texto->toPlainText()); }
