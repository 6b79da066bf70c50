/*
 * Answers a modal dialog from a timer, as the call that opens it blocks the test, and gives the
 * current folder's path in its displayed form.
 */
#include "window_helpers.h"

#include "platform/current_folder.h"
#include "window/dialogs.h"

#include <QApplication>
#include <QTimer>

namespace flugweg::testing {

void answerNextModal(std::function<void(QWidget* modal)> answer) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        // Stopped first: `answer` may run events, and another tick would call it twice.
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}

QString shownCurrentFolder() {
    QString folder = fromPlatformPath(platform::currentFolder().value_or(""));
    // "/tmp/" becomes "/tmp"; "/" and "C:\" stay.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')) &&
           !folder.endsWith(QStringLiteral(":\\"))) {
        folder.chop(1);
    }
    return folder;
}

} // namespace flugweg::testing
