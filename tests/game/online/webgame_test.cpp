// The ladder screen against a real ladder server: the probe, registration,
// the ladder list, the own totals and the opponent choice.
#include <gtest/gtest.h>

#include "game/online/ladder_fixture.h"
#include "game/online/wgame.h"
#include "platform/system/log.h"

namespace {

using laddertest::LadderRun;

// Both halves count: an object taken off its parent may keep its visible flag, and one still
// attached may be hidden. The parents' own visibility is not looked at.
bool shown(const platform::DisplayObject& o) { return o.parent() != nullptr && o.visible(); }

TEST(WebGame, AnUnregisteredPlayerGetsTheProbeNoticeAndRegisters) {
  LadderRun run;
  game::webGame& screen = run.open();
  // The notice is still growing when the screen opens. The exact scale of 1.0 below holds once the
  // wait has let that end.
  run.h.wait(1100);
  EXPECT_EQ(screen.page(), 1);
  EXPECT_TRUE(shown(*screen.newggb));
  EXPECT_EQ(screen.newggb->ggnl().text(), "给自己起个英文的名称，不能有中文字符");
  EXPECT_DOUBLE_EQ(screen.newggb->scaleX(), 1.0);
  run.h.tap("nexta");
  run.h.script("type txtcontent ann_1\n");
  run.h.tap("addcontent");
  run.h.frames(3);
  EXPECT_EQ(screen.page(), 2);
  EXPECT_EQ(game::webGame::webID, "ann_1");
  EXPECT_EQ(game::IndexState::stored("webgame"), platform::Value("ann_1"));
  const auto calls = run.calls();
  // Asserted, not expected, because the lines below index up to calls[7] and a shorter list would
  // be read past its end.
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_NE(calls[0].find("quelvark.getData"), std::string::npos);
  EXPECT_EQ(calls[1], R"({"call":"quelvark.creatphp","args":["ann_1",31,32,33,34,35]})");
  // Calls 2 to 5 are held only to carrying the new name, so their kind and order may change
  // without failing here. calls[6] is not checked at all.
  for (int i = 2; i <= 5; ++i) EXPECT_NE(calls[i].find("\"ann_1\""), std::string::npos) << calls[i];
  EXPECT_EQ(calls[7], R"({"call":"quelvark.read","args":["ann_1"]})") << "page 2 reads the new name";
  EXPECT_EQ(run.h.text("wintext"), "你的取胜场次为:0");
  // Zero wins read from the server count as known totals. The wintext line alone could not tell
  // them from totals that were never read.
  EXPECT_TRUE(screen.ownTotalsKnown());
}

class WebGameRegistersName : public testing::TestWithParam<const char*> {};

// The same string is followed through each place it passes: the static name, the stored value, the
// server's row and the row's label. Trimming or re-encoding at any one of them would fail the case
// that has outer blanks or non-ASCII letters.
TEST_P(WebGameRegistersName, AsTyped) {
  const std::string name = GetParam();
  LadderRun run;
  game::webGame& screen = run.open();
  run.h.wait(1100);
  run.h.tap("nexta");
  run.h.driver().typeText("txtcontent", name);
  run.h.tap("addcontent");
  run.h.frames(3);
  EXPECT_EQ(screen.page(), 2);
  EXPECT_EQ(game::webGame::webID, name);
  EXPECT_EQ(game::IndexState::stored("webgame"), platform::Value(name));
  ASSERT_EQ(screen.myList().length(), 1);
  EXPECT_EQ(screen.myList().items()[0]["名称"], platform::Value(name)) << "the server holds the name as sent";
  EXPECT_EQ(run.h.text("myList/item0"), name + "   胜 0");
  EXPECT_TRUE(screen.ownTotalsKnown()) << "the own row is read under the same name";
}

// The names cover non-ASCII letters, blanks inside and at either end, punctuation and a length of
// 16. 张三 registers too, although the notice asks for no Chinese characters. Cases are named by
// index because GoogleTest does not accept blanks or punctuation in test names.
INSTANTIATE_TEST_SUITE_P(Names, WebGameRegistersName, testing::Values("张三", "a b", " ann ", "ann!", "sixteen_letters!", " b"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(WebGame, AnEmptyNameSendsNothing) {
  LadderRun run;
  game::webGame& screen = run.open();
  run.h.wait(1100);
  run.h.tap("nexta");
  run.h.tap("addcontent");
  // These frames give a request sent by mistake time to reach the server's record. Without them
  // the count of one could pass too early.
  run.h.frames(3);
  EXPECT_EQ(run.calls().size(), 1u) << "only the probe went out";
  EXPECT_EQ(screen.page(), 1);
  EXPECT_TRUE(screen.child("addcontent").mouseEnabled());
  EXPECT_TRUE(game::IndexState::stored("webgame").isAbsent());
}

// Emptiness is the only check: a name of spaces goes out as typed, and the
// server's refusal is the registration's fault notice and sound.
TEST(WebGame, ANameOfSpacesIsSentAsTypedAndTheRefusalIsTheFaultNotice) {
  LadderRun run;
  game::webGame& screen = run.open();
  run.h.wait(1100);
  run.h.tap("nexta");
  run.h.driver().typeText("txtcontent", "   ");
  // Created after the earlier taps, so the count of one belongs to the refusal and not to a sound
  // played on the way to the form.
  platform::SoundPlayCapture sounds;
  run.h.tap("addcontent");
  run.h.frames(3);
  const auto calls = run.calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1], R"({"call":"quelvark.creatphp","args":["   ",31,32,33,34,35]})");
  EXPECT_EQ(screen.page(), 1);
  EXPECT_EQ(screen.newggb->ggnl().text(), "网络连接不通，请重试");
  EXPECT_EQ(sounds.count("shibai"), 1);
  EXPECT_TRUE(screen.child("addcontent").mouseEnabled());
  EXPECT_TRUE(game::IndexState::stored("webgame").isAbsent());
}

TEST(WebGame, ANameTakenByAnotherTeamIsOneNoticeAndNoStatsAreSent) {
  LadderRun run;
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 0, 0);
  // Registering bob from elsewhere also lands in the server's call record, so the calls of the
  // screen are counted from here.
  const std::size_t before = run.calls().size();
  game::webGame& screen = run.open();
  run.h.wait(1100);
  run.h.tap("nexta");
  screen.txtcontent().setText("bob");
  platform::LogCapture log;
  run.h.tap("addcontent");
  run.h.frames(3);
  const auto calls = run.calls();
  ASSERT_EQ(calls.size(), before + 3) << "the probe, creatphp and the read of its row, no stats";
  EXPECT_EQ(calls.back(), R"({"call":"quelvark.read","args":["bob"]})");
  EXPECT_EQ(screen.page(), 1);
  EXPECT_EQ(screen.newggb->ggnl().text(), "网络连接不通，请重试");
  EXPECT_TRUE(screen.child("addcontent").mouseEnabled());
  EXPECT_TRUE(game::IndexState::stored("webgame").isAbsent());
  // The name is taken up only when registration succeeds. After a refusal neither the static name
  // nor the stored value may hold bob, or the next start would treat the player as registered.
  EXPECT_EQ(game::webGame::webID, "");
}

TEST(WebGame, ARegisteredPlayerSeesTheLadderByWinsAndOwnTotals) {
  LadderRun run("ann");
  // Naming the player in LadderRun does not give ann a row on the server. This call does, and the
  // own totals of 4 and 2 come from it.
  run.registerElsewhere("ann", {6, 7, 8, 9, 10}, 4, 2);
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 9, 1);
  run.registerElsewhere("cid", {11, 12, 13, 14, 15}, 4, 0);
  game::webGame& screen = run.open();
  run.h.frames(2);
  EXPECT_EQ(screen.page(), 2);
  ASSERT_EQ(screen.myList().length(), 3);
  EXPECT_EQ(screen.myList().items()[0]["名称"], platform::Value("bob"));
  // ann and cid both have 4 wins, so only the number is compared. The order within a tie is left
  // open.
  EXPECT_EQ(screen.myList().items()[1]["赢场"], platform::Value(4));
  EXPECT_EQ(run.h.text("wintext"), "你的取胜场次为:4");
  EXPECT_EQ(run.h.text("losstext"), "你的失利场次为:2");
  EXPECT_EQ(game::wgame::winint, 4);
  EXPECT_EQ(game::wgame::lossint, 2);
  EXPECT_FALSE(run.h.visible("webpk"));
}

TEST(WebGame, AChoiceUploadsThenReadsAndBuildsTheOpponentTeam) {
  LadderRun run("ann");
  run.registerElsewhere("ann", {6, 7, 8, 9, 10}, 0, 0);
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 9, 1);
  game::webGame& screen = run.open();
  // Taken after opening, so that neither the registrations nor the screen's own first reads are in
  // the count. calls[before] is then the first call the choice causes.
  const std::size_t before = run.calls().size();
  // The list is sorted by wins, so item0 is bob with 9 and ann with 0 comes below.
  run.h.tap("myList/item0");
  run.h.frames(2);
  const auto calls = run.calls();
  ASSERT_EQ(calls.size(), before + 3);
  EXPECT_NE(calls[before].find(R"("quelvark.uphero","args":["ann",31,32,33,34,35,)"), std::string::npos) << calls[before];
  EXPECT_EQ(calls[before + 2], R"({"call":"quelvark.read","args":["bob"]})");
  ASSERT_EQ(game::IndexState::herowebArr.size(), 5u);
  EXPECT_EQ(game::IndexState::herowebArr[0].ID.toInt(), 1);
  EXPECT_EQ(game::IndexState::herowebArr[4].xl.value(), 1400);  // the row's life, not the table's
  EXPECT_EQ(game::IndexState::herowebArr[4].xlsx.value(), 1400);
  EXPECT_EQ(game::IndexState::herowebArr[1].hj.value(), 6);
  EXPECT_EQ(game::IndexState::webdsID, "bob");
  EXPECT_EQ(game::wgame::winintds, 9);
  EXPECT_EQ(run.h.text("wintextwo"), "此玩家的取胜场次为:9");
  EXPECT_TRUE(run.h.visible("webpk"));
  EXPECT_TRUE(run.h.visible("b5"));
  EXPECT_EQ(screen.webarr.size(), 5u);
}

TEST(WebGame, OnlyTheLatestChoiceCountsAndTheEarlierOneStaysUntilItsAnswer) {
  LadderRun run("ann");
  run.registerElsewhere("ann", {6, 7, 8, 9, 10}, 0, 0);
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 9, 1);
  run.registerElsewhere("cid", {11, 12, 13, 14, 15}, 3, 3);
  game::webGame& screen = run.open();
  run.h.tap("myList/item0");
  run.h.frames(2);
  ASSERT_TRUE(run.h.visible("webpk"));
  run.h.tap("myList/item1");  // a new choice: only the team goes before its answer
  // No frame has run since the tap, so cid's answer cannot have been handled yet. The team is
  // emptied by the choice itself, while the name, totals and picture on screen are still bob's.
  EXPECT_TRUE(game::IndexState::herowebArr.empty());
  EXPECT_TRUE(run.h.visible("webpk"));
  EXPECT_TRUE(run.h.visible("b1"));
  EXPECT_EQ(run.h.frame("b1"), 1);
  EXPECT_EQ(run.h.text("wintextwo"), "此玩家的取胜场次为:9");
  EXPECT_EQ(game::IndexState::webdsID, "bob");
  EXPECT_EQ(game::wgame::winintds, 9);
  EXPECT_EQ(game::wgame::lossintds, 1);
  platform::LogCapture log;
  run.h.tap("webpk");  // no team yet: no battle
  EXPECT_TRUE(log.contains("no opponent team"));
  screen.myList().setSelectedIndex(-1);
  run.h.tap("myList/item0");  // a newer choice before the answer
  run.h.frames(2);
  EXPECT_TRUE(log.contains("came after a newer choice"));
  EXPECT_EQ(game::IndexState::webdsID, "bob");
  ASSERT_EQ(game::IndexState::herowebArr.size(), 5u);
  // cid's team starts with 11 and bob's with 1, so a 1 here shows that the late answer for cid did
  // not build the team.
  EXPECT_EQ(game::IndexState::herowebArr[0].ID.toInt(), 1);
}

// Scrolling the ladder is no choice: a drag sends nothing and shows no
// opponent; a tap then chooses the row under it.
TEST(WebGame, ADragOverTheListScrollsAndSendsNothingATapChooses) {
  LadderRun run("ann");
  // Wins fall from 10 to 5, so the sorted list keeps the order p0 to p5 and a row's index is also
  // the number in its name. ann has no row of her own here.
  for (int i = 0; i < 6; ++i) run.registerElsewhere("p" + std::to_string(i), {1, 2, 3, 4, 5}, 10 - i, 0);
  game::webGame& screen = run.open();
  const std::size_t before = run.calls().size();
  run.h.script("drag myList/item2 100 140\n");
  run.h.frames(2);
  EXPECT_EQ(screen.myList().scrollRow(), 2);
  EXPECT_EQ(run.calls().size(), before) << "no upload, no read";
  EXPECT_FALSE(run.h.visible("webpk"));
  EXPECT_TRUE(game::IndexState::webdsID.empty());
  // Items are addressed by their row in the list, not by their place on the screen: with the list
  // scrolled by two rows, item3 is still p3.
  run.h.tap("myList/item3");
  run.h.frames(2);
  EXPECT_EQ(game::IndexState::webdsID, "p3");
  EXPECT_TRUE(run.h.visible("webpk"));
}

TEST(WebGame, TappingTheSelectedPlayerAgainUploadsReadsAndRebuildsTheTeam) {
  LadderRun run("ann");
  run.registerElsewhere("ann", {6, 7, 8, 9, 10}, 0, 0);
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 9, 1);
  run.open();
  run.h.tap("myList/item0");
  run.h.frames(2);
  ASSERT_EQ(game::IndexState::herowebArr.at(0).ID.toInt(), 1);
  run.other.uphero("bob", laddertest::roster({21, 22, 23, 24, 25}), {}, {});  // bob's team changes meanwhile
  LadderRun::settle();
  // Counted after bob's new team has been uploaded, so the slice taken below starts with what the
  // second tap sent.
  const std::size_t before = run.calls().size();
  run.h.tap("myList/item0");
  EXPECT_TRUE(game::IndexState::herowebArr.empty()) << "the choice empties the team at once";
  run.h.frames(2);
  const auto calls = run.calls();
  const std::vector<std::string> sent(calls.begin() + static_cast<long>(before), calls.end());
  ASSERT_FALSE(sent.empty());
  // Only the first and last calls are fixed: the own team goes up before the opponent is read.
  // Calls between them are left free.
  EXPECT_NE(sent.front().find(R"("quelvark.uphero","args":["ann",31,32,33,34,35,)"), std::string::npos) << sent.front();
  EXPECT_EQ(sent.back(), R"({"call":"quelvark.read","args":["bob"]})");
  ASSERT_EQ(game::IndexState::herowebArr.size(), 5u);
  EXPECT_EQ(game::IndexState::herowebArr[0].ID.toInt(), 21) << "rebuilt from the new answer";
  EXPECT_EQ(run.h.frame("b5"), 25);
  EXPECT_TRUE(run.h.visible("webpk"));
}

// The first battle reports to a server that is not there; the second report
// still counts its result, though the own row read between them is lower.
TEST(WebGame, AFailedReportsResultIsInTheNextReportsTotals) {
  LadderRun run("ann");
  run.registerElsewhere("ann", {6, 7, 8, 9, 10}, 0, 0);
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 9, 1);
  game::webGame& screen = run.open();
  // The battle opens under whatever ladder address is set at the tap, and the real one is put back
  // before it is fought. The first report still reaches no server, so a battle keeps the address
  // it was opened with. If the last child is no battle, the result is None and the check on the
  // first outcome stops the test.
  auto fight = [&] {
    run.h.tap("webpk");
    const auto battle = std::dynamic_pointer_cast<game::BattleScreen>(screen.children().back());
    platform::overrideSetting(online::settings::kLadderUrl, run.server.gatewayUrl());
    return battle ? laddertest::fightToTheEnd(run, *battle) : battle::Outcome::None;
  };
  run.h.tap("myList/item0");
  run.h.frames(2);
  const std::size_t before = run.calls().size();
  // Set after the choice, which needs the real server to deliver bob's team. Nothing is expected
  // to listen on port 1, so the report fails.
  platform::overrideSetting(online::settings::kLadderUrl, "http://127.0.0.1:1/amfphp/gateway.php");
  const battle::Outcome first = fight();
  ASSERT_TRUE(first == battle::Outcome::Victory || first == battle::Outcome::Defeat);
  ASSERT_EQ(run.calls().size(), before) << "the first report reached no server";
  run.h.tap("myList/item0");  // the own row, read again, still says 0 and 0
  run.h.frames(2);
  // The server still holds 0 and 0 for ann. Taking those lower numbers over the local counters
  // would lose the first result for good.
  EXPECT_EQ(game::wgame::winint + game::wgame::lossint, 1) << "the counters stay raised";
  const battle::Outcome second = fight();
  const int wins = (first == battle::Outcome::Victory) + (second == battle::Outcome::Victory);
  // Either side may win, so the expected call is worked out from both outcomes. Two victories give
  // ann 2 wins and a defeat followed by a victory gives 1; two defeats give 2 losses. bob's number
  // is his starting total plus the second battle alone: 1 loss becomes 2, or 9 wins become 10.
  const std::string expected = second == battle::Outcome::Victory
                                   ? R"({"call":"quelvark.writewin","args":["ann",)" + std::to_string(wins) + R"(,"bob",2]})"
                                   : R"({"call":"quelvark.writelose","args":["ann",)" + std::to_string(2 - wins) +
                                         R"(,"bob",10]})";
  EXPECT_EQ(run.calls().back(), expected);
}

TEST(WebGame, AServerThatIsDownLeavesAnEmptyListAndNoFightButtons) {
  // webID is static and outlives a test in the same process, so a name left by an earlier one is
  // cleared before the run is set up.
  game::webGame::webID.clear();
  LadderRun run("ann");
  // Replaced before the screen opens, so that its very first request already fails.
  platform::overrideSetting(online::settings::kLadderUrl, "http://127.0.0.1:1/amfphp/gateway.php");
  platform::LogCapture log;
  game::webGame& screen = run.open();
  run.h.frames(3);
  EXPECT_EQ(screen.myList().length(), 0);
  // The win counter is 0 here as it is for a new player, and this flag is what tells the two
  // apart.
  EXPECT_FALSE(screen.ownTotalsKnown());
  EXPECT_EQ(game::wgame::winint, 0);
  EXPECT_FALSE(run.h.visible("webpk"));
  EXPECT_TRUE(log.contains("quelvark.getData failed"));
}

TEST(WebGame, TheOpponentPanelIsViewOnlyWithTheReadyTips) {
  LadderRun run("ann");
  run.registerElsewhere("ann", {6, 7, 8, 9, 10}, 0, 0);
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 9, 1);
  game::webGame& screen = run.open();
  run.h.tap("myList/item0");
  run.h.frames(2);
  run.h.tap("b2");
  run.h.wait(1100);
  // Compared exactly, so the move must have ended. That is why a wait comes before this check and
  // before the one for -1571.
  EXPECT_DOUBLE_EQ(screen.Sm->x(), -181);
  EXPECT_FALSE(screen.Sm->gjmb().visible());
  EXPECT_EQ(screen.OBJls.ID.toInt(), 2);
  run.h.tap("Sm/jna");
  EXPECT_TRUE(shown(*screen.shimbA));
  // Only the opening words of the tip are matched, which leaves the rest of its text free to
  // differ.
  EXPECT_NE(screen.shimbA->ggnl().text().find("提示：此技能"), std::string::npos);
  run.h.wait(1100);
  run.h.tap("shimbA");
  run.h.tap("Sm/quita");
  run.h.wait(1100);
  EXPECT_DOUBLE_EQ(screen.Sm->x(), -1571);
}

}  // namespace
