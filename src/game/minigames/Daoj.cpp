/*
 * Runs one puzzle piece, which shows an item with its name and can pass that item's recipe on. The
 * frame the piece stands on is the item number, and both the names and the recipe lookup depend on
 * it. Arming through setFamen registers a tick handler that looks the recipe up and appends it to
 * the plant list shared by all pieces. A click does the lookup alone.
 */
#include "game/minigames/Daoj.h"

#include <sstream>

#include "game/minigames/djheC.h"
#include "game/minigames/recipe_table.h"
#include "platform/system/language.h"
#include "platform/system/log.h"

namespace game {

using platform::EventType;

namespace {
constexpr int kEmptyScriptFrame = 54;

std::string joined(const std::vector<int>& items) {
  std::ostringstream out;
  for (std::size_t i = 0; i < items.size(); ++i) out << (i ? "," : "") << items[i];
  return out.str();
}
}  // namespace

Daoj::Daoj() : Daoj("Daoj") {}

Daoj::Daoj(std::string_view clipName) : allmc::LibraryClip(clipName), lang(platform::systemLanguage()) {
  addFrameScript(kEmptyScriptFrame, [] {});
  gotoAndStop(1);
  Cnname().gotoAndStop(1);
  Enname().gotoAndStop(1);
  bool chinese = platform::isMainlandOrTaiwanChinese(lang);
  Cnname().setVisible(chinese);
  Enname().setVisible(!chinese);
  // The names wait for the first tick, so a frame chosen after construction is the one they
  // follow. A frame changed after that tick no longer moves them.
  addEventListener(EventType::FrameTick, this, &Daoj::shpdFrameHandler);
  addEventListener(EventType::Click, this, &Daoj::thisclick);
}

void Daoj::setFamen(int value) {
  famen_ = value;
  // A piece that has handed over is not registered again, so its recipe enters the plant list once
  // at most.
  if (famen_ == 1 && !handedOver_) addEventListener(EventType::FrameTick, this, &Daoj::jkfun);
}

void Daoj::shpdFrameHandler(platform::Event&) {
  Cnname().gotoAndStop(currentFrame());
  Enname().gotoAndStop(currentFrame());
  removeEventListener(EventType::FrameTick, this, &Daoj::shpdFrameHandler);
}

void Daoj::jkfun(platform::Event&) {
  if (famen_ != 1) return;
  lookUpRecipe();
  famen_ = 0;
  handedOver_ = true;
  // Items are appended without a check for duplicates, so an item needed by two recipes is listed
  // twice.
  djheC::mubiarr.insert(djheC::mubiarr.end(), djarr.begin(), djarr.end());
  platform::debugLog("recipe hand-over of item ", currentFrame(), "; plant list ", joined(djheC::mubiarr));
  removeEventListener(EventType::FrameTick, this, &Daoj::jkfun);
}

void Daoj::thisclick(platform::Event&) { lookUpRecipe(); }

void Daoj::lookUpRecipe() {
  auto row = recipeOf(currentFrame());
  // An item without a recipe leaves djarr as it was instead of emptying it.
  if (!row.empty()) djarr.assign(row.begin(), row.end());
}

bool Daoj::ticking() const {
  return hasEventListener(EventType::FrameTick, const_cast<Daoj*>(this), &Daoj::shpdFrameHandler) ||
         hasEventListener(EventType::FrameTick, const_cast<Daoj*>(this), &Daoj::jkfun);
}

DaojA::DaojA() : Daoj("DaojA") { whao().setVisible(false); }

}  // namespace game
