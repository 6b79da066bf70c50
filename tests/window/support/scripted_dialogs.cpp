#include "scripted_dialogs.h"

#include "platform/current_folder.h"
#include "platform/paths.h"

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
    openAnswers_.clear();
    saveAnswers_.clear();
    questionAnswers_.clear();
    shown_.clear();
    unanswered_ = 0;
}

void ScriptedDialogs::record(const ShownDialog& dialog) {
    shown_.push_back(dialog);
    if (reaction_) {
        reaction_(dialog);
    }
}

std::optional<std::string>
ScriptedDialogs::answerFile(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    if (answer) {
        // Like the real dialogs: confirming a file enters its folder.
        (void)platform::setCurrentFolder(platform::parentFolder(*answer));
    }
    return answer;
}

std::optional<std::string> ScriptedDialogs::openTemplate(const std::string& startFolder) {
    record({Kind::OpenTemplate, {}, startFolder, {}});
    return answerFile(openAnswers_);
}

std::optional<std::string> ScriptedDialogs::saveOverlay(const std::string& proposedName,
                                                        const std::string& startFolder) {
    record({Kind::SaveOverlay, {}, proposedName, startFolder});
    return answerFile(saveAnswers_);
}

bool ScriptedDialogs::question(const QString& text) {
    record({Kind::Question, text, {}, {}});
    if (questionAnswers_.empty()) {
        ++unanswered_;
        return false;
    }
    const bool yes = questionAnswers_.front();
    questionAnswers_.pop_front();
    return yes;
}

} // namespace flugweg::testing
