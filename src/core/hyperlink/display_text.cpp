/*
 * Picks a hyperlink's shown text: its configured text if there is any, else the address for its
 * link kind decoded from code page 936 bytes.
 */
#include "core/hyperlink/display_text.h"

#include "core/codec/cp936_codec.h"

namespace shiftpad {

std::u16string hyperlink_display_text(const HyperlinkSettings& settings) {
  if (!settings.text.empty()) {
    return std::u16string(settings.text);
  }
  const std::string_view address =
      settings.link_kind == LinkKind::WebAddress ? settings.web_address : settings.email_address;
  return decode_cp936(address);
}

}  // namespace shiftpad
