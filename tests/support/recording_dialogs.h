#pragma once

// The dialogs of a window without a toolkit: every dialog and message box the form asks for is
// recorded and answered from the queued answers (DialogAnswers), so that a test sees what a user
// would and answers as a user would. Used by the form's recording view and by the Qt window's
// tests alike.

#include "form/form_dialogs.h"
#include "form/track_map_save.h"
#include "support/dialog_answers.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace flugweg::testing {

// A dialog or message box as the form asked for it.
struct Shown {
    enum class Kind { OpenTemplate, SaveOverlay, SaveMap, Error, Information, Problem, Question };
    Kind kind;
    std::string text;     // message text (empty for file dialogs)
    std::string argument; // start folder of the open dialog, proposed name of the save dialog
    std::string folder;   // start folder of the save dialog
};

class RecordingDialogs : public FormDialogs, public DialogAnswers {
public:
    using Kind = Shown::Kind;

    // Runs while a dialog is "on screen", as a modal box would run the window's events.
    std::function<void(const Shown&)> reaction;
    // Every dialog shown, in order.
    std::vector<Shown> shown;

    std::vector<std::string> texts(Kind kind) const {
        return collect(kind, [](const Shown& dialog) { return dialog.text; });
    }
    std::vector<std::string> arguments(Kind kind) const {
        return collect(kind, [](const Shown& dialog) { return dialog.argument; });
    }
    // The folders the save dialogs started in.
    std::vector<std::string> saveFolders() const {
        return collect(Kind::SaveOverlay, [](const Shown& dialog) { return dialog.folder; });
    }
    // Forgets what was shown and the answers not yet given.
    void clear() {
        clearAnswers();
        shown.clear();
    }

    std::optional<std::string> askTemplateFile(const std::string& startFolder) override {
        record({Kind::OpenTemplate, {}, startFolder, {}});
        return nextOpenAnswer();
    }
    std::optional<std::string> askOverlayFile(const std::string& proposedName,
                                              const std::string& startFolder) override {
        record({Kind::SaveOverlay, {}, proposedName, startFolder});
        return nextSaveAnswer();
    }
    // The map dialog's text is its title.
    std::optional<std::string> askMapFile(MapFormat format, const std::string& proposedName,
                                          const std::string& startFolder) override {
        record({Kind::SaveMap, mapFormatName(format), proposedName, startFolder});
        return nextSaveAnswer();
    }
    void showError(const std::string& text) override { record({Kind::Error, text, {}, {}}); }
    void showInformation(const std::string& text) override {
        record({Kind::Information, text, {}, {}});
    }
    void showProblem(const std::string& text) override { record({Kind::Problem, text, {}, {}}); }
    bool askQuestion(const std::string& text) override {
        record({Kind::Question, text, {}, {}});
        return nextQuestionAnswer();
    }

private:
    void record(const Shown& dialog) {
        shown.push_back(dialog);
        if (reaction) {
            reaction(dialog);
        }
    }
    template <class Field> std::vector<std::string> collect(Kind kind, Field field) const {
        std::vector<std::string> result;
        for (const Shown& dialog : shown) {
            if (dialog.kind == kind) {
                result.push_back(field(dialog));
            }
        }
        return result;
    }
};

} // namespace flugweg::testing
