#pragma once
// The root of the game: built once at launch, it holds the title screen for
// the whole run, plays the background music, wires the title buttons and
// opens the screens the title leads to. The shared statics come from
// IndexState (index_state.h), so `index::heroArr` reads as the game expects.
#include <memory>
#include <optional>
#include <string>

#include "game/shell/index_state.h"
#include "platform/display/display_object.h"
#include "platform/time/timer.h"

class ggbgb;

namespace game {

class bg;
class lianshai;
class androidclose;

class index : public platform::DisplayObject, public IndexState {
 public:
  index();
  ~index() override;
  std::string className() const override { return "index"; }

  std::shared_ptr<lianshai> Lianshai;  // the league hub, built with the root
  std::shared_ptr<ggbgb> newggbgb;     // the quick-match notice
  std::shared_ptr<ggbgb> storeNotice;  // up at the start when the save was damaged or this run keeps no progress
  std::shared_ptr<ggbgb> saveNotice;   // over the current screen when a save could not be written
  std::shared_ptr<bg> BGA;             // the title screen

  // Prepared on the first frame; nothing shows the notice.
  int cloandroid = 0;
  std::shared_ptr<platform::Timer> andoridclotima;
  std::shared_ptr<androidclose> newandoridc;

  void keyDownHandlera(platform::Event&);
  void handleDeactivate(platform::Event&);
  void handleactivate(platform::Event&);
  void btnSoundfun(platform::Event&);
  void coinsfun(platform::Event&);
  void gamefun(platform::Event&);
  void btnpkfun(platform::Event&);
  void upthisA(ggbgb& box, std::optional<std::string> text = std::nullopt);
  void delthisA(platform::Event&);
  void storeNoticefun(platform::Event&);  // the store notice's confirm button
  // Pops the save notice over whatever is on top (the store could not write).
  void showSaveFailure();
  void saveNoticefun(platform::Event&);   // the save notice's confirm button
  void shpdFrameHandler(platform::Event&);
  void bgsoundfun(platform::Event&);   // a pass of the music has ended
  void firstFramefun(platform::Event&);
  // The first-purchase screen was left before the team was complete: the hub
  // goes, roster and owned items are as before play was pressed and the
  // prices of the heroes bought come back, so the next press starts a clean
  // first run.
  void abandonFirstRun();

  // The one root of the run (null before it is built).
  static index* root();

 private:
  void playMusicPass();
  void showStoreTrouble();
  void firstRun();
  void loadRun();
};

}  // namespace game
