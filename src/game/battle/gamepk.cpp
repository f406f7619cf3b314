#include "game/battle/gamepk.h"

#include <numeric>

#include "game/allmc/coins.h"
#include "game/velk/hero_table.h"
#include "platform/system/random.h"

namespace game {

using platform::EventType;

gamepk::gamepk() : allmc::LibraryClip("gamepk") {
  std::vector<int> ids(25);
  std::iota(ids.begin(), ids.end(), 1);
  platform::random().shuffle(ids);
  myIds.assign(ids.begin(), ids.begin() + 5);
  youIds.assign(ids.begin() + 5, ids.begin() + 10);
  auto place = [this](int id, double x, double y, const char* name) {
    auto card = std::make_shared<Coins>();
    card->setName(name);
    card->gotoAndStop(id);
    card->xl().setText(velk::herobject::hero(id).xl.toString());
    card->setPosition(x, y);
    addChild(card);
    cards_.push_back(card);
  };
  const char* bottom[] = {"a1", "a2", "a3", "a4", "a5"};
  const char* top[] = {"b1", "b2", "b3", "b4", "b5"};
  for (int i = 0; i < 5; ++i) {
    place(myIds[static_cast<std::size_t>(i)], 80 + 200.0 * i, 400, bottom[i]);
    place(youIds[static_cast<std::size_t>(i)], 80 + 200.0 * i, 80, top[i]);
  }
  child("bsGO").setVisible(false);
  child("quitGameBtn").addEventListener(EventType::Click, this, &gamepk::quitfun);
}

void gamepk::quitfun(platform::Event&) {
  removeFromParent();
  velk::herobject::restore(1, 30);
}

}  // namespace game
