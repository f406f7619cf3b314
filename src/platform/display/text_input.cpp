#include "platform/display/text_input.h"

#include <memory>

namespace platform {

namespace {

std::weak_ptr<const void> focusLife;
TextInput* focusedInput = nullptr;

bool startsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

// The length in bytes of the UTF-8 character starting at text[i].
std::size_t characterBytes(std::string_view text, std::size_t i) {
  std::size_t n = 1;
  while (i + n < text.size() && !startsCharacter(static_cast<unsigned char>(text[i + n]))) ++n;
  return n;
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += startsCharacter(c) ? 1 : 0;
  return n;
}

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
    const std::size_t n = characterBytes(utf8, i);
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
    if (!control && startsCharacter(lead)) {
      if (maxChars_ != 0 && length >= maxChars_) break;
      next.append(utf8.substr(i, n));
      ++length;
    }
    i += n;
  }
  if (next == text()) return;
  setText(std::move(next));
  changed();
}

void TextInput::backspace() {
  std::string next = text();
  if (next.empty()) return;
  std::size_t cut = next.size() - 1;
  while (cut > 0 && !startsCharacter(static_cast<unsigned char>(next[cut]))) --cut;
  next.erase(cut);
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
