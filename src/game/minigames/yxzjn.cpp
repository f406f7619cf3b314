/*
 * Runs a timed picking game in rounds, each started by confirming the notice box. begin draws a
 * hero, fills the grid with other heroes' icons and starts a one-second clock with two frame
 * handlers: one slips the hero's four icons into the grid, the other ends the round when the clock
 * is out or four picks are right. Both endings stop the clock and put the notice up again. The
 * flags sble and cgle tell the next begin which ending came before it.
 */
#include "game/minigames/yxzjn.h"

#include <algorithm>
#include <cmath>

#include "art/library.h"
#include "game/allmc/coins.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/minigames/jnku.h"
#include "game/shell/gold_sums.h"
#include "game/shell/index_state.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "platform/tween/tween.h"
#include "platform/value/value.h"

namespace game {

using platform::EventType;

namespace {

const char* const kStartNotice =
    "从左侧技能图库中找出右侧英雄的四个技能，乱点扣时间，尽量在规定时间内找出最多的英雄。考验您的VAQ英雄水平。";
const char* const kFoundNotice = "成功找出此英雄四个技能，奖励30秒，抓紧时间找出下一英雄的四个技能。";
// timeOut completes this text with the count of heroes found, so three heroes end it with "3次。".
const char* const kTimeOutNotice = "失败了，奖金已转入你的库存，你的连杀成绩是：";

constexpr int kIconFrames = 4 * yxzjn::kHeroCount;  // skill icons 1..440
// The last of the nine columns starts at x = 8 × 85 = 680, which leaves the pick places from x =
// 760 on clear of the grid.
constexpr double kCellWidth = 85, kCellHeight = 90;
constexpr double kCardX = 850, kCardY = 150;
constexpr double kCellFadeSeconds = 2;
constexpr double kPickFlightSeconds = 1;
// Where the displays of the first to fourth right pick come to rest: a 2 × 2
// block below the hero card.
constexpr platform::Point kPickPlaces[4] = {{760, 280}, {860, 280}, {760, 380}, {860, 380}};
// The quiz stands a little in from the corner of the screen, so the grid
// at its origin does not touch the screen's edge.
constexpr platform::Point kScreenPlace{16, 14};

}  // namespace

yxzjn::yxzjn()
    : allmc::LibraryClip("yxzjn"),
      jnwt(art::build("JNWT")),
      newggbgb(std::make_shared<ggb>()),
      tima(platform::makeTimer(1000)),
      newYx(std::make_shared<Coins>()),
      JNA(std::make_shared<jnku>()),
      JNB(std::make_shared<jnku>()),
      JNC(std::make_shared<jnku>()),
      JND(std::make_shared<jnku>()) {
  requireTexts({"times", "jiangjing"});
  setPosition(kScreenPlace.x, kScreenPlace.y);
  jnwt->setName("jnwt");
  const char* displayNames[4] = {"JNA", "JNB", "JNC", "JND"};
  for (int i = 0; i < 4; ++i) pickDisplay(i + 1).setName(displayNames[i]);
  newYx->setName("newYx");
  newYx->xl().setText("");
  textPart("times").setText(std::to_string(timeCount));
  textPart("jiangjing").setText("0元");
  IndexState::readGoldForAGame();
  // No clock runs yet: confirming this notice leads through delthisA to begin, which starts the
  // first hero.
  upthisA(*newggbgb, std::string(kStartNotice));
  child("clo").addEventListener(EventType::Click, this, &yxzjn::clofun);
}

std::string yxzjn::cellName(int row, int column) {
  return "jnsz_" + std::to_string(row) + "_" + std::to_string(column);
}

bool yxzjn::noticeUp() const { return newggbgb->parent() == this; }

// Each hero owns four frames in a row: hero 1 has 1 to 4, hero 3 has 9 to 12, hero 110 has 437 to
// 440.
bool yxzjn::isAskedIcon(int frame) const { return frame >= 4 * ramyx - 3 && frame <= 4 * ramyx; }

bool yxzjn::playingHero() const { return tima->running(); }

jnku& yxzjn::pickDisplay(int count) const {
  switch (count) {
    case 1: return *JNA;
    case 2: return *JNB;
    case 3: return *JNC;
    default: return *JND;
  }
}

void yxzjn::upthisA(ggb& box, std::optional<std::string> text) {
  allmc::popIn(*this, box.self(), std::move(text));
  box.nexta().addEventListener(EventType::Click, this, &yxzjn::delthisA);
}

void yxzjn::delthisA(platform::Event&) {
  begin();
  removeChild(*newggbgb);
}

void yxzjn::begin() {
  for (auto& row : jndt) row.fill(0);
  // Only a time-out resets the clock. After a found hero the time left carries over, with the
  // bonus win has added.
  if (sble == 1) timeCount = kRunSeconds;
  // Neither flag is set on the very first start, when there is no old grid to clear. After either
  // ending, jianshu must return to 0 or addjn would place no icons for the new hero.
  if (sble == 1 || cgle == 1) {
    jianshu = 0;
    newYx->removeFromParent();
    clearGrid();
    sble = 0;
    cgle = 0;
  }
  // Every hero starts with nothing counted and no pick shown.
  removePickDisplays(4);
  zqshu = 0;
  ramyx = 1 + platform::random().intBelow(kHeroCount);
  creatmn();
  ramfind();
  jncreat();
  addEventListener(EventType::FrameTick, this, &yxzjn::shpdFrameHandler);
  addEventListener(EventType::FrameTick, this, &yxzjn::jtsbcg);
  tima->addEventListener(EventType::TimerTick, this, &yxzjn::timafun);
  tima->start();
}

void yxzjn::clearGrid() {
  for (auto& row : jnsz)
    for (auto& cell : row)
      if (cell) jnwt->removeChild(*cell);
  removeChild(*jnwt);
}

void yxzjn::creatmn() {
  newYx->setPosition(kCardX, kCardY);
  newYx->gotoAndStop(ramyx);
  addChild(newYx);
}

// Collects the 436 icons of the other heroes in random order. The 54 cells take theirs from the
// front, so no icon shows twice and none of the asked hero's is in the grid before addjn puts it
// there. ramyx must be drawn first.
void yxzjn::ramfind() {
  wyshu.clear();
  for (int frame = 1; frame <= kIconFrames; ++frame)
    if (!isAskedIcon(frame)) wyshu.push_back(frame);
  platform::random().shuffle(wyshu);
}

void yxzjn::jncreat() {
  addChild(jnwt);
  std::size_t next = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      auto cell = std::make_shared<jnku>();
      cell->setName(cellName(r, c));
      cell->setPosition(kCellWidth * c, kCellHeight * r);
      jnwt->addChild(cell);
      jnsz[r][c] = cell;
      cell->gotoAndStop(wyshu[next++]);
      cell->setAlpha(0);
      platform::tweenTo(*cell, kCellFadeSeconds, {{platform::Prop::Alpha, 1}}, platform::ease::circIn);
      cell->addEventListener(EventType::Click, this, &yxzjn::jnclick);
    }
  }
}

void yxzjn::shpdFrameHandler(platform::Event&) {
  if (jianshu < 4) addjn();
  // The handler takes itself off after the fourth icon; begin adds it again for the next hero.
  if (jianshu >= 4) removeEventListener(EventType::FrameTick, this, &yxzjn::shpdFrameHandler);
}

// One try at placing the next of the hero's icons, slot 4 first. A cell the
// player has already picked counts as taken, so the four icons always land
// on cells that can still be picked.
void yxzjn::addjn() {
  // Counts down from the hero's last frame: for hero 3 the icons placed are 12, 11, 10 and 9.
  int frame = 4 * ramyx - jianshu;
  ramXwz = platform::random().intBelow(kRows);
  ramYwz = platform::random().intBelow(kColumns);
  auto& cell = jnsz[ramXwz][ramYwz];
  // A try that hits a taken cell changes nothing, and the next frame tries again with a new random
  // cell. Without the mark in jndt, a later icon could overwrite an earlier one and leave fewer
  // than four to find.
  if (jndt[ramXwz][ramYwz] != 0 || cell->parent() != jnwt.get()) return;
  jndt[ramXwz][ramYwz] = 1;
  cell->gotoAndStop(frame);
  ++jianshu;
}

void yxzjn::jnclick(platform::Event& e) {
  if (noticeUp()) return;
  auto* cell = dynamic_cast<jnku*>(e.currentTarget);
  if (!cell || cell->parent() != jnwt.get()) return;
  int frame = cell->currentFrame();
  // The limit of four keeps zqshu within the four displays and the four entries of kPickPlaces.
  if (isAskedIcon(frame) && zqshu < 4) {
    ++zqshu;
    chenggong.play();
    jnku& display = pickDisplay(zqshu);
    display.setPosition(0, 0);
    display.gotoAndStop(frame);
    addChild(display.self());
    platform::Point place = kPickPlaces[zqshu - 1];
    platform::tweenTo(display, kPickFlightSeconds, {{platform::Prop::X, place.x}, {platform::Prop::Y, place.y}},
                      platform::ease::cubicInOut);
  } else {
    // This can take the clock below 0, which is why jtsbcg tests for 0 or less.
    timeCount -= kMissSeconds;
    shibai.play();
  }
  // Right or wrong, a tapped cell leaves the grid, so one icon cannot be counted twice.
  jnwt->removeChild(*cell);
}

void yxzjn::timafun(platform::Event&) {
  --timeCount;
  textPart("times").setText(std::to_string(timeCount));
}

void yxzjn::jtsbcg(platform::Event&) {
  // The time-out is tested first and sets zqshu to 0, so if the fourth pick and the end of the
  // clock fall in the same frame, the run ends and that hero is not counted.
  if (timeCount <= 0) timeOut();
  if (zqshu >= 4) heroFound();
  textPart("jiangjing").setText(std::to_string(kPrizePerHero * cgcs) + "元");
}

void yxzjn::timeOut() {
  // The payment and the notice below both read cgcs, so it may be zeroed only after them. Four
  // heroes pay 4 × 100 = 400.
  IndexState::jinqian.earn(gold::times(kPrizePerHero, cgcs));
  IndexState::saveProgress({savekey::kGold});
  lightMissedIcons();
  stopClock();
  upthisA(*newggbgb, kTimeOutNotice + std::to_string(cgcs) + "次。");
  cgcs = 0;
  sble = 1;
  removePickDisplays(zqshu);
  zqshu = 0;
  // Ends the off-stage run that clofun asked for, now that the prize is paid and saved.
  if (keepsRunningOffStage()) setKeepRunningOffStage(false);
}

void yxzjn::heroFound() {
  removePickDisplays(4);
  zqshu = 0;
  upthisA(*newggbgb, std::string(kFoundNotice));
  win();
  ++cgcs;
}

void yxzjn::win() {
  // With 12 s left, the next hero starts at 42 s.
  timeCount += kFoundSeconds;
  cgle = 1;
  stopClock();
}

void yxzjn::lightMissedIcons() {
  for (auto& row : jnsz)
    for (auto& cell : row)
      if (cell && isAskedIcon(cell->currentFrame())) cell->seld().setVisible(true);
}

// Undoes what begin hooked up for the clock. Once the timer is stopped, playingHero is false, so
// closing the quiz while a notice is up does not keep it running.
void yxzjn::stopClock() {
  removeEventListener(EventType::FrameTick, this, &yxzjn::jtsbcg);
  tima->removeEventListener(EventType::TimerTick, this, &yxzjn::timafun);
  tima->stop();
}

void yxzjn::removePickDisplays(int count) {
  for (int i = 1; i <= std::min(count, 4); ++i) {
    // A pick may still be in its one-second flight. The same four displays serve every hero, so a
    // tween left alive could move one that is in use again.
    platform::killTweensOf(pickDisplay(i));
    removeChild(pickDisplay(i));
  }
}

void yxzjn::clofun(platform::Event&) {
  // Closed while a hero is being played, the quiz runs on out of sight until
  // its clock runs out; its time-out lets it go.
  if (playingHero()) setKeepRunningOffStage(true);
  removeFromParent();
}

}  // namespace game
