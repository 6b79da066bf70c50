#pragma once

#include "form/form.h"
#include "form/window_growth.h"
#include "window/main_window_layout.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QTreeWidgetItem;

namespace flugweg {

class FormDialogs;
class LogLinesModel;
class WindowView;

// The one window of the program: it holds every control and hands each of their events to the
// form, which holds the rules and the state; WindowView shows what the form says.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // `dialogs` answers every dialog and message box; without one the window shows Qt's own.
    explicit MainWindow(FormDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    const Form& form() const { return *form_; }
    Form& form() { return *form_; }
    float dmin() const { return form_->dmin().value(); }
    float dz() const { return form_->dz().value(); }
    std::int32_t foundCount() const { return form_->foundCount(); }

    // The program was started with these arguments (logs and folders): see Form::start.
    void start(const std::vector<std::string>& paths);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onCreated();
    void onFirstShown();
    void onTargetFolderOpened(int row);

    void onConvertClicked();

    void onRefreshClicked();
    void onSearchClicked();
    void onSelectAllClicked();
    void onFileListClicked();
    void onFileSelectionChanged();
    void onFileListDoubleClicked();
    void onFileEntryPickedAgain();
    void onFilesDropped(const QStringList& paths);
    void onSearchMaskEnter();
    void onPanelResized();
    void onFolderExpanding(QTreeWidgetItem* node);
    void onFolderCollapsed(QTreeWidgetItem* node);
    void onFolderSelected(QTreeWidgetItem* node);

    void setUpLook();
    void connectHandlers();

    MainWindowControls controls_;
    std::unique_ptr<FormDialogs> ownDialogs_;
    FormDialogs& dialogs_;
    // The rows of previewList: the lines of the form's preview.
    LogLinesModel* logLines_ = nullptr;
    std::unique_ptr<WindowView> view_;
    std::unique_ptr<Form> form_;
    // The controls that follow the panel's size, with their laid-out places.
    struct GrowingControl {
        QWidget* control;
        QRect laidOut;
        Growth growth;
    };
    std::vector<GrowingControl> growing_;
};

} // namespace flugweg
