#pragma once

#include "support/dialog_answers.h"
#include "window/dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace flugweg::testing {

// A dialog or message box as the window asked for it.
struct ShownDialog {
    enum class Kind { OpenTemplate, SaveOverlay, Error, Information, Problem, Question };
    Kind kind;
    QString text;         // message text (empty for file dialogs)
    std::string argument; // start folder of the open dialog, proposed name of the save dialog
    std::string folder;   // start folder of the save dialog
};

// Dialogs answered from the queued answers (DialogAnswers), recording everything shown, with its
// text as the window would show it.
class ScriptedDialogs final : public FormDialogs, public DialogAnswers {
public:
    using Kind = ShownDialog::Kind;

    // Runs while a dialog is "on screen", as a modal box would run its own events.
    void setReaction(std::function<void(const ShownDialog&)> reaction) {
        reaction_ = std::move(reaction);
    }

    const std::vector<ShownDialog>& shown() const { return shown_; }
    std::vector<QString> texts(Kind kind) const;
    void clear();

    std::optional<std::string> askTemplateFile(const std::string& startFolder) override;
    std::optional<std::string> askOverlayFile(const std::string& proposedName,
                                              const std::string& startFolder) override;
    void showError(const std::string& text) override {
        record({Kind::Error, displayText(text), {}, {}});
    }
    void showInformation(const std::string& text) override {
        record({Kind::Information, displayText(text), {}, {}});
    }
    void showProblem(const std::string& text) override {
        record({Kind::Problem, displayText(text), {}, {}});
    }
    bool askQuestion(const std::string& text) override;

private:
    void record(const ShownDialog& dialog);
    std::function<void(const ShownDialog&)> reaction_;
    std::vector<ShownDialog> shown_;
};

} // namespace flugweg::testing
