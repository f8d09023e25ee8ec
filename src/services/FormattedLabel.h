#pragma once
// FormattedLabel: a text whose own template text is a format string ("About {0}") filled in
// when its screen is shown. The template is kept, so a second showing formats it again rather
// than the text already filled in; a new template (the label re-read after a language change)
// is picked up at the next Apply.

#include "data/CompositeFormat.h"
#include "engine/ui/Text.h"

#include <span>
#include <string>

class FormattedLabel {
 public:
  // Formats the label's template with `args` into its text.
  void Apply(spire::Text* text, std::span<const Brenvik::Core::FormatArg> args);
  // Applies again when the text was replaced since the last Apply; true when it did.
  bool Refresh(spire::Text* text, std::span<const Brenvik::Core::FormatArg> args);

 private:
  std::string template_;
  std::string shown_;
  bool captured_ = false;
};
