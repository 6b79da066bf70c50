// The Windows program: the main window and its event loop.
#include "platform/wide_text.h"
#include "win32/main_window.h"
#include "win32/windows_api.h"

#include <cstdlib>
#include <string>
#include <vector>

// A window program has no console to name an uncaught exception on: ending it is all the
// library's verbose handler would do here, and leaving that handler out leaves out the C++ name
// demangler it brings along.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES |
                                                        ICC_ANIMATE_CLASS | ICC_USEREX_CLASSES |
                                                        ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    flugweg::win32::MainWindow form(instance);
    form.show(showCommand);
    // Logs and folders named on the command line ("Öffnen mit" of Explorer), in wide characters.
    std::vector<std::string> paths;
    int count = 0;
    if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) {
            paths.push_back(flugweg::platform::toUtf8(arguments[i]));
        }
        LocalFree(arguments);
    }
    form.start(paths);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!form.preTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
