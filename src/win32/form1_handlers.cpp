// The handlers of the main window's events. Those whose rules belong to the form logic only
// report themselves through `unwired::handler` until it is connected; the others show what
// the platform gives (drives, the target folder).
#include "platform/wide_text.h"
#include "win32/form1.h"
#include "win32/unwired.h"

namespace flugweg::win32 {

void TForm1::FormCreate() {
    // The form logic commits both setting fields, makes the PointList and sets TemplatePath.
    unwired::handler("FormCreate");
    DirectoryListBox2Change();
}

void TForm1::FormShow() {
    FillDriveTree();
}

void TForm1::FormDestroy() {
    unwired::handler("FormDestroy");
}

void TForm1::SpeedButton2Click() {
    FillDriveTree();
}

void TForm1::DirectoryListBox2Change() {
    setPanel3Caption(directoryList_.folder());
}

void TForm1::SpeedButton3Click() {
    unwired::handler("SpeedButton3Click");
}

void TForm1::Button1Click() {
    unwired::handler("Button1Click");
}

void TForm1::Button2Click() {
    unwired::handler("Button2Click");
}

void TForm1::ListBox1Click() {
    unwired::handler("ListBox1Click");
}

void TForm1::ListBox1DblClick() {
    // Opens the track window on the previewed entry at the committed dZ, both the form logic's.
    unwired::handler("ListBox1DblClick");
}

void TForm1::EditDminExit(HWND) {
    unwired::handler("EditDminExit");
}

void TForm1::EditdZExit(HWND) {
    unwired::handler("EditdZExit");
}

void TForm1::EditDminKeyPress(HWND, wchar_t& key) {
    // The key filter and the commit on Enter; until then Enter alone is swallowed, so that the
    // field does not beep.
    unwired::handler("EditDminKeyPress");
    if (key == L'\r') {
        key = 0;
    }
}

void TForm1::SpinButton1UpClick() {
    unwired::handler("SpinButton1UpClick");
}

void TForm1::SpinButton1DownClick() {
    unwired::handler("SpinButton1DownClick");
}

void TForm1::SpinButton1Exit() {
    unwired::handler("SpinButton1Exit");
}

void TForm1::SpinButton2UpClick() {
    unwired::handler("SpinButton2UpClick");
}

void TForm1::SpinButton2DownClick() {
    unwired::handler("SpinButton2DownClick");
}

void TForm1::SpinButton2Exit() {
    unwired::handler("SpinButton2Exit");
}

} // namespace flugweg::win32
