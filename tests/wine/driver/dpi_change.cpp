/*
 * Copies the suggested rectangle into a page allocated in the target process, sends WM_DPICHANGED
 * pointing at it, then frees the page.
 */
#include "dpi_change.h"

namespace driver {

bool send_dpi_changed(HANDLE process, HWND window, int dpi, const RECT& suggested) {
  void* remote =
      VirtualAllocEx(process, nullptr, sizeof(suggested), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote == nullptr) {
    return false;
  }
  const bool written =
      WriteProcessMemory(process, remote, &suggested, sizeof(suggested), nullptr) != FALSE;
  if (written) {
    const auto dpi_word = static_cast<WORD>(dpi);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi_word, dpi_word),
                 reinterpret_cast<LPARAM>(remote));
  }
  // SendMessageW returns only after the receiver has handled the message, so by now the page is no
  // longer read.
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return written;
}

}  // namespace driver
