#pragma once
// A list of at most N values kept in place: the round loop's ready skills and
// target sets live in one of these, so a round asks nothing of the heap.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace battle {

template <typename T, std::size_t N>
class SmallList {
 public:
  SmallList() = default;
  SmallList(std::initializer_list<T> values) {
    for (const T& value : values) push_back(value);
  }

  // Values past the capacity are dropped: every list the engine builds has a
  // known bound (five positions, four slots).
  void push_back(const T& value) {
    if (size_ < N) items_[size_++] = value;
  }
  void clear() { size_ = 0; }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }

  std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

  friend bool operator==(const SmallList& a, const SmallList& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i) {
      if (!(a.items_[i] == b.items_[i])) return false;
    }
    return true;
  }

 private:
  std::array<T, N> items_{};
  std::size_t size_ = 0;
};

}  // namespace battle
