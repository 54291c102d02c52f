// Key messages as the runtime sees them, with the modifiers read from the thread's
// keyboard state as it stood for the message.
#include "platform/win32/key_translation.h"

#include <gtest/gtest.h>

#include <array>

namespace shiftpad {
namespace {

// Each test starts and ends with the thread's keyboard state as it was: SetUp saves the whole
// 256-byte array and TearDown writes it back, so the modifiers that hold sets never outlast a
// test.
class KeyTranslation : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(GetKeyboardState(saved_.data())); }
  void TearDown() override { SetKeyboardState(saved_.data()); }

  // Changes only the three generic modifier bytes and leaves every other key as read; 0x80, the
  // high bit, is what marks a key as down in that array.
  static void hold(bool shift, bool ctrl, bool alt) {
    std::array<BYTE, 256> state{};
    GetKeyboardState(state.data());
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_MENU] = alt ? 0x80 : 0;
    ASSERT_TRUE(SetKeyboardState(state.data()));
  }

  // Only the message kind and the virtual key are filled in and everything else is zero, so the
  // translation can learn the modifiers only from the keyboard state.
  static MSG message(UINT kind, WPARAM virtual_key) {
    MSG msg{};
    msg.message = kind;
    msg.wParam = virtual_key;
    return msg;
  }

 private:
  std::array<BYTE, 256> saved_{};
};

TEST_F(KeyTranslation, NamesTheKeysTheWindowActsOnAndTheModifiersHeld) {
  struct Case {
    UINT kind;
    WPARAM virtual_key;
    bool shift, ctrl, alt;
    Key key;
  };
  // Shift, Ctrl and Alt come back beside the key rather than folded into it: Tab is Key::Tab with
  // or without Shift, a letter or Space is a press of Key::Other, and WM_SYSKEYDOWN counts as a
  // press too.
  for (const Case& c : {
           Case{WM_KEYDOWN, VK_TAB, false, false, false, Key::Tab},
           Case{WM_KEYDOWN, VK_TAB, true, false, false, Key::Tab},
           Case{WM_KEYDOWN, VK_RETURN, false, true, false, Key::Enter},
           Case{WM_KEYDOWN, VK_ESCAPE, true, false, false, Key::Escape},
           Case{WM_KEYDOWN, VK_F1, false, false, false, Key::F1},
           Case{WM_KEYDOWN, 'A', false, true, false, Key::Other},
           Case{WM_KEYDOWN, VK_SPACE, false, false, false, Key::Other},
           Case{WM_SYSKEYDOWN, VK_F4, false, false, true, Key::Other},  // Alt+F4
           Case{WM_SYSKEYDOWN, VK_ESCAPE, false, false, true, Key::Escape},
       }) {
    hold(c.shift, c.ctrl, c.alt);
    const std::optional<KeyPress> key = translate_key_message(message(c.kind, c.virtual_key));
    ASSERT_TRUE(key.has_value()) << c.virtual_key;
    EXPECT_EQ(key->key, c.key) << c.virtual_key;
    EXPECT_EQ(key->shift, c.shift) << c.virtual_key;
    EXPECT_EQ(key->ctrl, c.ctrl) << c.virtual_key;
    EXPECT_EQ(key->alt, c.alt) << c.virtual_key;
  }
}

// VK_TAB is used in each message, a key that does translate on a key-down, so only the message
// kind can make these come back empty.
TEST_F(KeyTranslation, OnlyKeyDownMessagesArePresses) {
  for (const UINT kind :
       {UINT{WM_KEYUP}, UINT{WM_SYSKEYUP}, UINT{WM_CHAR}, UINT{WM_SYSCHAR}, UINT{WM_MOUSEMOVE}}) {
    EXPECT_FALSE(translate_key_message(message(kind, VK_TAB))) << kind;
  }
}

}  // namespace
}  // namespace shiftpad
