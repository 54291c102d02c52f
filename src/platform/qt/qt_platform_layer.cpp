#include "platform/qt/qt_platform_layer.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <limits>

#include "core/rules/dpi_scaling.h"
#include "core/rules/screen_reader_rules.h"
#include "core/rules/window_placement.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/frame_extents.h"
#include "platform/qt/frame_watcher.h"
#include "platform/qt/hyperlink_widget.h"
#include "platform/qt/window_icon.h"
#include "platform/qt/xcb_placing.h"
#include "platform/qt/xcb_reading.h"

namespace shiftpad {
namespace {

// The frame's buttons and menu as far as the window manager honours the hints. A normal
// window type keeps the taskbar entry: Qt::Dialog would make the window transient.
Qt::WindowFlags window_flags(const WindowSettings& settings) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  flags.setFlag(Qt::WindowSystemMenuHint, settings.has_window_menu);
  flags.setFlag(Qt::WindowCloseButtonHint, settings.has_close_button);
  flags.setFlag(Qt::WindowMinimizeButtonHint, settings.has_minimise_button);
  flags.setFlag(Qt::WindowMaximizeButtonHint, settings.has_maximise_button);
  flags.setFlag(Qt::WindowStaysOnTopHint, settings.always_on_top);
  if (!settings.taskbar_button) {
    flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
  }
  return flags;
}

QColor to_qcolor(Rgb colour) { return {colour.red, colour.green, colour.blue}; }

QString to_qstring(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QRect to_qrect(Rect rect) {
  return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}

FormScale primary_screen_scale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? FormScale{}
                           : form_scale(screen->devicePixelRatio(), screen->logicalDotsPerInch());
}

// Qt's logical screen size, rounded at a fractional scale, cannot give the device size
// back; one screen is the X server's root window, which holds it exactly.
Size device_screen_size(FormScale scale) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return {};
  }
  xcb_connection_t* connection = qt_xcb_connection();
  if (connection != nullptr && QGuiApplication::screens().size() == 1) {
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (root != nullptr) {
      return {root->width_in_pixels, root->height_in_pixels};
    }
  }
  const QSize size = screen->geometry().size();
  return {rescale_pixels(size.width(), kFormDpi, scale.device_dpi),
          rescale_pixels(size.height(), kFormDpi, scale.device_dpi)};
}

QLineEdit* make_edit_box(const EditBoxSettings& settings, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  // With no limit of its own, lift Qt's: its default 32,767 would also cut what the
  // program writes.
  edit->setMaxLength(settings.max_length > 0 ? settings.max_length
                                             : std::numeric_limits<int>::max());
  edit->setFrame(true);
  edit->setReadOnly(settings.read_only);
  edit->setEchoMode(settings.password ? QLineEdit::Password : QLineEdit::Normal);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, to_qcolor(settings.background_colour));
  palette.setColor(QPalette::Text, to_qcolor(settings.text_colour));
  if (settings.hide_selection) {
    // The selection stays but is not shown while the window is inactive.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     to_qcolor(settings.background_colour));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     to_qcolor(settings.text_colour));
  }
  edit->setPalette(palette);
  // Shaping only where the script needs it: a box of mixed scripts then lays out several
  // times faster and looks the same. Hinting stays, since without it Latin text blurs.
  QFont font = edit->font();
  font.setStyleStrategy(QFont::PreferNoShaping);
  edit->setFont(font);
  return edit;
}

QPushButton* make_button(const ControlForm& control, QWidget* parent) {
  auto* button = new QPushButton(to_qstring(control.text), parent);
  // Only a default button takes Enter; Qt's auto-default would make any focused one.
  button->setAutoDefault(false);
  button->setDefault(control.button->is_default);
  return button;
}

// The quit message: ends the event loop with its code when the loop fetches it.
class QuitEvent final : public QEvent {
 public:
  explicit QuitEvent(int code) : QEvent(type()), code_(code) {}
  static Type type() {
    static const auto registered = static_cast<Type>(registerEventType());
    return registered;
  }
  int code() const { return code_; }

 private:
  int code_;
};

class QuitReceiver final : public QObject {
 protected:
  bool event(QEvent* event) override {
    if (event->type() != QuitEvent::type()) {
      return QObject::event(event);
    }
    QCoreApplication::exit(static_cast<QuitEvent*>(event)->code());
    return true;
  }
};

}  // namespace

QtPlatformLayer::QtPlatformLayer(LinkShell& link_shell)
    : link_shell_(link_shell), quit_receiver_(std::make_unique<QuitReceiver>()) {
  // Only the runtime ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtPlatformLayer::~QtPlatformLayer() { release_window(); }

PrimaryScreen QtPlatformLayer::primary_screen() {
  const FormScale scale = primary_screen_scale();
  return {device_screen_size(scale), scale};
}

bool QtPlatformLayer::create_window(const WindowForm& form, Rect device_outer,
                                    NativeEvents& events) {
  install_accessible_roles();
  auto* window = new MainWindow(events);
  window_ = window;
  window->setWindowFlags(window_flags(form.settings));
  window->setWindowTitle(to_qstring(form.title));
  scale_ = primary_screen_scale();
  resizable_ = form.settings.resizable;
  resize_window(device_to_logical(device_outer, scale_).size);
  // The native window must exist, still unmapped, for the window manager to measure it;
  // the controls are made while it does.
  if (window->winId() == 0) {
    return false;
  }
  const FrameExtentsRequest frame(*window);
  // The program's resources carry the icon under the form's name for it.
  give_window_icon(*window, QStringLiteral(":/") + QLatin1String(form.icon.resource_name));
  window->set_reading_order(screen_reader_order(form.controls));
  for (const ControlForm& control : form.controls) {
    create_control(control);
  }
  place_client(client_rect_for(device_outer, frame.answer()));
  // Window managers that frame the window only after mapping, or change the frame later.
  frame_watcher_ =
      std::make_unique<FrameWatcher>(static_cast<xcb_window_t>(window->winId()), device_outer,
                                     [this](Rect client) { place_client(client); });
  return true;
}

// `client` is in the X server's pixels, which are Qt's logical ones only at scale 1.
void QtPlatformLayer::place_client(Rect client) {
  const Rect logical = device_to_logical(client, scale_);
  resize_window(logical.size);
  // Once created, a window is placed by its client area (static gravity), so the client
  // goes where the frame's inside corner will be.
  window_->setGeometry(to_qrect(logical));
  if (scale_.device_dpi != kFormDpi) {
    place_native_client(qt_xcb_connection(), static_cast<xcb_window_t>(window_->winId()), client,
                        !resizable_);
  }
}

void QtPlatformLayer::resize_window(Size size) {
  if (resizable_) {
    window_->resize(size.width, size.height);
  } else {
    window_->setFixedSize(size.width, size.height);
  }
}

void QtPlatformLayer::create_control(const ControlForm& control) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case UnitKind::EditBox: {
      QLineEdit* edit = make_edit_box(*control.edit_box, window_);
      QObject::connect(edit, &QLineEdit::textEdited, window_, [this, id = control.id] {
        if (auto* events = window_ ? window_->events() : nullptr) {
          events->on_text_edited(id);
        }
      });
      widget = edit;
      break;
    }
    case UnitKind::Button: {
      QPushButton* button = make_button(control, window_);
      QObject::connect(button, &QPushButton::clicked, window_, [this, id = control.id] {
        if (auto* events = window_ ? window_->events() : nullptr) {
          events->on_button_clicked(id);
        }
      });
      widget = button;
      break;
    }
    case UnitKind::HyperlinkBox:
      widget = new HyperlinkWidget(*control.hyperlink, form_to_logical(control.place, scale_).size,
                                   link_shell_, window_);
      break;
    case UnitKind::Window:
      return;
  }
  if (control.tab_stop) {
    // Only the runtime's rules move the focus by keyboard; a click may still give it.
    widget->setFocusPolicy(Qt::ClickFocus);
  }
  // Where the core names none, the widget keeps Qt's own name (its caption, the link's
  // display text).
  if (const std::u16string_view name = accessible_name(control); !name.empty()) {
    widget->setAccessibleName(to_qstring(name));
  }
  widget->setGeometry(to_qrect(form_to_logical(control.place, scale_)));
  widget->show();
  window_->add_control(control.id, widget);
}

void QtPlatformLayer::show_window() {
  if (window_ == nullptr) {
    return;
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void QtPlatformLayer::destroy_window() {
  if (window_ == nullptr) {
    return;
  }
  frame_watcher_.reset();
  window_->detach_events();
  window_->hide();
  // This may run inside one of the window's own event handlers.
  window_->deleteLater();
}

void QtPlatformLayer::release_window() {
  frame_watcher_.reset();
  if (window_ == nullptr) {
    return;
  }
  window_->detach_events();
  // The loop has ended, so nothing of the window's is still on the stack.
  delete window_.data();
}

QLineEdit* QtPlatformLayer::edit_box(UnitId control) const {
  return window_ ? qobject_cast<QLineEdit*>(window_->control(control)) : nullptr;
}

std::u16string QtPlatformLayer::control_text(UnitId control) {
  const QLineEdit* edit = edit_box(control);
  return edit ? edit->text().toStdU16String() : std::u16string();
}

void QtPlatformLayer::set_control_text(UnitId control, std::u16string_view text) {
  if (QLineEdit* edit = edit_box(control)) {
    // setText reports textChanged only, never textEdited.
    edit->setText(to_qstring(text));
  }
}

void QtPlatformLayer::focus_control(UnitId control) {
  if (QWidget* widget = window_ ? window_->control(control) : nullptr) {
    widget->setFocus(Qt::OtherFocusReason);
  }
}

void QtPlatformLayer::select_all_text(UnitId edit_box) {
  if (auto* box = qobject_cast<QLineEdit*>(window_ ? window_->control(edit_box) : nullptr)) {
    box->selectAll();
  }
}

void QtPlatformLayer::show_focus_cues() {
  if (window_ != nullptr) {
    window_->show_focus_cues();
  }
}

std::optional<UnitId> QtPlatformLayer::focused_control() {
  return window_ ? window_->unit_of(QApplication::focusWidget()) : std::nullopt;
}

int QtPlatformLayer::run_message_loop() { return QApplication::exec(); }

void QtPlatformLayer::post_quit(int code) {
  // Queued, so that the handler that asks for it runs to its end first.
  QCoreApplication::postEvent(quit_receiver_.get(), new QuitEvent(code));
}

void QtPlatformLayer::show_fatal_message(std::u16string_view message) {
  if (window_ != nullptr) {
    // The failure may have struck in the middle of a widget's own work (memory running
    // out inside a text layout): a paint from the message's event loop would run on that
    // half-made state. The window stays on screen as it was last drawn.
    window_->setUpdatesEnabled(false);
  }
  QMessageBox::critical(window_, QCoreApplication::applicationName(), to_qstring(message));
}

void QtPlatformLayer::end_process_now(int code) { std::_Exit(code); }

}  // namespace shiftpad
