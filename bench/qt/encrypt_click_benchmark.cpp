// Run in a real X server (bench/linux/click_benchmark.py starts one). Each measurement is
// what the user waits for: a click of 加密 until the output box has painted, beside a bare
// QLineEdit given the same ciphertext, and the runtime's own part of the click alone.
//
//   qt_encrypt_click_benchmark [--benchmark_filter=...]       warm: repeated clicks
//   qt_encrypt_click_benchmark --cold=WHAT:KIND:BYTES          one first click, in ms, after
//                                                              the input has been painted
//   qt_encrypt_click_benchmark --shots=DIR                     PNGs of the edit boxes
// WHAT is program or a bare box (bare_default, bare_noshaping, bare_nohinting); KIND is
// random or prose.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bench/click_inputs.h"
#include "bench/core_click.h"
#include "core/app/main_form.h"
#include "core/form/unit_id.h"
#include "core/runtime/runtime.h"
#include "platform/qt/qt_platform_layer.h"
#include "platform/qt/xdg_link_shell.h"

namespace shiftpad {
namespace {

constexpr std::array kSizes{1 << 10, 10 << 10, 100 << 10, 1 << 20};

QString to_qstring(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

void wait_until_exposed(QWidget* widget) {
  widget->show();
  while (widget->windowHandle() == nullptr || !widget->windowHandle()->isExposed()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  QApplication::processEvents();
}

// The program's window with the input already pasted and painted.
class ProgramWindow {
 public:
  explicit ProgramWindow(const std::u16string& input)
      : platform_(shell_), runtime_(platform_, main_form()) {
    runtime_.start_runtime();
    runtime_.load_window(units::窗口);
    wait_until_exposed(platform_.window());
    platform_.set_control_text(units::编辑框1, input);
    platform_.window()->repaint();
  }
  void clear_output() {
    platform_.set_control_text(units::编辑框2, u"");
    output()->repaint();
  }
  void click() {
    button()->click();
    output()->repaint();
  }
  QWidget* output() const { return platform_.window()->control(units::编辑框2); }
  QWidget* input() const { return platform_.window()->control(units::编辑框1); }
  QWidget* window() const { return platform_.window(); }

 private:
  QPushButton* button() const {
    return qobject_cast<QPushButton*>(platform_.window()->control(units::按钮2));
  }
  XdgLinkShell shell_;
  QtPlatformLayer platform_;
  Runtime runtime_;
};

void apply_variant(QWidget* edit, std::string_view variant) {
  QFont font = edit->font();
  if (variant == "bare_noshaping" || variant == "bare_nohinting") {
    font.setStyleStrategy(QFont::PreferNoShaping);
  }
  if (variant == "bare_nohinting") {
    font.setHintingPreference(QFont::PreferNoHinting);
  }
  edit->setFont(font);
}

// A top-level QLineEdit the size of the output box, as the toolkit makes it.
std::unique_ptr<QLineEdit> bare_box(std::string_view variant) {
  auto edit = std::make_unique<QLineEdit>();
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->resize(216, 24);
  apply_variant(edit.get(), variant);
  wait_until_exposed(edit.get());
  return edit;
}

void set_and_paint(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  edit->repaint();
}

void program_click(benchmark::State& state, const std::string& kind) {
  ProgramWindow program(input_of(kind, static_cast<std::size_t>(state.range(0))));
  program.click();        // the first click loads the glyphs; the ones measured find them
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    state.PauseTiming();
    program.clear_output();
    state.ResumeTiming();
    program.click();
  }
}

void core_click(benchmark::State& state, const std::string& kind) {
  CoreClick core(input_of(kind, static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    core.click();
  }
}

void bare_set_text(benchmark::State& state, const std::string& kind, const std::string& variant) {
  const QString cipher =
      to_qstring(ciphertext_of(input_of(kind, static_cast<std::size_t>(state.range(0)))));
  auto edit = bare_box(variant);
  set_and_paint(edit.get(), cipher);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    state.PauseTiming();
    set_and_paint(edit.get(), QString());
    state.ResumeTiming();
    set_and_paint(edit.get(), cipher);
  }
}

// A key typed at the end of an input box holding 1 MiB, until it has painted; typing and
// erasing by turns keeps the text's length.
void key_press(benchmark::State& state, const std::string& kind) {
  ProgramWindow program(input_of(kind, 1 << 20));
  QWidget* input = program.input();
  input->setFocus();
  bool erase = false;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    const int key = erase ? Qt::Key_Backspace : Qt::Key_A;
    const QString text = erase ? QString(QChar(8)) : QStringLiteral("a");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(input, &press);
    QApplication::sendEvent(input, &release);
    input->repaint();
    erase = !erase;
  }
}

void bare_default(benchmark::State& state, const std::string& kind) {
  bare_set_text(state, kind, "bare_default");
}
void bare_noshaping(benchmark::State& state, const std::string& kind) {
  bare_set_text(state, kind, "bare_noshaping");
}
void bare_nohinting(benchmark::State& state, const std::string& kind) {
  bare_set_text(state, kind, "bare_nohinting");
}

void input_sizes(benchmark::internal::Benchmark* benchmark) {
  for (const int size : kSizes) {
    benchmark->Arg(size);
  }
  benchmark->Unit(benchmark::kMillisecond);
}

// Each as "what/kind/bytes".
#define CLICK_BENCHMARKS(kind)                                        \
  BENCHMARK_CAPTURE(program_click, kind, #kind)->Apply(input_sizes);  \
  BENCHMARK_CAPTURE(core_click, kind, #kind)->Apply(input_sizes);     \
  BENCHMARK_CAPTURE(bare_default, kind, #kind)->Apply(input_sizes);   \
  BENCHMARK_CAPTURE(bare_noshaping, kind, #kind)->Apply(input_sizes); \
  BENCHMARK_CAPTURE(bare_nohinting, kind, #kind)->Apply(input_sizes); \
  BENCHMARK_CAPTURE(key_press, kind, #kind)->Unit(benchmark::kMillisecond)

CLICK_BENCHMARKS(random);
CLICK_BENCHMARKS(prose);

// One first click in this fresh process, printed as "cold WHAT KIND BYTES MS".
int run_cold(const std::string& request) {
  const auto first = request.find(':');
  const auto second = request.find(':', first + 1);
  const std::string what = request.substr(0, first);
  const std::string kind = request.substr(first + 1, second - first - 1);
  const auto bytes = static_cast<std::size_t>(std::stoul(request.substr(second + 1)));
  const std::u16string input = input_of(kind, bytes);
  QElapsedTimer timer;
  qint64 nanoseconds = 0;
  if (what == "program") {
    ProgramWindow program(input);
    timer.start();
    program.click();
    nanoseconds = timer.nsecsElapsed();
  } else {
    const QString cipher = to_qstring(ciphertext_of(input));
    auto edit = bare_box(what);
    // The program's window has painted the pasted input before its click, which loads the
    // fonts its first layout needs; the bare box paints the same text first.
    set_and_paint(edit.get(), to_qstring(input));
    timer.start();
    set_and_paint(edit.get(), cipher);
    nanoseconds = timer.nsecsElapsed();
  }
  std::printf("cold %s %s %zu %.1f\n", what.c_str(), kind.c_str(), bytes,
              static_cast<double>(nanoseconds) / 1e6);
  return 0;
}

// The edit boxes with Latin and Chinese text: the program's window, and a pair of bare
// boxes for each font variant.
int run_shots(const QString& folder) {
  const std::u16string latin = u"The quick brown fox jumps over the lazy dog 0123";
  const std::u16string chinese = u"今天早上下了一场小雨，街上的行人都撑着伞。";
  ProgramWindow program(latin);
  QApplication::processEvents();
  qobject_cast<QLineEdit*>(program.output())->setText(to_qstring(chinese));
  qobject_cast<QLineEdit*>(program.input())->setCursorPosition(0);
  program.window()->repaint();
  program.window()->grab().save(folder + "/program.png");
  for (const std::string variant : {"bare_default", "bare_noshaping", "bare_nohinting"}) {
    QWidget pair;
    QVBoxLayout layout(&pair);
    for (const auto& text : {latin, chinese}) {
      auto* edit = new QLineEdit(to_qstring(text), &pair);
      edit->setFixedWidth(360);
      edit->setCursorPosition(0);
      apply_variant(edit, variant);
      layout.addWidget(edit);
    }
    wait_until_exposed(&pair);
    pair.grab().save(folder + "/" + QString::fromStdString(variant) + ".png");
  }
  return 0;
}

}  // namespace
}  // namespace shiftpad

int main(int argc, char* argv[]) {
  const QApplication application(argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--cold=")) {
      return shiftpad::run_cold(std::string(argument.substr(7)));
    }
    if (argument.starts_with("--shots=")) {
      return shiftpad::run_shots(QString::fromUtf8(argument.substr(8)));
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
