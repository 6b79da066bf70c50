/*
 * Implements the form's dialogs with Qt's file dialogs and message boxes, and the conversions
 * between Qt's strings and the byte strings of the platform layer. Each file request builds a
 * dialog on the stack, configures it and hands it to runFileDialog, which turns the outcome into a
 * path or nothing. Message texts go through displayText, while paths that will be opened or
 * written use the toPlatformPath and fromPlatformPath pair.
 */
#include "window/dialogs.h"

#include "form/track_map_save.h"
#include "platform/current_folder.h"
#include "platform/paths.h"
#include "window/source/log_lines_model.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace flugweg {
namespace {

// Only a preselected name; the user can pick any other existing file.
const QString templateName = QStringLiteral("template.ovl");

// Blocks until the dialog closes. Cancelling and accepting without a file both give nullopt, so
// callers have one case to handle.
std::optional<std::string> runFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return toPlatformPath(dialog.selectedFiles().constFirst());
}

// A dialog's start folder, given to it always, so that it never depends on the folder a
// platform's dialog remembers.
QString folderOrCurrent(const std::string& folder) {
    // An empty `folder` means the process's current folder; if that can't be determined either,
    // the dialog gets an empty path.
    return fromPlatformPath(folder.empty() ? platform::currentFolder().value_or("") : folder);
}

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
    // The parent makes the box modal to that window; being on the stack, the box is gone before
    // the parent could delete it.
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

std::string toPlatformPath(const QString& path) {
    // Separators are changed while the text is still Unicode, then it is encoded: on Windows
    // C:/a/b.ovl becomes C:\a\b.ovl, on Linux the path keeps its slashes.
    const QByteArray bytes = QDir::toNativeSeparators(path).toLocal8Bit();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString fromPlatformPath(const std::string& path) {
    // The length is passed along, so no terminator is searched for. Separators stay native.
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

QString displayText(const std::string& bytes) {
#ifdef _WIN32
    return fromPlatformPath(bytes);
#else
    return decodeLogLine(bytes);
#endif
}

std::optional<std::string> QtDialogs::askTemplateFile(const std::string& startFolder) {
    QFileDialog dialog(parent_, QStringLiteral("Template Datei öffnen"),
                       folderOrCurrent(startFolder), QStringLiteral("Template file (*.ovl)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ovl"));
    // Comes after the start folder was given to the constructor, since a bare name is taken
    // relative to the dialog's folder.
    dialog.selectFile(templateName);
    return runFileDialog(dialog);
}

std::optional<std::string> QtDialogs::askOverlayFile(const std::string& proposedName,
                                                     const std::string& startFolder) {
    QFileDialog dialog(parent_, QStringLiteral("Overlay sichern unter ..."),
                       folderOrCurrent(startFolder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Overlay (*.ovl)"));
    // Added before the dialog asks about replacing, so that it asks about the name written.
    dialog.setDefaultSuffix(QStringLiteral("ovl"));
    dialog.selectFile(fromPlatformPath(proposedName));
    return runFileDialog(dialog);
}

std::optional<std::string> QtDialogs::askMapFile(MapFormat format, const std::string& proposedName,
                                                 const std::string& startFolder) {
    // Title, filter and suffix all derive from this one name: a format called ABC would give the
    // filter "ABC (*.abc)" and the suffix abc.
    const QString name = QString::fromLatin1(mapFormatName(format));
    const QString suffix = name.toLower();
    QFileDialog dialog(parent_, QStringLiteral("%1 sichern unter ...").arg(name),
                       folderOrCurrent(startFolder), QStringLiteral("%1 (*.%2)").arg(name, suffix));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(fromPlatformPath(proposedName));
    return runFileDialog(dialog);
}

void QtDialogs::showError(const std::string& text) {
    showMessage(parent_, QMessageBox::Critical, QStringLiteral("Error"), displayText(text));
}

void QtDialogs::showInformation(const std::string& text) {
    showMessage(parent_, QMessageBox::Information, QStringLiteral("Information"),
                displayText(text));
}

void QtDialogs::showProblem(const std::string& text) {
    showMessage(parent_, QMessageBox::Warning, QStringLiteral("Problem"), displayText(text));
}

bool QtDialogs::askQuestion(const std::string& text) {
    // Owned by no window, like the system's message box it stands for.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), displayText(text),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as No, while Enter takes the default, Yes. Only an explicit
    // Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace flugweg
