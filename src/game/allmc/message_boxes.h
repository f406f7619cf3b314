#pragma once
// The message boxes and small text boxes that screens pop in. Each screen
// builds its own, keeps it in a field and shows the same box again each time;
// a text stays as last written until it is rewritten.
#include <string_view>

#include "game/allmc/library_clip.h"

namespace allmc {

// A box whose message is the text child `ggnl`.
class TextBox : public LibraryClip {
 public:
  platform::TextField& ggnl() const { return textPart("ggnl"); }

 protected:
  explicit TextBox(std::string_view clipName);
};

}  // namespace allmc

// Message box: the message `ggnl` and the confirm button `nexta`, to which the
// owner attaches its close step. Its `quita` and label `tex` do nothing.
class ggb : public allmc::TextBox {
 public:
  ggb();
  platform::Clip& nexta() const { return clipPart("nexta"); }
  platform::Clip& quita() const { return clipPart("quita"); }
  platform::TextField& tex() const { return textPart("tex"); }

 protected:
  explicit ggb(std::string_view clipName);
};

// A message box whose own `quita` takes it off whatever holds it.
class ggbgb : public ggb {
 public:
  ggbgb();
  void quitafun(platform::Event&);
};

// A message box with two choices, `nexta` and `nextb`.
class ggbsel : public ggb {
 public:
  ggbsel();
  platform::Clip& nextb() const { return clipPart("nextb"); }
};

// The tip box: the owner takes it away when it is tapped anywhere.
class shimb : public allmc::TextBox {
 public:
  shimb();
};

// The damage read-out.
class xssh : public allmc::TextBox {
 public:
  xssh();
};
