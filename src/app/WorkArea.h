#pragma once
#include <QMdiArea>
#include <QPixmap>

// The main window's work area: child windows over a background picture that fills it.
class WorkArea : public QMdiArea {
  Q_OBJECT

 public:
  explicit WorkArea(QWidget* parent = nullptr);
  // The size child windows are fitted to: the picture (the visible area) less 5 pixels.
  QSize childSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap m_logo;
};
