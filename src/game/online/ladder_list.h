#pragma once
// The ladder list's items out of a getData answer, a slice at a time, so
// that an answer of any length never holds a frame: each step does about
// kRowsPerStep rows' worth of work (checking a row, sorting it among the
// pairs of name and wins, handing its item to the list each count as one),
// except that the one sort of a long list is a step of its own. A list of a
// thousand rows is built in one step.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/display/list_control.h"
#include "platform/value/value.h"

namespace online {

class LadderListBuild {
 public:
  static constexpr std::size_t kRowsPerStep = 4096;

  explicit LadderListBuild(const platform::Value& answer);

  // Does the next slice of work on `list`; true once every item is in it.
  // An answer without usable rows leaves the list as it was.
  bool step(platform::List& list);
 private:
  struct Pair {
    std::string name;
    int wins;
  };
  std::size_t checkRows(std::size_t budget);  // answers the rows checked
  void noteIgnored(const char* why);
  void sortPairs();
  void fillList(platform::List& list, std::size_t budget);

  const platform::Array& rows() const;

  platform::Value answer_;
  std::size_t nextRow_ = 0;
  std::size_t ignored_ = 0;  // rows that were no usable ladder rows
  std::vector<Pair> pairs_;
  bool sorted_ = false;
  std::size_t nextItem_ = 0;
};

// The item of one list row: "赢场" the wins and "名称" the name.
platform::Value ladderItem(const std::string& name, int wins);

}  // namespace online
