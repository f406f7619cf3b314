/*
 * Plays the icon quiz and checks its grid, its clock, its prize and the gold it starts from.
 * Confirming a notice starts a hero; right picks raise zqshu, and a check at the next frame either
 * rewards four of them or ends the run when timeCount is 0 or less. Either way a notice opens and
 * the clock stands still until the next confirm. Each hero found adds 100 to the prize, which goes
 * into IndexState::jinqian and the stored jqian only at the time-out. The gold tests put values in
 * the store before the quiz is built, because it takes its gold on construction.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/allmc/coins.h"
#include "game/shell/index_state.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/value/value.h"
#include "quiz_fixture.h"
#include "support/raw_store.h"

using game::IndexState;
using quiztest::QuizRun;

namespace {

const char* const kTimeOutNotice = "失败了，奖金已转入你的库存，你的连杀成绩是：";

// Builds the whole notice, so comparing it checks the wording and the streak count together.
std::string timeOutNotice(int streak) { return kTimeOutNotice + std::to_string(streak) + "次。"; }

}  // namespace

// The parameter is the random seed. The layout differs by seed, so the test checks rules that must
// hold for each one and not fixed positions.
class QuizPlacement : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(QuizPlacement, FourIconsOfTheHeroStandOnFourCellsAmongDistinctDistractors) {
  QuizRun q(GetParam());
  q.confirm();
  auto& quiz = *q.quiz;
  EXPECT_EQ(quiz.jianshu, 4);
  // With all four icons placed, this frame handler has to be gone, or it would go on running
  // during play.
  EXPECT_FALSE(quiz.hasEventListener(platform::EventType::FrameTick, &quiz, &game::yxzjn::shpdFrameHandler));
  ASSERT_GE(quiz.ramyx, 1);
  ASSERT_LE(quiz.ramyx, 110);
  std::set<int> askedFrames, otherFrames;
  int occupied = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 9; ++c) {
      auto& cell = *quiz.jnsz[r][c];
      EXPECT_EQ(cell.name(), "jnsz_" + std::to_string(r) + "_" + std::to_string(c));
      EXPECT_DOUBLE_EQ(cell.x(), 85.0 * c);
      EXPECT_DOUBLE_EQ(cell.y(), 90.0 * r);
      occupied += quiz.jndt[r][c];
      // Checked both ways: a marked cell must show one of the hero's icons, and an unmarked cell
      // must not, or a distractor would count as a right pick.
      EXPECT_EQ(quiz.jndt[r][c] == 1, quiz.isAskedIcon(cell.currentFrame())) << "row " << r << " column " << c;
      (quiz.isAskedIcon(cell.currentFrame()) ? askedFrames : otherFrames).insert(cell.currentFrame());
      EXPECT_GE(cell.currentFrame(), 1);
      EXPECT_LE(cell.currentFrame(), 440);
    }
  EXPECT_EQ(occupied, 4);
  // Hero n owns the icon frames 4n - 3 to 4n: hero 1 has 1 to 4 and hero 110 has 437 to 440, the
  // last frame allowed.
  EXPECT_EQ(askedFrames, (std::set<int>{4 * quiz.ramyx - 3, 4 * quiz.ramyx - 2, 4 * quiz.ramyx - 1, 4 * quiz.ramyx}));
  // The grid has 6 × 9 = 54 cells, 4 of them the hero's. A set drops repeats, so it reaches 50
  // only if no distractor occurs twice.
  EXPECT_EQ(otherFrames.size(), 50u) << "the distractors are all different";
  EXPECT_EQ(quiz.newYx->currentFrame(), quiz.ramyx);
  EXPECT_DOUBLE_EQ(quiz.newYx->x(), 850);
  EXPECT_DOUBLE_EQ(quiz.newYx->y(), 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuizPlacement, ::testing::Values(1, 2, 3, 44, 555, 6666));

TEST(Quiz, StartsFromTheStartingGoldBeforeTheFirstPurchaseAndFromTheStoreAfter) {
  {
    shelltest::RootRun run;
    IndexState::save("jqian", 777);
    game::yxzjn quiz;
    EXPECT_EQ(IndexState::jinqian.spendable(), 25000) << "no league team yet";
  }
  {
    shelltest::RootRun run;
    // The presence of heroarr is what counts: even an empty list makes the quiz take the stored
    // 777 and not the starting gold.
    IndexState::save("heroarr", platform::Value(platform::Array{}));
    IndexState::save("jqian", 777);
    game::yxzjn quiz;
    EXPECT_EQ(IndexState::jinqian.spendable(), 777);
  }
}

struct StoredGold {
  const char* name;
  const char* json;
  int expected;  // the gold the quiz plays with, the career in memory with 4321
};

class QuizStoredGold : public ::testing::TestWithParam<StoredGold> {};

TEST_P(QuizStoredGold, GoldFromTheStoreIsTakenOnlyWhenItIsAnAmount) {
  shelltest::RootRun run;
  IndexState::save("heroarr", platform::Value(platform::Array{}));
  auto value = platform::decodeJson(GetParam().json);
  ASSERT_TRUE(value);
  IndexState::save("jqian", *value);
  // With a hero in memory the career counts as loaded, so a stored value that is no amount leaves
  // the 4321 in place.
  IndexState::heroArr = {velk::deepCopy(velk::herobject::hero(31))};  // play has loaded the career
  IndexState::jinqian.reset(4321);
  platform::LogCapture log;
  game::yxzjn quiz;
  EXPECT_EQ(IndexState::jinqian.spendable(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, QuizStoredGold,
    ::testing::Values(StoredGold{"Number", "1500", 1500}, StoredGold{"Fraction", "1500.75", 1500},
                      StoredGold{"NumericText", "\"1500\"", 1500}, StoredGold{"Text", "\"lots\"", 4321}, StoredGold{"Record", "{\"a\":1}", 4321},
                      StoredGold{"Null", "null", 4321}, StoredGold{"NotANumber", "{\"$num\":\"NaN\"}", 4321},
                      StoredGold{"Huge", "1e12", 2147483647}, StoredGold{"HugeNegative", "-1e12", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Quiz, ClockRunsOutAtZeroAndPaysNothingStoredWhenNoHeroWasFound) {
  QuizRun q;
  // Written after the quiz has taken its gold, this marker does not change what it plays with.
  // Finding 25000 in its place later proves that the time-out wrote to the store.
  IndexState::save("jqian", 1);
  q.confirm();
  q.run.h.wait(89000);
  EXPECT_EQ(q.quiz->timeCount, 1);
  EXPECT_EQ(q.run.h.text("times"), "1");
  EXPECT_FALSE(q.noticeShows());
  q.run.h.wait(1000);
  // The notice comes from a check made at a frame, so one more frame makes sure it has seen the
  // clock at 0.
  q.run.h.frames(1);
  EXPECT_EQ(q.quiz->timeCount, 0);
  EXPECT_TRUE(q.noticeShows());
  EXPECT_EQ(q.notice(), timeOutNotice(0));
  EXPECT_EQ(IndexState::jinqian.spendable(), 25000);
  EXPECT_EQ(IndexState::stored("jqian").asNumber(), 25000) << "stored even when the prize is 0";
  for (const auto& cell : q.cells(true)) EXPECT_TRUE(q.quiz->jnsz[cell.row][cell.column]->seld().visible());
  q.run.h.wait(5000);
  EXPECT_EQ(q.quiz->timeCount, 0) << "the clock stands still under the notice";
}

TEST(Quiz, AMissWithFiveSecondsOrLessLeftEndsTheHeroAtTheNextFrame) {
  QuizRun q;
  q.confirm();
  q.run.h.wait(86000);
  ASSERT_EQ(q.quiz->timeCount, 4);
  // A miss costs 5 seconds, so 4 becomes -1. The clock may pass below zero, and the end is
  // therefore recognised at 0 or less, not at 0 alone.
  q.run.h.tap(q.cells(false).front().path());
  EXPECT_EQ(q.quiz->timeCount, -1);
  EXPECT_FALSE(q.noticeShows());
  q.run.h.frames(1);
  EXPECT_TRUE(q.noticeShows());
  EXPECT_EQ(q.notice(), timeOutNotice(0));
  EXPECT_EQ(q.run.h.text("times"), "4") << "the read-out keeps the last ticked value";
}

TEST(Quiz, AFoundHeroAddsThirtySecondsAndHoldsTheClockUntilTheNextHero) {
  QuizRun q;
  q.confirm();
  q.run.h.wait(10000);
  // Ten ticks and one miss leave 90 - 10 - 5 = 75.
  q.run.h.tap(q.cells(false).front().path());  // −5 s
  int before = q.quiz->timeCount;
  ASSERT_EQ(before, 75);
  q.tapAll(q.cells(true));
  EXPECT_EQ(q.quiz->zqshu, 4);
  // The fourth tap only brings zqshu to 4; the reward, the reset to 0 and the notice all come with
  // this frame.
  q.run.h.frames(1);
  EXPECT_EQ(q.quiz->timeCount, before + 30);
  EXPECT_EQ(q.quiz->cgcs, 1);
  EXPECT_EQ(q.quiz->zqshu, 0);
  EXPECT_EQ(q.notice(), "成功找出此英雄四个技能，奖励30秒，抓紧时间找出下一英雄的四个技能。");
  EXPECT_EQ(q.run.h.text("jiangjing"), "100元");
  for (const char* display : {"JNA", "JNB", "JNC", "JND"}) EXPECT_EQ(q.quiz->find(display), nullptr) << display;
  q.settle();
  q.run.h.wait(3000);
  EXPECT_EQ(q.quiz->timeCount, before + 30) << "no ticks under the notice";
  // The last tick wrote 80, before the miss. Neither the miss nor the bonus touches the text,
  // which next changes to 104, one second after the confirm.
  EXPECT_EQ(q.run.h.text("times"), "80") << "the read-out changes only at ticks";
  q.confirm();
  q.run.h.wait(1000);
  EXPECT_EQ(q.run.h.text("times"), std::to_string(before + 30 - 1));
}

TEST(Quiz, RightPicksFlyToTheirPlacesBelowTheCard) {
  QuizRun q;
  q.confirm();
  auto right = q.cells(true);
  // Only three are picked: a fourth would complete the hero, and the displays under test would be
  // removed.
  for (int i = 0; i < 3; ++i) q.run.h.tap(right[i].path());
  // The icons take time to fly, so their places are read only after they have landed.
  q.run.h.wait(1200);
  const char* names[3] = {"JNA", "JNB", "JNC"};
  const double places[3][2] = {{760, 280}, {860, 280}, {760, 380}};
  for (int i = 0; i < 3; ++i) {
    auto* display = q.quiz->find(names[i]);
    ASSERT_NE(display, nullptr) << names[i];
    EXPECT_DOUBLE_EQ(display->x(), places[i][0]);
    EXPECT_DOUBLE_EQ(display->y(), places[i][1]);
    // The display is taken to be a Clip without a check; its frame shows which icon flew there.
    EXPECT_TRUE(q.quiz->isAskedIcon(static_cast<platform::Clip*>(display)->currentFrame()));
  }
  EXPECT_EQ(q.cells(true).size(), 1u) << "picked cells leave the grid";
  EXPECT_EQ(q.run.h.tryFind(right[0].path()), nullptr);
}

TEST(Quiz, ThreeHeroesFoundThenTheTimeOutPaysThreeHundredAndStoresIt) {
  QuizRun q;
  q.confirm();
  for (int i = 0; i < 3; ++i) q.findHero();
  EXPECT_EQ(q.quiz->cgcs, 3);
  // Each hero found adds 30 seconds, so the wait is taken from the clock itself and not from a
  // fixed 90.
  q.run.h.wait(static_cast<double>(q.quiz->timeCount) * 1000);
  q.run.h.frames(1);
  EXPECT_EQ(q.notice(), timeOutNotice(3));
  EXPECT_EQ(IndexState::jinqian.spendable(), 25300);
  EXPECT_EQ(IndexState::stored("jqian").asNumber(), 25300);
  EXPECT_EQ(q.run.h.text("jiangjing"), "0元");
  q.settle();
  // Confirming after a time-out starts a whole new run, with 90 seconds and no heroes, not just a
  // new hero.
  q.confirm();
  EXPECT_EQ(q.quiz->timeCount, 90);
  EXPECT_EQ(q.quiz->cgcs, 0);
}

TEST(Quiz, TheFourthRightPickInTheFrameOfTheTimeOutDoesNotCount) {
  QuizRun q;
  q.confirm();
  q.run.h.wait(88800);  // the clock started 200 ms before, with the confirm
  // These frames stop just short of 90 s: 200 + 88800 ms is 89 s, and 29 frames at 30 a second add
  // about 967 ms. The next frame therefore brings the last tick.
  q.run.h.frames(29);
  ASSERT_EQ(q.quiz->timeCount, 1);
  q.tapAll(q.cells(true));
  q.run.h.frames(1);  // the last tick and the check in one frame
  ASSERT_EQ(q.quiz->timeCount, 0);
  // The time-out is judged ahead of the four picks, so the streak stays 0 and no prize is paid.
  EXPECT_EQ(q.notice(), timeOutNotice(0));
  EXPECT_EQ(IndexState::jinqian.spendable(), 25000);
}

TEST(Quiz, TapsOnTheGridUnderANoticeAreIgnored) {
  QuizRun q;
  q.confirm();
  q.tapAll(q.cells(true));
  q.run.h.frames(1);
  q.settle();
  ASSERT_TRUE(q.noticeShows());
  int time = q.quiz->timeCount;
  auto wrong = q.cells(false);
  // A cell the notice does not cover: the top-left corner of the grid.
  ASSERT_EQ(wrong.front().row, 0);
  q.run.h.tap(wrong.front().path());
  // A miss that counted would have taken 5 seconds.
  EXPECT_EQ(q.quiz->timeCount, time);
  EXPECT_NE(q.run.h.tryFind(wrong.front().path()), nullptr) << "the cell stays on the grid";
}

TEST(Quiz, AfterATimeOutWithPicksMadeTheNextHeroStartsClean) {
  QuizRun q;
  q.confirm();
  auto right = q.cells(true);
  q.run.h.tap(right[0].path());
  q.run.h.tap(right[1].path());
  q.run.h.wait(90000);
  q.run.h.frames(1);
  ASSERT_EQ(q.notice(), timeOutNotice(0));
  // The grid stays under the notice with the missed icons lit; picking one
  // of them there changes nothing.
  for (const auto& cell : q.cells(true)) q.run.h.tapIf(cell.path());
  // The two picks made before the time-out must be forgotten; carried over, they would complete
  // the next hero after two more.
  EXPECT_EQ(q.quiz->zqshu, 0);
  q.settle();
  q.confirm();
  EXPECT_EQ(q.quiz->zqshu, 0);
  for (const char* display : {"JNA", "JNB", "JNC", "JND"}) EXPECT_EQ(q.quiz->find(display), nullptr) << display;
  EXPECT_EQ(q.cells(true).size(), 4u);
  EXPECT_EQ(q.quiz->timeCount, 90);
}

TEST(Quiz, ClosedMidHeroItRunsOnUnseenAndPaysAtItsTimeOut) {
  QuizRun q;
  q.confirm();
  q.findHero();
  q.findHero();
  // The test gives up its own reference below, so whether this pointer is still alive shows if the
  // running quiz holds on to itself.
  std::weak_ptr<game::yxzjn> alive = q.quiz;
  int left = q.quiz->timeCount;
  q.run.h.tap("clo");
  EXPECT_EQ(q.quiz->parent(), nullptr);
  q.quiz.reset();
  ASSERT_FALSE(alive.expired()) << "the closed quiz keeps running";
  // This stops one second short of the time-out, when nothing may be stored yet; the next second
  // pays 2 × 100 on top of 25000.
  q.run.h.wait(static_cast<double>(left - 1) * 1000);
  EXPECT_TRUE(IndexState::stored("jqian").isAbsent());
  q.run.h.wait(1000);
  q.run.h.frames(1);
  EXPECT_EQ(IndexState::jinqian.spendable(), 25200);
  EXPECT_EQ(IndexState::stored("jqian").asNumber(), 25200);
  EXPECT_TRUE(alive.expired()) << "let go once it has paid";
}

TEST(Quiz, ClosedUnderANoticeItDoesNothingMore) {
  QuizRun q;
  q.run.h.tap("clo");
  std::weak_ptr<game::yxzjn> alive = q.quiz;
  q.quiz.reset();
  // The first hero was never confirmed, so no clock is running and nothing keeps the closed quiz
  // alive.
  EXPECT_TRUE(alive.expired());
  q.run.h.wait(100000);
  EXPECT_TRUE(IndexState::stored("jqian").isAbsent());
}

// The quiz opened from the title, before play has loaded the career, over a
// career whose gold cannot be read: it plays with the gold that play will
// load (never the starting gold of a first run), and what it stores at its
// time-out is what the career then has.
struct TitleCareer {
  const char* name;
  std::vector<std::pair<std::string, testsupport::RawBytes>> rows;
  int gold;  // what the quiz plays with and the career loads
};

class QuizFromTheTitle : public ::testing::TestWithParam<TitleCareer> {};

TEST_P(QuizFromTheTitle, PlaysWithTheGoldThatPlayLoads) {
  const TitleCareer& c = GetParam();
  platform::LogCapture log;
  // This function prepares the store directory for the shell. Creating and flushing a Store first
  // makes the database that the raw rows go into, and the inner braces close it before they are
  // planted.
  shelltest::RootRun run(5, [&](const std::filesystem::path& dir) -> std::shared_ptr<void> {
    { platform::Store(IndexState::kStoreName, dir).flush(); }
    for (const auto& [key, bytes] : c.rows) testsupport::plantRaw(dir / "vaqtrnHD.sqlite", key, bytes);
    return nullptr;
  });
  run.h.frames(40);
  run.h.tapIf("ggbgb/nexta");  // the title's word on the damaged gold
  run.h.tap("btnHero");
  run.h.frames(40);
  EXPECT_EQ(IndexState::jinqian.spendable(), c.gold) << "the quiz's gold";
  run.h.tap("nexta");
  // This outlasts the 90 seconds without a single pick, so the prize is 0 and exactly the gold the
  // quiz started with is stored.
  run.h.wait(95000);
  run.h.frames(40);
  EXPECT_EQ(IndexState::stored("jqian").asNumber(-1), c.gold) << "stored at the time-out, no hero found";
  run.h.tap("clo");
  // Playing now loads the career from what the time-out stored, so the amount must be the same as
  // before.
  run.h.tap("btnPlay");
  run.h.frames(1);
  EXPECT_EQ(IndexState::jinqian.spendable(), c.gold) << "the career loaded";
}

const std::string kFiveHeroes = R"([{"ID":31},{"ID":32},{"ID":33},{"ID":34},{"ID":35}])";

// Works out what is left after buying heroes 31 to 35: the starting gold less the five prices in
// gmjg. Taking the prices from the hero table keeps the expected value right if they change.
int startingGoldLessPricesOf31To35() {
  int gold = game::kStartingGold;
  for (int id = 31; id <= 35; ++id) gold -= velk::herobject::hero(id).gmjg.toInt();
  return gold;
}

// Readable gold is used as it stands. When it cannot be read, the rest of the career decides: with
// a lslc row, or with only a kparr collection beside it, the gold is 0. With five readable heroes
// and no lslc row it is the starting gold less their prices.
INSTANTIATE_TEST_SUITE_P(
    Careers, QuizFromTheTitle,
    ::testing::Values(
        TitleCareer{"ReadableGold", {{"heroarr", kFiveHeroes}, {"lslc", "3"}, {"jqian", "5000"}}, 5000},
        TitleCareer{"DamagedGoldAfterARound", {{"heroarr", kFiveHeroes}, {"lslc", "3"}, {"jqian", "12\x01"}}, 0},
        TitleCareer{"GoldMissingWithACollection", {{"heroarr", std::nullopt}, {"kparr", "[31,32,33,34,35]"}}, 0},
        TitleCareer{"DamagedGoldRightAfterThePurchase",
                    {{"heroarr", kFiveHeroes}, {"jqian", std::nullopt}},
                    startingGoldLessPricesOf31To35()}),
    [](const auto& info) { return std::string(info.param.name); });
