#pragma once
// The shake that screens call when a card or icon is tapped and when a skill
// card lands. It moves nothing: the call sites keep it as a hook, and the
// class also carries a registration-point mover and a debug print.
#include "platform/display/clip.h"
#include "platform/display/geometry.h"

class doudong {
 public:
  struct Ball {
    int score;
  };
  static inline Ball ball{10};
  static inline bool isShake = false;

  // Has no effect at all.
  static void shake(platform::DisplayObject& target, int range = 10, int repeats = 4, int length = 32);

  // Moves the clip's origin to the point p of its own coordinates without
  // moving its children on screen.
  static void RegPoint(platform::DisplayObject& clip, platform::Point p);

  // Writes the object's x to the debug log.
  static void ct(const platform::DisplayObject& obj);
};
