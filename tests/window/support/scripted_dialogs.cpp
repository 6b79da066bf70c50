/*
 * Records each dialog the window asks for and answers it from the script. The ask functions record
 * first, which also runs the reaction if one is set, and take the next answer only afterwards. A
 * reaction thus sees the program as it is while the dialog is up.
 */
#include "scripted_dialogs.h"

namespace flugweg::testing {

std::vector<QString> ScriptedDialogs::texts(Kind kind) const {
    std::vector<QString> result;
    for (const ShownDialog& dialog : shown_) {
        if (dialog.kind == kind) {
            result.push_back(dialog.text);
        }
    }
    return result;
}

void ScriptedDialogs::clear() {
    clearAnswers();
    shown_.clear();
}

void ScriptedDialogs::record(const ShownDialog& dialog) {
    // Stored before the reaction runs, so that one reading the record finds its own dialog there.
    shown_.push_back(dialog);
    if (reaction_) {
        reaction_(dialog);
    }
}

std::optional<std::string> ScriptedDialogs::askTemplateFile(const std::string& startFolder) {
    record({Kind::OpenTemplate, {}, startFolder, {}});
    return nextOpenAnswer();
}

std::optional<std::string> ScriptedDialogs::askOverlayFile(const std::string& proposedName,
                                                           const std::string& startFolder) {
    record({Kind::SaveOverlay, {}, proposedName, startFolder});
    return nextSaveAnswer();
}

bool ScriptedDialogs::askQuestion(const std::string& text) {
    record({Kind::Question, displayText(text), {}, {}});
    return nextQuestionAnswer();
}

} // namespace flugweg::testing
