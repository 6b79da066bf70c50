#pragma once

#include <deque>
#include <optional>
#include <string>

namespace flugweg::testing {

// The answers a test gives the dialogs of a window ahead of time, one queue per kind of dialog,
// for the form's recording view and the Qt window's scripted dialogs alike. A dialog with no
// answer queued is cancelled (file dialogs) or answered No (the question) and counted as
// unanswered, so a test can tell an unexpected dialog from an expected one.
class DialogAnswers {
public:
    void setNextOpenAnswer(std::optional<std::string> path) { open_.push_back(std::move(path)); }
    void setNextSaveAnswer(std::optional<std::string> path) { save_.push_back(std::move(path)); }
    void setNextQuestionAnswer(bool yes) { questions_.push_back(yes); }

    std::optional<std::string> nextOpenAnswer() { return next(open_, std::nullopt); }
    std::optional<std::string> nextSaveAnswer() { return next(save_, std::nullopt); }
    bool nextQuestionAnswer() { return next(questions_, false); }

    void clearAnswers() {
        open_.clear();
        save_.clear();
        questions_.clear();
        unanswered = 0;
    }

    int unanswered = 0;

private:
    template <class Answer, class None> Answer next(std::deque<Answer>& queue, None none) {
        if (queue.empty()) {
            ++unanswered;
            return Answer(none);
        }
        Answer answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }

    std::deque<std::optional<std::string>> open_;
    std::deque<std::optional<std::string>> save_;
    std::deque<bool> questions_;
};

} // namespace flugweg::testing
