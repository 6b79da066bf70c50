#pragma once

#include "form/form.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class TForm1;
}

namespace flugweg {

class Dialogs;
class LogLinesModel;
class WindowView;

// The one window of the program: it holds every control and hands each of their events to the
// form, which holds the rules and the state; WindowView shows what the form says.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // The window's client area; the frame the system adds makes it about 788 x 455.
    static constexpr int clientWidth = 780;
    static constexpr int clientHeight = 428;

    // `dialogs` answers every dialog and message box; without one the window shows Qt's own.
    explicit TForm1(Dialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    const Form& form() const { return *form_; }
    float dmin() const { return form_->dmin().value(); }
    float dz() const { return form_->dz().value(); }
    std::int32_t foundCount() const { return form_->foundCount(); }

    // The window's font: a small sans serif of 11 pixels.
    static QFont windowFont();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void DirectoryListBox2Change();

    void SpeedButton3Click();

    void SpeedButton2Click();
    void Button1Click();
    void Button2Click();
    void ListBox1Click();
    void ListBox1SelectionChange();
    void ListBox1DblClick();
    void onFileEntryPickedAgain();
    void TreeView1Expanding(QTreeWidgetItem* node);
    void TreeView1Collapsed(QTreeWidgetItem* node);
    void TreeView1Change(QTreeWidgetItem* node);

    void EditDminExit();
    void EditdZExit();
    void EditDminKeyPress(QLineEdit* sender, char16_t& key);
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void SpinButton1Exit();
    void SpinButton2UpClick();
    void SpinButton2DownClick();
    void SpinButton2Exit();

    void setUpLook();
    void connectHandlers();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Dialogs> ownDialogs_;
    Dialogs& dialogs_;
    // The rows of ListBox2: the lines of the form's preview.
    LogLinesModel* logLines_ = nullptr;
    std::unique_ptr<WindowView> view_;
    std::unique_ptr<Form> form_;
};

} // namespace flugweg
