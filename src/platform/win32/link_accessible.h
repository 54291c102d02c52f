#pragma once

#include <oleacc.h>
#include <windows.h>

#include <optional>

#include "core/hyperlink/link_actions.h"

namespace shiftpad {

// What the link's accessible object asks of the hyperlink box, on the box's thread.
class AccessibleLinkSource {
 public:
  virtual ~AccessibleLinkSource() = default;
  virtual LinkDescription describe_link() const = 0;
  // The box's left press, exactly as the mouse gives it.
  virtual void press() = 0;
};

class LinkAccessible;

// Serves the hyperlink box's own accessible object: a link whose name, default action and
// visited state come from the core, and whose default action is the box's left press.
// Everything else (place, parent, visibility) comes from the system's standard object for
// the window. The object outlives the window while clients hold it; disconnect() cuts it
// off from the box, after which it answers every call with RPC_E_DISCONNECTED.
class LinkAccessibleServer {
 public:
  LinkAccessibleServer() = default;
  LinkAccessibleServer(const LinkAccessibleServer&) = delete;
  LinkAccessibleServer& operator=(const LinkAccessibleServer&) = delete;
  LinkAccessibleServer(LinkAccessibleServer&&) = delete;
  LinkAccessibleServer& operator=(LinkAccessibleServer&&) = delete;
  ~LinkAccessibleServer() { disconnect(); }

  // The answer to WM_GETOBJECT for the box's client area; nullopt for any other object
  // (the window's frame, UI Automation), which the default handling answers.
  std::optional<LRESULT> answer_get_object(HWND window, WPARAM wparam, LPARAM lparam,
                                           AccessibleLinkSource& source);
  // Called when the window is destroyed.
  void disconnect();

 private:
  LinkAccessible* object_ = nullptr;
};

}  // namespace shiftpad
