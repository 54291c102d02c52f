#include "platform/qt/window_icon.h"

#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <utility>

namespace shiftpad {
namespace {

// Read as PNG, by Qt's own reader: the resource's name has no suffix, and detecting the
// format would load every image plugin Qt has to ask each whether it knows the data.
QIcon bitmap_icon(const QString& path) {
  QIcon icon;
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  if (const QImage image = reader.read(); !image.isNull()) {
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

// The bitmap and the drawing rendered at the other sizes, so that none is scaled from a
// bitmap. The window manager gets one image per size: an icon drawn only from its SVG
// would not offer the 48 x 48 one.
QIcon full_icon(const QString& path) {
  QIcon icon = bitmap_icon(path);
  const QIcon drawing(path + QStringLiteral(".svg"));
  if (!drawing.isNull()) {
    for (const int side : {16, 24, 32, 64, 96, 128}) {
      icon.addPixmap(drawing.pixmap(side, side));
    }
  }
  return icon;
}

// Waits for the window's first paint, then leaves the drawing to the next turn of the
// event loop, after the painted window has reached the screen.
class AfterFirstPaint final : public QObject {
 public:
  AfterFirstPaint(QWidget& window, QString path)
      : QObject(&window), window_(&window), path_(std::move(path)) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, this, &AfterFirstPaint::add_drawing);
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) {
      window_->removeEventFilter(this);
      timer_.start();
    }
    return false;
  }

 private:
  void add_drawing() {
    if (const QIcon icon = full_icon(path_); !icon.isNull()) {
      window_->setWindowIcon(icon);
    }
    deleteLater();
  }

  QWidget* window_;
  QString path_;
  QTimer timer_;
};

}  // namespace

void give_window_icon(QWidget& window, const QString& path) {
  if (const QIcon icon = bitmap_icon(path); !icon.isNull()) {
    window.setWindowIcon(icon);
  }
  new AfterFirstPaint(window, path);
}

}  // namespace shiftpad
