/*
 * Builds the notice clip, holds it on frame 1 and sets its text once, Chinese or English by system
 * language.
 */
#include "game/shell/androidclose.h"

#include "platform/system/language.h"

namespace game {

androidclose::androidclose() : allmc::LibraryClip("androidclose"), lang(platform::systemLanguage()) {
  gotoAndStop(1);
  bool chinese = platform::isMainlandOrTaiwanChinese(lang);
  textPart("texs").setText(chinese ? "再次按下BACK键将关闭此软件" : "Click this button again to close the software");
}

}  // namespace game
