#pragma once
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

// The new-round alert: a small window in the centre of the screen with the program's icon,
// "Atenção!" and its text. It fades in (10 steps), stays for the given time, fades out (10
// steps) and closes; the user may close it at any moment. Each step of its timer is passo(), so
// tests walk it without waiting.
class AvisoRodada : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPassos = 10;
  static constexpr int kIntervaloPasso = 50;  // ms between fading steps

  AvisoRodada(const QString& texto, int visivelMs, QWidget* parent = nullptr);

  QString texto() const;
  bool ativo() const { return m_fase != Fase::Fim; }
  // One step of the fading; false once the alert has closed.
  bool passo();
  // Shows the alert centred on the screen and starts its timer.
  void inicia();
  void fecha();

 private:
  enum class Fase { Entrando, Visivel, Saindo, Fim };

  QLabel* m_texto;
  QToolButton* m_fechar;
  QTimer* m_timer;
  Fase m_fase = Fase::Entrando;
  int m_passo = 0;
  int m_visivelMs;
};
