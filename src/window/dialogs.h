#pragma once

#include "form/form_dialogs.h"

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace flugweg {

// Paths as the platform layer takes them, from and to the texts Qt shows.
std::string toPlatformPath(const QString& path);
QString fromPlatformPath(const std::string& path);
// A path (or a message holding one) only to be read: on Linux UTF-8 where its bytes are, else
// Windows-1252, as names on sticks written by Windows are; the path itself stays as it was.
QString displayText(const std::string& bytes);

// The form's dialogs and message boxes as Qt's own. They leave the process's current folder as it
// is: the form moves it. Texts are shown decoded by displayText.
class QtDialogs final : public FormDialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    std::optional<std::string> askTemplateFile(const std::string& startFolder) override;
    std::optional<std::string> askOverlayFile(const std::string& proposedName,
                                              const std::string& startFolder) override;
    std::optional<std::string> askMapFile(MapFormat format, const std::string& proposedName,
                                          const std::string& startFolder) override;
    void showError(const std::string& text) override;
    void showInformation(const std::string& text) override;
    void showProblem(const std::string& text) override;
    bool askQuestion(const std::string& text) override;

private:
    QWidget* parent_;
};

} // namespace flugweg
