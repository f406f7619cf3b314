#include "game/shell/bg.h"

#include "game/minigames/guan.h"
#include "platform/sound/sound.h"

namespace game {

bg::bg()
    : allmc::LibraryClip("bg"),
      newguan(std::make_shared<guan>()),
      kaisTimer_(std::make_shared<platform::Timer>(200, 0)) {
  // Taps arrive both as touch taps and as clicks here, so single-touch mode
  // needs no switch of its own.
  find("kais")->addEventListener(platform::EventType::Tap, this, &bg::fl_TapHandler_23);
  kaisTimer_->addEventListener(platform::EventType::TimerTick, this, &bg::kaisTimerfun);
}

void bg::showMusicOn(bool on) { child("btnSound").child("soundOff").setVisible(!on); }

void bg::fl_TapHandler_23(platform::Event&) {
  auto& kais = child("kais");
  kais.setAlpha(kais.alpha() * 0.5);
  kaisTimer_->start();  // already running: the map still comes up once
  platform::Sound("cgsound").play();
}

void bg::kaisTimerfun(platform::Event&) {
  kaisTimer_->stop();
  child("kais").setAlpha(1);
  addChild(newguan);
  newguan->child("clo").addEventListener(platform::EventType::Click, this, &bg::clofun);
}

void bg::clofun(platform::Event&) { removeChild(*newguan); }

}  // namespace game
