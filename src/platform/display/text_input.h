#pragma once
// An editable single-line text field. A tap gives it the keyboard focus; the
// window types into the focused input (SDL text input, Backspace deletes the
// last character), the automation script through `type PATH TEXT`. Text past
// the length limit is dropped. Each change dispatches Change. Typing goes at
// the end, and a text wider than the box scrolls to keep that end in view.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/display/text_field.h"

namespace platform {

class TextInput : public TextField {
 public:
  explicit TextInput(std::string name = {}, double width = 200, double height = 40);
  std::string className() const override { return "TextInput"; }

  // Characters (not bytes) the input takes at most; 0 means no limit.
  std::size_t maxChars() const { return maxChars_; }
  void setMaxChars(std::size_t n) { maxChars_ = n; }

  // Appends UTF-8 text up to the limit (control characters and bytes that
  // begin no character are dropped).
  void type(std::string_view utf8);
  // Deletes the last character.
  void backspace();

  void focus();
  bool focused() const;

 private:
  void onTap(Event&);
  void changed();
  std::size_t maxChars_ = 0;
};

// The input that has the keyboard focus, or null.
TextInput* focusedTextInput();
// Drops the focus (the input keeps its text).
void clearTextFocus();

// Characters in UTF-8 text (bytes that begin no character are not counted; see
// platform/system/utf8.h).
std::size_t utf8Length(std::string_view text);

}  // namespace platform
