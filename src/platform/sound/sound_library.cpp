/*
 * Finds the asset for a name and caches it: a readable file in the sound directory wins, then the
 * installed recipe, then a placeholder blip, so a lookup always yields an asset. Changing the
 * directory or the recipes empties the cache. The shared Library has no lock.
 */
#include "platform/sound/sound_library.h"

#include <map>
#include <optional>
#include <system_error>

#include "platform/sound/audio_file_probe.h"
#include "platform/system/log.h"

namespace platform {

namespace {

struct Library {
  std::filesystem::path dir = "assets/sounds";
  SoundRecipes recipes;
  std::map<std::string, SoundAssetPtr, std::less<>> sounds;
};

Library& library() {
  static Library lib;
  return lib;
}

SoundAssetPtr fromFile(std::string_view name) {
  // For one name the .ogg file is tried before the .wav; an unreadable file is logged and the next
  // extension gets its turn.
  for (const char* ext : {".ogg", ".wav"}) {
    std::filesystem::path file = library().dir / (std::string(name) + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    if (auto ms = audioFileLengthMs(file)) return std::make_shared<const SoundAsset>(std::string(name), file, *ms);
    debugLog("sound: ", file.string(), " is not a readable sound file; using the generated sound");
  }
  return nullptr;
}

// A soft short blip, for names the library has no sound for.
synth::Score placeholderScore() {
  constexpr synth::Envelope kSoft{0.01, 0.08, 0.7, 0.15, 0};
  return synth::Score{0.2, {synth::note(0, 0.06, 76, 0.3, synth::Wave::Sine, kSoft)}, 0.4, 1};
}

SoundAssetPtr generated(std::string_view name) {
  // With no recipes installed, calling the empty function would throw, so that case counts as no
  // score.
  std::optional<synth::Score> score = library().recipes ? library().recipes(name) : std::nullopt;
  if (!score) {
    debugLog("sound: the library has no sound named '", name, "'; playing a placeholder");
    score = placeholderScore();
  }
  return std::make_shared<const SoundAsset>(std::string(name), std::move(*score));
}

}  // namespace

// lengthMs_ must be declared before score_ in the class: members initialise in declaration order,
// and the length has to be read before the score is moved away.
SoundAsset::SoundAsset(std::string name, synth::Score score)
    : name_(std::move(name)), lengthMs_(score.lengthMs()), score_(std::move(score)) {}

SoundAsset::SoundAsset(std::string name, std::filesystem::path file, double lengthMs)
    : name_(std::move(name)), file_(std::move(file)), lengthMs_(lengthMs) {}

// Renders on the first call and keeps the result. An asset made from a file has no score and gives
// null, which sends MixerBackend to the file instead.
std::shared_ptr<const Pcm> SoundAsset::pcm() const {
  if (!pcm_ && score_) pcm_ = std::make_shared<const Pcm>(synth::render(*score_));
  return pcm_;
}

SoundAssetPtr soundAsset(std::string_view name) {
  auto& sounds = library().sounds;
  if (auto it = sounds.find(name); it != sounds.end()) return it->second;
  SoundAssetPtr asset = fromFile(name);
  if (!asset) asset = generated(name);
  // Placeholders are cached too, so a missing name is looked up and logged once until the cache is
  // cleared.
  sounds.emplace(std::string(name), asset);
  return asset;
}

void setSoundAssetDir(std::filesystem::path dir) {
  library().dir = std::move(dir);
  // Assets already handed out live on through their shared pointers; only new lookups use the new
  // directory.
  library().sounds.clear();
}

void setSoundRecipes(SoundRecipes recipes) {
  library().recipes = std::move(recipes);
  library().sounds.clear();
}

const std::filesystem::path& soundAssetDir() { return library().dir; }

}  // namespace platform
