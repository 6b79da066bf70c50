#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace flugweg {

// Every dialog and message box the window shows, behind one interface so that tests can
// answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The template file dialog ("Template Datei öffnen", proposed name "template.ovl",
    // only *.ovl files, the file must exist), starting in `startFolder` (the current folder when
    // empty). The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> askTemplateFile(const std::string& startFolder) = 0;

    // The save dialog: the output file ("Overlay sichern unter ..."), starting in `startFolder`
    // (the current folder when empty) with a proposed file name; it asks before replacing a file.
    virtual std::optional<std::string> askOverlayFile(const std::string& proposedName,
                                                      const std::string& startFolder) = 0;

    // The message dialog: error icon and title "Error", or information icon and title
    // "Information"; one OK button.
    virtual void showError(const QString& text) = 0;
    virtual void showInformation(const QString& text) = 0;

    // The warning box titled "Problem".
    virtual void showProblem(const QString& text) = 0;

    // The question box titled "Frage" with Yes (the default) and No; true for Yes.
    virtual bool askQuestion(const QString& text) = 0;
};

// Paths as the platform layer takes them, from and to the texts Qt shows.
std::string toPlatformPath(const QString& path);
QString fromPlatformPath(const std::string& path);
// A path (or a message holding one) only to be read: on Linux UTF-8 where its bytes are, else
// Windows-1252, as names on sticks written by Windows are; the path itself stays as it was.
QString displayText(const std::string& bytes);

// The dialogs of Qt. They leave the process's current folder as it is: the form moves it.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    std::optional<std::string> askTemplateFile(const std::string& startFolder) override;
    std::optional<std::string> askOverlayFile(const std::string& proposedName,
                                              const std::string& startFolder) override;
    void showError(const QString& text) override;
    void showInformation(const QString& text) override;
    void showProblem(const QString& text) override;
    bool askQuestion(const QString& text) override;

private:
    QWidget* parent_;
};

} // namespace flugweg
