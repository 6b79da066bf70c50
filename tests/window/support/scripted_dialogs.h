#pragma once

#include "support/recording_dialogs.h"
#include "window/dialogs.h"

#include <QString>
#include <vector>

namespace flugweg::testing {

// The window's dialogs in a test: recorded and answered as the form's (RecordingDialogs), with
// the texts also as the window would show them.
class ScriptedDialogs final : public RecordingDialogs {
public:
    // The texts of the dialogs of `kind` shown, decoded as the window shows them.
    std::vector<QString> shownTexts(Kind kind) const {
        std::vector<QString> result;
        for (const std::string& text : texts(kind)) {
            result.push_back(displayText(text));
        }
        return result;
    }
};

} // namespace flugweg::testing
