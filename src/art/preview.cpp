/*
 * Builds still pictures of the game's screens: scene() picks a builder by name, and the builder
 * assembles library clips, stops them on chosen frames, writes their text fields and returns the
 * root. The builders stack: card() dresses one hero card, board() lays ten out for the battle
 * scenes, heroPanel() fills an info panel, and hub() is the ground for the shop, album, exchange
 * and hub panel scenes. Children are looked up by name, so names given in one builder must match
 * the lookups in another. Each scene() call builds a fresh tree, which the caller may change
 * freely.
 */
#include "art/preview.h"

#include <stdexcept>

#include "art/hero_info.h"
#include "art/item_info.h"
#include "art/library.h"
#include "art/painters.h"
#include "art/preview_recipe.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"

namespace art::preview {

namespace {

using platform::Clip;
using platform::DisplayObject;
using platform::DisplayPtr;
using platform::TextField;

// Hero IDs, used both as keys for heroInfo() and as frame numbers of the card clip, so the two
// numberings must stay in step. Entry i of either row stands at kColumns[i].
constexpr int kBottomRow[5] = {5, 23, 47, 68, 90};
constexpr int kTopRow[5] = {12, 33, 51, 77, 101};
constexpr double kColumns[5] = {80, 280, 480, 680, 880};

void setText(DisplayObject& parent, std::string_view child, const std::string& text) {
  parent.childAs<TextField>(child).setText(text);
}

// Gives a hero card in its neutral state, with the hero's full life as its read-out. Callers then
// switch on the marks they want or overwrite "xl".
std::shared_ptr<Clip> card(int hero, double x, double y) {
  auto c = build("Coins");
  // Scenes only ever turn marks on after this, so a mark dropped from the list would keep whatever
  // visibility build() gave it.
  for (const char* mark : {"yigou", "hx", "wd", "sel", "seld"}) c->child(mark).setVisible(false);
  c->gotoAndStop(hero);
  c->setPosition(x, y);
  setText(*c, "xl", shownStat(heroInfo(hero).life));
  return c;
}

// Lays out both rows and shows "bsGO" only while the battle has not started. `name` must be a clip
// that has a "bsGO" child.
std::shared_ptr<Clip> board(const char* name, bool started) {
  auto b = build(name);
  b->child("bsGO").setVisible(!started);
  for (int i = 0; i < 5; ++i) {
    auto top = card(kTopRow[i], kColumns[i], 80), bottom = card(kBottomRow[i], kColumns[i], 400);
    // Top cards become b1 to b5 and bottom cards a1 to a5, counted from 1. battle() finds its
    // cards by these names, so a4 is kBottomRow[3], hero 68.
    top->setName("b" + std::to_string(i + 1));
    bottom->setName("a" + std::to_string(i + 1));
    top->setAlpha(0.9);
    bottom->setAlpha(0.9);
    b->addChild(bottom);
    b->addChild(top);
  }
  return b;
}

// A battle in its third round: marks, life read-outs and a flying skill card.
DisplayPtr battle() {
  auto b = board("fbgame", true);
  // The cast is unchecked; it holds because board() put a Clip from card() under this name.
  auto& a2 = static_cast<Clip&>(b->child("a2"));
  a2.child("hx").setVisible(true);
  setText(a2, "xl", "1240");
  auto& a4 = static_cast<Clip&>(b->child("a4"));
  // Lifts a4 out of the 0.9 that board() gives each card, so the hero whose skill is in flight
  // stands out from its row.
  a4.setAlpha(1);
  a4.child("seld").setVisible(true);
  setText(static_cast<Clip&>(b->child("a5")), "xl", "0");
  b->child("a5").child("fallen").setVisible(true);
  setText(static_cast<Clip&>(b->child("a1")), "xl", "1517.5");
  for (const char* t : {"b1", "b2", "b3", "b4", "b5"}) b->child(t).child("sel").setVisible(true);
  auto& b4 = static_cast<Clip&>(b->child("b4"));
  b4.child("wd").setVisible(true);
  setText(static_cast<Clip&>(b->child("b2")), "xl", "837.5");
  auto amb = build("agjmb");
  amb->setPosition(750, 280);
  static_cast<Clip&>(amb->child("Coin")).gotoAndStop(kBottomRow[3]);
  // Skill frames run four to a hero, counted from 1: hero 68 with skill 2 gives 4 * 67 + 2 = 270.
  // The text below is the same skill, at index 1 because skillTexts counts from 0.
  static_cast<Clip&>(amb->child("jn")).gotoAndStop(4 * (kBottomRow[3] - 1) + 2);
  setText(*amb, "jnsm", heroInfo(kBottomRow[3]).skillTexts[1]);
  b->addChild(amb);
  return b;
}

// Uses the same board as battle() but with `started` false, so the start button shows, and lays
// the countdown over it at its frame 3.
DisplayPtr start() {
  auto b = board("fbgame", false);
  auto countdown = build("daojs");
  countdown->gotoAndStop(3);
  countdown->setPosition(450, 230);
  b->addChild(countdown);
  return b;
}

// An info panel at its resting place, dressed for the hero, tab `openTab`
// highlighted and its skill told (0: none, the hero's role told).
std::shared_ptr<Clip> heroPanel(const char* kind, int hero, int openTab) {
  // The record is fetched once and feeds each line of the panel. `openTab` must lie between 0 and
  // 4, as it picks both the text and the highlighted tab.
  HeroInfo h = heroInfo(hero);
  auto sm = build(kind);
  sm->setPosition(-181, 25);
  static_cast<Clip&>(sm->child("coin")).gotoAndStop(hero);
  setText(*sm, "namea", "名称:" + h.name);
  setText(*sm, "smz", "生命值:" + shownStat(h.life));
  setText(*sm, "gjl", "攻击力:" + shownStat(h.attack));
  setText(*sm, "fq", "法强:" + shownStat(h.spell));
  setText(*sm, "hj", "护甲:" + shownStat(h.armour));
  setText(*sm, "wd", "无敌回合数:0");
  // Tabs count from 1 and skillTexts from 0, hence the minus one; testing for 0 first keeps the
  // index from wrapping round to a huge unsigned value.
  setText(*sm, "yxsm", openTab > 0 ? h.skillTexts[static_cast<std::size_t>(openTab - 1)] : h.role);
  const char* tabs[4] = {"jna", "jnb", "jnc", "jnd"};
  for (int slot = 1; slot <= 4; ++slot) {
    auto& tab = static_cast<Clip&>(sm->child(tabs[slot - 1]));
    // Each tab shows its own skill picture: for hero 9 the four tabs stop at frames 33 to 36.
    tab.gotoAndStop(4 * (hero - 1) + slot);
    tab.child("seld").setVisible(slot == openTab);
  }
  return sm;
}

// The start of the battle panels' tip for a skill: whom it may be used on.
const char* targetTip(SkillTarget target) {
  switch (target) {
    case SkillTarget::Self: return "提示：此技能只能给自己使用，";
    case SkillTarget::OwnSide: return "提示：此技能只能已方使用（包括施法者），";
    default: return "提示：此技能只能向对手释放，";
  }
}

// Reuses the whole battle and covers it with the panel of the acting hero. Tab 2, skills[1] and
// the skill in battle() are one and the same skill, so change them together.
DisplayPtr panel() {
  auto b = std::static_pointer_cast<DisplayObject>(battle());
  // The flying card is hidden rather than left out, so that battle() needs no variant without it.
  b->child("agjmb").setVisible(false);
  auto sm = heroPanel("sms", kBottomRow[3], 2);
  // "sms" carries a price line, which has no place in a battle; purchase() uses the same panel and
  // fills that line in.
  sm->child("jg").setVisible(false);
  b->addChild(sm);
  auto tip = build("shimb");
  setText(*tip, "ggnl", std::string(targetTip(heroInfo(kBottomRow[3]).skills[1].target)) + "技能CD时间0");
  b->addChild(tip);
  return b;
}

// Adds the box to the tree passed in and returns that same tree, not a copy.
DisplayPtr withBox(DisplayPtr under, const char* box, const std::string& text) {
  auto b = build(box);
  setText(*b, "ggnl", text);
  under->addChild(b);
  return under;
}

DisplayPtr tactics() {
  auto b = board("fbgame", true);
  auto picker = build("zqzb");
  static_cast<Clip&>(picker->child("jiaA")).gotoAndStop(3);
  static_cast<Clip&>(picker->child("jiaB")).gotoAndStop(6);
  static_cast<Clip&>(picker->child("jiaC")).gotoAndStop(10);
  b->addChild(picker);
  return b;
}

// Declared early because shop() and album() build on the hub, whose definition comes further down
// beside its team.
std::shared_ptr<Clip> hub();

DisplayPtr shop() {
  auto under = hub();
  auto panel = build("gmdj");
  // Shelf place i shows item i: the child is named "dj" plus the number, and the same number is
  // its frame.
  for (int i = 1; i <= 12; ++i) static_cast<Clip&>(panel->child("dj" + std::to_string(i))).gotoAndStop(i);
  panel->setPosition(-181, 25);
  under->addChild(panel);
  return under;
}

// The card album over the hub, as the hub places it, in its resting row.
DisplayPtr album() {
  auto under = hub();
  auto a = build("kpsc");
  // Only x is set here; y stays as build() left it.
  a->setX(119);
  const int row[3] = {kBottomRow[0], kBottomRow[1], kBottomRow[2]};
  const char* cards[3] = {"Coina", "Coinb", "Coinc"};
  for (int i = 0; i < 3; ++i) {
    auto& c = static_cast<Clip&>(a->child(cards[i]));
    // These three cards are children of the album clip and don't come from card(), so their marks
    // have to be hidden here as well.
    for (const char* mark : {"yigou", "hx", "wd", "sel", "seld"}) c.child(mark).setVisible(false);
    c.gotoAndStop(row[i]);
  }
  setText(*a, "numtext", "7张英雄卡牌.");
  under->addChild(a);
  return under;
}

// The shop-item panel at its resting place over the title, dressed for an item.
DisplayPtr item() {
  constexpr int kShown = 9;
  const ItemInfo shown = itemInfo(kShown);
  auto title = build("bg");
  auto panel = build("djsma");
  panel->setPosition(-181, 25);
  static_cast<Clip&>(panel->child("coin")).gotoAndStop(kShown);
  setText(*panel, "namea", "名称:" + shown.name);
  setText(*panel, "jg", "价格:" + shownStat(shown.price));
  setText(*panel, "yxsm", shown.effect);
  title->addChild(panel);
  return title;
}

// A screen's 4 × 6 grid of heroes from `first` on, cards at scale 0.8 on a
// 150 × 100 grid inside its `screen`.
void heroGrid(Clip& screen, int first, int bought, int highlighted) {
  auto& holder = screen.child("screen");
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 6; ++col) {
      // Heroes run row by row, six to a row: from 31 the grid shows 31 to 54, with 40 in the
      // second row, fourth column.
      int hero = first + row * 6 + col;
      auto c = card(hero, 150 * col, 100 * row);
      c->setScale(0.8);
      // `bought` is a remainder by 7, not a count or an ID: with 3 and a grid from 31, the mark
      // falls on 31, 38, 45 and 52. Pass -1 for none, since no hero ID here leaves a negative
      // remainder.
      c->child("yigou").setVisible(hero % 7 == bought);
      // Pass 0 to highlight nobody, as hero IDs start at 1.
      c->child("seld").setVisible(hero == highlighted);
      holder.addChild(c);
    }
}

// The first-purchase screen with two heroes bought and the buy panel open.
DisplayPtr purchase() {
  auto k = build("kaishi");
  heroGrid(*k, 31, 3, 40);
  setText(*k, "jqian", "你现在的金钱：16000");
  // The panel is for hero 40, the one highlighted in the grid. Tab 0 makes it tell the hero's role
  // and leaves the four tabs plain.
  auto sm = heroPanel("sms", 40, 0);
  setText(*sm, "jg", "购买价格:" + shownStat(heroInfo(40).price));
  setText(sm->child("gjmb"), "tex", "购买");
  k->addChild(sm);
  return k;
}

// The first-purchase grid alone, with its welcome notice.
DisplayPtr purchaseGrid() {
  auto k = build("kaishi");
  heroGrid(*k, 31, 3, 0);
  setText(*k, "jqian", "你现在的金钱：25000");
  return k;
}

// The hero gallery with its panel open.
DisplayPtr gallery() {
  auto g = build("HeroSms");
  heroGrid(*g, 1, -1, 9);
  g->addChild(heroPanel("sm", 9, 1));
  return g;
}

// Each mark alone on a card, at full size and at the grids' 0.8.
DisplayPtr marks() {
  auto b = build("fbgame");
  b->child("bsGO").setVisible(false);
  const char* shown[5] = {"sel", "seld", "hx", "wd", "yigou"};
  for (int i = 0; i < 5; ++i)
    for (int row = 0; row < 2; ++row) {
      // card() hides the five marks first, so exactly one shows on each card. The lower row takes
      // the next hero ID, for example 5 above and 6 below, to set the mark against another
      // picture.
      auto c = card(kBottomRow[i] + row, kColumns[i], row == 0 ? 80 : 400);
      c->child(shown[i]).setVisible(true);
      if (row == 1) c->setScale(0.8);
      b->addChild(c);
    }
  return b;
}


// The skill quiz in the middle of a hero: the grid, the asked hero's card,
// two right picks in place and the clock and prize read-outs.
DisplayPtr quiz(bool timedOut) {
  auto q = build("yxzjn");
  q->setPosition(16, 14);
  const int hero = 47;
  auto grid = build("JNWT");
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 9; ++c) {
      auto cell = build("jnku");
      cell->child("seld").setVisible(false);
      // Filler cells step eight frames, which is two heroes, at a time: cell 0 shows frame 1 and
      // cell 53 shows frame 425.
      int frame = (r * 9 + c) * 8 % 440 + 1;
      bool asked = (r == 1 && c == 3) || (r == 4 && c == 7);
      // The asked hero's first two skills, frames 185 and 186 for hero 47, are still in the grid;
      // the other two are the picks placed further down.
      if (asked) frame = 4 * (hero - 1) + (r == 1 ? 1 : 2);
      if (asked && timedOut) cell->child("seld").setVisible(true);
      cell->gotoAndStop(frame);
      cell->setPosition(85 * c, 90 * r);
      // Leaves two gaps, one for each pick already made. The cell at row 2, column 5 is number 23,
      // whose filler frame would be 185, so filling that gap would show an asked skill twice.
      if (!(r == 2 && c == 5) && !(r == 0 && c == 1)) grid->addChild(cell);
    }
  q->addChild(grid);
  auto asked = card(hero, 850, 150);
  // card() writes the hero's life here; the quiz card shows none, so it is blanked.
  setText(*asked, "xl", "");
  q->addChild(asked);
  const double places[2][2] = {{760, 280}, {860, 280}};
  for (int i = 0; i < 2; ++i) {
    auto pick = build("jnku");
    pick->child("seld").setVisible(false);
    pick->gotoAndStop(4 * (hero - 1) + 3 + i);
    pick->setPosition(places[i][0], places[i][1]);
    q->addChild(pick);
  }
  setText(*q, "times", timedOut ? "0" : "67");
  setText(*q, "jiangjing", timedOut ? "0元" : "300元");
  if (timedOut) {
    auto box = build("ggb");
    setText(*box, "ggnl", "失败了，奖金已转入你的库存，你的连杀成绩是：3次。");
    q->addChild(box);
  }
  return q;
}

// The league hub mid-season: eight owned items, the team, the standings of
// the tier with a tie, the round read-out.
constexpr int kHubTeam[5] = {31, 33, 38, 45, 52};

std::shared_ptr<Clip> hub() {
  auto h = build("lianshai");
  setText(*h, "jqian", "你现在的金钱：12840");
  setText(*h, "roundText", "第6轮 / 共8轮");
  const int items[8] = {1, 2, 9, 12, 5, 7, 7, 11};
  for (int i = 0; i < 12; ++i) {
    auto slot = build("itemSlot");
    // The first eight slots hold items, 7 twice among them; the other four stop at frame 25.
    slot->gotoAndStop(i < 8 ? items[i] : 25);
    slot->setPosition(250 + 100 * (i % 4), 60 + 80 * (i / 4));
    // hubExchange() picks the slots out by the "slot" prefix, so keep it if the names change.
    slot->setName("slot" + std::to_string(i + 1));
    h->addChild(slot);
  }
  for (int i = 0; i < 5; ++i) h->addChild(card(kHubTeam[i], 150 + 170 * i, 410));
  auto& table = h->child("lsjf");
  setText(table, "lsjb", "省级联赛");
  const char* names[8] = {"VAQ战队", "破晓战队", "苍狼战队", "铁卫战队", "赤焰战队", "寒冰战队", "天启战队", "幻影战队"};
  const int points[8] = {15, 15, 12, 9, 9, 6, 3, 3};
  // The table is filled in the order given, without sorting, so `points` must already fall and
  // stay in step with `names`.
  for (int r = 0; r < 8; ++r) {
    setText(table, "paim" + std::to_string(r + 1), names[r]);
    setText(table, "jifen" + std::to_string(r + 1), std::to_string(points[r]));
  }
  return h;
}

// The hub while an exchange waits for its choice: the offered hero, and the
// marked cards over the team.
DisplayPtr hubExchange() {
  auto h = hub();
  for (const auto& c : h->children())
    if (c->name().rfind("slot", 0) == 0) c->setVisible(false);
  setText(*h, "roundText", "请选择要换掉的英雄");
  for (int i = 0; i < 5; ++i) {
    // Same heroes and same coordinates as the team in hub(), added later so that the marked cards
    // cover the plain ones; move both together.
    auto pick = card(kHubTeam[i], 150 + 170 * i, 410);
    pick->child("seld").setVisible(true);
    h->addChild(pick);
  }
  h->addChild(card(77, 412, 125));
  return h;
}

// The hub's hero panel over the hub, a skill tab chosen.
DisplayPtr hubPanel() {
  auto h = hub();
  const int hero = kHubTeam[1];
  h->addChild(heroPanel("sm", hero, 2));
  return h;
}

// The card stake game after two wins: the grown stake, the dimmed stake
// buttons and, when `won`, the win picture over the table.
DisplayPtr stake(bool won) {
  auto game = build("ysyan");
  static_cast<Clip&>(game->child("a1")).gotoAndStop(23);
  static_cast<Clip&>(game->child("a2")).gotoAndStop(68);
  setText(*game, "jctext", "1.5倍");
  auto panel = build("stakePanel");
  panel->setName("mcBet");
  setText(*panel, "txtBank", "24950");
  setText(*panel, "ddq", "300");
  // These a1 to a5 are the stake buttons inside the panel, not the two cards a1 and a2 of the
  // table above.
  for (const char* b : {"a1", "a2", "a3", "a4", "a5"}) panel->child(b).setAlpha(0.5);
  // The three notices are hidden first, then at most one is turned on; the spinner and cup scenes
  // do the same.
  for (const char* h : {"mxz", "myq", "sgl"}) panel->child(h).setVisible(false);
  if (!won) panel->child("mxz").setVisible(true);
  game->addChild(panel);
  if (won) {
    auto overlay = build("ywin");
    overlay->setPosition(100, 100);
    game->addChild(overlay);
  }
  return game;
}

// The spinner game in a spin: the wheel grown in over the table.
DisplayPtr spinner() {
  auto game = build("ysxin");
  auto panel = build("spinnerPanel");
  setText(*panel, "txtBank", "5300");
  for (const char* h : {"mxz", "myq", "sgl"}) panel->child(h).setVisible(false);
  game->addChild(panel);
  auto wheel = build("yule");
  wheel->setPosition(500, 280);
  wheel->setScale(0.2);
  auto& ypa = static_cast<Clip&>(wheel->child("ypa"));
  // The pointer clip is inside the wheel, so its scale of 5 cancels the wheel's 0.2 and it appears
  // at full size.
  ypa.setScale(5);
  ypa.gotoAndStop(25);
  game->addChild(wheel);
  return game;
}

// The cup game waiting for a pick after a right pick: the right cup lifted
// with the ball under it.
DisplayPtr cups(bool lifted) {
  auto table = build("cupTable");
  setText(*table, "levelText", "等级 3");
  auto game = build("xzcbm");
  game->setPosition(115, 0);
  const double xs[4] = {30, 195, 360, 525};
  for (int n = 1; n <= 4; ++n) {
    auto cup = build("cupClip");
    cup->setName("s" + std::to_string(n));
    cup->setPosition(xs[n - 1], 500);
    // The ball is under the third cup in both variants. Only raising that cup's "body" uncovers
    // it, because the ball is a separate child and stays where it is.
    cup->child("mcBall").setVisible(n == 3);
    if (lifted && n == 3) cup->child("body").setY(-120);
    game->addChild(cup);
  }
  table->addChild(game);
  auto panel = build("cupStakePanel");
  setText(*panel, "txtBank", "1500");
  setText(*panel, "ddq", lifted ? "0" : "500");
  for (const char* h : {"mxz", "myq", "sgl"}) panel->child(h).setVisible(false);
  if (lifted) panel->child("sgl").setVisible(true);
  table->addChild(panel);
  return table;
}

}  // namespace

// The list is built once and the reference stays valid for the whole run. Each name needs a branch
// in scene(), or asking for it throws.
const std::vector<std::string>& sceneNames() {
  static const std::vector<std::string> names{"title", "battle", "start", "panel", "box",
                                              "tactics", "shop", "item", "pk", "purchase", "marks", "quiz", "quizEnd",
                                              "hub", "hubExchange", "hubPanel", "album", "purchaseGrid", "gallery", "stake",
                                              "stakeWin", "spinner", "cups", "cupsLifted",
                                              "recipeMap", "recipeLevel", "recipeWon"};
  return names;
}

// Names are compared exactly, case included. A new scene needs a branch here and an entry in
// sceneNames(), since nothing ties the two together.
std::shared_ptr<DisplayObject> scene(std::string_view name) {
  if (name == "title") return build("bg");
  if (name == "battle") return battle();
  if (name == "start") return start();
  if (name == "panel") return panel();
  if (name == "box") return withBox(battle(), "ggb", "恭喜你取得了胜利．");
  if (name == "tactics") return tactics();
  if (name == "shop") return shop();
  if (name == "item") return item();
  if (name == "pk")
    return withBox(build("bg"), "ggbgb", "双方各自随机5个英雄,轮流使用技能,输的一方请客吃雪糕,哈哈哈......");
  if (name == "purchase") return purchase();
  if (name == "purchaseGrid") return purchaseGrid();
  if (name == "album") return album();
  if (name == "gallery") return gallery();
  if (name == "marks") return marks();
  if (name == "quiz") return quiz(false);
  if (name == "quizEnd") return quiz(true);
  if (name == "hub") return hub();
  if (name == "hubExchange") return hubExchange();
  if (name == "hubPanel") return hubPanel();
  if (name == "stake") return stake(false);
  if (name == "stakeWin") return stake(true);
  if (name == "spinner") return spinner();
  if (name == "cups") return cups(false);
  if (name == "cupsLifted") return cups(true);
  if (name == "recipeMap") return recipeMap();
  if (name == "recipeLevel") return recipeLevel(false);
  if (name == "recipeWon") return recipeLevel(true);
  throw std::invalid_argument("no preview scene '" + std::string(name) + "'");
}

}  // namespace art::preview
