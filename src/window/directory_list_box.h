#pragma once

#include <QListWidget>
#include <string>

namespace flugweg {

// The target folder chooser: the current folder's ancestors from the root down, the folder
// itself, and its visible subfolders, in one list. Opening an entry (double-click or Enter)
// makes that folder the process's current folder and fires changed().
class DirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr int pathRole = Qt::UserRole + 1;
    static constexpr int rowHeight = 16;
    static constexpr int indentPerLevel = 8;

    // Starts with the process's current folder, without firing changed().
    explicit DirectoryListBox(QWidget* parent = nullptr);

    // The folder shown, without a separator at its end unless it is a root ("/", "C:\").
    const std::string& folder() const { return folder_; }

    // Makes `folder` the current folder of the process and of the list and fires changed().
    // A folder that cannot be entered changes nothing; false, with the system's reason.
    bool setFolder(const std::string& folder, std::string* reason = nullptr);

    // The folder an entry stands for.
    std::string entryFolder(int row) const;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openEntry(QListWidgetItem* item);
    void fill();

    std::string folder_;
};

} // namespace flugweg
