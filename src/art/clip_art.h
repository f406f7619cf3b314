#pragma once
// The pictures of a library clip's frames. A frame is drawn the first time
// it is asked for and kept: one cache per definition, so every instance of
// a clip shares it. Pictures drawn from hero facts are dropped when the
// source of hero facts changes.
#include <cstdint>
#include <map>

#include "art/clip_def.h"
#include "platform/display/clip.h"

namespace art {

class LibraryArt : public platform::ClipArt {
 public:
  explicit LibraryArt(const ClipDef& def) : def_(def) {}
  int totalFrames() const override { return def_.frames; }
  Rect frameRect(int frame) const override;
  platform::SurfacePtr frameSurface(int frame) const override;
  // A point hits where the frame's picture is not (nearly) transparent.
  bool frameHit(int frame, Point local) const override;
  // How many frames have been drawn so far (tests check the cache).
  std::size_t framesDrawn() const { return cache_.size(); }

 private:
  platform::SurfacePtr draw(int frame) const;

  const ClipDef& def_;
  mutable std::map<int, platform::SurfacePtr> cache_;
  mutable std::uint64_t generation_ = 0;
};

}  // namespace art
