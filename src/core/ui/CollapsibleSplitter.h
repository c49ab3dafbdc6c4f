#pragma once
#include <QSplitter>

// A splitter whose handle, when clicked without dragging, hides or shows the first pane.
class CollapsibleSplitter : public QSplitter {
  Q_OBJECT

 public:
  explicit CollapsibleSplitter(QWidget* parent = nullptr);
  void setHint(const QString& hint);
  bool isCollapsed() const;
  void toggle();

 signals:
  // After the panes changed size, by dragging or by a click.
  void moved();

 protected:
  QSplitterHandle* createHandle() override;

 private:
  QString m_hint;
  int m_openWidth = 0;
};
