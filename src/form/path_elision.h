#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace flugweg {

// How wide a text is drawn, in pixels, with the font of the control that shows it. Texts are
// UTF-8.
using TextWidth = std::function<double(std::string_view text)>;

// The file list's form of a path (UTF-8) in a row `width` pixels wide: the whole path where it
// fits. Else the file name stays whole, extension and all, and the folders are shortened in
// their middle with "…", keeping the start of the path and the folder nearest to the file, which
// tells apart logs of one name in different folders ("C:\Flü…\m07\f001.igc"). Only a file name
// wider than the whole row is shortened itself, in its middle, keeping its end.
// `isSeparator` tells which characters separate folders.
std::string elidedPath(std::string_view path, double width, const TextWidth& textWidth,
                       const std::function<bool(char)>& isSeparator);

} // namespace flugweg
