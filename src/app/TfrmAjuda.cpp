/*
 * Runs a single non-modal help window that shows local HTML pages in a QTextBrowser. A
 * function-local QPointer records the open window and clears itself when the window, deleted on
 * close, goes away. abre reuses that window or makes a new one owned by the screen that asked.
 * mostra loads a page and remembers the index beside it, and the window title follows each page's
 * document title.
 */
#include "app/TfrmAjuda.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
QPointer<TfrmAjuda>& current() {
  static QPointer<TfrmAjuda> window;
  return window;
}
}  // namespace

TfrmAjuda::TfrmAjuda(QWidget* parent) : QDialog(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmAjuda"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Ajuda do VESTRA"));
  setModal(false);

  m_browser = new QTextBrowser;
  m_browser->setObjectName(QStringLiteral("txtAjuda"));
  m_browser->setOpenLinks(true);
  m_browser->setOpenExternalLinks(false);
  m_btnIndice = new QPushButton(QStringLiteral("Í&ndice"));
  m_btnIndice->setObjectName(QStringLiteral("btnIndice"));
  m_btnVoltar = new QPushButton(QStringLiteral("&Voltar"));
  m_btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
  m_btnVoltar->setEnabled(false);
  m_btnFechar = new QPushButton(QStringLiteral("&Fechar"));
  m_btnFechar->setObjectName(QStringLiteral("btnFechar"));
  // No button acts as default, so pressing Enter in the browser does not click Índice or Fechar.
  for (QPushButton* b : {m_btnIndice, m_btnVoltar, m_btnFechar}) b->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnIndice);
  buttons->addWidget(m_btnVoltar);
  buttons->addStretch();
  buttons->addWidget(m_btnFechar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_browser, 1);
  layout->addLayout(buttons);

  connect(m_btnIndice, &QPushButton::clicked, this, [this] { mostra(m_indice); });
  connect(m_btnVoltar, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
  connect(m_browser, &QTextBrowser::backwardAvailable, m_btnVoltar, &QWidget::setEnabled);
  connect(m_browser, &QTextBrowser::sourceChanged, this, &TfrmAjuda::atualizaTitulo);
  resize(720, 560);
}

TfrmAjuda* TfrmAjuda::aberta() { return current(); }

TfrmAjuda* TfrmAjuda::abre(const QUrl& page, QWidget* over) {
  TfrmAjuda* window = current();
  QWidget* owner = over ? over->window() : nullptr;
  // When the request comes from the help window itself, the owner stays the help window's current
  // parent, so asking from inside does not recreate it.
  if (qobject_cast<TfrmAjuda*>(owner)) owner = window ? window->parentWidget() : nullptr;
  // A window left with another screen would be out of reach under a modal dialog: the help
  // window follows the screen that asked for it.
  if (window && window->parentWidget() != owner) {
    window->close();
    window = nullptr;
  }
  if (!window) {
    window = new TfrmAjuda(owner);
    current() = window;
  }
  window->mostra(page);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void TfrmAjuda::mostra(const QUrl& page) {
  // The index sits beside the pages.
  m_indice = page.resolved(QUrl(QStringLiteral("0.html")));
  // A missing local file gets an escaped error page instead of an empty browser. Only local files
  // are checked; other schemes go straight to setSource.
  if (page.isLocalFile() && !QFileInfo::exists(page.toLocalFile())) {
    m_browser->setHtml(QStringLiteral("<h2>Página de ajuda não encontrada</h2><p>%1</p>")
                           .arg(page.toLocalFile().toHtmlEscaped()));
    atualizaTitulo();
    return;
  }
  m_browser->setSource(page);
}

void TfrmAjuda::atualizaTitulo() {
  const QString title = m_browser->documentTitle().trimmed();
  setWindowTitle(title.isEmpty() ? QStringLiteral("Ajuda do VESTRA") : title);
}
