/*
 * Wires the game to the platform in a fixed order, then puts the root on the stage. boot()
 * installs the services and registers the screens; startRoot() then resets the shared statics,
 * opens the store and builds the root, whose constructor already uses adverts, sounds and store
 * state. The driver's `open` command looks a class name up in the table that registerScreen()
 * fills. shutdown() releases the root that boot() kept.
 */
#include "game/shell/boot.h"

#include <map>

#include "art/hero_info.h"
#include "game/battle/battle_screens.h"
#include "game/league/league_screens.h"
#include "game/minigames/minigame_screens.h"
#include "game/online/ladder_settings.h"
#include "game/online/online_screens.h"
#include "game/shell/hero_facts.h"
#include "game/shell/index.h"
#include "game/shell/store_notice.h"
#include "game/sounds/sound_recipes.h"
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

// The table is a function-local static, so it exists on first use whatever the order of the
// registering code; a name registered twice keeps the later opener.
std::map<std::string, std::function<void()>>& screens() {
  static std::map<std::string, std::function<void()>> s;
  return s;
}

void writeScreenshot(const std::string& file) {
  platform::SoftwareRenderer renderer;
  if (!platform::writePng(renderer.render(platform::stage()), file))
    throw platform::DriverError("cannot write the screenshot " + file);
}

}  // namespace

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
  // The statics come first: index's constructor puts the music channel and volume in them, and a
  // later setUp() would wipe both.
  IndexState::setUp(storeDir);
  auto root = std::make_shared<index>();
  platform::stage().addChild(root);
  return root;
}

std::string storeWarning(const platform::Options& options) {
  // The same choice of directory as in boot(), so the warning concerns the store the game opens.
  return storeWarningLine(options.storeDir.empty() ? platform::defaultStoreDir().string() : options.storeDir);
}

void installDriverHooks(platform::DriverHooks& hooks) {
  hooks.state = [] { return IndexState::dump(); };
  hooks.store = [] { return IndexState::dumpStore(); };
  hooks.screenshot = writeScreenshot;
  hooks.open = [](const std::string& className) {
    // find() rather than []: with an unknown name, [] would add an empty opener, and calling that
    // throws std::bad_function_call instead of the driver's own error.
    auto it = screens().find(className);
    if (it == screens().end()) throw platform::DriverError("'open' knows no screen '" + className + "'");
    it->second();
  };
}

platform::WindowOptions windowOptions() {
  platform::WindowOptions options;
  options.title = "卡牌联赛";
  return options;
}

int runWindow() { return platform::runWindow(platform::runTick, windowOptions()); }

void shutdown() {
  // theIndex is empty if boot() did not finish or shutdown() has already run; the call then does
  // nothing.
  if (theIndex) theIndex->removeFromParent();
  theIndex.reset();
}

}  // namespace game
