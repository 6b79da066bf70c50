#pragma once

#include "conversion/overlay_template.h"
#include "conversion/segmentation.h"
#include "window/command/file_conversion.h"

#include <QIcon>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class TForm1;
}

namespace flugweg {

class Dialogs;
class LogLinesModel;
class TrackWindow;
struct CommandContext;

// The one window of the program: it holds every control, the settings and the state that
// the conversion shares, and handles the events of its controls.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // The window's client area; the frame the system adds makes it about 788 x 455.
    static constexpr int clientWidth = 780;
    static constexpr int clientHeight = 428;

    // `dialogs` answers every dialog and message box; without one the window shows Qt's own.
    explicit TForm1(Dialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    float dmin() const { return dmin_; }
    float dz() const { return dz_; }
    const OverlayTemplate& overlayTemplate() const { return overlayTemplate_; }
    const std::string& templatePath() const { return templatePath_; }
    const std::vector<TrackPoint>& pointList() const { return pointList_; }
    std::int32_t foundCount() const { return foundCount_; }

    // The window's font: a small sans serif of 11 pixels.
    static QFont windowFont();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void DirectoryListBox2Change();

    // Convert command.
    void SpeedButton3Click();
    bool LoadTemplate();
    FileOutcome ConvertFile(int position);
    CommandContext commandContext();

    // Source selection: the drive and folder tree, the search, the file list and its preview.
    void SpeedButton2Click();
    void Button1Click();
    void Button2Click();
    void ListBox1Click();
    void ShowPreview(int position);
    void TreeView1Expanding(QTreeWidgetItem* node);
    void TreeView1Collapsed(QTreeWidgetItem* node);
    void TreeView1Change(QTreeWidgetItem* node);
    void FillDriveTree();
    std::string sourceFolder() const;

    // The track window: the flight of the previewed log at the committed dZ, in a window of its
    // own that a double-click on a file list entry opens.
    void ListBox1DblClick();
    void showTrack();
    void followDz();
    void connectTrackWindow();

    // Numeric setting fields.
    void EditDminExit(QLineEdit* sender);
    void EditdZExit(QLineEdit* sender);
    void EditDminKeyPress(QLineEdit* sender, char16_t& key);
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void SpinButton1Exit();
    void SpinButton2UpClick();
    void SpinButton2DownClick();
    void SpinButton2Exit();
    void checkNumber(QLineEdit* edit);
    void checkPositive(QLineEdit* edit);
    void commitSetting(QLineEdit* sender, QLineEdit* field, float& setting, int decimals);
    void warn(QLineEdit* edit, const QString& text);

    void setUpLook();
    void connectHandlers();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Dialogs> ownDialogs_;
    Dialogs& dialogs_;

    float dmin_ = 0.0F;
    float dz_ = 0.0F;
    OverlayTemplate overlayTemplate_;
    std::string templatePath_;
    // The source folder last chosen in the tree: where the template dialog starts.
    std::string templateStartFolder_;
    std::vector<TrackPoint> pointList_;
    std::int32_t foundCount_ = 0;
    std::array<QIcon, 6> ImageList1;
    // The rows of ListBox2: the log loaded last, also the lines a conversion reads.
    LogLinesModel* logLines_ = nullptr;
    // The file list entry whose log ListBox2 holds; empty when its lines came from elsewhere.
    QString previewedEntry_;
    TrackWindow* trackWindow_ = nullptr; // made when first asked for
};

} // namespace flugweg
