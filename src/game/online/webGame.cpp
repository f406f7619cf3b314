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

bool blank(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
}

// A remote name as the list shows it: cut to what the name input takes, and
// '?' for each byte that is not part of a printable UTF-8 character.
std::string shownName(const std::string& name) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++characters) {
    if (characters == webGame::kMaxNameChars) return out + "…";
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
  if (blank(name)) {
    platform::debugLog("ladder: no name typed; nothing sent");
    return;
  }
  button("addcontent").setMouseEnabled(false);
  pendingName_ = name;
  connection_ = std::make_unique<online::quelvark>();
  connection_->creatphp(
      name, IndexState::heroArr, [this, name](const Value&) { sendStats(name); },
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
  myList_->setLabelFunction([](const Value& item) {
    return shownName(item["名称"].asString()) + "   胜 " + std::to_string(static_cast<long long>(item["赢场"].asNumber()));
  });
  connection_->getData([this](const Value& answer) { listArrived(answer); }, {});
  readOwnTotals();
}

void webGame::listArrived(const Value& answer) {
  std::vector<online::LadderRow> rows = online::ladderRows(answer);
  if (rows.empty()) return;
  // Most wins first; players with equal wins keep the service's order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.wins > b.wins; });
  myList_->removeAll();
  for (const online::LadderRow& row : rows) {
    Value item;
    item.set("赢场", row.wins);
    item.set("名称", row.name);
    myList_->addItem(std::move(item));
  }
  // Every tap on a row is a choice, also on the row already selected.
  myList_->addEventListener(EventType::ItemClick, this, &webGame::changeHandler);
}

void webGame::readOwnTotals() {
  connection_->read(webID, [this](const Value& answer) { ownRowArrived(answer); }, {});
}

void webGame::ownRowArrived(const Value& answer) {
  std::vector<online::LadderRow> rows = online::ladderRows(answer);
  if (rows.empty() || rows[0].name != webID) {
    platform::debugLog("ladder: the answer holds no row of ", webID);
    return;
  }
  textPart("wintext").setText(kOwnWins + std::to_string(rows[0].wins));
  textPart("losstext").setText(kOwnLosses + std::to_string(rows[0].losses));
  // A battle whose report failed raised the counters above the service's
  // totals; they stay raised, so that the next report includes that result.
  wgame::winint = std::max(wgame::winint, rows[0].wins);
  wgame::lossint = std::max(wgame::lossint, rows[0].losses);
  ownTotalsKnown_ = true;
  showFightButtons();
}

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
