/*
 * Turns key presses into character codes and offers them to a connected handler before QLineEdit
 * acts on them. The code goes out by reference, and the press reaches the edit only if the code is
 * still nonzero afterwards. Leaving the field is signalled from the focus event, filtered by its
 * reason.
 */
#include "window/settings/setting_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace flugweg {

SettingEdit::SettingEdit(QWidget* parent) : QLineEdit(parent) {
    // Composed input would pass by the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

char16_t SettingEdit::typedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Backspace:
        return u'\b';
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return u'\t';
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Ctrl+C gives 67 - 65 + 1 = 3. Alt is excluded because AltGr can arrive as Ctrl+Alt, and its
    // character has to come from the text.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z) {
        return static_cast<char16_t>(key - Qt::Key_A + 1);
    }
    const QString text = event.text();
    return text.isEmpty() ? char16_t{0} : text.front().unicode();
}

void SettingEdit::keyPressEvent(QKeyEvent* event) {
    char16_t key = typedCharacter(*event);
    // Tab skips the signal, so a handler cannot block moving between fields.
    if (key == 0 || key == u'\t') {
        QLineEdit::keyPressEvent(event);
        return;
    }
    emit keyPress(key);
    if (key == 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SettingEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        emit exited();
    }
}

} // namespace flugweg
