#pragma once
// A list control: a column of rows, one per item (an item is a record of
// named values), each row a text field named item0, item1, … in display
// order, over an optional background skin. A tap on a row selects it and
// dispatches Change when the selection moved, then ItemClick (also for the
// row already selected); a row under the pressed pointer shows the roll-over
// colour. Rows past the list's height are hidden; dragging the list scrolls it.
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
  explicit List(std::string name = {}, double width = 300, double height = 300);
  std::string className() const override { return "List"; }

  // Look: row height, row text format, roll-over text colour, background.
  void setRowHeight(double h);
  // Space left of each row's text (and right of it).
  void setRowIndent(double px);
  double rowHeight() const { return rowHeight_; }
  void setTextFormat(const TextFormat& f);
  void setRollOverColour(std::uint32_t argb) { rollOver_ = argb; }
  void setSkin(DisplayPtr background);
  // What a row shows of its item (by default the item's values joined by two spaces).
  void setLabelFunction(std::function<std::string(const Value&)> label);

  void addItem(Value item);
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
  void rebuildRows();
  void layoutRows();
  void paintRow(int i);
  int rowAt(double localY) const;
  int visibleRows() const;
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
  std::vector<std::shared_ptr<TextField>> rows_;
  DisplayPtr skin_;
  int selected_ = -1, hovered_ = -1, scroll_ = 0;
  double pressY_ = 0;
  int pressScroll_ = 0;
};

}  // namespace platform
