#include "game/league/kaishi.h"

#include <algorithm>

#include "game/allmc/coins.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/shell/index_state.h"
#include "game/utils/doudong.h"
#include "game/utils/fade.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"

namespace game {

using platform::EventType;

kaishi::kaishi() : allmc::LibraryClip("kaishi"), newggb(std::make_shared<ggb>()) {
  IndexState::save("lsjb", IndexState::Lsjb);
  child("quitBtn").addEventListener(EventType::Click, this, &kaishi::quitfun);
  for (int id = kFirstOffer; id <= kLastOffer; ++id) {
    int i = id - kFirstOffer;
    auto card = std::make_shared<Coins>();
    card->gotoAndStop(id);
    card->xl().setText(velk::herobject::hero(id).xl.toString());
    card->setPosition(80 + 150.0 * (i % 6), 110 + 100.0 * (i / 6) * 1.5);
    card->setScale(0.8);
    card->addEventListener(EventType::Tap, this, &kaishi::Kpfun);
    addChild(card);
    cards_.push_back(card);
  }
  addEventListener(EventType::FrameTick, this, &kaishi::shpdFrameHandler);
  upthis("欢迎来到卡牌联赛!你有25000金币,请选择5位英雄组成你的队伍.");
}

void kaishi::upthis(const std::string& text) {
  allmc::showAtFullSize(*this, newggb, text);
  newggb->nexta().addEventListener(EventType::Click, this, &kaishi::delthis);
}

void kaishi::quitfun(platform::Event&) { Fade::fadeOut(*this, 10); }

void kaishi::Kpfun(platform::Event& e) {
  auto* card = dynamic_cast<Coins*>(e.currentTarget);
  if (!card || complete_) return;
  doudong::shake(*card, 4, 4, 24);
  int id = card->currentFrame();
  bool owned = std::any_of(IndexState::heroArr.begin(), IndexState::heroArr.end(),
                           [id](const velk::Hero& h) { return h.ID.toInt() == id; });
  if (owned) {
    upthis("你已经购买了这位英雄.");
    return;
  }
  const velk::Hero& hero = velk::herobject::hero(id);
  IndexState::jinqian -= hero.gmjg.toInt();
  IndexState::heroArr.push_back(velk::deepCopy(hero));
  if (IndexState::jinqian < 0) IndexState::heroArr.clear();
  card->yigou().setVisible(true);
}

void kaishi::shpdFrameHandler(platform::Event&) {
  textPart("jinqianText").setText("金币: " + std::to_string(IndexState::jinqian));
  if (IndexState::heroArr.size() != 5) return;
  if (!complete_) upthis("你已经选好了5位英雄,进入联赛吧!");
  complete_ = true;
  IndexState::save("heroarr", velk::herosToValue(velk::deepCopy(IndexState::heroArr)));
  IndexState::save("jqian", IndexState::jinqian);
  IndexState::Lsgo = 1;
}

void kaishi::delthis(platform::Event&) {
  removeChild(*newggb);
  if (!complete_) return;
  removeFromParent();
  for (const auto& h : IndexState::heroArr) IndexState::kpscarr.push_back(h.ID.toInt());
  platform::Array ids(IndexState::kpscarr.begin(), IndexState::kpscarr.end());
  IndexState::save("kparr", platform::Value(std::move(ids)));
}

}  // namespace game
