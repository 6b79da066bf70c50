#pragma once

#include <QLineEdit>

namespace flugweg {

// The edit field of a setting. It reports every typed character before the field takes it,
// so that a handler can swallow it by setting it to 0, and it reports leaving the field
// when the focus moves to another control of the window (not when the whole window loses
// the focus or a context menu opens).
class SettingEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SettingEdit(QWidget* parent = nullptr);

    // The character a key press types, as the system's character messages give it: control
    // characters for Enter (13), Backspace (8), Escape (27) and Ctrl with a letter (1 to 26),
    // otherwise the text it produces. 0 when it types none (cursor and function keys).
    static char16_t typedCharacter(const QKeyEvent& event);

signals:
    // Only for direct connections: a handler swallows the key by setting it to 0.
    void keyPress(char16_t& key);
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace flugweg
