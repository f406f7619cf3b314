#pragma once
// The hero and item detail panels that slide in from the left. One response
// on the whole panel serves its buttons: the owner tells them apart by the
// tapped child's name ("quita", "jna" … "jnd"). The action button `gjmb` has
// a response of its own.
#include <string>
#include <string_view>

#include "game/allmc/library_clip.h"

namespace allmc {

// The parts every detail panel has: close button, picture, and the texts.
class DetailPanel : public LibraryClip {
 public:
  platform::Clip& quita() const { return clipPart("quita"); }
  platform::Clip& coin() const { return clipPart("coin"); }
  platform::TextField& namea() const { return textPart("namea"); }
  platform::TextField& smz() const { return textPart("smz"); }
  platform::TextField& gjl() const { return textPart("gjl"); }
  platform::TextField& fq() const { return textPart("fq"); }
  platform::TextField& hj() const { return textPart("hj"); }
  platform::TextField& wd() const { return textPart("wd"); }
  platform::TextField& yxsm() const { return textPart("yxsm"); }

 protected:
  explicit DetailPanel(std::string_view clipName);
};

// The name of the panel's own part that a tap on the panel reached ("quita",
// "jna", …); empty when the tap reached none.
std::string tappedPartName(const platform::Event& e, const platform::DisplayObject& panel);

}  // namespace allmc

// Hero info panel: the detail parts and the four skill tabs `jna` … `jnd`
// (slots 1 to 4), each with its own highlight `seld`. A tab takes taps as a
// whole.
class sm : public allmc::DetailPanel {
 public:
  sm();
  platform::Clip& jna() const { return clipPart("jna"); }
  platform::Clip& jnb() const { return clipPart("jnb"); }
  platform::Clip& jnc() const { return clipPart("jnc"); }
  platform::Clip& jnd() const { return clipPart("jnd"); }
  // The tab of skill slot 1..4.
  platform::Clip& skillTab(int slot) const;
  platform::Clip& tabHighlight(int slot) const;

  // The tab names in slot order.
  static constexpr std::string_view kTabNames[4] = {"jna", "jnb", "jnc", "jnd"};

 protected:
  explicit sm(std::string_view clipName);
};

// Hero info panel with the price `jg` and the action button `gjmb` (label
// `tex`). `ptgj` is not driven.
class sms : public sm {
 public:
  sms();
  platform::TextField& jg() const { return textPart("jg"); }
  platform::Clip& ptgj() const { return clipPart("ptgj"); }
  platform::Clip& gjmb() const { return clipPart("gjmb"); }
  platform::TextField& gjmbLabel() const { return gjmb().childAs<platform::TextField>("tex"); }
};

// Item panel for an owned item; its action `gjmb` uses the item.
class djsm : public allmc::DetailPanel {
 public:
  djsm();
  platform::TextField& jg() const { return textPart("jg"); }
  platform::Clip& ptgj() const { return clipPart("ptgj"); }
  platform::Clip& gjmb() const { return clipPart("gjmb"); }

 protected:
  explicit djsm(std::string_view clipName);
};

// Item panel for a shop item; its action `gjmb` buys it.
class djsma : public djsm {
 public:
  djsma();
};
