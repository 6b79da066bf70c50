#pragma once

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

// Dialogs answered from queues of next answers, recording everything shown. A dialog with no
// queued answer is cancelled (file dialogs) or answered No (question) and counted as
// unanswered, so a test can tell an unexpected dialog from an expected one.
class ScriptedDialogs final : public Dialogs {
public:
    using Kind = ShownDialog::Kind;

    void setNextOpenAnswer(std::optional<std::string> path) {
        openAnswers_.push_back(std::move(path));
    }
    void setNextSaveAnswer(std::optional<std::string> path) {
        saveAnswers_.push_back(std::move(path));
    }
    void setNextQuestionAnswer(bool yes) { questionAnswers_.push_back(yes); }

    // Runs while a dialog is "on screen", as a modal box would run its own events.
    void setReaction(std::function<void(const ShownDialog&)> reaction) {
        reaction_ = std::move(reaction);
    }

    const std::vector<ShownDialog>& shown() const { return shown_; }
    std::vector<QString> texts(Kind kind) const;
    int unanswered() const { return unanswered_; }
    void clear();

    std::optional<std::string> openTemplate(const std::string& startFolder) override;
    std::optional<std::string> saveOverlay(const std::string& proposedName,
                                           const std::string& startFolder) override;
    void errorMessage(const QString& text) override { record({Kind::Error, text, {}, {}}); }
    void information(const QString& text) override { record({Kind::Information, text, {}, {}}); }
    void problem(const QString& text) override { record({Kind::Problem, text, {}, {}}); }
    bool question(const QString& text) override;

private:
    void record(const ShownDialog& dialog);
    std::optional<std::string> answerFile(std::deque<std::optional<std::string>>& answers);

    std::deque<std::optional<std::string>> openAnswers_;
    std::deque<std::optional<std::string>> saveAnswers_;
    std::deque<bool> questionAnswers_;
    std::function<void(const ShownDialog&)> reaction_;
    std::vector<ShownDialog> shown_;
    int unanswered_ = 0;
};

} // namespace flugweg::testing
