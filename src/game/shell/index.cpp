/*
 * Runs the title screen and routes its buttons to the quiz, the quick match and the league. Its
 * state lives largely in the IndexState statics, which must be set up before the constructor runs.
 * The play button takes one of two paths: with no stored roster, firstRun() puts the purchase
 * screen over the hub; otherwise loadRun() restores the career and builds the hub at once. Frame
 * listeners do the delayed work: one prepares the back-key objects on the first tick, another
 * waits for Lsgo to build the hub.
 */
#include "game/shell/index.h"

#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/battle/gamepk.h"
#include "game/league/kaishi.h"
#include "game/league/lianshai.h"
#include "game/minigames/yxzjn.h"
#include "game/shell/androidclose.h"
#include "game/shell/bg.h"
#include "game/shell/store_notice.h"
#include "game/utils/fade.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/ads/advert_service.h"
#include "platform/display/stage.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/system/app.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace game {

using platform::EventType;

namespace {
index* theRoot = nullptr;
constexpr double kMusicOn = 0.5;
constexpr const char* kQuickMatchNotice = "双方各自随机5个英雄,轮流使用技能,输的一方请客吃雪糕,哈哈哈......";
}  // namespace

index* index::root() { return theRoot; }

index::index()
    : platform::DisplayObject("index"),
      Lianshai(std::make_shared<lianshai>()),
      newggbgb(std::make_shared<ggbgb>()) {
  theRoot = this;
  // An advert service that throws a std::exception is logged, and the game starts without a
  // banner.
  try {
    platform::adverts().initialise(platform::bannerUnitId());
    platform::adverts().showBanner();
  } catch (const std::exception& e) {
    platform::debugLog("banner advert: ", e.what());
  }
  playMusicPass();
  trans = kMusicOn;
  suitda->setVolume(trans);
  // Colour-offset tweens need no enabling in this runtime.
  BGA = std::make_shared<bg>();
  BGA->showMusicOn(trans != 0);
  addChild(BGA);
  Fade::fadeIn(*BGA, 1);
  BGA->child("btnHero").addEventListener(EventType::Click, this, &index::coinsfun);
  BGA->child("btnPlay").addEventListener(EventType::Click, this, &index::gamefun);
  BGA->child("btnSound").addEventListener(EventType::Click, this, &index::btnSoundfun);
  BGA->child("btnPk").addEventListener(EventType::Click, this, &index::btnpkfun);
  addEventListener(EventType::FrameTick, this, &index::shpdFrameHandler);
  auto& stage = platform::stage();
  stage.addEventListener(EventType::Deactivate, this, &index::handleDeactivate);
  stage.addEventListener(EventType::Activate, this, &index::handleactivate);
  stage.addEventListener(EventType::KeyDown, this, &index::keyDownHandlera);
  addEventListener(EventType::FrameTick, this, &index::firstFramefun);
  // Last, so that the notice comes up over the title screen.
  showStoreTrouble();
}

// The player is told at once what became of a damaged save and when nothing
// of this run will be kept.
void index::showStoreTrouble() {
  const std::string text = storeNoticeText();
  if (text.empty()) return;
  storeNotice = std::make_shared<ggbgb>();
  allmc::popIn(*this, storeNotice, text);
  storeNotice->nexta().addEventListener(EventType::Click, this, &index::storeNoticefun);
}

void index::storeNoticefun(platform::Event&) { storeNotice->removeFromParent(); }

void index::showSaveFailure() {
  // Built on the first failure and reused, so its confirm listener is attached once however many
  // saves fail.
  if (!saveNotice) {
    saveNotice = std::make_shared<ggbgb>();
    saveNotice->nexta().addEventListener(EventType::Click, this, &index::saveNoticefun);
  }
  allmc::popIn(*this, saveNotice, kSaveFailedNotice);
}

void index::saveNoticefun(platform::Event&) { saveNotice->removeFromParent(); }

index::~index() {
  // A newer root may have been built before this one is destroyed; the pointer to it must stay.
  if (theRoot == this) theRoot = nullptr;
  if (suitda) suitda->stop();
}

void index::playMusicPass() {
  if (!suissa) suissa = std::make_shared<platform::Sound>("bgsound");
  suitda = suissa->play();
  suitda->addEventListener(EventType::SoundComplete, this, &index::bgsoundfun);
}

void index::bgsoundfun(platform::Event&) {
  if (suitda) suitda->stop();
  // playMusicPass() puts a new channel in suitda, so the volume is set again afterwards; otherwise
  // music switched off could come back with the next pass.
  playMusicPass();
  suitda->setVolume(trans);
}

void index::btnSoundfun(platform::Event&) {
  // Toggles between 0.5 and 0; the exact comparison holds because trans is set from the same
  // constant.
  trans = trans == kMusicOn ? 0 : kMusicOn;
  if (suitda) suitda->setVolume(trans);
  BGA->showMusicOn(trans != 0);
}

void index::firstFramefun(platform::Event&) {
  // Removed at once, or each frame would build another timer and notice.
  removeEventListener(EventType::FrameTick, this, &index::firstFramefun);
  cloandroid = 0;
  andoridclotima = std::make_shared<platform::Timer>(2000, 0);
  newandoridc = std::make_shared<androidclose>();
}

void index::keyDownHandlera(platform::Event& e) {
  if (e.keyCode == platform::kBackKey) platform::requestExit(0);
}

void index::handleDeactivate(platform::Event&) {}
void index::handleactivate(platform::Event&) {}

void index::coinsfun(platform::Event&) {
  auto quiz = std::make_shared<yxzjn>();
  addChild(quiz);
  Fade::fadeIn(*quiz, 1);
}

void index::btnpkfun(platform::Event&) {
  upthisA(*newggbgb);
  newggbgb->ggnl().setText(kQuickMatchNotice);
}

void index::upthisA(ggbgb& box, std::optional<std::string> text) {
  allmc::popIn(*this, box.self(), std::move(text));
  box.nexta().addEventListener(EventType::Click, this, &index::delthisA);
}

void index::delthisA(platform::Event&) {
  auto match = std::make_shared<gamepk>();
  addChild(match);
  Fade::fadeIn(*match, 1);
}

// --- league entry ---------------------------------------------------------

void index::gamefun(platform::Event&) {
  // A roster that is stored but cannot be read still ends the first run.
  if (!hasStored(savekey::kRoster)) {
    firstRun();
  } else {
    loadRun();
  }
}

void index::firstRun() {
  addChild(Lianshai);
  addChild(std::make_shared<kaishi>());
  djArr.push_back(velk::daojue::djue(1));
  djArr.push_back(velk::daojue::djue(2));
  // The roster is not saved here, so play pressed again after leaving early still finds none and
  // comes back to firstRun().
  saveProgress({savekey::kOwnedItems, savekey::kPoints});
}

// The heroes in the roster are the ones the purchase paid for since it
// began (or since its shortfall reset); their prices come back. Gold earned
// meanwhile (a quiz playing on out of sight) stays.
void index::abandonFirstRun() {
  // Heroes bought at 300 and 450 put 750 back. The roster is emptied afterwards, so a second call
  // pays nothing.
  for (const velk::Hero& hero : heroArr) jinqian.earn(hero.gmjg.toInt());
  heroArr.clear();
  // firstRun() appends the two starting items again; left in place they would double.
  djArr.clear();
  Lianshai->removeFromParent();
}

void index::loadRun() {
  loadProgress();
  addChild(Lianshai);
  Lianshai->creat();
}

void index::shpdFrameHandler(platform::Event&) {
  // A one-shot: the first tick that finds Lsgo at 1 clears it, builds the hub and drops this
  // listener, so a later 1 is not picked up here.
  if (Lsgo != 1) return;
  Lsgo = 0;
  Lianshai->creat();
  removeEventListener(EventType::FrameTick, this, &index::shpdFrameHandler);
}

}  // namespace game
