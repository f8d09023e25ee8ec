/*
 * Fills a label's format string in place, telling its own last output from a new template by
 * comparing the label's current text with what it wrote last.
 */
#include "services/FormattedLabel.h"

void FormattedLabel::Apply(spire::Text* text, std::span<const Brenvik::Core::FormatArg> args) {
  if (!text) return;
  if (!captured_ || text->text != shown_) template_ = text->text;  // first time, or a new template
  captured_ = true;
  shown_ = Brenvik::Core::Format(template_, args);
  text->text = shown_;
}

bool FormattedLabel::Refresh(spire::Text* text, std::span<const Brenvik::Core::FormatArg> args) {
  if (!text || !captured_ || text->text == shown_) return false;
  Apply(text, args);
  return true;
}
