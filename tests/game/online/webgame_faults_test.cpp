// The ladder screen where things went wrong elsewhere: a registration whose
// last reply was lost, a stored name the server does not hold, an own row
// that cannot be read, an answer of 200,000 rows, a server's fault text, and
// names as wide as a row.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include "game/online/ladder_fixture.h"
#include "game/online/wgame.h"
#include "platform/display/stage.h"
#include "platform/remoting/envelope.h"
#include "platform/remoting/http_post.h"
#include "platform/sdl/text_rasterizer.h"
#include "platform/sound/sound.h"
#include "platform/system/log.h"
#include "support/fake_peer.h"

namespace {

using laddertest::LadderRun;
using platform::Value;

// A whole registration of `name` by another client: the five calls land on
// the server as the player's own lost registration did.
void registerTeam(LadderRun& run, const std::string& name, const std::vector<velk::Hero>& team) {
  auto ok = [](const Value&) {};
  auto bad = [](const platform::remoting::Fault&) {};
  run.other.creatphp(name, team, ok, bad);
  run.other.yxxl(name, team, ok, bad);
  run.other.yxfq(name, team, ok, bad);
  run.other.yxwl(name, team, ok, bad);
  run.other.yxhj(name, team, ok, bad);
  LadderRun::settle();
}

// Page 1 with its probe notice closed and `name` typed in.
game::webGame& openPage1(LadderRun& run, const std::string& name) {
  game::webGame& screen = run.open();
  run.h.wait(1100);
  run.h.tap("nexta");
  run.h.driver().typeText("txtcontent", name);
  return screen;
}

struct LandedCase {
  const char* what;
  double lifeOfSlot0;  // the life that landed for slot 0; the roster's own is the table's
  bool ownTeam;
};

class WebGameRetry : public testing::TestWithParam<LandedCase> {};

// The first registration's five calls landed, its last reply did not: the
// server holds the name and this game stored nothing. Register again with
// the same name: the row is this player's when it holds exactly the team.
TEST_P(WebGameRetry, ARegistrationWhoseLastReplyWasLost) {
  LadderRun run;
  auto landed = game::IndexState::heroArr;
  if (GetParam().lifeOfSlot0 != 0) landed[0].xl = GetParam().lifeOfSlot0;
  registerTeam(run, "ann", landed);
  game::webGame& screen = openPage1(run, "ann");
  platform::SoundPlayCapture sounds;
  run.h.tap("addcontent");
  run.h.frames(3);
  const auto calls = run.calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find("yxxl") != std::string::npos; }), 1)
      << "no stats sent again";
  if (GetParam().ownTeam) {
    EXPECT_EQ(screen.page(), 2);
    EXPECT_EQ(game::IndexState::stored("webgame"), Value("ann"));
    EXPECT_EQ(game::webGame::webID, "ann");
    EXPECT_EQ(sounds.count("shibai"), 0);
    EXPECT_TRUE(screen.ownTotalsKnown());
  } else {
    EXPECT_EQ(screen.page(), 1);
    EXPECT_TRUE(game::IndexState::stored("webgame").isAbsent());
    EXPECT_EQ(screen.newggb->ggnl().text(), "网络连接不通，请重试");
    EXPECT_EQ(sounds.count("shibai"), 1);
    EXPECT_TRUE(screen.child("addcontent").mouseEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, WebGameRetry,
                         testing::Values(LandedCase{"the player's team", 0, true},
                                         LandedCase{"one life differs", 12345, false}),
                         [](const auto& info) { return info.param.ownTeam ? "OwnTeam" : "OtherStats"; });

// Between the game and the real server: forwards each request and its
// reply, except that the reply to a request that `loses` picks by its body
// is lost as an HTTP 500 after the call has landed.
class LosingProxy {
 public:
  LosingProxy(const testsupport::LadderServer& server, std::function<bool(const std::string& body)> loses)
      : loses_(std::move(loses)),
        peer_([this, url = server.gatewayUrl()](const std::string& request) { return forward(url, request); }) {}
  std::string gatewayUrl() const { return peer_.gatewayUrl(); }

 private:
  std::string forward(const std::string& url, const std::string& request) {
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    const auto reply = platform::remoting::httpPost(url, "application/x-amf", body, 5000, 1 << 20);
    if (loses_(body)) return "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";
    return testsupport::httpReply(reply.body);
  }
  const std::function<bool(const std::string& body)> loses_;
  testsupport::FakePeer peer_;
};

// The whole story: the first tap registers, the last reply is lost (the
// fault notice), the second tap with the same name ends registered.
TEST(WebGame, ALostLastReplyThenARetryEndsRegistered) {
  LadderRun run;
  auto lost = std::make_shared<std::atomic<bool>>(false);
  LosingProxy proxy(run.server, [lost](const std::string& body) {
    return body.find("quelvark.yxhj") != std::string::npos && !lost->exchange(true);  // the last registration call
  });
  platform::overrideSetting(online::settings::kLadderUrl, proxy.gatewayUrl());
  game::webGame& screen = openPage1(run, "ann");
  platform::SoundPlayCapture sounds;
  run.h.tap("addcontent");
  run.h.frames(3);
  ASSERT_EQ(screen.page(), 1);
  EXPECT_EQ(screen.newggb->ggnl().text(), "网络连接不通，请重试");
  EXPECT_EQ(sounds.count("shibai"), 1);
  EXPECT_TRUE(game::IndexState::stored("webgame").isAbsent());
  run.h.tap("nexta");
  run.h.tap("addcontent");
  run.h.frames(3);
  EXPECT_EQ(screen.page(), 2);
  EXPECT_EQ(game::IndexState::stored("webgame"), Value("ann"));
  EXPECT_EQ(sounds.count("shibai"), 1) << "no second fault";
  ASSERT_EQ(screen.myList().length(), 1);
  EXPECT_EQ(run.h.text("myList/item0"), "ann   胜 0");
}

// A registration whose first call gets no answer from the service (its
// reply is lost on the way) is one fault notice at once: no read follows.
TEST(WebGame, ARegistrationWithoutAnAnswerFromTheServiceReadsNothing) {
  LadderRun run;
  LosingProxy proxy(run.server, [](const std::string& body) { return body.find("quelvark.creatphp") != std::string::npos; });
  platform::overrideSetting(online::settings::kLadderUrl, proxy.gatewayUrl());
  game::webGame& screen = openPage1(run, "ann");
  platform::SoundPlayCapture sounds;
  run.h.tap("addcontent");
  run.h.frames(3);
  EXPECT_EQ(run.calls().back(), R"({"call":"quelvark.creatphp","args":["ann",31,32,33,34,35]})");
  EXPECT_EQ(screen.newggb->ggnl().text(), "网络连接不通，请重试");
  EXPECT_EQ(sounds.count("shibai"), 1);
  EXPECT_TRUE(screen.child("addcontent").mouseEnabled());
}

// A stored name that the server does not hold (a reset database, another
// server): the list shows, choosing shows the cards and the fight buttons,
// and one debug line tells.
TEST(WebGame, AStoredNameTheServerLacksStillChooses) {
  LadderRun run("ghost");
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 9, 1);
  platform::LogCapture log;
  game::webGame& screen = run.open();
  ASSERT_EQ(screen.myList().length(), 1);
  run.h.tap("myList/item0");
  run.h.frames(2);
  EXPECT_TRUE(run.h.visible("webpk"));
  EXPECT_TRUE(run.h.visible("webpka"));
  EXPECT_TRUE(run.h.visible("b5"));
  EXPECT_EQ(game::IndexState::herowebArr.size(), 5u);
  EXPECT_EQ(run.h.text("wintextwo"), "此玩家的取胜场次为:9");
  EXPECT_FALSE(screen.ownTotalsKnown());
  const auto& lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("holds no row of the stored name ghost") != std::string::npos; }),
            1);
  run.h.tap("webpk");
  EXPECT_NE(std::dynamic_pointer_cast<game::BattleScreen>(screen.children().back()), nullptr) << "a battle opens";
}

// The own row cannot be read (every read of it faults) while the chosen
// player's can: the battle is fought, and its result is neither counted nor
// reported, since totals counted from 0 would replace the 50 wins the
// service holds.
TEST(WebGame, AResultIsNotReportedWhileTheOwnTotalsAreUnread) {
  LadderRun run("ann");
  run.registerElsewhere("ann", {6, 7, 8, 9, 10}, 50, 3);
  run.registerElsewhere("bob", {1, 2, 3, 4, 5}, 9, 1);
  LosingProxy proxy(run.server, [](const std::string& body) {
    return body.find("quelvark.read") != std::string::npos && body.find("ann") != std::string::npos;
  });
  platform::overrideSetting(online::settings::kLadderUrl, proxy.gatewayUrl());
  game::webGame& screen = run.open();
  ASSERT_EQ(run.h.text("myList/item1"), "bob   胜 9");
  run.h.tap("myList/item1");
  run.h.frames(2);
  ASSERT_FALSE(screen.ownTotalsKnown());
  ASSERT_TRUE(run.h.visible("webpk"));
  const std::size_t before = run.calls().size();
  platform::LogCapture log;
  run.h.tap("webpk");
  const auto battle = std::dynamic_pointer_cast<game::BattleScreen>(screen.children().back());
  ASSERT_NE(battle, nullptr);
  const battle::Outcome end = laddertest::fightToTheEnd(run, *battle);
  ASSERT_TRUE(end == battle::Outcome::Victory || end == battle::Outcome::Defeat);
  EXPECT_TRUE(log.contains("the result is not reported"));
  EXPECT_EQ(run.calls().size(), before) << "no report";
  EXPECT_EQ(game::wgame::winint + game::wgame::lossint, 0);
  EXPECT_EQ(game::wgame::winintds, 9);
  EXPECT_EQ(game::wgame::lossintds, 1);
}

// 200,000 rows in one answer within the reply cap: the list fills over many
// ticks, each of them short, holds display objects only for the rows in
// view, and a drag over it then scrolls and chooses nothing.
TEST(WebGame, TwoHundredThousandRowsFillTheListOverTicks) {
  testsupport::FakePeer peer({testsupport::bigLadderReply(200000)});
  LadderRun run("ann");
  platform::overrideSetting(online::settings::kLadderUrl, peer.gatewayUrl());
  platform::LogCapture log;  // the rows' read answers hold no row of ann
  game::webGame& screen = run.open();
  LadderRun::settle();
  int ticks = 0, partly = 0;
  for (; ticks < 1000 && screen.myList().length() < 200000; ++ticks) {
    run.h.frames(1);
    if (screen.myList().length() > 0 && screen.myList().length() < 200000) ++partly;
  }
  EXPECT_EQ(screen.myList().length(), 200000);
  EXPECT_GT(ticks, 40) << "the work is spread over ticks";
  EXPECT_GT(partly, 10);
  EXPECT_EQ(run.h.text("myList/item0"), "p999   胜 999") << "most wins first";
  EXPECT_LE(screen.myList().numChildren(), 8) << "only the rows in view are display objects";
  run.h.script("drag myList/item2 100 140\n");
  EXPECT_EQ(screen.myList().selectedIndex(), -1);
}

TEST(WebGame, AThousandRowsBuildInTheFrameTheirAnswerCame) {
  LadderRun run("ann");
  run.server.seedPlayers(1000);
  game::webGame& screen = run.open();
  EXPECT_EQ(screen.myList().length(), 1000);
}

// A server's fault text reaches the log as one escaped line of at most 300
// characters, whatever it holds.
TEST(WebGame, AServersFaultTextIsOneEscapedLineOfAtMost300Characters) {
  Value status;
  status.set("description", "\x1b[2J\x1b]0;pwned\x07\nladder: forged line\r\xc2\x9b" + std::string(1 << 19, 'x'));
  platform::remoting::Envelope e;
  e.messages.push_back({"/1/onStatus", "null", status});
  testsupport::FakePeer peer({testsupport::httpReply(platform::remoting::encodeEnvelope(e))});
  LadderRun run("ann");
  platform::overrideSetting(online::settings::kLadderUrl, peer.gatewayUrl());
  platform::LogCapture log;
  run.open();
  LadderRun::settle();
  run.h.frames(2);
  ASSERT_TRUE(log.contains("quelvark.getData failed"));
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find_first_of("\x1b\n\r\x07"), std::string::npos) << line.substr(0, 80);
    EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos);
    EXPECT_LE(line.size(), 400u);
  }
  const auto failed = std::find_if(log.lines().begin(), log.lines().end(),
                                   [](const std::string& l) { return l.find("getData failed") != std::string::npos; });
  const std::string description = failed->substr(failed->find("failed: ") + 8);
  EXPECT_EQ(description.rfind("\\x1b[2J\\x1b]0;pwned\\x07\\nladder: forged line\\r\\xc2\\x9b", 0), 0u) << description;
  EXPECT_EQ(platform::utf8Length(description), platform::remoting::kMostFaultChars);
  EXPECT_EQ(description.substr(description.size() - 3), "…");
}

// Names of 16 characters in any script leave the wins in view: the name is
// cut with "…" where the row needs it. The name input keeps its typed end in view.
TEST(WebGame, ALongNameIsCutSoTheRowKeepsItsWins) {
  platform::installTextRasterizer();
  LadderRun run("ann");
  run.registerElsewhere("一二三四五六七八九十百千万亿兆京", {1, 2, 3, 4, 5}, 2147483, 0);
  run.registerElsewhere("WWWWWWWWWWWWWWWW", {1, 2, 3, 4, 5}, 12, 0);
  run.registerElsewhere("ann", {1, 2, 3, 4, 5}, 1, 0);
  game::webGame& screen = run.open();
  const platform::List& list = screen.myList();
  ASSERT_EQ(list.length(), 3);
  for (const char* row : {"myList/item0", "myList/item1"}) {
    const std::string label = run.h.text(row);
    EXPECT_NE(label.find("…"), std::string::npos) << label;
    EXPECT_LE(platform::lineWidth(label, list.textFormat()), list.rowTextWidth()) << label;
  }
  EXPECT_EQ(run.h.text("myList/item0").rfind("一二三"), 0u);
  EXPECT_NE(run.h.text("myList/item0").find("   胜 2147483"), std::string::npos);
  EXPECT_NE(run.h.text("myList/item1").find("   胜 12"), std::string::npos);
  EXPECT_EQ(run.h.text("myList/item2"), "ann   胜 1") << "a short name is whole";
  platform::setTextMeasurer({});
  platform::setTextRasterizer({});
}

}  // namespace
