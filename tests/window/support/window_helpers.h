#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace flugweg::testing {

// A control of the window by its name, or nullptr.
template <class T = QWidget> T* control(const QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

// Waits (polling, without a fixed sleep) for the next modal dialog to open, hands it to
// `answer` and lets the call that opened it return. Call before the code that opens it.
void answerNextModal(std::function<void(QWidget* modal)> answer);

// The current folder's path as the window shows it: without a separator at its end unless
// it is a root.
QString shownCurrentFolder();

} // namespace flugweg::testing
