#pragma once

#include <QListWidget>

namespace flugweg {

// The file list `fileList`: full paths with multiple selection. It tells apart the changes of
// its selection that the user makes, by mouse or keyboard, from those the program makes
// (filling, "Alle", removing converted entries): only the user's lead to a preview. Files and
// folders dropped onto it are handed on, never moved between rows.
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
    // Something was dropped onto the list: the local files and folders it named, an empty
    // path for each thing that is none (a web address), nothing for what names no file at all.
    void dropped(const QStringList& paths);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Every drag is let in: what the drop holds is for the form to judge (and to refuse).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    template <class Handle> void asUserInput(Handle handle);

    bool inUserInput_ = false;
    bool changedByUser_ = false;
    bool clickChanged_ = false; // the mouse press or double-click of this click changed it
};

} // namespace flugweg
