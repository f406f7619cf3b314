#include "game/shell/boot.h"

#include <map>

#include "art/hero_info.h"
#include "game/battle/battle_screens.h"
#include "game/league/league_screens.h"
#include "game/minigames/minigame_screens.h"
#include "game/online/ladder_settings.h"
#include "game/online/online_screens.h"
#include "game/shell/index.h"
#include "game/shell/store_notice.h"
#include "game/sounds/sound_recipes.h"
#include "game/velk/hero_table.h"
#include "platform/ads/advert_service.h"
#include "platform/ads/local_advert_provider.h"
#include "platform/display/png.h"
#include "platform/display/software_renderer.h"
#include "platform/display/stage.h"
#include "platform/headless/driver.h"
#include "platform/remoting/connection.h"
#include "platform/sdl/text_rasterizer.h"
#include "platform/sdl/window.h"
#include "platform/sound/sound_library.h"
#include "platform/sound/sound_system.h"
#include "platform/store/store.h"
#include "platform/system/app.h"

namespace game {

namespace {

std::shared_ptr<index> theIndex;

std::map<std::string, std::function<void()>>& screens() {
  static std::map<std::string, std::function<void()>> s;
  return s;
}

art::SkillFacts skillFacts(const velk::Skill& s) {
  auto opt = [](velk::Num n) { return n.present() ? std::optional<double>(n.value()) : std::nullopt; };
  return {opt(s.jn), opt(s.jnbs), opt(s.wlshbs), opt(s.jnhf), opt(s.jnyx), opt(s.jnjj),
          opt(s.jnwd), opt(s.gjladd), opt(s.fqadd), opt(s.jnmb), opt(s.jf), opt(s.jncdsx)};
}

void writeScreenshot(const std::string& file) {
  platform::SoftwareRenderer renderer;
  if (!platform::writePng(renderer.render(platform::stage()), file))
    throw platform::DriverError("cannot write the screenshot " + file);
}

}  // namespace

art::HeroInfo heroInfo(int id) {
  const velk::Hero* h = velk::herobject::find(id);
  if (!h) return art::placeholderHero(id);
  art::HeroInfo info;
  info.id = id;
  info.name = h->name.value_or("");
  info.life = h->xlsx.value();
  info.attack = h->wlsh.value();
  if (h->fq.present()) info.spell = h->fq.value();
  info.armour = h->hj.value();
  info.price = h->gmjg.value();
  for (int slot = 1; slot <= 4; ++slot)
    info.skills[static_cast<std::size_t>(slot - 1)] = art::classifySkill(skillFacts(h->skill(slot)));
  return info;
}

void registerScreen(const std::string& className, std::function<void()> open) {
  screens()[className] = std::move(open);
}

index& rootToOpen(const std::string& className) {
  index* root = index::root();
  if (!root) throw platform::DriverError("open " + className + " needs the game's root; none is running");
  return *root;
}

void boot(const platform::Options& options) {
  platform::setSoundRecipes(sounds::composeSound);
  platform::prepareSound("bgsound");  // the title's music, rendered while the title is built
  platform::installTextRasterizer();
  platform::installSubtreeRasterizer();
  art::setHeroInfoProvider(heroInfo);
  platform::setAdverts(std::make_unique<platform::LocalAdvertProvider>());
  platform::remoting::setCallTimeoutMs(online::ladderCallTimeoutMs());
  registerBattleScreens();
  registerLeagueScreens();
  registerMiniGameScreens();
  registerOnlineScreens();
  theIndex = startRoot(options.storeDir.empty() ? platform::defaultStoreDir() : std::filesystem::path(options.storeDir));
}

std::shared_ptr<index> startRoot(const std::filesystem::path& storeDir) {
  IndexState::setUp(storeDir);
  auto root = std::make_shared<index>();
  platform::stage().addChild(root);
  return root;
}

std::string storeWarning(const platform::Options& options) {
  return storeWarningLine(options.storeDir.empty() ? platform::defaultStoreDir().string() : options.storeDir);
}

void installDriverHooks(platform::DriverHooks& hooks) {
  hooks.state = [] { return IndexState::dump(); };
  hooks.store = [] { return IndexState::dumpStore(); };
  hooks.screenshot = writeScreenshot;
  hooks.open = [](const std::string& className) {
    auto it = screens().find(className);
    if (it == screens().end()) throw platform::DriverError("'open' knows no screen '" + className + "'");
    it->second();
  };
}

int runWindow() { return platform::runWindow(); }

void shutdown() {
  if (theIndex) theIndex->removeFromParent();
  theIndex.reset();
}

}  // namespace game
