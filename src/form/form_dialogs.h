#pragma once

#include "export/map_format.h"

#include <optional>
#include <string>

namespace flugweg {

// The dialogs and message boxes of the window: everything the form asks the user and waits for.
// Each call returns when the user has answered; the form holds every rule of when they come and
// what their answers do. Texts are bytes as in FormView.
class FormDialogs {
public:
    virtual ~FormDialogs() = default;

    // The template file: title "Template Datei öffnen", proposed name "template.ovl", only *.ovl
    // files, the file must exist; starting in `startFolder` (the current folder when empty). The
    // chosen path, or nothing when cancelled. The current folder stays as it is.
    virtual std::optional<std::string> askTemplateFile(const std::string& startFolder) = 0;
    // The output file: title "Overlay sichern unter ...", filter "Overlay (*.ovl)", starting in
    // `startFolder` with `proposedName` (a name without a folder); a name typed without an
    // extension gets ".ovl" before the dialog asks whether a file is to be replaced. It starts
    // there whatever the system remembers of earlier dialogs. The current folder stays as it is.
    virtual std::optional<std::string> askOverlayFile(const std::string& proposedName,
                                                      const std::string& startFolder) = 0;
    // A map file of the track window: title "KML sichern unter ..." or "GPX sichern unter ...",
    // only files of the format's extension, otherwise as askOverlayFile.
    virtual std::optional<std::string> askMapFile(MapFormat format, const std::string& proposedName,
                                                  const std::string& startFolder) = 0;
    // Message dialog with the error icon and title "Error" / information icon and "Information".
    virtual void showError(const std::string& text) = 0;
    virtual void showInformation(const std::string& text) = 0;
    // The question box titled "Frage", Yes (the default) and No, owned by no window; true for Yes.
    virtual bool askQuestion(const std::string& text) = 0;
    // The warning box titled "Problem" about a setting field.
    virtual void showProblem(const std::string& text) = 0;
};

} // namespace flugweg
