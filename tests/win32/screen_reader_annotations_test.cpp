// The names the system's controls get as annotations. Wine's annotation service answers
// E_NOTIMPL and its standard objects report no annotated name, so a recording service
// stands in for it here.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/app/main_form.h"
#include "platform/win32/screen_reader_support.h"

namespace shiftpad {
namespace {

// Stands for the control's window: the unit id as a handle value.
HWND handle_of(UnitId id) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): a handle is only a value here, never read
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(id)));
}

std::string unit_of(HWND window) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(window));
}

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the terminating NUL
  return out;
}

// COM objects are destroyed through Release, never through a pointer to their interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Logs each annotation it is given; only the calls the program makes are answered.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): it lives on the test's stack
class RecordingServices final : public IAccPropServices {
 public:
  std::vector<std::string> log;

  HRESULT WINAPI QueryInterface(REFIID /*id*/, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG WINAPI AddRef() override { return 1; }
  ULONG WINAPI Release() override { return 1; }

  HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                LPCWSTR text) override {
    const bool as_name = property == PROPID_ACC_NAME &&
                         object == static_cast<DWORD>(OBJID_CLIENT) && child == CHILDID_SELF;
    log.push_back("set " + unit_of(window) + (as_name ? " name " : " other ") + utf8(text));
    return S_OK;
  }
  HRESULT WINAPI ClearHwndProps(HWND window, DWORD object, DWORD child,
                                const MSAAPROPID* properties, int count) override {
    const bool name_only = count == 1 && properties[0] == PROPID_ACC_NAME &&
                           object == static_cast<DWORD>(OBJID_CLIENT) && child == CHILDID_SELF;
    log.push_back("clear " + unit_of(window) + (name_only ? " name" : " other"));
    return S_OK;
  }

  HRESULT WINAPI SetPropValue(const BYTE* /*pIDString*/, DWORD /*dwIDStringLen*/,
                              MSAAPROPID /*idProp*/, VARIANT /*var*/) override {
    return unused();
  }
  HRESULT WINAPI SetPropServer(const BYTE* /*pIDString*/, DWORD /*dwIDStringLen*/,
                               const MSAAPROPID* /*paProps*/, int /*cProps*/,
                               IAccPropServer* /*pServer*/, AnnoScope /*annoScope*/) override {
    return unused();
  }
  HRESULT WINAPI ClearProps(const BYTE* /*pIDString*/, DWORD /*dwIDStringLen*/,
                            const MSAAPROPID* /*paProps*/, int /*cProps*/) override {
    return unused();
  }
  HRESULT WINAPI SetHwndProp(HWND /*hwnd*/, DWORD /*idObject*/, DWORD /*idChild*/,
                             MSAAPROPID /*idProp*/, VARIANT /*var*/) override {
    return unused();
  }
  HRESULT WINAPI SetHwndPropServer(HWND /*hwnd*/, DWORD /*idObject*/, DWORD /*idChild*/,
                                   const MSAAPROPID* /*paProps*/, int /*cProps*/,
                                   IAccPropServer* /*pServer*/, AnnoScope /*annoScope*/) override {
    return unused();
  }
  HRESULT WINAPI ComposeHwndIdentityString(HWND /*hwnd*/, DWORD /*idObject*/, DWORD /*idChild*/,
                                           BYTE** /*ppIDString*/,
                                           DWORD* /*pdwIDStringLen*/) override {
    return unused();
  }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE* /*pIDString*/, DWORD /*dwIDStringLen*/,
                                             HWND* /*phwnd*/, DWORD* /*pidObject*/,
                                             DWORD* /*pidChild*/) override {
    return unused();
  }
  HRESULT WINAPI SetHmenuProp(HMENU /*hmenu*/, DWORD /*idChild*/, MSAAPROPID /*idProp*/,
                              VARIANT /*var*/) override {
    return unused();
  }
  HRESULT WINAPI SetHmenuPropStr(HMENU /*hmenu*/, DWORD /*idChild*/, MSAAPROPID /*idProp*/,
                                 LPCWSTR /*str*/) override {
    return unused();
  }
  HRESULT WINAPI SetHmenuPropServer(HMENU /*hmenu*/, DWORD /*idChild*/,
                                    const MSAAPROPID* /*paProps*/, int /*cProps*/,
                                    IAccPropServer* /*pServer*/, AnnoScope /*annoScope*/) override {
    return unused();
  }
  HRESULT WINAPI ClearHmenuProps(HMENU /*hmenu*/, DWORD /*idChild*/, const MSAAPROPID* /*paProps*/,
                                 int /*cProps*/) override {
    return unused();
  }
  HRESULT WINAPI ComposeHmenuIdentityString(HMENU /*hmenu*/, DWORD /*idChild*/,
                                            BYTE** /*ppIDString*/,
                                            DWORD* /*pdwIDStringLen*/) override {
    return unused();
  }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE* /*pIDString*/, DWORD /*dwIDStringLen*/,
                                              HMENU* /*phmenu*/, DWORD* /*pidChild*/) override {
    return unused();
  }

 private:
  HRESULT unused() {
    log.emplace_back("an annotation the program does not make");
    return E_NOTIMPL;
  }
};

#pragma GCC diagnostic pop

std::string unit(UnitId id) { return unit_of(handle_of(id)); }

// The edit boxes are named by the form, the buttons by their captions; the hyperlink box
// describes itself and gets no annotation.
TEST(ScreenReaderAnnotations, TheSystemsControlsAreNamedAndTheNamesTakenBack) {
  RecordingServices services;
  annotate_controls(services, main_form().controls, handle_of);
  std::vector<std::string> expected{
      "set " + unit(units::编辑框1) + " name 输入", "set " + unit(units::编辑框2) + " name 输出",
      "set " + unit(units::按钮1) + " name 解密", "set " + unit(units::按钮2) + " name 加密"};
  std::ranges::sort(expected);
  std::ranges::sort(services.log);
  EXPECT_EQ(services.log, expected);

  services.log.clear();
  clear_control_annotations(services, main_form().controls, handle_of);
  std::ranges::sort(services.log);
  std::vector<std::string> cleared;
  for (const UnitId id : {units::编辑框1, units::编辑框2, units::按钮1, units::按钮2}) {
    cleared.push_back("clear " + unit(id) + " name");
  }
  std::ranges::sort(cleared);
  EXPECT_EQ(services.log, cleared);
}

}  // namespace
}  // namespace shiftpad
