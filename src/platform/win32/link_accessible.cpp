#include "platform/win32/link_accessible.h"

#include <string>

#include "platform/win32/wide_text.h"

// Interface ids are taken with __uuidof: MinGW's liboleacc.a exports IID_IAccessible as an
// import stub, so a program that links it before libuuid reads code bytes as the GUID.

namespace shiftpad {
namespace {

bool is_self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// A new BSTR the caller frees; E_OUTOFMEMORY when it cannot be made.
HRESULT to_bstr(std::u16string_view text, BSTR* result) {
  if (result == nullptr) {
    return E_POINTER;
  }
  const std::wstring wide = to_wide(text);
  *result = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

// The link's IAccessible. It overrides what makes the box a link and hands every other
// question to the standard object of the box's window, which knows its place, parent and
// visibility as the system sees them. COM calls it on the box's thread only.
// COM interfaces have no virtual destructor: the object deletes itself in Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): only its Release deletes it
class LinkAccessible final : public IAccessible, public IOleWindow {
 public:
  LinkAccessible(HWND window, IAccessible* standard, AccessibleLinkSource& source)
      : window_(window), standard_(standard), source_(&source) {}
  LinkAccessible(const LinkAccessible&) = delete;
  LinkAccessible& operator=(const LinkAccessible&) = delete;
  LinkAccessible(LinkAccessible&&) = delete;
  LinkAccessible& operator=(LinkAccessible&&) = delete;

  void disconnect() {
    source_ = nullptr;
    if (standard_ != nullptr) {
      standard_->Release();
      standard_ = nullptr;
    }
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
    } else if (iid == __uuidof(IOleWindow)) {
      *object = static_cast<IOleWindow*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      disconnect();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch: the standard object's type information, invoked on this object.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return forward(&IAccessible::GetTypeInfoCount, count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return forward(&IAccessible::GetTypeInfo, index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return forward(&IAccessible::GetIDsOfNames, iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID /*iid*/, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override {
    ITypeInfo* info = nullptr;
    const HRESULT got = GetTypeInfo(0, locale, &info);
    if (FAILED(got)) {
      return got;
    }
    const HRESULT invoked = info->Invoke(static_cast<IAccessible*>(this), id, flags, parameters,
                                         result, exception, argument_error);
    info->Release();
    return invoked;
  }

  // IAccessible: what makes it a link.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return answer_self(child, [&] { return to_bstr(source_->describe_link().name, name); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return answer_self(child, [&] {
      role->vt = VT_I4;
      role->lVal = ROLE_SYSTEM_LINK;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return answer_self(child, [&] {
      const HRESULT got = standard_->get_accState(child, state);
      if (FAILED(got) || state->vt != VT_I4) {
        return FAILED(got) ? got : E_FAIL;
      }
      // As the system's links report themselves; traversed once a press opened the target.
      state->lVal |= STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE;
      if (source_->describe_link().traversed) {
        state->lVal |= STATE_SYSTEM_TRAVERSED;
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return answer_self(child,
                       [&] { return to_bstr(source_->describe_link().default_action, action); });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return answer_self(child, [&] {
      source_->press();
      return S_OK;
    });
  }

  // IAccessible: the rest as the standard object answers it.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return forward(&IAccessible::get_accParent, parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return forward(&IAccessible::get_accChildCount, count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return forward(&IAccessible::get_accChild, child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return forward(&IAccessible::get_accValue, child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return forward(&IAccessible::get_accDescription, child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return forward(&IAccessible::get_accHelp, child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return forward(&IAccessible::get_accHelpTopic, file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return forward(&IAccessible::get_accKeyboardShortcut, child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return forward(&IAccessible::get_accFocus, focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return forward(&IAccessible::get_accSelection, selection);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return forward(&IAccessible::accSelect, flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return forward(&IAccessible::accLocation, left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return forward(&IAccessible::accNavigate, direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return forward(&IAccessible::accHitTest, x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return forward(&IAccessible::put_accName, child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return forward(&IAccessible::put_accValue, child, value);
  }

  // IOleWindow: the box's window, so that clients find it from the object.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr) {
      return E_POINTER;
    }
    *window = source_ != nullptr ? window_ : nullptr;
    return source_ != nullptr ? S_OK : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL /*enter*/) override { return E_NOTIMPL; }

 private:
  ~LinkAccessible() = default;

  template <typename Method, typename... Arguments>
  HRESULT forward(Method method, Arguments... arguments) {
    if (standard_ == nullptr) {
      return RPC_E_DISCONNECTED;
    }
    return (standard_->*method)(arguments...);
  }

  // The link itself has no children: any other child id is not one of its.
  template <typename Answer>
  HRESULT answer_self(const VARIANT& child, Answer answer) {
    if (source_ == nullptr) {
      return RPC_E_DISCONNECTED;
    }
    return is_self(child) ? answer() : E_INVALIDARG;
  }

  HWND window_;
  IAccessible* standard_;
  AccessibleLinkSource* source_;
  LONG references_ = 1;
};
#pragma GCC diagnostic pop

std::optional<LRESULT> LinkAccessibleServer::answer_get_object(HWND window, WPARAM wparam,
                                                               LPARAM lparam,
                                                               AccessibleLinkSource& source) {
  if (static_cast<LONG>(lparam) != OBJID_CLIENT) {
    return std::nullopt;
  }
  if (object_ == nullptr) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
      return std::nullopt;
    }
    object_ = new LinkAccessible(window, standard, source);
  }
  return LresultFromObject(__uuidof(IAccessible), wparam, static_cast<IAccessible*>(object_));
}

void LinkAccessibleServer::disconnect() {
  if (object_ != nullptr) {
    object_->disconnect();
    // Clients in other processes lose their proxies now rather than at their own release.
    CoDisconnectObject(static_cast<IAccessible*>(object_), 0);
    object_->Release();
    object_ = nullptr;
  }
}

}  // namespace shiftpad
