#include "platform/display/list_control.h"

#include <algorithm>
#include <cmath>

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
}

void List::setRowHeight(double h) {
  rowHeight_ = h > 1 ? h : 1;
  rebuildRows();
}

void List::setRowIndent(double px) {
  indent_ = std::clamp(px, 0.0, width_ / 4);
  rebuildRows();
}

void List::setTextFormat(const TextFormat& f) {
  format_ = f;
  format_.wrap = false;
  rebuildRows();
}

void List::setSkin(DisplayPtr background) {
  if (skin_) removeChild(*skin_);
  skin_ = std::move(background);
  if (skin_) {
    skin_->setMouseEnabled(false);
    addChildAt(skin_, 0);
  }
}

void List::setLabelFunction(std::function<std::string(const Value&)> label) {
  label_ = label ? std::move(label) : joinValues;
  rebuildRows();
}

void List::addItem(Value item) {
  items_.push_back(std::move(item));
  rebuildRows();
}

void List::removeAll() {
  items_.clear();
  selected_ = hovered_ = -1;
  scroll_ = 0;
  rebuildRows();
}

const Value& List::selectedItem() const {
  static const Value none;
  return selected_ >= 0 && selected_ < length() ? items_[static_cast<std::size_t>(selected_)] : none;
}

void List::setSelectedIndex(int i) {
  selected_ = i >= 0 && i < length() ? i : -1;
  for (int r = 0; r < length(); ++r) paintRow(r);
}

int List::visibleRows() const { return std::max(1, static_cast<int>(std::floor(height_ / rowHeight_))); }

void List::scrollTo(int firstRow) {
  scroll_ = std::clamp(firstRow, 0, std::max(0, length() - visibleRows()));
  layoutRows();
}

void List::rebuildRows() {
  for (auto& row : rows_) removeChild(*row);
  rows_.clear();
  for (int i = 0; i < length(); ++i) {
    auto row = std::make_shared<TextField>("item" + std::to_string(i), width_ - 2 * indent_, rowHeight_);
    row->setX(indent_);
    row->setText(label_(items_[static_cast<std::size_t>(i)]));
    row->setMouseEnabled(false);  // taps land on the list, which finds the row
    rows_.push_back(row);
    addChild(row);
    paintRow(i);
  }
  scrollTo(scroll_);
}

void List::layoutRows() {
  for (int i = 0; i < length(); ++i) {
    const int shown = i - scroll_;
    rows_[static_cast<std::size_t>(i)]->setY(shown * rowHeight_);
    rows_[static_cast<std::size_t>(i)]->setVisible(shown >= 0 && shown < visibleRows());
  }
}

void List::paintRow(int i) {
  if (i < 0 || i >= static_cast<int>(rows_.size())) return;
  TextFormat f = format_;
  if (i == hovered_) f.colour = rollOver_;
  else if (i == selected_) f.colour = kSelectedColour;
  rows_[static_cast<std::size_t>(i)]->setFormat(f);
}

int List::rowAt(double localY) const {
  if (localY < 0 || localY >= height_) return -1;
  const int row = scroll_ + static_cast<int>(std::floor(localY / rowHeight_));
  return row < length() ? row : -1;
}

void List::onTap(Event& e) {
  const int row = rowAt(e.localY);
  if (row < 0) return;
  if (row != selected_) {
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
  pressY_ = e.localY;
  pressScroll_ = scroll_;
  const int before = hovered_;
  hovered_ = rowAt(e.localY);
  paintRow(before);
  paintRow(hovered_);
}

void List::onMove(Event& e) {
  scrollTo(pressScroll_ - static_cast<int>(std::lround((e.localY - pressY_) / rowHeight_)));
  const int before = hovered_;
  hovered_ = rowAt(e.localY);
  if (before != hovered_) {
    paintRow(before);
    paintRow(hovered_);
  }
}

void List::onRelease(Event&) {
  const int before = hovered_;
  hovered_ = -1;
  paintRow(before);
}

}  // namespace platform
