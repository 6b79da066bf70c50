#pragma once

#include "form/target_folder.h"

#include <QListWidget>
#include <span>
#include <string>

namespace flugweg {

// The target folder chooser's rows as the form's TargetFolderChooser gives them: the folder's
// ancestors from the root down, the folder itself, and its visible subfolders. Opening a row
// (double-click or Enter) fires entryOpened(); the form decides what becomes of it.
class DirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr int pathRole = Qt::UserRole + 1;
    static constexpr int rowHeight = 16;
    static constexpr int indentPerLevel = 8;

    explicit DirectoryListBox(QWidget* parent = nullptr);

    // Shows `rows`, scrolled to the top, with `current` the current row.
    void showEntries(std::span<const TargetFolderEntry> rows, std::size_t current);

    // The folder an entry stands for.
    std::string entryFolder(int row) const;

signals:
    void entryOpened(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace flugweg
