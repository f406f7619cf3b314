#pragma once
// What the battle screens `game`, `fbgame` and `gamepk` share: the board with its ten
// hero cards (a1..a5 for the player's row at the bottom, b1..b5 for the
// opponent's at the top), the set-up of both teams on the battle engine, the
// start button, the tactics picker with the countdown, the skill cards'
// growth and flight, the hero panel with its skill tabs and tips, the
// per-frame watch that mirrors the heroes onto the cards and announces the
// end, the end popups with the hand-over of the result, and the quit.
//
// The rules are the engine's (game/battle/engine/battle.h); a screen shows
// the engine's state and feeds it taps and its own timer ticks. The screens
// differ in their teams, in how a round starts (`myAi`), in whether the hero
// panel offers the use button, and in their timings; the rules say whether
// the ten-round marks offer a tactics pick or only the countdown.
//
// Once an end popup is shown nothing of the battle runs any more: no round,
// no tactics pick, no landing. Once the screen has been left (end popup
// confirmed, or quit) none of its timers, tweens or frame handlers acts, the
// round counter `index.Zhh` is 0 and the hero table restore has run.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/allmc/coins.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/library_clip.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/allmc/skill_card.h"
#include "game/allmc/tactics_picker.h"
#include "game/battle/daojs.h"
#include "game/battle/engine/battle.h"
#include "game/velk/hero_table.h"
#include "platform/sound/sound.h"
#include "platform/time/timer.h"
#include "platform/tween/tween_sequence.h"

namespace game {

// How a screen times its rounds.
struct BattleTimings {
  double bottomResolveMs = 3500;    // `mytmover`: the bottom row's choice to its landing
  double topResolveMs = 3500;       // `tmover`: the top row's choice to its landing
  double flightDelaySeconds = 2;    // a skill card's wait at full size before it flies
};

class BattleScreen : public allmc::LibraryClip {
 public:
  using CardRef = battle::CardRef;
  using Side = battle::Side;

  static constexpr double kRoundPauseMs = 5000;  // `timxxx`
  static constexpr double kStartDelayMs = 4000;  // the start timer after a tactics pick
  static constexpr double kCardStartScale = 0.05;
  static constexpr double kCardGrowthSeconds = 0.5;
  static constexpr double kDimmedAlpha = 0.9;
  static constexpr platform::Point kCountdownPlace{450, 230};

  ~BattleScreen() override;

  // The two rows as a battle starts: deep copies, in card order.
  struct Teams {
    std::vector<velk::Hero> bottom, top;
  };

  // Builds both teams on the engine and the board, starts the per-frame
  // watch and ends with `ckjx`. Run once, by the screen's constructor.
  void creat();

  // --- state -------------------------------------------------------------
  battle::Battle& engine();
  const battle::Battle& engine() const;
  const velk::Hero& record(CardRef card) const;
  Coins& card(CardRef card) const;
  // The card a display object is, if it is one of the ten.
  std::optional<CardRef> cardOf(const platform::DisplayObject* obj) const;

  // --- parts, built with the screen -----------------------------------------
  const std::shared_ptr<sms> Sm;                // the hero panel
  const std::shared_ptr<ggb> newggb;            // the stunned-hero notice and the end popups
  const std::shared_ptr<shimb> shimbA;          // the skill tips
  const std::shared_ptr<agjmb> Amb, Amba;       // the bottom and the top row's skill cards
  const platform::TimerPtr timxxx, tmover, mytmover, startTimer;

  // --- where the battle stands ---------------------------------------------------
  const std::array<int, battle::kRowSize>& youarr() const { return youarr_; }  // the top row's IDs, b1..b5
  int gameover() const { return gameover_; }  // 1 once an end popup has been shown
  battle::Outcome announced() const { return announced_; }
  // The card the hero panel was opened for last.
  const std::optional<CardRef>& panelCard() const { return panelCard_; }
  const std::shared_ptr<zqzb>& picker() const { return picker_; }         // the open tactics picker, if any
  const std::shared_ptr<daojs>& countdown() const { return countdown_; }  // the running countdown, if any

  // --- start, tactics and countdown ---------------------------------------
  void bsGOfun(platform::Event&);
  // The pause at the start and at each ten-round mark: the tactics picker,
  // or the countdown alone where the rules offer no pick.
  void pauseBeforeRound();
  void spjnjq();                       // opens a tactics picker
  void jnjqfun(platform::Event&);      // an offer is tapped
  void zstzfun();                      // countdown and start timer
  void startTimerfun(platform::Event&);

  // --- rounds --------------------------------------------------------------
  void timxxxfun(platform::Event&);
  void tmoverfun(platform::Event&);    // the top row's skill lands
  void mytmoverfun(platform::Event&);  // the bottom row's skill lands

  // --- every frame ----------------------------------------------------------
  void shpdFrameHandler(platform::Event&);

  // --- cards -----------------------------------------------------------------
  void addClick();                 // all ten cards open the hero panel
  void removeClick();
  void markTargets(const std::vector<CardRef>& cards);  // `sel` shown, taps go to selectmb
  void removeClickmb();
  void hideTargetMarks();      // every card's `sel`
  void hideHighlights();       // every card's `seld`
  void hidePanelTabMarks();    // the panel's four tab highlights
  void dimAllCards();
  void clickfun(platform::Event&);   // a card opens the hero panel
  void quitSm(platform::Event&);     // a tap on the panel, by the tapped part's name
  void quitgjmb(platform::Event&);   // the use button
  void selectmb(platform::Event&);   // a target card

  // --- boxes -------------------------------------------------------------------
  void upthis(const std::shared_ptr<ggb>& box, std::optional<std::string> text = std::nullopt);
  void upthree(const platform::DisplayPtr& box);
  void upthisA(const std::shared_ptr<shimb>& box, std::optional<std::string> text = std::nullopt);
  void delshimb(platform::Event&);
  void delthis(platform::Event&);    // the message box's confirm

  // --- leaving --------------------------------------------------------------------
  void quitfun(platform::Event&);

 protected:
  BattleScreen(std::string_view clipName, battle::BattleRules rules, BattleTimings timings);

  // Draws the battle's two rows; by default the roster against five random
  // heroes of the table (`youarr`).
  virtual Teams drawTeams();
  void setOpponentIds(const std::array<int, battle::kRowSize>& ids) { youarr_ = ids; }
  // The hero table records that leaving the screen sets back from the twin: 1..N.
  virtual int restoredHeroes() const { return velk::kHeroCount; }
  // The last step of the set-up: wires the start button.
  virtual void ckjx();
  // A round starts.
  virtual void myAi() = 0;
  // Whether the panel opened for this card may offer the use button.
  virtual bool panelOffersUse(CardRef) const { return false; }
  // A ready skill's tab was pressed in the panel.
  virtual void readyTabChosen(int /*slot*/) {}
  // The player tapped a target card.
  virtual void targetChosen(CardRef) {}
  // Just before the screen is removed, by quit or by the end popup.
  virtual void beforeLeaving() {}
  // Hands the result over once the screen is gone (None after a quit or a
  // draw): the league battles through index::pdsy.
  virtual void handOver(battle::Outcome result);
  // Whether a tap on this card plays its hero's voice.
  virtual bool voiceOnTap(CardRef) const { return true; }

  // Shows a committed cast: its skill card grows beside the board and flies
  // to the target card; `onArrival` runs when it gets there.
  // A row's card still in the air is left to finish its own flight; the
  // new cast flies on a card of its own.
  void showCast(const battle::Cast& cast, std::function<void()> onArrival = {});
  // Copies of the hero table's records of the IDs, in order.
  static std::vector<velk::Hero> tableCopies(const std::array<int, battle::kRowSize>& ids);
  // The game's one random source, as the engine draws from it.
  static battle::RandomSource randomSource();
  void startOnce(platform::Timer& timer);
  void playVoice(int heroId);
  // The round end as the screens show it: skill cards opaque again, target
  // taps off, the turn flags and the counter mirrored, the next-round timer.
  void roundEnded(const battle::RoundEnd& end);
  void mirrorRoundCounter();
  void mirrorTurn();
  // Opens the hero panel for the card: voice, highlight, slide-in, pictures
  // and texts; false (and the panel off again) for a stunned hero.
  bool openPanel(CardRef card);
  void closePanel();
  // Presses skill tab 1..4 of the open panel: description, tip, use button.
  void pressSkillTab(int slot, bool tipWithCooldown);
  void removePanelAtOnce();
  // The name of the panel's part that a tap reached.
  std::string tappedPartName(const platform::Event& e) const;
  platform::Clip& quitGameBtn() const { return clipPart("quitGameBtn"); }
  platform::Clip& bsGO() const { return clipPart("bsGO"); }
  // The captions of the two rows: drawn above the cards and the skill cards,
  // which pass beneath them on their way.
  platform::Clip& rowCaptions() const { return clipPart("rowCaptions"); }

 private:
  void buildCards();
  void placeRow(Side side);
  void drawCards();
  void showLife(CardRef card, velk::Num life);
  void raiseRowCaptions();
  void announceEnd(battle::Outcome outcome);
  void refuseStunned();
  void closePicker();
  void cancelCountdown();
  void stopRoundTimers();
  void leave(battle::Outcome result);
  void landCast(Side side);

  battle::BattleRules rules_;
  BattleTimings timings_;
  std::optional<battle::Battle> battle_;
  std::array<std::shared_ptr<Coins>, 2 * battle::kRowSize> cards_;
  std::array<int, battle::kRowSize> youarr_{};
  std::shared_ptr<zqzb> picker_;
  std::shared_ptr<daojs> countdown_;
  platform::TweenSequence mytime_;        // the cards' pop-ins, one after another
  std::vector<platform::Sound> Music_;    // the hero voices, Music_[ID - 1]
  // A card's life as its `xl` shows it, watched every frame: formatted when
  // the life changes, set when the life or the field's text changed since.
  struct LifeText {
    velk::ShownText text;
    std::uint64_t fieldStamp = 0;  // the field's text stamp once it was set
  };
  std::array<LifeText, 2 * battle::kRowSize> lifeTexts_;  // in card order
  int gameover_ = 0;
  battle::Outcome announced_ = battle::Outcome::None;

  // The hero panel: the card it was opened for, and what the last tab showed.
  std::optional<CardRef> panelCard_;
  int heroNum_ = 0;       // hero ID of the card opened last
  int Ambyxid_ = 0;       // the same ID: the bottom row's skill card picture
  int Ambjnid_ = 0;       // 4 minus the slot of the last tab pressed
  std::string Ambjntext_;  // the description that tab showed
  int jnnumA_ = 0;        // slot 1..4 of the ready skill whose tab was pressed last
  int jnaddEve_ = 0;      // whom that skill may target (battle::TargetKind)
};

}  // namespace game
