#pragma once
// How a hero, a skill or an item is picked out on the picture clips: by the
// frame the clip stops on.
namespace allmc {

// The card clip and every hero picture: frame = hero ID (1..111).
constexpr int heroFrame(int heroId) { return heroId; }

// The skill-icon clip: the four icons of a hero follow one another, so the
// icon of skill slot 1..4 is frame 4 × (ID − 1) + slot.
constexpr int skillIconFrame(int heroId, int slot) { return 4 * (heroId - 1) + slot; }

// The item-icon clip: frame = item ID (1..12); frame 25 is the empty slot.
constexpr int itemIconFrame(int itemId) { return itemId; }
constexpr int kEmptyItemFrame = 25;

}  // namespace allmc
