/*
 * Reads what MSAA answers about another process's window into JSON lines, and pairs each reading
 * with the HRESULT of its call. client_object sets up COM for the thread and fetches the window's
 * client object. describe adds role, state, name and default action for one child id, and
 * describe_accessible adds the child count to that. describe_accessible_child lists the children
 * with AccessibleChildren and describes one of them, either as an object of its own or as a simple
 * element through its parent.
 */
#include "accessible_facts.h"

#include <oleacc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Interface ids are taken with __uuidof: MinGW's liboleacc.a exports IID_IAccessible as an
// import stub, and the GUID read from it is garbage (every call then says E_NOINTERFACE).

namespace driver {
namespace {

// The HRESULT is kept as its unsigned 32-bit value, so a failure such as E_NOINTERFACE reads as
// 2147500034 rather than as a negative number.
std::int64_t code_of(HRESULT result) { return static_cast<std::uint32_t>(result); }

// COM for this thread, once: the driver is a single-threaded console program.
void use_com() {
  // Because this is a function-local static, CoInitializeEx runs on the first call only; its
  // result is not looked at.
  static const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  static_cast<void>(initialised);
}

VARIANT child_id(LONG id) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// A null string is written as the empty text, so only the "_hr" entry tells an empty answer from a
// failed one; the string is freed here either way.
void add_text(JsonLine& line, const std::string& key, HRESULT result, BSTR text) {
  line.add(key, text != nullptr ? std::wstring_view(text, SysStringLen(text)) : L"");
  line.add(key + "_hr", code_of(result));
  SysFreeString(text);
}

void add_number(JsonLine& line, const std::string& key, HRESULT result, VARIANT& value) {
  // Any value that is not VT_I4, as when the call failed and left it empty, is written as -1.
  line.add(key, value.vt == VT_I4 ? std::int64_t{value.lVal} : std::int64_t{-1});
  line.add(key + "_hr", code_of(result));
  VariantClear(&value);
}

void describe(JsonLine& line, IAccessible& object, LONG id) {
  const VARIANT self = child_id(id);
  VARIANT role{};
  add_number(line, "role", object.get_accRole(self, &role), role);
  VARIANT state{};
  add_number(line, "state", object.get_accState(self, &state), state);
  // Each call before its reading: the string is an argument too, read in no fixed order.
  BSTR name = nullptr;
  const HRESULT named = object.get_accName(self, &name);
  add_text(line, "name", named, name);
  BSTR action = nullptr;
  const HRESULT has_action = object.get_accDefaultAction(self, &action);
  add_text(line, "default_action", has_action, action);
}

// The control id of the window behind an object; 0 when it has none of its own.
std::int64_t control_id_of(IAccessible& object) {
  HWND window = nullptr;
  if (FAILED(WindowFromAccessibleObject(&object, &window)) || window == nullptr) {
    return 0;
  }
  return GetDlgCtrlID(window);
}

}  // namespace

AccessiblePtr client_object(HWND window, HRESULT& result) {
  use_com();
  void* object = nullptr;
  result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                      __uuidof(IAccessible), &object);
  return AccessiblePtr(SUCCEEDED(result) ? static_cast<IAccessible*>(object) : nullptr);
}

JsonLine describe_accessible(HWND window) {
  HRESULT result = S_OK;
  const AccessiblePtr object = client_object(window, result);
  JsonLine line;
  line.add("found_hr", code_of(result));
  if (!object) {
    return line.add("found", false);
  }
  line.add("found", true);
  describe(line, *object, CHILDID_SELF);
  LONG count = 0;
  const HRESULT counted = object->get_accChildCount(&count);
  return line.add("child_count", std::int64_t{count}).add("child_count_hr", code_of(counted));
}

JsonLine describe_accessible_child(HWND window, long place) {
  HRESULT result = S_OK;
  const AccessiblePtr parent = client_object(window, result);
  LONG count = 0;
  // Places run from 1: with 3 children, place 3 reads children[2], while place 0 or place 4 is
  // refused.
  if (!parent || FAILED(parent->get_accChildCount(&count)) || place < 1 || place > count) {
    return JsonLine().add("found", false).add("found_hr", code_of(result));
  }
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  LONG obtained = 0;
  result = AccessibleChildren(parent.get(), 0, count, children.data(), &obtained);
  JsonLine line;
  // AccessibleChildren may hand back fewer children than were counted, so the place is checked
  // against obtained as well.
  line.add("found", SUCCEEDED(result) && place <= obtained).add("found_hr", code_of(result));
  if (SUCCEEDED(result) && place <= obtained) {
    VARIANT& child = children[static_cast<std::size_t>(place - 1)];
    if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
      void* object = nullptr;
      if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), &object))) {
        const AccessiblePtr accessible(static_cast<IAccessible*>(object));
        describe(line, *accessible, CHILDID_SELF);
        line.add("control_id", control_id_of(*accessible));
      }
    } else if (child.vt == VT_I4) {
      describe(line, *parent, child.lVal);
      line.add("control_id", std::int64_t{0});
    }
  }
  // Only the obtained entries hold values, and clearing them releases any IDispatch pointers among
  // them.
  for (LONG i = 0; i < obtained; ++i) {
    VariantClear(&children[static_cast<std::size_t>(i)]);
  }
  return line;
}

JsonLine do_default_action(HWND window) {
  HRESULT result = S_OK;
  const AccessiblePtr object = client_object(window, result);
  if (object) {
    result = object->accDoDefaultAction(child_id(CHILDID_SELF));
  }
  return JsonLine().add("done", SUCCEEDED(result)).add("hr", code_of(result));
}

JsonLine describe_held_accessible(IAccessible& object) {
  const VARIANT self = child_id(CHILDID_SELF);
  JsonLine line;
  BSTR name = nullptr;
  const HRESULT named = object.get_accName(self, &name);
  add_text(line, "name", named, name);
  VARIANT role{};
  add_number(line, "role", object.get_accRole(self, &role), role);
  return line;
}

}  // namespace driver
