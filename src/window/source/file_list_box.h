#pragma once

#include <QListWidget>

namespace flugweg {

// The file list `fileList`: full paths with multiple selection. It tells apart the changes of
// its selection that the user makes, by mouse or keyboard, from those the program makes
// (filling, "Alle", removing converted entries): only the user's lead to a preview.
class FileListBox : public QListWidget {
    Q_OBJECT

public:
    explicit FileListBox(QWidget* parent = nullptr);

    // The first selected entry from the top, or -1.
    int firstSelectedRow() const;

Q_SIGNALS:
    // After an event of the user's that changed the selection.
    void selectionChangedByUser();
    // After a click on an entry, or a key (not a modifier alone), that left the selection as
    // it was.
    void pickedAgain();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <class Handle> void asUserInput(Handle handle);

    bool inUserInput_ = false;
    bool changedByUser_ = false;
    bool clickChanged_ = false; // the mouse press or double-click of this click changed it
};

} // namespace flugweg
