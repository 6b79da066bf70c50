// The spin button's halves: a click when released over the half, repeats while held (the first
// after 400 ms, then every 100 ms), none when released elsewhere, and the focus stays in the
// field beside it. Needs a display (Wine on X); skipped where no window can be made.
#include "win32/spin_button.h"

#include <gtest/gtest.h>
#include <vector>

namespace flugweg::win32 {
namespace {

struct Click {
    WORD code;
    DWORD tick;
};
std::vector<Click> clicks;

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == 5) {
        clicks.push_back({HIWORD(wParam), GetTickCount()});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void pumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG message;
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

class Win32SpinButton : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = parentProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"SpinButtonTestParent";
        RegisterClassW(&windowClass);
        parent_ = CreateWindowExW(0, L"SpinButtonTestParent", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                  100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (parent_ == nullptr) {
            GTEST_SKIP() << "no display";
        }
        ShowWindow(parent_, SW_SHOW);
        field_ = CreateWindowExW(0, L"EDIT", L"0", WS_CHILD | WS_VISIBLE, 0, 0, 44, 21, parent_,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        spin_ = createSpinButton(parent_, 5, RECT{48, 0, 68, 25});
        SetFocus(field_);
        clicks.clear();
    }
    void TearDown() override {
        if (parent_ != nullptr) {
            DestroyWindow(parent_);
        }
    }

    HWND parent_ = nullptr;
    HWND field_ = nullptr;
    HWND spin_ = nullptr;
};

constexpr LPARAM upHalf = MAKELPARAM(10, 5);
constexpr LPARAM downHalf = MAKELPARAM(10, 20);
constexpr LPARAM outside = MAKELPARAM(60, 60);

TEST_F(Win32SpinButton, ClickRunsOnceOnReleaseOverItsHalf) {
    SendMessageW(spin_, WM_LBUTTONDOWN, MK_LBUTTON, downHalf);
    EXPECT_TRUE(clicks.empty());
    SendMessageW(spin_, WM_LBUTTONUP, 0, downHalf);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].code, spin::downClick);
    EXPECT_EQ(GetFocus(), field_);
}

TEST_F(Win32SpinButton, ReleaseElsewhereRunsNothing) {
    SendMessageW(spin_, WM_LBUTTONDOWN, MK_LBUTTON, upHalf);
    SendMessageW(spin_, WM_MOUSEMOVE, MK_LBUTTON, outside);
    SendMessageW(spin_, WM_LBUTTONUP, 0, outside);
    pumpFor(150);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Win32SpinButton, HeldHalfRepeatsAfter400ThenEvery100Milliseconds) {
    const DWORD pressed = GetTickCount();
    SendMessageW(spin_, WM_LBUTTONDOWN, MK_LBUTTON, upHalf);
    pumpFor(1050);
    const std::size_t repeats = clicks.size();
    SendMessageW(spin_, WM_LBUTTONUP, 0, upHalf);

    // At most the seven repeats at 400, 500, ... 1000 ms; a busy machine may run fewer.
    ASSERT_GE(repeats, 2u);
    EXPECT_LE(repeats, 7u);
    EXPECT_GE(clicks[0].tick - pressed, 390u); // timer ticks are coarse by a few ms
    for (std::size_t i = 1; i < repeats; ++i) {
        EXPECT_GE(clicks[i].tick - clicks[i - 1].tick, 90u);
    }
    // And one more on release over the half.
    ASSERT_EQ(clicks.size(), repeats + 1);
    for (const Click& click : clicks) {
        EXPECT_EQ(click.code, spin::upClick);
    }
    EXPECT_EQ(GetFocus(), field_);
}

TEST_F(Win32SpinButton, RepeatsPauseWhileThePointerIsOffTheHalf) {
    SendMessageW(spin_, WM_LBUTTONDOWN, MK_LBUTTON, upHalf);
    SendMessageW(spin_, WM_MOUSEMOVE, MK_LBUTTON, outside);
    pumpFor(700);
    EXPECT_TRUE(clicks.empty());
    SendMessageW(spin_, WM_MOUSEMOVE, MK_LBUTTON, upHalf);
    pumpFor(250);
    EXPECT_FALSE(clicks.empty());
    SendMessageW(spin_, WM_LBUTTONUP, 0, upHalf);
}

} // namespace
} // namespace flugweg::win32
