#pragma once

#include "win32/windows_api.h"

#include <optional>
#include <string>

namespace flugweg::win32 {

// The window's dialogs and message boxes on the system's own. Paths and texts are UTF-8.

// OpenDialog1: the template file ("Template Datei öffnen", proposed name "template.ovl", only
// *.ovl files, the file must exist), starting in `startFolder` (the current folder when empty).
// The chosen path, or nothing when cancelled. Confirming makes its folder the current folder.
std::optional<std::string> openTemplateDialog(HWND owner, const std::string& startFolder);

// SaveDialog1: the output file ("Overlay sichern unter ..."), starting in `startFolder` (the
// current folder when empty) with `proposedName`; it asks before replacing a file.
std::optional<std::string> saveOverlayDialog(HWND owner, const std::string& proposedName,
                                             const std::string& startFolder);

// The message dialog: error icon and title "Error", or information icon and "Information".
void errorMessage(HWND owner, const std::string& text);
void informationMessage(HWND owner, const std::string& text);
// The warning box titled "Problem".
void problemMessage(HWND owner, const std::string& text);
// The question box titled "Frage" with Yes (the default) and No, owned by no window; true for
// Yes.
bool questionMessage(const std::string& text);

} // namespace flugweg::win32
