#pragma once
// The ladder screen: the entry to online play, one instance for the run,
// built with the league hub and held as its `webA`. Page 1 (frame 1) registers
// an online name; page 2 (frame 2) lists the players by wins with the own
// totals, and choosing a player there (webGame_choice.cpp) uploads the own
// team, reads the chosen player's row into the opponent team and offers the
// two online battles.
//
// Closing removes the screen from the hub and resets nothing: the screen keeps
// running off-stage, so the answers of calls in flight and its motions go on
// while it is not shown.
//
// Script names: `txtcontent` (the name input), `addcontent` (register),
// `clo`, `myList/item0` … (the ladder rows in view, named by display order), `webpk` and
// `webpka` (the fight buttons), the opponent cards `b1` … `b5`, and the info
// panel `Sm` with `quita` and the tabs `jna` … `jnd`.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/allmc/coins.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/library_clip.h"
#include "game/allmc/message_boxes.h"
#include "game/online/ladder_list.h"
#include "game/online/ladder_row.h"
#include "game/online/quelvark.h"
#include "game/velk/hero.h"
#include "platform/display/list_control.h"
#include "platform/display/text_input.h"
#include "ladder/protocol/ladder_bounds.h"
#include "platform/sound/sound.h"

namespace game {

class webGame : public allmc::LibraryClip {
 public:
  webGame();
  ~webGame() override;

  static std::string webID;  // the own online name; empty while unregistered
  // The most characters the name input takes, the longest name the ladder
  // service keeps. A name is sent as typed; only an empty name is not sent.
  static constexpr std::size_t kMaxNameChars = ladder::protocol::kMaxLadderNameChars;

  // --- page 1: registration ---------------------------------------------------
  void addData(platform::Event&);
  // --- both pages ---------------------------------------------------------------
  void clofun(platform::Event&);
  void upthis(const std::string& text);
  void delthis(platform::Event&);
  void upthisA(const std::string& text);
  void delshimb(platform::Event&);
  // --- page 2: the opponent choice (webGame_choice.cpp) -------------------------
  void changeHandler(platform::Event&);
  void webpkfun(platform::Event&);
  void webpkafun(platform::Event&);
  void clickfun(platform::Event&);
  void quitSm(platform::Event&);
  void SmseldVisible();
  void seldVisible();

  int page() const { return currentFrame(); }
  // True once a read of the own row has answered in this run.
  bool ownTotalsKnown() const;

  platform::TextInput& txtcontent() const { return *txtcontent_; }
  platform::List& myList() const { return *myList_; }

  const std::shared_ptr<ggb> newggb;
  const std::shared_ptr<shimb> shimbA;
  const std::shared_ptr<sms> Sm;
  std::vector<velk::Hero> webarr;  // the table records of the last answered choice
  velk::Hero OBJls;                // the record shown in the info panel

 private:
  void showPage(int page);
  void setUpPage1();
  void setUpPage2();
  void claimLanded(const std::string& name);
  void registrationDone(bool ok);
  void sendStats(const std::string& name);
  void listArrived(const platform::Value& answer);
  void buildList(platform::Event&);
  void readOwnTotals();
  void ownRowArrived(const platform::Value& answer);
  void opponentArrived(int choice, const std::string& name, const platform::Value& answer);
  void showOpponentCards();
  void showFightButtons();
  void playVoice(int heroId);
  platform::Clip& button(std::string_view name) const { return clipPart(name); }

  std::unique_ptr<online::quelvark> connection_;
  std::shared_ptr<platform::TextInput> txtcontent_;
  std::shared_ptr<platform::List> myList_;
  std::array<std::shared_ptr<Coins>, 5> cards_;
  std::vector<platform::Sound> Music_;
  platform::Sound shibai_{"shibai"};
  std::string pendingName_;  // the name being registered
  int statAnswers_ = 0;
  bool statFailed_ = false;
  bool ownRowMissingTold_ = false;
  std::unique_ptr<online::LadderListBuild> listBuild_;  // while a list answer becomes rows
  int choice_ = 0;  // the number of the latest choice; older answers are dropped
};

}  // namespace game
