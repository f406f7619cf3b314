/*
 * Fills the hero and item panels by stopping picture clips on frames worked out from a record's ID
 * and writing the record's values into text fields. A missing value still keeps its label, because
 * the label is put in front after the value has been turned into text.
 */
#include "game/allmc/panel_fill.h"

#include "game/allmc/picture_frames.h"

namespace allmc {

std::string shownText(const velk::Text& value) { return value ? *value : std::string(velk::kShownMissing); }

std::string labelled(std::string_view label, const velk::Num& value) {
  return std::string(label) + value.toShownText();
}

std::string labelled(std::string_view label, const velk::Text& value) { return std::string(label) + shownText(value); }

void showHeroPictures(sm& panel, int heroId) {
  panel.coin().gotoAndStop(heroFrame(heroId));
  // For hero 3 the four tabs stop on frames 9, 10, 11 and 12.
  for (int slot = 1; slot <= 4; ++slot) panel.skillTab(slot).gotoAndStop(skillIconFrame(heroId, slot));
}

void showHeroTexts(sm& panel, const velk::Hero& hero) {
  panel.namea().setText(labelled("名称:", hero.name));
  panel.smz().setText(labelled("生命值:", hero.xl));
  panel.gjl().setText(labelled("攻击力:", hero.wlsh));
  panel.fq().setText(labelled("法强:", hero.fq));
  panel.hj().setText(labelled("护甲:", hero.hj));
  panel.wd().setText(labelled("无敌回合数:", hero.wd));
  // Written without a label, so a missing role text leaves the bare placeholder.
  panel.yxsm().setText(shownText(hero.yxsm));
}

void showHero(sm& panel, const velk::Hero& hero) {
  showHeroPictures(panel, hero.ID.toInt());
  showHeroTexts(panel, hero);
}

void showItem(djsm& panel, const velk::Item& item) {
  panel.coin().gotoAndStop(itemIconFrame(item.ID.toInt()));
  panel.namea().setText(labelled("名称:", item.name));
  panel.jg().setText(labelled("价格:", item.jg));
  panel.yxsm().setText(shownText(item.sm));
}

}  // namespace allmc
