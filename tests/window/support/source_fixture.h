#pragma once
// Helpers of the source selection tests: fixture files, the way down the folder tree to a
// folder, and the texts of the two lists.

#include "scripted_dialogs.h"
#include "window/main_window.h"
#include "window/source/drive_tree.h"
#include "window_helpers.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace flugweg::testing {

inline bool writeFixtureFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString nodePathText(const QTreeWidgetItem* node) {
    return QString::fromStdString(nodePath(node));
}

inline QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const QString& name) {
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == name) {
            return node->child(i);
        }
    }
    return nullptr;
}

inline QStringList childTexts(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i) {
        texts << node->child(i)->text(0);
    }
    return texts;
}

// Expands the tree as a user would, from the drive that holds `folder` (the one with the
// longest root) down to the folder's node, and returns that node; nullptr when the way breaks.
inline QTreeWidgetItem* revealFolder(QTreeWidget& tree, const QString& folder) {
    const QString target = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* drive = tree.topLevelItem(i);
        const QString root = nodePathText(drive);
        if (target.startsWith(root) &&
            (node == nullptr || root.size() > nodePathText(node).size())) {
            node = drive;
        }
    }
    if (node == nullptr) {
        return nullptr;
    }
    const QStringList names = target.mid(nodePathText(node).size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        node->setExpanded(true);
        node = childNamed(node, name);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

inline QStringList listTexts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts << list.item(i)->text();
    }
    return texts;
}

inline QStringList modelTexts(const QAbstractItemModel& model) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts << model.data(model.index(row, 0)).toString();
    }
    return texts;
}

// The window over a temporary folder with its file list and preview, as the file list's tests
// set it up: open() per test, then search() for the folder's logs, close() at the end.
struct FileListWindow {
    // Shows the window; false when it did not show or a list is missing.
    bool open() {
        if (!root.isValid()) {
            return false;
        }
        window = std::make_unique<MainWindow>(&dialogs);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return false;
        }
        list = control<QListWidget>(*window, "fileList");
        preview = control<QListView>(*window, "previewList");
        return list != nullptr && preview != nullptr;
    }
    // Chooses the folder in the tree and clicks "Suchen"; the dialogs shown until then are
    // forgotten.
    void search() {
        auto* tree = control<QTreeWidget>(*window, "folderTree");
        tree->setCurrentItem(revealFolder(*tree, root.path()));
        QTest::mouseClick(control<QPushButton>(*window, "searchButton"), Qt::LeftButton);
        dialogs.clear();
    }
    void click(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->item(row)).center());
    }
    // Closes the window and empties the folder.
    void close() {
        window.reset();
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
    }

    QTemporaryDir root;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    QListWidget* list = nullptr;
    QListView* preview = nullptr;
};

} // namespace flugweg::testing
