#pragma once
// The sound library: every named sound, made on first use and kept for the
// run. A sound comes from DIR/NAME.ogg or DIR/NAME.wav when such a file
// exists and can be read (DIR is assets/sounds under the working folder
// unless set), otherwise it is generated from the score the installed
// recipes give for its name (the game installs its own at start-up).
// Nothing is made at start-up: a sound costs its making only when it is
// first played or measured.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sound/pcm.h"
#include "platform/sound/synth.h"

namespace platform {

class SoundAsset;
using SoundAssetPtr = std::shared_ptr<const SoundAsset>;

// One sound of the library. A generated sound knows its length from its
// score and renders its samples only when they are first asked for (the
// silent backend never asks), then keeps them.
class SoundAsset {
 public:
  SoundAsset(std::string name, synth::Score score);
  SoundAsset(std::string name, std::filesystem::path file, double lengthMs);

  const std::string& name() const { return name_; }
  double lengthMs() const { return lengthMs_; }
  // The sound file; empty for a generated sound.
  const std::filesystem::path& file() const { return file_; }
  // The samples of a generated sound, the same buffer on every call; null
  // for a sound from a file, which the audio device decodes itself.
  std::shared_ptr<const Pcm> pcm() const;
  // The score of a generated sound; null for a sound from a file.
  const synth::Score* score() const { return score_ ? &*score_ : nullptr; }

 private:
  std::string name_;
  std::filesystem::path file_;
  double lengthMs_ = 0;
  std::optional<synth::Score> score_;
  mutable std::shared_ptr<const Pcm> pcm_;
};

// The sound of that name, the same object on every call. A name that has
// neither a file nor a recipe gives a short soft placeholder and one debug
// line.
SoundAssetPtr soundAsset(std::string_view name);

// The scores of the generated sounds: the score of a name, or nullopt for a
// name it has none for.
using SoundRecipes = std::function<std::optional<synth::Score>(std::string_view name)>;
// Replaces the recipes (an empty function leaves none: every sound without a
// file is the placeholder) and forgets the sounds made so far.
void setSoundRecipes(SoundRecipes recipes);

// The folder of sound files; setting it forgets the sounds made so far.
void setSoundAssetDir(std::filesystem::path dir);
const std::filesystem::path& soundAssetDir();

}  // namespace platform
