#pragma once
// The card album: the card collection as a row of three cards, the previous
// entry on the left, the current one in the middle and the next on the
// right, wrapping around at both ends. A tap on the left or right card
// slides the row by one place and plays that hero's voice; the side cards
// stay live while the row slides. It opens on the collection's second entry.
//
// The album's timeline has 30 frames: 1 the resting row, 2 to 15 the slide
// that brings the right card to the middle, 16 to 30 the slide that brings
// the left card to the middle.
#include <vector>

#include "game/allmc/library_clip.h"
#include "game/allmc/hero_voices.h"

namespace game {

class kpsc : public allmc::LibraryClip {
 public:
  static constexpr double kPlaceX = 119;  // where the hub puts it
  static constexpr int kRestFrame = 1;
  static constexpr int kLeftSlideFirst = 2;    // the row moves left: the right card comes to the middle
  static constexpr int kLeftSlideLast = 15;
  static constexpr int kRightSlideFirst = 16;  // the row moves right: the left card comes to the middle
  static constexpr int kRightSlideLast = 30;

  kpsc();

  void quitfun(platform::Event&);
  void leftfun(platform::Event&);   // tap on the left card
  void rightfun(platform::Event&);  // tap on the right card

  int dqint = 1;  // position of the current card in the collection

  // The hero ID of entry p, counted round the collection (entry −1 is the
  // last, entry n the first); 0 for an empty collection.
  int entry(int p) const;

  platform::Clip& Coina() const { return clipPart("Coina"); }
  platform::Clip& Coinb() const { return clipPart("Coinb"); }
  platform::Clip& Coinc() const { return clipPart("Coinc"); }

 private:
  void showRow(int first);  // entries first, first + 1, first + 2 on the three cards
  void restFrame();
  void slideFrame(int frame);
  int size() const;

  struct Place {
    double x = 0, y = 0, scale = 1, alpha = 1;
  };
  static Place between(const Place& from, const Place& to, double t);
  platform::Clip& card(int position) const;  // 0 left, 1 middle, 2 right
  void place(int position, const Place& where);

  Place resting_[3];               // where the art puts the three cards
  Place offLeft_, offRight_;       // where a card leaves the row
  allmc::HeroVoices Music;
};

}  // namespace game
