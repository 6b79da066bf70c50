#pragma once
// Helpers of the source selection tests: fixture files, the way down the folder tree to a
// folder, and the texts of the two lists.

#include "window/source/drive_tree.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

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

} // namespace flugweg::testing
