#include "window/main_window.h"

#include "ui_main_window.h"
#include "window/dialogs.h"
#include "window/fixed_row_delegate.h"
#include "window/glyphs.h"
#include "window/source/drive_tree.h"
#include "window/source/elided_path_delegate.h"
#include "window/source/file_list_box.h"
#include "window/source/log_lines_model.h"
#include "window/window_view.h"

#include <QApplication>
#include <QPixmap>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <tuple>
#include <vector>

namespace flugweg {
namespace {

// Row height of the file list and the preview, as their list boxes give it.
constexpr int listRowHeight = 13;
// The control panel's laid-out width: the window's less the splitter's.
constexpr int panelWidth = MainWindow::clientWidth - 3;
// Rows of the preview laid out per step of the event loop.
constexpr int previewLayoutBatch = 100000;

} // namespace

MainWindow::MainWindow(FormDialogs* dialogs, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()),
      ownDialogs_(dialogs != nullptr ? nullptr : std::make_unique<QtDialogs>(this)),
      dialogs_(dialogs != nullptr ? *dialogs : *ownDialogs_) {
    ui->setupUi(this);
    setUpLook();
    view_ = std::make_unique<WindowView>(*this, *ui, *logLines_);
    form_ = std::make_unique<Form>(*view_, dialogs_);
    view_->workEnded = [this] { form_->workEnded(); };
    view_->trackWindowClosed = [this] { form_->trackWindowClosed(); };
    view_->trackMapSaveAsked = [this](MapFormat format) { form_->saveTrackMap(format); };
    connectHandlers();
    onCreated();
}

MainWindow::~MainWindow() {
    // The controls outlive this object's own members while QWidget takes them down.
    for (QObject* control :
         {static_cast<QObject*>(ui->dminField), static_cast<QObject*>(ui->dzField),
          static_cast<QObject*>(ui->fileList), static_cast<QObject*>(ui->folderTree)}) {
        disconnect(control, nullptr, this, nullptr);
    }
}

QFont MainWindow::windowFont() {
    QFont font;
    // The Windows dialog face where it exists, else a sans of the same width class.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void MainWindow::setUpLook() {
    setFont(windowFont());
    QFont heading = windowFont();
    heading.setBold(true);
    ui->sourceFolderCaption->setFont(heading);
    ui->targetFolderCaption->setFont(heading);
    heading.setPixelSize(13);
    ui->sourceHeading->setFont(heading);
    ui->targetHeading->setFont(heading);
    // Labels size themselves to their text: the layout's widths fit the Windows dialog font,
    // a wider face would cut off the last letters.
    for (QLabel* label :
         {ui->searchMaskLabel, ui->dminLabel, ui->sourceHeading, ui->targetHeading, ui->dzLabel}) {
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    }
    // The settings' labels end where the target folder list begins, which would hide their last
    // letters ("Abstand (km" of "Abstand (km)"): a face too wide for that room is drawn smaller.
    for (QLabel* label : {ui->dminLabel, ui->dzLabel}) {
        const int room = ui->targetFolderList->x() - label->x();
        QFont font = label->font();
        while (label->sizeHint().width() > room && font.pixelSize() > 8) {
            font.setPixelSize(font.pixelSize() - 1);
            label->setFont(font);
        }
        label->resize(std::min(label->width(), room), label->height());
    }

    setWindowIcon(QIcon(QPixmap::fromImage(globeIconImage())));
    ui->refreshButton->setIcon(glyphIcon(refreshGlyph()));
    ui->convertButton->setIcon(glyphIcon(convertGlyph()));

    // Full paths, shortened so that the file names stay in sight; a name wider than the list
    // is shown whole, the list scrolling sideways.
    ui->fileList->setItemDelegate(new ElidedPathDelegate(listRowHeight, ui->fileList));
    ui->fileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->previewList->setItemDelegate(new FixedRowDelegate(listRowHeight, 0, ui->previewList));
    logLines_ = new LogLinesModel(ui->previewList);
    ui->previewList->setModel(logLines_);
    // A log of millions of lines is laid out in steps, so that its first lines show at once.
    ui->previewList->setLayoutMode(QListView::Batched);
    ui->previewList->setBatchSize(previewLayoutBatch);
    ui->sourceFolderCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->targetFolderCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    refuseExpandAllKey(*ui->folderTree);
    scrollTreeSideways(*ui->folderTree);

    // The animation belongs to the window, over the panel.
    ui->searchAnimation->raise();
    // The first control to have the focus when the window is activated.
    ui->folderTree->setFocus();
    resize(clientWidth, clientHeight);
    move(5, 107);

    // Enlarged, the window gives the room to the file list and the preview.
    const std::pair<QWidget*, Growth> growths[] = {
        {ui->targetHeading, Growth::Right},
        {ui->targetDriveBox, Growth::Right},
        {ui->folderTree, Growth::TallBeside},
        {ui->fileList, Growth::FileList},
        {ui->convertButton, Growth::Right},
        {ui->dminLabel, Growth::Right},
        {ui->dminField, Growth::Right},
        {ui->dminSpin, Growth::Right},
        {ui->dzLabel, Growth::Right},
        {ui->dzField, Growth::Right},
        {ui->dzSpin, Growth::Right},
        {ui->targetFolderList, Growth::TallRight},
        {ui->sourceFolderCaption, Growth::Below},
        {ui->targetFolderCaption, Growth::BelowRight},
        {ui->previewList, Growth::Preview},
        {ui->searchAnimation, Growth::CentredOnList},
    };
    for (const auto& [control, growth] : growths) {
        growing_.push_back({control, control->geometry(), growth});
    }
    ui->controlPanel->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->controlPanel && event->type() == QEvent::Resize) {
        onPanelResized();
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::onPanelResized() {
    const QSize size = ui->controlPanel->size();
    for (const GrowingControl& item : growing_) {
        const QRect& r = item.laidOut;
        const ScreenRect place = grownPlace({r.x(), r.y(), r.width(), r.height()}, item.growth,
                                            panelWidth, clientHeight, size.width(), size.height());
        item.control->setGeometry(place.left, place.top, place.width, place.height);
    }
}

void MainWindow::start(const std::vector<std::string>& paths) {
    form_->start(paths, toPlatformPath(ui->searchMaskField->text()));
}

void MainWindow::connectHandlers() {
    connect(ui->targetFolderList, &DirectoryListBox::entryOpened, this,
            &MainWindow::onTargetFolderOpened);
    connect(ui->convertButton, &QAbstractButton::clicked, this, &MainWindow::onConvertClicked);

    // Each setting's field and spin button go to the form's field of that setting.
    const std::tuple<SettingEdit*, SpinButton*, SettingId> settings[] = {
        {ui->dminField, ui->dminSpin, SettingId::Dmin}, {ui->dzField, ui->dzSpin, SettingId::Dz}};
    for (const auto& [field, spin, id] : settings) {
        connect(field, &QLineEdit::textChanged, this,
                [this, id](const QString& text) { form_->setting(id).edited(text.toStdString()); });
        connect(field, &SettingEdit::exited, this, [this, id] { form_->setting(id).commit(); });
        connect(field, &SettingEdit::keyPress, this, [this, id](char16_t& key) {
            if (!form_->setting(id).keyPress(key)) {
                key = 0;
            }
        });
        connect(spin, &SpinButton::upClick, this, [this, id] { form_->setting(id).stepUp(); });
        connect(spin, &SpinButton::downClick, this, [this, id] { form_->setting(id).stepDown(); });
        connect(spin, &SpinButton::exited, this, [this, id] { form_->setting(id).spinExit(); });
    }

    connect(ui->refreshButton, &QToolButton::clicked, this, &MainWindow::onRefreshClicked);
    connect(ui->searchButton, &QPushButton::clicked, this, &MainWindow::onSearchClicked);
    connect(ui->selectAllButton, &QPushButton::clicked, this, &MainWindow::onSelectAllClicked);
    connect(ui->fileList, &QListWidget::itemSelectionChanged, this,
            &MainWindow::onFileSelectionChanged);
    connect(ui->fileList, &FileListBox::selectionChangedByUser, this,
            &MainWindow::onFileListClicked);
    connect(ui->fileList, &FileListBox::pickedAgain, this, &MainWindow::onFileEntryPickedAgain);
    connect(ui->fileList, &FileListBox::dropped, this, &MainWindow::onFilesDropped);
    connect(ui->searchMaskField, &QLineEdit::returnPressed, this, &MainWindow::onSearchMaskEnter);
    // A double-click is where a pilot looks into a file; the layout keeps every control it had.
    connect(ui->fileList, &QListWidget::itemDoubleClicked, this,
            &MainWindow::onFileListDoubleClicked);
    connect(ui->folderTree, &QTreeWidget::itemExpanded, this, &MainWindow::onFolderExpanding);
    connect(ui->folderTree, &QTreeWidget::itemCollapsed, this, &MainWindow::onFolderCollapsed);
    connect(ui->folderTree, &QTreeWidget::itemSelectionChanged, this,
            [this] { onFolderSelected(ui->folderTree->selectedItems().value(0)); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        onFirstShown();
    }
}

void MainWindow::onCreated() {
    form_->create();
}

void MainWindow::onFirstShown() {
    form_->fillDriveTree();
}

void MainWindow::onTargetFolderOpened(int row) {
    form_->targetFolder().rowOpened(static_cast<std::size_t>(row));
}

void MainWindow::onConvertClicked() {
    form_->convert();
}

void MainWindow::onRefreshClicked() {
    form_->fillDriveTree();
}

void MainWindow::onFolderExpanding(QTreeWidgetItem* node) {
    if (FolderNode* folder = nodeOf(node)) {
        form_->tree().expanding(*folder);
    }
}

void MainWindow::onFolderCollapsed(QTreeWidgetItem* node) {
    if (FolderNode* folder = nodeOf(node)) {
        form_->tree().collapsed(*folder);
    }
}

void MainWindow::onFolderSelected(QTreeWidgetItem* node) {
    form_->tree().selectionChanged(nodeOf(node));
}

void MainWindow::onSearchClicked() {
    form_->search(toPlatformPath(ui->searchMaskField->text()));
}

void MainWindow::onSearchMaskEnter() {
    form_->searchMaskKeyPress(u'\r', toPlatformPath(ui->searchMaskField->text()));
}

void MainWindow::onFilesDropped(const QStringList& paths) {
    std::vector<std::string> dropped;
    for (const QString& path : paths) {
        dropped.push_back(toPlatformPath(path));
    }
    form_->dropped(dropped, toPlatformPath(ui->searchMaskField->text()));
}

void MainWindow::onSelectAllClicked() {
    form_->selectAll();
}

void MainWindow::onFileSelectionChanged() {
    // The selection is kept as ranges, so this costs one step per range, not per entry.
    std::vector<FileList::Range> ranges;
    for (const QItemSelectionRange& range : ui->fileList->selectionModel()->selection()) {
        ranges.emplace_back(range.top(), range.bottom());
    }
    form_->files().selectionChanged(ranges);
}

void MainWindow::onFileListClicked() {
    form_->fileSelectionChangedByUser();
}

void MainWindow::onFileEntryPickedAgain() {
    form_->fileEntryPickedAgain();
}

void MainWindow::onFileListDoubleClicked() {
    form_->openTrackPicture();
}

} // namespace flugweg
