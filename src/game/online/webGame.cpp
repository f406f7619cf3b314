#include "game/online/webGame.h"

#include <algorithm>

#include "art/library.h"
#include "game/allmc/motions.h"
#include "game/online/wgame.h"
#include "game/shell/index_state.h"
#include "game/shell/save_keys.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/system/printable.h"

namespace game {

using platform::Event;
using platform::EventType;
using platform::Value;

namespace {

constexpr const char* kProbeAnswered = "给自己起个英文的名称，不能有中文字符";
constexpr const char* kProbeFailed = "网络连接不通，或ID冲突,请重试";
constexpr const char* kRegistrationFailed = "网络连接不通，请重试";
constexpr const char* kOwnWins = "你的取胜场次为:";
constexpr const char* kOwnLosses = "你的失利场次为:";

constexpr platform::Rect kInputBox{272, 306, 480, 52};
constexpr platform::Rect kListBox{44, 134, 520, 260};

// A remote name as the list shows it: '?' for each byte that is not part of
// a printable UTF-8 character.
std::string shownName(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t n = platform::printableCharacterBytes(name, i);
    if (n == 0) {
      out += '?';
      ++i;
    } else {
      out.append(name, i, n);
      i += n;
    }
  }
  return out;
}

// A list row: the name, then the wins. A name too wide for the row beside
// its wins is cut short with "…", so the wins always stay in view.
std::string rowLabel(const platform::List& list, const Value& item) {
  const std::string wins = "   胜 " + std::to_string(static_cast<long long>(item["赢场"].asNumber()));
  return platform::cutToFit(shownName(item["名称"].asString()), wins, list.textFormat(), list.rowTextWidth());
}

std::shared_ptr<platform::TextInput> makeNameInput() {
  auto input = std::make_shared<platform::TextInput>("txtcontent", kInputBox.w, kInputBox.h);
  input->setPosition(kInputBox.x, kInputBox.y);
  platform::TextFormat f = input->format();
  f.colour = 0xff460000;
  f.size = 36;
  input->setFormat(f);
  input->setMaxChars(webGame::kMaxNameChars);
  return input;
}

std::shared_ptr<platform::List> makeLadderList() {
  auto list = std::make_shared<platform::List>("myList", kListBox.w, kListBox.h);
  list->setPosition(kListBox.x, kListBox.y);
  return list;
}

}  // namespace

std::string webGame::webID;

webGame::webGame()
    : allmc::LibraryClip("webGame"),
      newggb(std::make_shared<ggb>()),
      shimbA(std::make_shared<shimb>()),
      Sm(std::make_shared<sms>()),
      txtcontent_(makeNameInput()),
      myList_(makeLadderList()) {
  setKeepRunningOffStage(true);
  Sm->setName("Sm");
  shimbA->setName("shimbA");
  newggb->setName("newggb");
  for (int id = 1; id <= velk::kHeroCount; ++id) Music_.emplace_back("music" + std::to_string(id));
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    cards_[i] = std::make_shared<Coins>();
    cards_[i]->setName("b" + std::to_string(i + 1));
  }
  addChild(txtcontent_);
  addChild(myList_);
  const Value stored = IndexState::stored(savekey::kOnlineName);
  webID = stored.isString() ? stored.asString() : std::string();
  connection_ = std::make_unique<online::quelvark>();
  button("clo").addEventListener(EventType::Click, this, &webGame::clofun);
  if (webID.empty()) {
    showPage(1);
    setUpPage1();
  } else {
    showPage(2);
    setUpPage2();
  }
}

webGame::~webGame() = default;

void webGame::showPage(int page) {
  gotoAndStop(page);
  const bool first = page == 1;
  txtcontent_->setVisible(first);
  button("addcontent").setVisible(first);
  myList_->setVisible(!first);
  for (const char* name : {"wintext", "losstext", "wintextwo", "losstextwo"}) textPart(name).setVisible(!first);
  button("webpk").setVisible(false);
  button("webpka").setVisible(false);
}

// --- page 1 ---------------------------------------------------------------------

void webGame::setUpPage1() {
  connection_->getData([this](const Value&) { upthis(kProbeAnswered); },
                       [this](const platform::remoting::Fault&) { upthis(kProbeFailed); });
  button("addcontent").addEventListener(EventType::Tap, this, &webGame::addData);
}

void webGame::addData(Event&) {
  if (!pendingName_.empty()) return;  // a registration is under way
  const std::string name = txtcontent_->text();
  if (name.empty()) {
    platform::debugLog("ladder: no name typed; nothing sent");
    return;
  }
  button("addcontent").setMouseEnabled(false);
  pendingName_ = name;
  connection_ = std::make_unique<online::quelvark>();
  connection_->creatphp(name, IndexState::heroArr, [this, name](const Value&) { sendStats(name); },
                        [this, name](const platform::remoting::Fault& f) {
                          // No answer from the service itself (no network, a time-out): nothing to read.
                          if (f.status.isAbsent()) return registrationDone(false);
                          claimLanded(name);
                        });
}

// The service refused the name. It may be this player's own: a registration whose five
// calls all landed but whose last reply was lost leaves the name on the
// ladder and nothing stored here. The protocol carries no identity, so the
// row tells: when it holds exactly the player's team, the registration ends
// as that lost reply would have ended it.
void webGame::claimLanded(const std::string& name) {
  connection_->read(
      name,
      [this, name](const Value& answer) {
        const std::vector<online::LadderRow> rows = online::ladderRows(answer);
        const bool own = !rows.empty() && rows[0].name == name && online::holdsTeam(rows[0], IndexState::heroArr);
        if (own) platform::debugLog("ladder: ", platform::printable(name), " holds this player's team; registered");
        registrationDone(own);
      },
      [this](const platform::remoting::Fault&) { registrationDone(false); });
}

// The stats go out only once the name is the player's on the ladder.
void webGame::sendStats(const std::string& name) {
  statAnswers_ = 0;
  statFailed_ = false;
  auto answered = [this](bool ok) {
    statFailed_ = statFailed_ || !ok;
    if (++statAnswers_ == 4) registrationDone(!statFailed_);
  };
  auto ok = [answered](const Value&) { answered(true); };
  auto bad = [answered](const platform::remoting::Fault&) { answered(false); };
  connection_->yxxl(name, IndexState::heroArr, ok, bad);
  connection_->yxfq(name, IndexState::heroArr, ok, bad);
  connection_->yxwl(name, IndexState::heroArr, ok, bad);
  connection_->yxhj(name, IndexState::heroArr, ok, bad);
}

// The registration holds when all five calls succeeded: then the name is
// stored and page 2 shows. Any fault shows one notice and one failure sound,
// and the button takes taps again.
void webGame::registrationDone(bool ok) {
  const std::string name = std::move(pendingName_);
  pendingName_.clear();
  if (!ok) {
    upthis(kRegistrationFailed);
    shibai_.play();
    button("addcontent").setMouseEnabled(true);
    return;
  }
  webID = name;
  IndexState::save(savekey::kOnlineName, Value(webID));
  showPage(2);
  setUpPage2();
}

// --- page 2 ---------------------------------------------------------------------

void webGame::setUpPage2() {
  myList_->setRowHeight(64);
  myList_->setRowIndent(16);
  myList_->setSkin(art::build("list_back"));
  platform::TextFormat f;
  f.size = 36;
  f.colour = 0xffe4e4e7;
  myList_->setTextFormat(f);
  myList_->setRollOverColour(0xffff0000);
  myList_->setLabelFunction([list = myList_.get()](const Value& item) { return rowLabel(*list, item); });
  connection_->getData([this](const Value& answer) { listArrived(answer); }, {});
  readOwnTotals();
}

// The rows become list items a slice a frame (a short list in the frame its
// answer came), so a long answer never stops the game.
void webGame::listArrived(const Value& answer) {
  listBuild_ = std::make_unique<online::LadderListBuild>(answer);
  addEventListener(EventType::FrameTick, this, &webGame::buildList);
  Event now;
  buildList(now);
}

void webGame::buildList(Event&) {
  if (!listBuild_ || !listBuild_->step(*myList_)) return;
  listBuild_.reset();
  removeEventListener(EventType::FrameTick, this, &webGame::buildList);
  // Every tap on a row is a choice, also on the row already selected.
  if (myList_->length() > 0) myList_->addEventListener(EventType::ItemClick, this, &webGame::changeHandler);
}

void webGame::readOwnTotals() {
  connection_->read(webID, [this](const Value& answer) { ownRowArrived(answer); }, {});
}

void webGame::ownRowArrived(const Value& answer) {
  std::vector<online::LadderRow> rows = online::ladderRows(answer);
  if (rows.empty() || rows[0].name != webID) {
    // A database reset, or another server: choosing still works; the own
    // texts and counters stay as they are.
    if (!ownRowMissingTold_)
      platform::debugLog("ladder: the server holds no row of the stored name ", platform::printable(webID),
                         "; the own totals stay as they are");
    ownRowMissingTold_ = true;
    return;
  }
  textPart("wintext").setText(kOwnWins + std::to_string(rows[0].wins));
  textPart("losstext").setText(kOwnLosses + std::to_string(rows[0].losses));
  // A battle whose report failed raised the counters above the service's
  // totals; they stay raised, so that the next report includes that result.
  wgame::winint = std::max(wgame::winint, rows[0].wins);
  wgame::lossint = std::max(wgame::lossint, rows[0].losses);
  wgame::ownTotalsRead = true;
}

bool webGame::ownTotalsKnown() const { return wgame::ownTotalsRead; }

// --- boxes ------------------------------------------------------------------------

void webGame::clofun(Event&) { removeFromParent(); }

void webGame::upthis(const std::string& text) {
  allmc::popIn(*this, newggb, text);
  newggb->nexta().addEventListener(EventType::Click, this, &webGame::delthis);
}

void webGame::delthis(Event&) { newggb->removeFromParent(); }

void webGame::upthisA(const std::string& text) {
  allmc::popIn(*this, shimbA, text);
  shimbA->addEventListener(EventType::Click, this, &webGame::delshimb);
}

void webGame::delshimb(Event&) { shimbA->removeFromParent(); }

void webGame::playVoice(int heroId) {
  if (heroId >= 1 && heroId <= static_cast<int>(Music_.size())) Music_[static_cast<std::size_t>(heroId - 1)].play();
}

}  // namespace game
