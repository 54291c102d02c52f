// The toolkit's own cost of the program's window, for bench/linux/startup_benchmark.py to
// start beside it: a plain top-level QWidget with the same title, size, two line edits,
// two buttons and a label in the form's places, shown as Qt shows any window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  const QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("加解密程序  By:Voskar"));
  window.setFixedSize(272, 154);
  auto* input = new QLineEdit(&window);
  input->setGeometry(24, 16, 216, 24);
  auto* decrypt = new QPushButton(QStringLiteral("解密"), &window);
  decrypt->setGeometry(48, 51, 56, 26);
  auto* encrypt = new QPushButton(QStringLiteral("加密"), &window);
  encrypt->setGeometry(157, 51, 56, 26);
  auto* output = new QLineEdit(&window);
  output->setGeometry(24, 88, 216, 24);
  auto* link = new QLabel(QStringLiteral("软件来自Quorrin论坛"), &window);
  link->setGeometry(16, 120, 216, 16);
  window.show();
  return QApplication::exec();
}
