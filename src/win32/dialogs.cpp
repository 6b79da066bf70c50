#include "win32/dialogs.h"

#include "platform/paths.h"
#include "platform/wide_text.h"

#include <algorithm>
#include <vector>

namespace flugweg::win32 {
namespace {

// Room for a long path; the dialogs write the chosen one into it.
constexpr std::size_t pathRoom = 32768;

std::optional<std::string> chosenPath(BOOL confirmed, const std::vector<wchar_t>& buffer) {
    if (!confirmed) {
        return std::nullopt;
    }
    return platform::toUtf8(buffer.data());
}

std::vector<wchar_t> pathBuffer(const std::wstring& proposed) {
    std::vector<wchar_t> buffer(pathRoom, L'\0');
    proposed.copy(buffer.data(), std::min(proposed.size(), pathRoom - 1));
    return buffer;
}

} // namespace

std::optional<std::string> SystemDialogs::askTemplateFile(const std::string& startFolder) {
    std::vector<wchar_t> path = pathBuffer(L"template.ovl");
    const std::wstring folder = platform::toWide(startFolder);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = L"Template file (*.ovl)\0*.ovl\0";
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = L"Template Datei öffnen";
    dialog.lpstrDefExt = L"ovl";
    // The current folder is the form's to move.
    dialog.Flags =
        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR;
    return chosenPath(GetOpenFileNameW(&dialog), path);
}

std::optional<std::string> SystemDialogs::askOverlayFile(const std::string& proposedName,
                                                         const std::string& startFolder) {
    // The folder goes with the name: a path in the file name is where the dialog starts, while
    // a start folder of its own may give way to the last folder the system remembers for the
    // program.
    const std::string proposed =
        startFolder.empty() ? proposedName : platform::joinPath(startFolder, proposedName);
    std::vector<wchar_t> path = pathBuffer(platform::toWide(proposed));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = L"Overlay sichern unter ...";
    dialog.lpstrFilter = L"Overlay (*.ovl)\0*.ovl\0";
    // Added before the dialog asks about replacing, so that it asks about the name written.
    dialog.lpstrDefExt = L"ovl";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_NOCHANGEDIR;
    return chosenPath(GetSaveFileNameW(&dialog), path);
}

std::optional<std::string> SystemDialogs::askMapFile(MapFormat format,
                                                     const std::string& proposedName,
                                                     const std::string& startFolder) {
    // The folder goes with the name, as for the overlay.
    const std::string proposed =
        startFolder.empty() ? proposedName : platform::joinPath(startFolder, proposedName);
    std::vector<wchar_t> path = pathBuffer(platform::toWide(proposed));
    const bool kml = format == MapFormat::Kml;
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    // Both strings end in two NULs: the literal's own and the one written here.
    dialog.lpstrFilter = kml ? L"KML (*.kml)\0*.kml\0" : L"GPX (*.gpx)\0*.gpx\0";
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = kml ? L"KML sichern unter ..." : L"GPX sichern unter ...";
    dialog.lpstrDefExt = kml ? L"kml" : L"gpx";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_NOCHANGEDIR;
    return chosenPath(GetSaveFileNameW(&dialog), path);
}

void SystemDialogs::showError(const std::string& text) {
    MessageBoxW(owner_, platform::toWide(text).c_str(), L"Error", MB_OK | MB_ICONERROR);
}

void SystemDialogs::showInformation(const std::string& text) {
    MessageBoxW(owner_, platform::toWide(text).c_str(), L"Information", MB_OK | MB_ICONINFORMATION);
}

void SystemDialogs::showProblem(const std::string& text) {
    MessageBoxW(owner_, platform::toWide(text).c_str(), L"Problem", MB_OK | MB_ICONWARNING);
}

bool SystemDialogs::askQuestion(const std::string& text) {
    // Owned by no window.
    return MessageBoxW(nullptr, platform::toWide(text).c_str(), L"Frage",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

} // namespace flugweg::win32
