#pragma once
// A game widget bound to a clip of the art library: the constructor fills the
// object with the library clip's frames and named children, and the widget's
// parts are then reached by name. A part that the art lacks fails loudly at
// construction (requireParts), never later.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/display/clip.h"
#include "platform/display/text_field.h"

namespace allmc {

class LibraryClip : public platform::Clip {
 public:
  std::string className() const override { return className_; }

 protected:
  // Fills this clip from the library clip `clipName`; the class name shown in
  // dumps is the same name.
  explicit LibraryClip(std::string_view clipName);

  platform::Clip& clipPart(std::string_view name) const { return childAs<platform::Clip>(name); }
  platform::TextField& textPart(std::string_view name) const { return childAs<platform::TextField>(name); }

  // Checks that each named child is there with the right kind; throws
  // platform::MissingChild otherwise.
  void requireClips(std::initializer_list<std::string_view> names) const;
  void requireTexts(std::initializer_list<std::string_view> names) const;
  void hideParts(std::initializer_list<std::string_view> names) const;

 private:
  std::string className_;
};

}  // namespace allmc
