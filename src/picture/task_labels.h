#pragma once

// The thread `labelWidth` may be called on; the labels returned are the caller's.

#include "picture/label_box.h"
#include "picture/picture_layout.h"

#include <span>
#include <vector>

namespace flugweg {

// The task points' names beside their marks (pixels), so that none covers another name, a mark
// or anything in `taken`, and none leaves `area`. A name a task repeats at one place (the start
// that is also the finish) is written once. Each name goes to the first free place of a few
// around its mark: right of it above its middle, right below, left above, left below, above,
// below; where none is free it is shortened at its end with "…" until one is, and left out when
// even a short stump finds no room. Names are made UTF-8 and lose the blanks a recorder pads
// them with; a mark without a name gets no label.
std::vector<LayoutText> placeTaskLabels(std::span<const DrawnTaskMark> marks, const LabelBox& area,
                                        std::vector<LabelBox> taken, const LabelWidth& labelWidth);

// The box a task mark covers.
LabelBox markBox(PlanePoint at);

} // namespace flugweg
