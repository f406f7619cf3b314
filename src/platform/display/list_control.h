#pragma once
// A list control: a column of rows, one per item (an item is a record of
// named values), over an optional background skin. Only the rows in view
// have display objects: text fields named after the item they show (item0,
// item1, … by display order), reused as the list scrolls, so adding an item
// costs the same at any length and a long list costs no more to show than a
// short one.
//
// A tap on a row selects it and dispatches Change when the selection moved,
// then ItemClick (also for the row already selected); a row under the
// pressed pointer shows the roll-over colour. Dragging the list scrolls it:
// a press that moved farther than a few pixels before its release chooses
// nothing. A press ends at its release, on the list or off it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/text_field.h"
#include "platform/value/value.h"

namespace platform {

class List : public DisplayObject {
 public:
  // How far (in pixels) a press may move and still be a tap.
  static constexpr double kTapSlop = 8;

  explicit List(std::string name = {}, double width = 300, double height = 300);
  std::string className() const override { return "List"; }

  // Look: row height, row text format, roll-over text colour, background.
  void setRowHeight(double h);
  // Space left of each row's text (and right of it).
  void setRowIndent(double px);
  double rowHeight() const { return rowHeight_; }
  // The width a row's text has.
  double rowTextWidth() const { return width_ - 2 * indent_; }
  void setTextFormat(const TextFormat& f);
  const TextFormat& textFormat() const { return format_; }
  void setRollOverColour(std::uint32_t argb) { rollOver_ = argb; }
  void setSkin(DisplayPtr background);
  // What a row shows of its item (by default the item's values joined by two
  // spaces). It is asked only for the rows in view, each time one comes into view.
  void setLabelFunction(std::function<std::string(const Value&)> label);

  void addItem(Value item);
  // Appends many items at once (the same as adding them one by one).
  void addItems(std::vector<Value> items);
  void removeAll();
  const std::vector<Value>& items() const { return items_; }
  int length() const { return static_cast<int>(items_.size()); }

  // -1 when nothing is selected.
  int selectedIndex() const { return selected_; }
  const Value& selectedItem() const;
  // Selects without dispatching Change (as a program, not a player, does).
  void setSelectedIndex(int i);

  // The first row shown.
  int scrollRow() const { return scroll_; }
  void scrollTo(int firstRow);

  Rect contentRect() const override { return {0, 0, width_, height_}; }

 private:
  void buildRowFields();
  void showRow(int slot);
  void showRows();
  void paintRow(int item);
  int rowAt(double localY) const;
  int visibleRows() const;
  bool inView(int item) const { return item >= scroll_ && item < scroll_ + visibleRows() && item < length(); }
  void onTap(Event& e);
  void onPress(Event& e);
  void onMove(Event& e);
  void onRelease(Event& e);

  double width_, height_;
  double rowHeight_ = 32;
  double indent_ = 0;
  TextFormat format_;
  std::uint32_t rollOver_ = 0xffff0000;
  std::function<std::string(const Value&)> label_;
  std::vector<Value> items_;
  // The row fields in view: rowFields_[k] shows item scroll_ + k.
  std::vector<std::shared_ptr<TextField>> rowFields_;
  DisplayPtr skin_;
  int selected_ = -1, hovered_ = -1, scroll_ = 0;
  bool pressed_ = false, moved_ = false;
  double pressY_ = 0;
  int pressScroll_ = 0;
};

}  // namespace platform
