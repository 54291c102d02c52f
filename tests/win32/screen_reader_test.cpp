// What a screen reader reads of the real main window through MSAA, in the program's own
// process: AccessibleObjectFromWindow on the window built from the form, with a shell that
// records what the link hands it instead of opening anything. Here, unlike from another
// process, the link's object can be kept past its window and asked for children.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/main_form.h"
#include "hyperlink/recording_shell.h"
#include "ignored_events.h"
#include "platform/win32/main_window.h"

namespace shiftpad {
namespace {

struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
using AccessiblePtr = std::unique_ptr<IAccessible, Releaser>;

VARIANT self() {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = CHILDID_SELF;
  return child;
}

std::optional<std::wstring> text_of(HRESULT result, BSTR text) {
  std::optional<std::wstring> answer;
  if (result == S_OK && text != nullptr) {
    answer.emplace(text, SysStringLen(text));
  }
  SysFreeString(text);
  return answer;
}

std::optional<std::wstring> name_of(IAccessible& object) {
  BSTR name = nullptr;
  const HRESULT result = object.get_accName(self(), &name);
  return text_of(result, name);
}

std::optional<std::wstring> default_action_of(IAccessible& object) {
  BSTR action = nullptr;
  const HRESULT result = object.get_accDefaultAction(self(), &action);
  return text_of(result, action);
}

LONG number_of(HRESULT result, VARIANT& value) {
  const LONG number = result == S_OK && value.vt == VT_I4 ? value.lVal : -1;
  VariantClear(&value);
  return number;
}

LONG role_of(IAccessible& object) {
  VARIANT role{};
  return number_of(object.get_accRole(self(), &role), role);
}

LONG state_of(IAccessible& object) {
  VARIANT state{};
  return number_of(object.get_accState(self(), &state), state);
}

class ScreenReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_TRUE(MainWindow::register_classes(GetModuleHandleW(nullptr)));
    window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), shell_);
    ASSERT_TRUE(window_->create(main_form(), {{0, 0}, main_form().outer_size}, events_));
  }
  void TearDown() override {
    window_.reset();
    CoUninitialize();
  }

  HWND control(UnitId id) const {
    return GetDlgItem(window_->handle(), static_cast<int>(static_cast<UINT_PTR>(id)));
  }

  static AccessiblePtr client_object(HWND window) {
    void* object = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                      __uuidof(IAccessible), &object);
    return AccessiblePtr(SUCCEEDED(result) ? static_cast<IAccessible*>(object) : nullptr);
  }

  AccessiblePtr link() const { return client_object(control(units::超级链接框1)); }

  testing::RecordingShell shell_;
  testing::IgnoredEvents events_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ScreenReader, TheLinkIsALinkNamedByItsTextThatJumps) {
  const AccessiblePtr object = link();
  ASSERT_TRUE(object);
  EXPECT_EQ(role_of(*object), ROLE_SYSTEM_LINK);
  EXPECT_EQ(name_of(*object), L"软件来自Quorrin论坛");
  EXPECT_EQ(default_action_of(*object), L"Jump");
  const LONG state = state_of(*object);
  EXPECT_EQ(state & (STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_TRAVERSED),
            STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE);
}

TEST_F(ScreenReader, TheDefaultActionOpensTheTargetAndTheLinkReadsAsVisited) {
  const AccessiblePtr object = link();
  ASSERT_TRUE(object);
  EXPECT_EQ(object->accDoDefaultAction(self()), S_OK);
  EXPECT_EQ(shell_.opened, std::vector<std::string>{std::string(kForumAddress)});
  EXPECT_NE(state_of(*object) & STATE_SYSTEM_TRAVERSED, 0);
  // Only the link itself: it has no children whose action could be asked for.
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = 1;
  EXPECT_EQ(object->accDoDefaultAction(child), E_INVALIDARG);
  EXPECT_EQ(shell_.opened.size(), 1U);
}

TEST_F(ScreenReader, AnObjectKeptPastTheWindowAnswersThatItIsGone) {
  const AccessiblePtr object = link();
  ASSERT_TRUE(object);
  window_->destroy();  // the box's own object lives on until the MainWindow goes
  EXPECT_EQ(object->accDoDefaultAction(self()), RPC_E_DISCONNECTED);
  EXPECT_EQ(name_of(*object), std::nullopt);
  EXPECT_TRUE(shell_.opened.empty());
}

// The system's standard objects, as Wine answers them too. (The edit boxes' names are
// annotations, which Wine does not implement: SetHwndPropStr answers E_NOTIMPL.)
TEST_F(ScreenReader, TheButtonsAndTheWindowAreNamedByTheirCaptionsAndTitle) {
  const AccessiblePtr window = client_object(window_->handle());
  ASSERT_TRUE(window);
  EXPECT_EQ(name_of(*window), L"加解密程序  By:Voskar");
  for (const auto& [button, caption] :
       {std::pair{units::按钮1, L"解密"}, {units::按钮2, L"加密"}}) {
    const AccessiblePtr object = client_object(control(button));
    ASSERT_TRUE(object);
    EXPECT_EQ(name_of(*object), caption);
  }
}
}  // namespace
}  // namespace shiftpad
