/*
 * Keeps the keyboard focus in one pointer shared by all inputs and edits text at its end. A tap
 * overwrites that pointer, which takes the focus from the previous input. Edits are built in a
 * copy, stored through setText and then announced with Change.
 */
#include "platform/display/text_input.h"

#include <memory>

#include "platform/system/utf8.h"

namespace platform {

namespace {

// Expires with the focused input, so focusedTextInput() gives null instead of a pointer to a
// destroyed one.
std::weak_ptr<const void> focusLife;
TextInput* focusedInput = nullptr;

}  // namespace

std::size_t utf8Length(std::string_view text) { return utf8CharacterCount(text); }

TextInput::TextInput(std::string name, double width, double height) : TextField(std::move(name), width, height) {
  TextFormat f = format();
  f.wrap = false;
  f.showEnd = true;  // typing goes at the end: the end stays in view
  setFormat(f);
  addEventListener(EventType::Tap, this, &TextInput::onTap);
}

void TextInput::onTap(Event&) { focus(); }

void TextInput::focus() {
  focusedInput = this;
  focusLife = life();
}

bool TextInput::focused() const { return focusedTextInput() == this; }

void TextInput::type(std::string_view utf8) {
  std::string next = text();
  std::size_t length = utf8Length(next);
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Step step = utf8StepAt(utf8, i);
    const bool control = step.codePoint < 0x20 || step.codePoint == 0x7F;
    if (step.character && !control) {
      // At limit 5, typing "abc" after 4 characters adds only "a". A limit set below the present
      // length cuts nothing; it only stops additions.
      if (maxChars_ != 0 && length >= maxChars_) break;
      next.append(utf8.substr(i, step.bytes));
      ++length;
    }
    i += step.bytes;
  }
  // No Change goes out when everything typed was dropped.
  if (next == text()) return;
  setText(std::move(next));
  changed();
}

void TextInput::backspace() {
  std::string next = text();
  if (next.empty()) return;
  // Erases from the start of the last step, so a character of several bytes goes whole.
  next.erase(utf8LastStepStart(next));
  setText(std::move(next));
  changed();
}

void TextInput::changed() {
  Event e;
  e.type = EventType::Change;
  dispatchEvent(e);
}

TextInput* focusedTextInput() { return focusLife.expired() ? nullptr : focusedInput; }

void clearTextFocus() {
  focusedInput = nullptr;
  focusLife.reset();
}

}  // namespace platform
