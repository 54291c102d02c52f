/*
 * Tells screen readers about the form's controls in two ways: it sets their reading order through
 * the z-order and names the system's controls through the accessibility property service.
 * AccPropServices takes one service object per call and releases it when the call returns. Without
 * the service the names are skipped, but the order is still set. describe runs once the controls
 * exist; forget must run before they are destroyed, with the same control list and lookup, so that
 * the same handles are cleared.
 */
#include "platform/win32/screen_reader_support.h"

// clang-format off
#include <initguid.h>  // defines the property GUIDs that oleacc.h declares
#include <oleacc.h>
// clang-format on

#include <array>
#include <string>

#include "core/rules/screen_reader_rules.h"

namespace shiftpad {
namespace {

class AccPropServices {
 public:
  AccPropServices() {
    // This fails when COM is not initialised on the calling thread, which leaves the program with
    // no annotations.
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
      // The pointer is reset explicitly, so a failed call never leaves anything for the destructor
      // to release.
      services_ = nullptr;
    }
  }
  AccPropServices(const AccPropServices&) = delete;
  AccPropServices& operator=(const AccPropServices&) = delete;
  AccPropServices(AccPropServices&&) = delete;
  AccPropServices& operator=(AccPropServices&&) = delete;
  // Releases the one reference taken in the constructor; copies and moves are deleted, so it is
  // released once only.
  ~AccPropServices() {
    if (services_ != nullptr) {
      services_->Release();
    }
  }
  // nullptr when the system offers no annotation service.
  IAccPropServices* get() const { return services_; }

 private:
  IAccPropServices* services_ = nullptr;
};

void name_control(IAccPropServices& services, HWND control, std::u16string_view name) {
  // An empty name is not set, so the control keeps the name the system derives for it; the result
  // of SetHwndPropStr is not checked.
  if (!name.empty()) {
    const std::wstring wide(name.begin(), name.end());
    services.SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            PROPID_ACC_NAME, wide.c_str());
  }
}

// The hyperlink box answers for itself (link_accessible.h); the system's controls are
// described by annotations on their standard objects.
bool is_annotated(const ControlForm& control) { return control.kind != UnitKind::HyperlinkBox; }

void put_in_reading_order(std::span<const ControlForm> controls,
                          const std::function<HWND(UnitId)>& native_control) {
  // Each goes to the bottom in turn, so the first to be read ends up first.
  for (const UnitId id : screen_reader_order(controls)) {
    // Worked example: for the order A, B, C, A goes to the bottom first, then B goes below A and C
    // below B, so from top to bottom the order reads A, B, C.
    SetWindowPos(native_control(id), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
}

}  // namespace

void annotate_controls(IAccPropServices& services, std::span<const ControlForm> controls,
                       const std::function<HWND(UnitId)>& native_control) {
  for (const ControlForm& control : controls) {
    if (is_annotated(control)) {
      name_control(services, native_control(control.id), accessible_name(control));
    }
  }
}

void clear_control_annotations(IAccPropServices& services, std::span<const ControlForm> controls,
                               const std::function<HWND(UnitId)>& native_control) {
  // Only the name was set on each control, so only the name is cleared.
  std::array properties{PROPID_ACC_NAME};
  for (const ControlForm& control : controls) {
    if (is_annotated(control)) {
      services.ClearHwndProps(native_control(control.id), static_cast<DWORD>(OBJID_CLIENT),
                              CHILDID_SELF, properties.data(), static_cast<int>(properties.size()));
    }
  }
}

void describe_for_screen_readers(std::span<const ControlForm> controls,
                                 const std::function<HWND(UnitId)>& native_control) {
  put_in_reading_order(controls, native_control);
  // The service is created for this call alone and released when the function returns.
  const AccPropServices services;
  if (services.get() != nullptr) {
    annotate_controls(*services.get(), controls, native_control);
  }
}

void forget_screen_reader_descriptions(std::span<const ControlForm> controls,
                                       const std::function<HWND(UnitId)>& native_control) {
  const AccPropServices services;
  if (services.get() != nullptr) {
    clear_control_annotations(*services.get(), controls, native_control);
  }
}

}  // namespace shiftpad
