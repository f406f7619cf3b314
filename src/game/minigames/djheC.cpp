/*
 * Runs one timed level of a drag puzzle. The constructor picks the targets and fills the boards, a
 * short timer later builds the grid, and closing the rules box starts the clock and the check made
 * on each frame. A drag changes only the slot lists, and the check reads those lists to find a
 * win, so dragging and winning never call each other. Both outcomes stop the clock and show a box
 * whose close leads through guoguan or dxbafun to close().
 */
#include "game/minigames/djheC.h"

#include <numeric>
#include <sstream>

#include "art/library.h"
#include "game/minigames/WinAdda.h"
#include "game/minigames/recipe_table.h"
#include "game/shell/index_state.h"
#include "game/shell/save_keys.h"
#include "platform/display/software_renderer.h"
#include "platform/display/stage.h"
#include "platform/system/language.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "platform/tween/tween.h"

namespace game {

using platform::EventType;
using platform::Prop;

// Static, so it outlives a level screen and is emptied by each new one.
std::vector<int> djheC::mubiarr;

namespace {

constexpr double kGridX = 50, kGridY = 40, kCell = 70;
constexpr double kBoardY = 400;
constexpr double kBoardX[djheC::kBoards] = {0, 300, 600};
constexpr double kHeldScale = 1.4;
constexpr double kFadeInSeconds = 0.1;
constexpr double kPulseSeconds = 0.5;
constexpr int kWarnBelow = 10;
constexpr int kSmallPictureSetBelow = 30;  // level codes under 30 draw from frames 1..54
constexpr int kSmallPictureSet = 54;
constexpr const char* kOk = "确定";
constexpr const char* kRulesText =
    "VAQ道具合成：从道具阵列中找出下方高级道具的合成配件，并把他们“拖动”到相应的名称上。";
constexpr const char* kLostText = "失败了，重新来过吧！";
constexpr const char* kWonText = "过关，可以挑战下一难度了！";

// first, first + 1, … last in random order.
std::vector<int> RandomNum(int first, int last) {
  // An empty range, such as 0 to -1, gives an empty list instead of a negative size.
  std::vector<int> run(static_cast<std::size_t>(std::max(0, last - first + 1)));
  std::iota(run.begin(), run.end(), first);
  platform::random().shuffle(run);
  return run;
}

std::vector<int> RandomNumA(int n) { return RandomNum(0, n - 1); }

// An empty list counts as complete. Filled slots are marked by overwriting the item number with
// kFilled, so no item may have that number.
bool complete(const std::vector<int>& slots) {
  return std::all_of(slots.begin(), slots.end(), [](int s) { return s == djheC::kFilled; });
}

std::string joined(const std::vector<int>& items) {
  std::ostringstream out;
  for (std::size_t i = 0; i < items.size(); ++i) out << (i ? "," : "") << items[i];
  return out.str();
}

}  // namespace

djheC::djheC()
    : allmc::LibraryClip("djheC"),
      langa(platform::systemLanguage()),
      timb(platform::makeTimer(1000, 0)),
      tima(platform::makeTimer(1000, 0)),
      jnwt(art::build("JNWT")),
      djmb1(std::make_shared<hecheng>()),
      djmb2(std::make_shared<hecheng>()),
      djmb3(std::make_shared<hecheng>()),
      gridTimer_(platform::makeTimer(500, 0)) {
  clipPart("clo");
  textPart("times");
  timb->addEventListener(EventType::TimerTick, this, &djheC::timbfun);
  tima->addEventListener(EventType::TimerTick, this, &djheC::timafun);
  gridTimer_->addEventListener(EventType::TimerTick, this, &djheC::gridTimerfun);
  // Must come before the targets are made, or entries from an earlier level would be planted in
  // this grid. creatmb must then run before jncreat, which reads its list.
  mubiarr.clear();
  creatmb();
  jncreat();
  child("clo").addEventListener(EventType::Tap, this, &djheC::dxbafun);
  // Listens on the stage because the pointer may be let go anywhere, not just over the piece.
  platform::stage().addEventListener(EventType::PointerUp, this, &djheC::fl_TouchEndHandler);
  addEventListener(EventType::FrameTick, this, &djheC::firstFramefun);
}

hecheng& djheC::board(int b) const { return *(b == 1 ? djmb1 : b == 2 ? djmb2 : djmb3); }
std::vector<int>& djheC::slotList(int b) { return b == 1 ? zsarr1 : b == 2 ? zsarr2 : zsarr3; }

// --- making the level -------------------------------------------------------

void djheC::creatmb() { arr = RandomNum(kFirstComposedItem, kLastItem); }

void djheC::jncreat() {
  // The pool is in random order without repeats, so its first three entries are three different
  // targets.
  for (int b = 1; b <= kBoards; ++b) pdarr(arr[static_cast<std::size_t>(b - 1)], kBoardX[b - 1], slotList(b), b);
  for (int b = 1; b <= kBoards; ++b) {
    int target = arr[static_cast<std::size_t>(b - 1)];
    auto tile = std::make_shared<Daoj>();
    tile->gotoAndStop(target);
    tile->setFamen(1);
    tile->addEventListener(EventType::Click, this, &djheC::mbclick);
    mbsz.push_back(tile);
    board(b).hcjg().gotoAndStop(target);
  }
  // The grid waits for this timer; sjdjadd reads mubiarr only when it fires.
  gridTimer_->start();
}

void djheC::pdarr(int target, double x, std::vector<int>& slots, int b) {
  auto recipe = recipeOf(target);
  // Replaced on every call, so it ends up with the last board's recipe, while each slot list keeps
  // its own.
  djarrls.assign(recipe.begin(), recipe.end());
  slots.insert(slots.end(), recipe.begin(), recipe.end());
  hecheng& onBoard = board(b);
  addChild(b == 1 ? djmb1 : b == 2 ? djmb2 : djmb3);
  onBoard.showSlots(static_cast<int>(recipe.size()));
  onBoard.setPosition(x, kBoardY);
  for (std::size_t k = 0; k < recipe.size(); ++k) {
    DaojA& slot = onBoard.slot(static_cast<int>(k) + 1);
    // An item's number is also its frame, which is what dropOnSlot later compares.
    slot.gotoAndStop(recipe[k]);
    slot.whao().setVisible(true);
  }
}

void djheC::gridTimerfun(platform::Event&) {
  // Stopping on the first tick makes the repeating timer fire once, so the grid is built a single
  // time.
  gridTimer_->stop();
  sjdjadd();
}

void djheC::sjdjadd() {
  int cells = IndexState::hxgz * IndexState::zxgz;
  int pictures = IndexState::yxsl < kSmallPictureSetBelow ? kSmallPictureSet : kLastItem;
  sjbjarr = RandomNum(1, pictures);
  // A grid larger than the picture set repeats pictures rather than leave cells blank.
  for (std::size_t i = 0; sjbjarr.size() < static_cast<std::size_t>(cells); ++i) sjbjarr.push_back(sjbjarr[i]);
  // The shuffled cell numbers do not repeat, so one planted component cannot overwrite another.
  // The size check stops planting when the grid has no cells left.
  std::vector<int> order = RandomNumA(cells);
  for (std::size_t k = 0; k < mubiarr.size() && k < order.size(); ++k)
    sjbjarr[static_cast<std::size_t>(order[k])] = mubiarr[k];
  addxz();
}

void djheC::addxz() {
  addChild(jnwt);
  jnwt->setPosition(kGridX, kGridY);
  for (int r = 0; r < IndexState::hxgz; ++r)
    for (int c = 0; c < IndexState::zxgz; ++c) {
      auto tile = std::make_shared<Daoj>();
      tile->setName("piece_" + std::to_string(r) + "_" + std::to_string(c));
      tile->Cnname().setVisible(false);
      tile->Enname().setVisible(false);
      tile->setPosition(kCell * c, kCell * r);
      // Cells are stored row by row: with 6 columns, row 2, column 3 is entry 15, and its piece
      // stands at (210, 140) inside the container.
      tile->gotoAndStop(sjbjarr[static_cast<std::size_t>(r * IndexState::zxgz + c)]);
      tile->setAlpha(0);
      platform::tweenTo(*tile, kFadeInSeconds, {{Prop::Alpha, 1}}, platform::ease::circIn, {});
      tile->addEventListener(EventType::PointerDown, this, &djheC::fl_TouchBeginHandler);
      jnwt->addChild(tile);
    }
}

// --- rules box and clock ----------------------------------------------------

void djheC::firstFramefun(platform::Event&) {
  // Removes itself so that the rules timer is started once, on the first frame.
  removeEventListener(EventType::FrameTick, this, &djheC::firstFramefun);
  lang = platform::systemLanguage();
  timb->start();
}

void djheC::timbfun(platform::Event&) {
  timb->stop();
  jl();
}

void djheC::jl() { showBox(kRulesText, &djheC::beginA); }

void djheC::beginA(platform::Event&) {
  if (closed_) return;
  // The check starts together with the clock, so no level can be won or lost before the rules box
  // is closed.
  addEventListener(EventType::FrameTick, this, &djheC::jtsbcg);
  tima->start();
}

void djheC::timafun(platform::Event&) {
  --IndexState::timeCount;
  textPart("times").setText(std::to_string(IndexState::timeCount));
  // The warning sounds on each tick from 9 down.
  if (IndexState::timeCount < kWarnBelow) platform::Sound("jingao").play();
}

// One outcome a check: three full boards win even when the clock ran out
// in the same moment, so a player who filled the last slot in time is never
// shown a loss on top of the win.
void djheC::jtsbcg(platform::Event&) {
  int* done[kBoards] = {&wanc1, &wanc2, &wanc3};
  for (int b = 1; b <= kBoards; ++b)
    if (complete(slotList(b))) *done[b - 1] = 1;
  if (wanc1 == 1 && wanc2 == 1 && wanc3 == 1) {
    // Stopped before the box is shown, otherwise the next frame would find the same result and
    // open another box.
    stopRunning();
    showBox(kWonText, &djheC::guoguan);
    return;
  }
  if (IndexState::timeCount <= 0) {
    stopRunning();
    showBox(kLostText, &djheC::dxbafun);
  }
}

void djheC::stopRunning() {
  removeEventListener(EventType::FrameTick, this, &djheC::jtsbcg);
  tima->stop();
}

void djheC::showBox(const std::string& message, void (djheC::*onClose)(platform::Event&)) {
  auto box = std::make_shared<WinAdda>();
  addChild(box);
  WinAdda::WinUP(*box, 1, message, 1, std::string(kOk));
  // The listener sits on the bar, so onClose runs after the box has judged the tap and removed
  // itself.
  box->an().addEventListener(EventType::Tap, this, onClose);
}

// --- dragging ---------------------------------------------------------------

void djheC::fl_TouchBeginHandler(platform::Event& e) {
  auto* tile = dynamic_cast<Daoj*>(e.currentTarget);
  // One piece at a time: a second press during a drag would overwrite mb_x and mb_y, and the first
  // piece could not go back to its cell.
  if (!tile || held_ || closed_) return;
  // The shared pointer keeps the piece alive after dropOnSlot takes it out of the grid.
  held_ = std::static_pointer_cast<Daoj>(tile->self());
  tile->setScale(kHeldScale);
  mb_x = tile->x();
  mb_y = tile->y();
  tile->startDrag();
  addEventListener(EventType::FrameTick, this, &djheC::dropTestfun);
}

void djheC::fl_TouchEndHandler(platform::Event&) {
  if (held_) sendBack();
}

// Slots in board order, then slot order; the first open one the held piece
// overlaps decides.
void djheC::dropTestfun(platform::Event&) {
  // With nothing held, the tick only takes its own listener off.
  if (!held_) return endHold();
  for (int b = 1; b <= kBoards; ++b) {
    const auto& slots = slotList(b);
    for (int k = 1; k <= static_cast<int>(slots.size()); ++k) {
      // Filled slots are passed over, so a piece dragged across one can still reach an open slot
      // behind it.
      if (slots[static_cast<std::size_t>(k - 1)] == kFilled) continue;
      if (!platform::overlaps(*held_, board(b).dropArea(k))) continue;
      platform::debugLog("piece ", held_->currentFrame(), " over board ", b, " slot ", k);
      dropOnSlot(b, k);
      // The drop has ended the hold and held_ is empty, so the loops must not go on.
      return;
    }
  }
}

void djheC::dropOnSlot(int b, int k) {
  DaojA& slot = board(b).slot(k);
  // Equal frames mean the same item. A wrong item goes back as soon as it touches the slot,
  // without waiting for the release.
  if (held_->currentFrame() != slot.currentFrame()) {
    shibaiA.play();
    return sendBack();
  }
  held_->stopDrag();
  // Must come before endHold, which lets go of the pointer used here.
  jnwt->removeChild(*held_);
  endHold();
  slot.whao().setVisible(false);
  platform::TweenOptions aboutCentre;
  aboutCentre.aboutCentre = true;
  // Grows the slot to one and a half times its size and then brings it back to 1.
  platform::tweenTo(slot, kPulseSeconds, {{Prop::ScaleX, 1.5}, {Prop::ScaleY, 1.5}}, platform::ease::elasticOut, aboutCentre)
      ->then(slot, kPulseSeconds, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, platform::ease::elasticOut, aboutCentre);
  cgsoundA.play();
  // This entry is what the next check reads; once the last open slot is marked, the level is won
  // on that check.
  slotList(b)[static_cast<std::size_t>(k - 1)] = kFilled;
}

void djheC::sendBack() {
  held_->stopDrag();
  held_->setPosition(mb_x, mb_y);
  // Undoes the enlargement made when the piece was picked up.
  held_->setScale(1);
  endHold();
}

void djheC::endHold() {
  held_.reset();
  removeEventListener(EventType::FrameTick, this, &djheC::dropTestfun);
}

// --- closing ----------------------------------------------------------------

void djheC::guoguan(platform::Event&) {
  if (closed_) return;
  IndexState::gamebegin = 1;
  // Raised before the level number is worked out: a level played at 12 becomes 14, and (14 - 12) /
  // 2 gives level 1.
  IndexState::yxsl += 2;
  int won = (IndexState::yxsl - 12) / 2;
  // Only a win on the highest unlocked level unlocks and saves another. With 3 unlocked, winning
  // level 1 again changes nothing.
  if (IndexState::guankashu == won) {
    ++IndexState::guankashu;
    IndexState::save(savekey::kPuzzleLevels, platform::Value(IndexState::guankashu));
  }
  platform::debugLog("recipe level ", won, " won; highest unlocked ", IndexState::guankashu);
  close();
}

// Serves both the close button and the box shown after a loss, so neither saves anything.
void djheC::dxbafun(platform::Event&) {
  if (closed_) return;
  IndexState::gamebegin = 1;
  platform::debugLog("recipe level left; highest unlocked ", IndexState::guankashu);
  close();
}

// Leaving the map ends the level's timers, tweens and handlers; the target
// pieces, which were never on the stage, end with the list that holds them.
void djheC::close() {
  // Set first, so that late taps and presses find the level closed and return.
  closed_ = true;
  // Repeats what a win or loss has done already, but is needed when the player leaves while the
  // clock is running.
  stopRunning();
  // A piece still in hand is put back, which also ends the drag and its frame listener.
  if (held_) sendBack();
  mbsz.clear();
  removeFromParent();
}

void djheC::mbclick(platform::Event& e) {
  if (auto* tile = dynamic_cast<Daoj*>(e.currentTarget)) platform::debugLog("target piece recipe ", joined(tile->djarr));
}

}  // namespace game
