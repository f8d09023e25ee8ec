#pragma once
// The eased move of a scroll rectangle towards a normalised position, shared by the list and the
// pager: both axes that scroll glide with one smoothing velocity, in unscaled time.

namespace spire {
class ScrollRect;
}

namespace Brenvik::Core {

// One frame of the glide. Returns false once an axis has arrived (it is then placed exactly on
// target and the glide is over), true while it is still on its way.
bool GlideScroll(spire::ScrollRect& scroll, float target, float& velocity, float smoothTime, float dt);

}  // namespace Brenvik::Core
