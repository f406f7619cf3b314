// Every text that the art library draws, in every frame of every clip and in
// every preview scene (painted labels and text fields alike), stands whole in
// its box: nothing cut at the box's edges, no ink on them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/hero_info.h"
#include "art/library.h"
#include "art/preview.h"
#include "platform/display/software_renderer.h"
#include "support/text_ink.h"

namespace {

// Checks each text drawn since the last call once (a text drawn again in a
// box of the same size and format is drawn the same).
class WholeTexts {
 public:
  void check(const std::string& where) {
    for (const auto& draw : recorder_.take()) {
      std::string key = draw.text + "|" + std::to_string(draw.width) + "x" + std::to_string(draw.height) + "|" +
                        std::to_string(draw.format.size) + (draw.format.middle ? "m" : "") + (draw.format.fit ? "f" : "");
      if (!checked_.insert(key).second) continue;
      EXPECT_EQ(testsupport::cutGlyphs(draw), "") << where << ": '" << draw.text << "' in " << draw.width << " × "
                                                  << draw.height;
    }
  }
  std::size_t checked() const { return checked_.size(); }

 private:
  testsupport::TextDrawRecorder recorder_;
  std::set<std::string> checked_;
};

TEST(WholeTexts, EveryClipFrameAndPreviewSceneDrawsItsTextsWhole) {
  WholeTexts texts;
  platform::installSubtreeRasterizer();
  art::setHeroInfoProvider({});  // drops the pictures drawn so far, so every frame is drawn afresh here
  for (const auto& name : art::clipNames()) {
    auto clip = art::build(name);
    if (clip->art())
      for (int frame = 1; frame <= clip->totalFrames(); ++frame) clip->art()->frameSurface(frame);
    texts.check("clip " + name);
  }
  for (const auto& name : art::preview::sceneNames()) {
    platform::SoftwareRenderer renderer(1024, 768);
    renderer.render(*art::preview::scene(name));
    texts.check("scene " + name);
  }
  EXPECT_GT(texts.checked(), 500u) << "the texts of cards, icons, names, buttons, titles and panels";
}

}  // namespace
