#pragma once

#include <functional>

class QListWidget;

namespace flugweg {

// Hands every selected entry of `list` to `convert`, first to last, and has the list paint its
// changes at once when done. `convert` takes the entry at the position out of the list, so the
// position then names the next one, or leaves it there unselected. The position is as wide as
// the list's own rows.
void convertSelected(QListWidget& list, const std::function<void(int position)>& convert);

} // namespace flugweg
