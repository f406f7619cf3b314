#include "game/utils/doudong.h"

#include "platform/system/log.h"

void doudong::shake(platform::DisplayObject&, int, int, int) {}

void doudong::RegPoint(platform::DisplayObject& clip, platform::Point p) {
  // p on screen, then in the container's coordinates: with a scale-and-move
  // transform both steps together are the clip's own transform.
  platform::Point global = clip.localToGlobal(p);
  platform::Point g = clip.parent() ? clip.parent()->globalToLocal(global) : global;
  const auto& kids = clip.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->setPosition((*it)->x() - p.x, (*it)->y() - p.y);
  clip.setPosition(g.x, g.y);
}

void doudong::ct(const platform::DisplayObject& obj) { platform::debugLog("ct: ", obj.x()); }
