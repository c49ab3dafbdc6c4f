#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "PregaoSeed.h"

// Drives the dialogs a panel opens: each opened dialog is shown and handed to the next scripted
// step (none left: it is closed as cancelled); the object names of the opened dialogs are kept.
struct RoteiroDialogos {
  QList<std::function<int(QDialog&)>> passos;
  QStringList abertos;

  void instala(TmodVESTRA& dm) {
    dm.ui().setDriver([this](QDialog& d) {
      abertos << d.objectName();
      if (passos.isEmpty()) return int(QDialog::Rejected);
      auto passo = passos.takeFirst();
      QWidget* antes = QApplication::activeWindow();
      d.show();
      d.activateWindow();
      QApplication::setActiveWindow(&d);  // also over the dialog that opened it
      if (!QTest::qWaitForWindowActive(&d)) qWarning("dialog not active");
      const int r = passo(d);
      d.hide();
      if (antes) QApplication::setActiveWindow(antes);
      return r;
    });
  }
  void depois(std::function<int(QDialog&)> passo) { passos << std::move(passo); }
};

namespace Teclado {
template <typename T>
inline T* filho(QWidget& w, const QString& nome) {
  T* c = w.findChild<T*>(nome);
  if (!c) qFatal("no control %s", qPrintable(nome));
  return c;
}

inline QWidget* foco(QWidget& janela) {
  QWidget* f = QApplication::focusWidget();
  return f && janela.isAncestorOf(f) ? f : &janela;
}

// Keys to whatever has the focus in the window.
inline void tecla(QWidget& janela, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(foco(janela), k, m);
}
// A button's mnemonic clicks it after a short animation: the click has happened on return.
inline void alt(QWidget& janela, char letra) {
  QWidget* w = janela.window();
  QTest::keyClick(foco(janela), Qt::Key(Qt::Key_A + (letra - 'a')), Qt::AltModifier);
  auto pressionado = [w] {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (b->isDown()) return true;
    return false;
  };
  QElapsedTimer relogio;
  relogio.start();
  do QTest::qWait(20);
  while (pressionado() && relogio.elapsed() < 5000);
}
inline void digita(QWidget& janela, const QString& texto) { QTest::keyClicks(foco(janela), texto); }
// Replaces the focused text box's contents by typing.
inline void redigita(QWidget& janela, const QString& texto) {
  if (auto* e = qobject_cast<QLineEdit*>(foco(janela))) e->selectAll();
  QTest::keyClicks(foco(janela), texto);
}
inline QString focado(QWidget& janela) { return foco(janela)->objectName(); }
}  // namespace Teclado
