#pragma once

#include "form/form_dialogs.h"
#include "win32/windows_api.h"

#include <optional>
#include <string>

namespace flugweg::win32 {

// The form's dialogs and message boxes as the system's own, owned by the window `owner` (the
// question box by none). Paths and texts are UTF-8. They leave the current folder as it is: the
// form moves it.
class SystemDialogs final : public FormDialogs {
public:
    // The owner is set once the window exists; until then the boxes have none.
    void setOwner(HWND owner) noexcept { owner_ = owner; }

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
    HWND owner_ = nullptr;
};

} // namespace flugweg::win32
