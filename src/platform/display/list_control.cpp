/*
 * Maps a long run of items onto a small, fixed set of text fields and turns pointer events into
 * scrolling, selection and roll-over. Item numbers and field slots differ by scroll_, so whatever
 * changes scroll_ or the items in view must refill the fields through showRows or showRow. Colour
 * alone goes through paintRow, which reads hovered_ and selected_; handlers therefore update those
 * first, then repaint the old and the new row. A press records where it began, moves measure
 * against that, and the tap handler uses the result to tell a choice from a drag.
 */
#include "platform/display/list_control.h"

#include <algorithm>
#include <cmath>

#include "platform/display/stage.h"

namespace platform {

namespace {

constexpr std::uint32_t kSelectedColour = 0xffffd75e;

std::string joinValues(const Value& item) {
  std::string out;
  for (const auto& [key, v] : item.asRecord()) {
    if (!out.empty()) out += "  ";
    if (v.isString()) {
      out += v.asString();
    } else if (v.isNumber()) {
      const double n = v.asNumber();
      // Whole numbers print without a fraction; the 1e15 bound keeps the cast within long long,
      // and the rest is left to encodeJson.
      out += std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15 ? std::to_string(static_cast<long long>(n)) : encodeJson(v);
    }
  }
  return out;
}

}  // namespace

List::List(std::string name, double width, double height)
    : DisplayObject(std::move(name)), width_(width), height_(height), label_(joinValues) {
  format_.wrap = false;
  addEventListener(EventType::Tap, this, &List::onTap);
  addEventListener(EventType::PointerDown, this, &List::onPress);
  addEventListener(EventType::PointerMove, this, &List::onMove);
  addEventListener(EventType::PointerUp, this, &List::onRelease);
  buildRowFields();
}

void List::setRowHeight(double h) {
  // At least 1, since visibleRows and rowAt divide by it.
  rowHeight_ = h > 1 ? h : 1;
  buildRowFields();
}

void List::setRowIndent(double px) {
  // At most a quarter of the width on each side, so the text keeps at least half: 150 of 300.
  indent_ = std::clamp(px, 0.0, width_ / 4);
  buildRowFields();
}

void List::setTextFormat(const TextFormat& f) {
  format_ = f;
  format_.wrap = false;
  showRows();
}

void List::setSkin(DisplayPtr background) {
  if (skin_) removeChild(*skin_);
  skin_ = std::move(background);
  if (skin_) {
    skin_->setMouseEnabled(false);
    // Index 0 keeps the skin beneath the row fields.
    addChildAt(skin_, 0);
  }
}

void List::setLabelFunction(std::function<std::string(const Value&)> label) {
  label_ = label ? std::move(label) : joinValues;
  showRows();
}

void List::addItem(Value item) {
  items_.push_back(std::move(item));
  if (inView(length() - 1)) showRow(length() - 1 - scroll_);
}

void List::addItems(std::vector<Value> items) {
  const int first = length();
  items_.reserve(items_.size() + items.size());
  for (Value& item : items) items_.push_back(std::move(item));
  // Items that all land below the view change no field.
  if (first < scroll_ + visibleRows()) showRows();
}

void List::removeAll() {
  items_.clear();
  selected_ = hovered_ = -1;
  scroll_ = 0;
  showRows();
}

const Value& List::selectedItem() const {
  // Static, so the returned reference outlives the call; a reference to a real item lasts only
  // until items_ changes.
  static const Value none;
  return selected_ >= 0 && selected_ < length() ? items_[static_cast<std::size_t>(selected_)] : none;
}

void List::setSelectedIndex(int i) {
  const int before = selected_;
  selected_ = i >= 0 && i < length() ? i : -1;
  paintRow(before);
  paintRow(selected_);
}

// A partly fitting row is not counted: 300 / 32 gives 9.
int List::visibleRows() const { return std::max(1, static_cast<int>(std::floor(height_ / rowHeight_))); }

void List::scrollTo(int firstRow) {
  // The last page stays full: with 20 items and 9 rows, the first row ranges from 0 to 11.
  const int next = std::clamp(firstRow, 0, std::max(0, length() - visibleRows()));
  if (next == scroll_) return;
  scroll_ = next;
  showRows();
}

// One text field for each row the list's height holds; the few old ones go.
void List::buildRowFields() {
  for (auto& field : rowFields_) removeChild(*field);
  rowFields_.clear();
  for (int slot = 0; slot < visibleRows(); ++slot) {
    auto field = std::make_shared<TextField>(std::string(), rowTextWidth(), rowHeight_);
    field->setPosition(indent_, slot * rowHeight_);
    field->setMouseEnabled(false);  // taps land on the list, which finds the row
    rowFields_.push_back(field);
    addChild(field);
  }
  // A new row height changes how many rows fit, so the old scroll position may now be past the
  // last page.
  scroll_ = std::clamp(scroll_, 0, std::max(0, length() - visibleRows()));
  showRows();
}

// The field at `slot` shows item scroll_ + slot, or nothing past the end.
void List::showRow(int slot) {
  TextField& field = *rowFields_[static_cast<std::size_t>(slot)];
  const int item = scroll_ + slot;
  field.setName("item" + std::to_string(item));
  const bool shown = item < length();
  field.setVisible(shown);
  field.setText(shown ? label_(items_[static_cast<std::size_t>(item)]) : std::string());
  paintRow(item);
  // paintRow ignores items past the end, so an empty field gets its format here.
  if (!shown) field.setFormat(format_);
}

void List::showRows() {
  for (int slot = 0; slot < static_cast<int>(rowFields_.size()); ++slot) showRow(slot);
}

void List::paintRow(int item) {
  // Also lets callers pass -1 or a row that has scrolled away.
  if (!inView(item)) return;
  TextFormat f = format_;
  // Roll-over wins over selection while the pointer is down on the row.
  if (item == hovered_) f.colour = rollOver_;
  else if (item == selected_) f.colour = kSelectedColour;
  rowFields_[static_cast<std::size_t>(item - scroll_)]->setFormat(f);
}

int List::rowAt(double localY) const {
  if (localY < 0 || localY >= height_) return -1;
  // With scroll_ 5 and rows of 32, y = 70 falls in slot 2, which is item 7.
  const int row = scroll_ + static_cast<int>(std::floor(localY / rowHeight_));
  return row < length() ? row : -1;
}

void List::onTap(Event& e) {
  // moved_ stays set after the release until the next press, so a drag that returns to its start
  // still chooses nothing.
  if (moved_ || std::fabs(e.localY - pressY_) > kTapSlop) return;  // the end of a drag
  const int row = rowAt(e.localY);
  if (row < 0) return;
  if (row != selected_) {
    // Selection is updated first, so Change listeners already read the new item.
    setSelectedIndex(row);
    Event change;
    change.type = EventType::Change;
    dispatchEvent(change);
  }
  Event click;
  click.type = EventType::ItemClick;
  dispatchEvent(click);
}

void List::onPress(Event& e) {
  // The release may come off the list, where only the stage hears it.
  stage().addEventListener(EventType::PointerUp, this, &List::onRelease);
  pressed_ = true;
  moved_ = false;
  pressY_ = e.localY;
  pressScroll_ = scroll_;
  const int before = hovered_;
  hovered_ = rowAt(e.localY);
  paintRow(before);
  paintRow(hovered_);
}

void List::onMove(Event& e) {
  if (!pressed_) return;
  if (std::fabs(e.localY - pressY_) > kTapSlop) moved_ = true;
  // Counted from the press, not the last move, so rounding never adds up: 70 pixels up from row 5
  // with rows of 32 gives row 7.
  if (moved_) scrollTo(pressScroll_ - static_cast<int>(std::lround((e.localY - pressY_) / rowHeight_)));
  const int before = hovered_;
  // Looked up after scrolling, because another item may now lie under the pointer.
  hovered_ = rowAt(e.localY);
  if (before != hovered_) {
    paintRow(before);
    paintRow(hovered_);
  }
}

void List::onRelease(Event&) {
  stage().removeEventListener(EventType::PointerUp, this, &List::onRelease);
  pressed_ = false;
  const int before = hovered_;
  hovered_ = -1;
  paintRow(before);
}

}  // namespace platform
