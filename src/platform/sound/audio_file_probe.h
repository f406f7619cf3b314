#pragma once
// Reads the playing time of a sound file without decoding it, so that the
// silent backend can time a channel of a sound that comes from a file.
// Knows RIFF WAVE (PCM of any width) and Ogg (Vorbis, Opus).
#include <filesystem>
#include <optional>

namespace platform {

// The length in milliseconds; nullopt when the file cannot be read or is
// not a sound file of a known kind.
std::optional<double> audioFileLengthMs(const std::filesystem::path& file);

}  // namespace platform
