// The Windows program's main window on the form logic: events of its controls reach the form and
// the form's answers show on the controls. The message boxes are answered as a user would, by
// a timer that runs inside their modal loops. Needs a display (Wine on X); skipped without.
#include "form/window_placement.h"
#include "platform/temp_folder.h"
#include "platform/wide_text.h"
#include "support/igc_text.h"
#include "win32/control_ids.h"
#include "win32/spin_button.h"
#include "win32/track_window.h"
#include "win32_platform/window_controls.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <shlobj.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace flugweg::win32 {
namespace {

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Every message box of this thread, "title: text", answered with its default button.
std::vector<std::wstring> boxesSeen;

BOOL CALLBACK answerBox(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
        boxesSeen.push_back(textOf(window) + L": " + textOf(GetDlgItem(window, 0xFFFF)));
        const auto button = LOWORD(SendMessageW(window, DM_GETDEFID, 0, 0));
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
        return FALSE;
    }
    return TRUE;
}

void CALLBACK answerBoxes(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &answerBox, 0);
}

// The folder node named `name` among `node`'s children.
const FolderNode* childNamed(const FolderNode& node, const std::string& name) {
    for (const auto& child : node.children) {
        if (CompareStringOrdinal(platform::toWide(child->name).c_str(), -1,
                                 platform::toWide(name).c_str(), -1, TRUE) == CSTR_EQUAL) {
            return child.get();
        }
    }
    return nullptr;
}

class Win32FormWiring : public ::testing::Test {
protected:
    void SetUp() override {
        // A window closed before posted the end of the event loop, which would end every message
        // box's own loop at once.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        try {
            window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "no display";
        }
        window_->show(SW_SHOWNORMAL);
        boxesSeen.clear();
        timer_ = SetTimer(nullptr, 0, 50, &answerBoxes);
    }
    void TearDown() override {
        if (timer_ != 0) {
            KillTimer(nullptr, timer_);
        }
    }

    Form& form() { return window_->form(); }
    HWND control(ControlId id) const { return controlOf(*window_, id); }

    HTREEITEM itemOf(const FolderNode& node, HTREEITEM from = TVI_ROOT) {
        const HWND tree = control(idFolderTree);
        for (HTREEITEM item = from == TVI_ROOT ? TreeView_GetRoot(tree)
                                               : TreeView_GetChild(tree, from);
             item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
            TVITEMW data{};
            data.mask = TVIF_PARAM;
            data.hItem = item;
            TreeView_GetItem(tree, &data);
            if (data.lParam == reinterpret_cast<LPARAM>(&node)) {
                return item;
            }
            if (const HTREEITEM below = itemOf(node, item)) {
                return below;
            }
        }
        return nullptr;
    }

    // Expands `node`'s item: the first time, the tree view reports it to the window, which hands
    // it to the form.
    void expand(const FolderNode& node) {
        const HTREEITEM item = itemOf(node);
        ASSERT_NE(item, nullptr) << node.path;
        TreeView_Expand(control(idFolderTree), item, TVE_EXPAND);
    }

    // Down the tree to `folder`, expanding each level, then selecting it as a click would.
    const FolderNode& openFolder(const std::filesystem::path& folder) {
        const FolderNode* node = &form().tree().root();
        for (const auto& part : folder) {
            const std::string name = platform::toUtf8(part.wstring());
            if (name == "\\" || name.empty()) {
                continue;
            }
            if (node != &form().tree().root()) {
                expand(*node);
            }
            node = childNamed(*node, name);
            if (node == nullptr) {
                throw std::runtime_error("no node " + name + " in the tree");
            }
        }
        TreeView_SelectItem(control(idFolderTree), itemOf(*node));
        return *node;
    }

    void command(int id, WORD code, HWND control) {
        SendMessageW(window_->handle(), WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(control));
    }

    std::unique_ptr<MainWindow> window_;
    UINT_PTR timer_ = 0;
};

TEST_F(Win32FormWiring, TreeItemsAreTheFormsNodesAndTheSelectionIsTheSourceFolder) {
    const FolderNode& root = form().tree().root();
    ASSERT_FALSE(root.children.empty());
    EXPECT_EQ(TreeView_GetCount(control(idFolderTree)), [&root] {
        std::size_t count = 0;
        for (const auto& drive : root.children) {
            count += 1 + drive->children.size();
        }
        return count;
    }());

    testing::TempFolder temp;
    const std::filesystem::path folder = temp.path() / std::filesystem::path(u8"Flüge");
    std::filesystem::create_directories(folder / "2015");
    const FolderNode& flights = openFolder(folder);
    EXPECT_EQ(form().tree().selected(), &flights);
    EXPECT_EQ(form().tree().sourceFolder(), flights.path);
    EXPECT_TRUE(flights.path.ends_with("\\Flüge\\")) << flights.path;
    EXPECT_EQ(platform::toUtf8(textOf(control(idSourceFolderCaption))),
              form().tree().sourceFolder());

    // Expanding shows the form's new children and the open folder; the old items are gone.
    expand(flights);
    const HTREEITEM item = itemOf(flights);
    ASSERT_EQ(flights.children.size(), 1u);
    const HTREEITEM child = TreeView_GetChild(control(idFolderTree), item);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(TreeView_GetNextSibling(control(idFolderTree), child), nullptr);
    wchar_t name[64] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE;
    data.hItem = child;
    data.pszText = name;
    data.cchTextMax = 64;
    TreeView_GetItem(control(idFolderTree), &data);
    EXPECT_EQ(std::wstring(name), L"2015");
    EXPECT_EQ(data.lParam, reinterpret_cast<LPARAM>(flights.children[0].get()));
    data.mask = TVIF_IMAGE;
    data.hItem = item;
    TreeView_GetItem(control(idFolderTree), &data);
    EXPECT_EQ(data.iImage, static_cast<int>(NodeImage::OpenFolder));
}

TEST_F(Win32FormWiring, SearchSelectionAndPreviewGoThroughTheForm) {
    testing::TempFolder temp;
    testing::writeFile(temp.path() / "logs" / "a.igc", testing::igcLog("010715", 30));
    testing::writeFile(temp.path() / "logs" / "sub" / "b.igc", testing::igcLog("020715", 50));
    openFolder(temp.path() / "logs");

    command(idSearchButton, BN_CLICKED, control(idSearchButton));
    ASSERT_EQ(boxesSeen, std::vector<std::wstring>{L"Information: 2 Datei(en) gefunden!"});
    ASSERT_EQ(SendMessageW(control(idFileList), LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(form().files().size(), 2u);

    // The user selects the second entry: the form hears the range and previews it.
    SendMessageW(control(idFileList), LB_SETSEL, TRUE, 1);
    command(idFileList, LBN_SELCHANGE, control(idFileList));
    EXPECT_EQ(form().files().firstSelected(), std::optional<std::size_t>(1));
    const auto lines = static_cast<int>(form().preview().lines().size());
    EXPECT_EQ(SendMessageW(control(idPreviewList), LB_GETCOUNT, 0, 0), lines);
    EXPECT_EQ(lines, 3 + 50);

    // "Alle" selects every entry in both; the preview stays.
    command(idSelectAllButton, BN_CLICKED, control(idSelectAllButton));
    EXPECT_EQ(window_->selectedFiles(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(form().files().isSelected(0));
    EXPECT_EQ(SendMessageW(control(idPreviewList), LB_GETCOUNT, 0, 0), lines);
}

// A drop of `paths` as Explorer hands it to a window: a DROPFILES block and the wide paths after
// it, each ended by a NUL and the list by another.
HDROP droppedFiles(const std::vector<std::filesystem::path>& paths) {
    std::wstring names;
    for (const auto& path : paths) {
        names += path.wstring();
        names += L'\0';
    }
    names += L'\0';
    const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(Win32FormWiring, StartedWithLogsThenAFolderDroppedOntoTheList) {
    testing::TempFolder temp;
    const auto a = temp.path() / "a.igc";
    const auto b = temp.path() / "b.igc";
    testing::writeFile(a, testing::igcLog("010715", 30));
    testing::writeFile(b, testing::igcLog("020715", 40));
    testing::writeFile(temp.path() / "day" / "c.igc", testing::igcLog("030715", 50));
    testing::writeFile(temp.path() / "day" / "notes.txt", "x");
    window_->start({platform::toUtf8(b.wstring()), platform::toUtf8(a.wstring())});
    ASSERT_EQ(SendMessageW(control(idFileList), LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(window_->selectedFiles(), (std::vector<int>{0, 1}));
    EXPECT_EQ(form().preview().entry(), platform::toUtf8(b.wstring()));
    const HWND track = FindWindowW(L"FlugwegTrackWindow", nullptr);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(IsWindowVisible(track));

    // The folder and a log listed already: the folder's log is added, both become the selection.
    ASSERT_NE(GetWindowLongPtrW(control(idFileList), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    SendMessageW(control(idFileList), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(droppedFiles({temp.path() / "day", a})), 0);
    ASSERT_EQ(form().files().size(), 3u);
    EXPECT_EQ(form().files().path(2), platform::toUtf8((temp.path() / "day" / "c.igc").wstring()));
    EXPECT_EQ(SendMessageW(control(idFileList), LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(window_->selectedFiles(), (std::vector<int>{1, 2}));
    EXPECT_EQ(form().preview().entry(), platform::toUtf8(a.wstring()));
    EXPECT_TRUE(boxesSeen.empty());
}

TEST_F(Win32FormWiring, EnterInTheSearchMaskSearches) {
    testing::TempFolder temp;
    testing::writeFile(temp.path() / "logs" / "a.igc", testing::igcLog("010715", 30));
    openFolder(temp.path() / "logs");
    SetFocus(control(idSearchMaskField));
    MSG enter{control(idSearchMaskField), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(window_->preTranslate(enter));
    EXPECT_EQ(boxesSeen, std::vector<std::wstring>{L"Information: 1 Datei(en) gefunden!"});
    EXPECT_EQ(SendMessageW(control(idFileList), LB_GETCOUNT, 0, 0), 1);
}

TEST_F(Win32FormWiring, EnlargedTheListAndThePreviewTakeTheRoom) {
    const auto placeOf = [](HWND control) {
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT list = placeOf(control(idFileList));
    const RECT preview = placeOf(control(idPreviewList));
    const RECT convert = placeOf(control(idConvertButton));
    RECT client;
    GetClientRect(window_->handle(), &client);
    SetWindowPos(window_->handle(), nullptr, 0, 0, 1280, 900, SWP_NOMOVE | SWP_NOZORDER);
    RECT larger;
    GetClientRect(window_->handle(), &larger);
    const int wider = larger.right - client.right;
    const int taller = larger.bottom - client.bottom;
    ASSERT_GT(wider, 0);
    ASSERT_GT(taller, 0);
    EXPECT_EQ(placeOf(control(idFileList)).right, list.right + wider);
    EXPECT_EQ(placeOf(control(idFileList)).bottom, list.bottom + taller / 2);
    EXPECT_EQ(placeOf(control(idPreviewList)).right, preview.right + wider);
    EXPECT_EQ(placeOf(control(idPreviewList)).bottom, preview.bottom + taller);
    EXPECT_EQ(placeOf(control(idConvertButton)).left, convert.left + wider);
    EXPECT_EQ(placeOf(control(idSearchButton)).left, 250);
}

ScreenRect screenRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

TEST_F(Win32FormWiring, TrackWindowOpensBesideTheMainWindowWhereThatIsNow) {
    testing::TempFolder temp;
    testing::writeFile(temp.path() / "logs" / "a.igc", testing::igcLog("010715", 30));
    openFolder(temp.path() / "logs");
    command(idSearchButton, BN_CLICKED, control(idSearchButton));
    SendMessageW(control(idFileList), LB_SETSEL, TRUE, 0);
    command(idFileList, LBN_SELCHANGE, control(idFileList));
    command(idFileList, LBN_DBLCLK, control(idFileList));
    const HWND track = FindWindowW(L"FlugwegTrackWindow", nullptr);
    ASSERT_NE(track, nullptr);
    ASSERT_TRUE(IsWindowVisible(track));
    const ScreenRect first = screenRectOf(track);

    // Closed, the main window moved, opened again: beside the main window where that is now.
    SendMessageW(track, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindowVisible(track));
    SetWindowPos(window_->handle(), nullptr, 450, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    command(idFileList, LBN_DBLCLK, control(idFileList));
    ASSERT_TRUE(IsWindowVisible(track));
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const ScreenRect expected =
        placeBeside(screenRectOf(window_->handle()),
                    {work.left, work.top, work.right - work.left, work.bottom - work.top},
                    first.width, first.height, TrackWindow::minimumWidth);
    EXPECT_EQ(screenRectOf(track), expected);
    EXPECT_NE(screenRectOf(track), first);

    // Open, it stays where the pilot moved it.
    SetWindowPos(track, nullptr, work.left, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const ScreenRect moved = screenRectOf(track);
    command(idFileList, LBN_DBLCLK, control(idFileList));
    EXPECT_EQ(screenRectOf(track), moved);
}

TEST_F(Win32FormWiring, SettingFieldsFilterKeysCommitOnEnterAndOnLeavingAndWarnOnce) {
    SetFocus(control(idDzField));
    SetWindowTextW(control(idDzField), L"");
    for (const wchar_t key : std::wstring(L"2a5")) {
        SendMessageW(control(idDzField), WM_CHAR, key, 0);
    }
    EXPECT_EQ(textOf(control(idDzField)), L"25");
    SendMessageW(control(idDzField), WM_CHAR, L'\r', 0);
    EXPECT_EQ(form().dz().value(), 25.0F);

    // A decimal comma is the point; Ctrl+A selects the whole text, which the next key replaces.
    SendMessageW(control(idDzField), WM_CHAR, 0x01, 0);
    for (const wchar_t key : std::wstring(L"2,5")) {
        SendMessageW(control(idDzField), WM_CHAR, key, 0);
    }
    EXPECT_EQ(textOf(control(idDzField)), L"2,5");
    SendMessageW(control(idDzField), WM_CHAR, L'\r', 0);
    EXPECT_EQ(form().dz().value(), 3.0F); // what the field shows
    EXPECT_EQ(textOf(control(idDzField)), L"     3");

    // Leaving for another control of the window commits.
    SetWindowTextW(control(idDzField), L"30");
    SetFocus(control(idDminField));
    EXPECT_EQ(form().dz().value(), 30.0F);

    // A text that is no number: one warning, the field keeps the focus and its value.
    SetWindowTextW(control(idDminField), L"1-2");
    SendMessageW(control(idDminField), WM_CHAR, L'\r', 0);
    ASSERT_EQ(boxesSeen.size(), 1u);
    EXPECT_EQ(boxesSeen[0].substr(0, 8), L"Problem:");
    EXPECT_EQ(GetFocus(), control(idDminField));
    EXPECT_FLOAT_EQ(form().dmin().value(), 0.1F);

    // The spin buttons step the field through the form.
    command(idDzSpin, spin::upClick, control(idDzSpin));
    EXPECT_EQ(form().dz().value(), 35.0F);
    EXPECT_TRUE(textOf(control(idDzField)).ends_with(L" 35"));
}

} // namespace
} // namespace flugweg::win32
