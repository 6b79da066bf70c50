/*
 * Builds the controls, the view over them and the form over the view, then connects the signals,
 * so that a handler finds a form to call. From then on an event runs one way: a signal reaches a
 * slot or lambda here, which turns rows, tree items or texts into the form's terms and calls the
 * form. The drive tree is filled when the window is shown, not when it is made. Resizing stays
 * outside the form: an event filter on the panel recomputes places from those recorded in
 * setUpLook().
 */
#include "window/main_window.h"

#include "window/dialogs.h"
#include "window/directory_list_box.h"
#include "window/drive_combo_box.h"
#include "window/fixed_row_delegate.h"
#include "window/glyphs.h"
#include "window/settings/setting_edit.h"
#include "window/settings/spin_button.h"
#include "window/source/drive_tree.h"
#include "window/source/elided_path_delegate.h"
#include "window/source/file_list_box.h"
#include "window/source/log_lines_model.h"
#include "window/source/search_animation.h"
#include "window/window_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace flugweg {
namespace {

// Rows of the preview laid out per step of the event loop.
constexpr int previewLayoutBatch = 100000;

} // namespace

// Members are initialised in the order of their declaration, ownDialogs_ before dialogs_, so the
// reference can bind to the window's own dialogs when the caller passes none. A caller's dialogs
// are not owned and must outlive the window.
MainWindow::MainWindow(FormDialogs* dialogs, QWidget* parent)
    : QWidget(parent),
      ownDialogs_(dialogs != nullptr ? nullptr : std::make_unique<QtDialogs>(this)),
      dialogs_(dialogs != nullptr ? *dialogs : *ownDialogs_) {
    buildMainWindow(*this, controls_);
    // Has to run before the view is made: it creates logLines_, which the view takes by reference.
    setUpLook();
    view_ = std::make_unique<WindowView>(*this, controls_, *logLines_);
    form_ = std::make_unique<Form>(*view_, dialogs_);
    // The form needs the view to exist first, so the view's calls back to the form are filled in
    // afterwards.
    view_->workEnded = [this] { form_->workEnded(); };
    view_->trackWindowClosed = [this] { form_->trackWindowClosed(); };
    view_->trackMapSaveAsked = [this](MapFormat format) { form_->saveTrackMap(format); };
    connectHandlers();
    // Comes last, so that a control changed while the form sets itself up already reports to it.
    onCreated();
}

// form_ and view_ are gone by the time QWidget deletes the child controls. A signal sent during
// that teardown, such as a selection change, would run a handler on a destroyed form.
MainWindow::~MainWindow() {
    // The controls outlive this object's own members while QWidget takes them down.
    for (QObject* control :
         {static_cast<QObject*>(controls_.dminField), static_cast<QObject*>(controls_.dzField),
          static_cast<QObject*>(controls_.fileList), static_cast<QObject*>(controls_.folderTree)}) {
        // With no signal or slot named, this cuts every connection from the control to the window,
        // the lambdas included, as they were connected with `this` as their context.
        disconnect(control, nullptr, this, nullptr);
    }
}

void MainWindow::setUpLook() {
    setWindowIcon(QIcon(QPixmap::fromImage(globeIconImage())));
    controls_.refreshButton->setIcon(glyphIcon(refreshGlyph()));
    controls_.convertButton->setIcon(glyphIcon(convertGlyph()));

    // Full paths, shortened so that the file names stay in sight; a name wider than the list
    // is shown whole, the list scrolling sideways.
    controls_.fileList->setItemDelegate(
        new ElidedPathDelegate(main_window::listRowHeight, controls_.fileList));
    controls_.fileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A view does not own its delegate; the list is passed as the parent so that it deletes the
    // delegate. The same holds for the model below, which makes logLines_ a borrowed pointer.
    controls_.previewList->setItemDelegate(
        new FixedRowDelegate(main_window::listRowHeight, 0, controls_.previewList));
    logLines_ = new LogLinesModel(controls_.previewList);
    controls_.previewList->setModel(logLines_);
    // A log of millions of lines is laid out in steps, so that its first lines show at once.
    controls_.previewList->setLayoutMode(QListView::Batched);
    // A log of 250000 lines takes three steps: 100000, 100000 and 50000 rows.
    controls_.previewList->setBatchSize(previewLayoutBatch);
    refuseExpandAllKey(*controls_.folderTree);
    scrollTreeSideways(*controls_.folderTree);

    // The first control to have the focus when the window is activated.
    controls_.folderTree->setFocus();
    move(main_window::outerPlace.left, main_window::outerPlace.top);

    // Enlarged, the window gives the room to the file list and the preview.
    for (const ControlLayout& row : main_window::controls()) {
        // The geometry is recorded once, before the window is shown, and stays the base of every
        // later resize.
        if (row.growth != Growth::Fixed) {
            QWidget* control = controls_[row.role];
            growing_.push_back({control, control->geometry(), row.growth});
        }
    }
    // The window's layout sets the panel's size, so the panel's own resize event is the one that
    // carries the size to grow into.
    controls_.controlPanel->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.controlPanel && event->type() == QEvent::Resize) {
        onPanelResized();
    }
    // The base class's answer is passed on, so the panel still handles its resize itself.
    return QWidget::eventFilter(watched, event);
}

// Computes each place from the laid-out one, not from the current one, so that rounding does not
// add up over many resizes and shrinking the window back restores the earlier places.
void MainWindow::onPanelResized() {
    const QSize size = controls_.controlPanel->size();
    const ScreenRect laidOut = main_window::panelPlace();
    for (const GrowingControl& item : growing_) {
        const QRect& r = item.laidOut;
        const ScreenRect place =
            grownPlace({r.x(), r.y(), r.width(), r.height()}, item.growth, laidOut.width,
                       laidOut.height, size.width(), size.height());
        item.control->setGeometry(place.left, place.top, place.width, place.height);
    }
}

void MainWindow::start(const std::vector<std::string>& paths) {
    form_->start(paths, toPlatformPath(controls_.searchMaskField->text()));
}

// To be called once: a second call would connect each signal twice and run each handler twice per
// event.
void MainWindow::connectHandlers() {
    connect(controls_.targetFolderList, &DirectoryListBox::entryOpened, this,
            &MainWindow::onTargetFolderOpened);
    connect(controls_.convertButton, &QAbstractButton::clicked, this,
            &MainWindow::onConvertClicked);

    // Each setting's field and spin button go to the form's field of that setting.
    const std::tuple<SettingEdit*, SpinButton*, SettingId> settings[] = {
        {controls_.dminField, controls_.dminSpin, SettingId::Dmin},
        {controls_.dzField, controls_.dzSpin, SettingId::Dz}};
    // The lambdas copy `id`, because the table ends with this function, and ask the form for the
    // setting at each event.
    for (const auto& [field, spin, id] : settings) {
        connect(field, &QLineEdit::textChanged, this,
                [this, id](const QString& text) { form_->setting(id).edited(text.toStdString()); });
        connect(field, &SettingEdit::exited, this, [this, id] { form_->setting(id).commit(); });
        // The key arrives by reference and the lambda runs inside the emit, so it can answer the
        // field: a key the form refuses goes back as 0.
        connect(field, &SettingEdit::keyPress, this, [this, id](char16_t& key) {
            if (!form_->setting(id).keyPress(key)) {
                key = 0;
            }
        });
        connect(spin, &SpinButton::upClick, this, [this, id] { form_->setting(id).stepUp(); });
        connect(spin, &SpinButton::downClick, this, [this, id] { form_->setting(id).stepDown(); });
        connect(spin, &SpinButton::exited, this, [this, id] { form_->setting(id).spinExit(); });
    }

    connect(controls_.refreshButton, &QToolButton::clicked, this, &MainWindow::onRefreshClicked);
    connect(controls_.searchButton, &QPushButton::clicked, this, &MainWindow::onSearchClicked);
    connect(controls_.selectAllButton, &QPushButton::clicked, this,
            &MainWindow::onSelectAllClicked);
    // Fires for changes made by the program too; the next connection is the one for the user's
    // changes.
    connect(controls_.fileList, &QListWidget::itemSelectionChanged, this,
            &MainWindow::onFileSelectionChanged);
    connect(controls_.fileList, &FileListBox::selectionChangedByUser, this,
            &MainWindow::onFileListClicked);
    connect(controls_.fileList, &FileListBox::pickedAgain, this,
            &MainWindow::onFileEntryPickedAgain);
    connect(controls_.fileList, &FileListBox::dropped, this, &MainWindow::onFilesDropped);
    connect(controls_.searchMaskField, &QLineEdit::returnPressed, this,
            &MainWindow::onSearchMaskEnter);
    // A double-click is where a pilot looks into a file; the layout keeps every control it had.
    connect(controls_.fileList, &QListWidget::itemDoubleClicked, this,
            &MainWindow::onFileListDoubleClicked);
    connect(controls_.folderTree, &QTreeWidget::itemExpanded, this, &MainWindow::onFolderExpanding);
    connect(controls_.folderTree, &QTreeWidget::itemCollapsed, this,
            &MainWindow::onFolderCollapsed);
    // The signal names no item, so the selected one is looked up; value(0) gives null when nothing
    // is selected.
    connect(controls_.folderTree, &QTreeWidget::itemSelectionChanged, this,
            [this] { onFolderSelected(controls_.folderTree->selectedItems().value(0)); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and leave the tree alone. Each show by the program fills it, also one that follows a hide().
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
    // `row` must not be negative: -1 would turn into the largest size_t.
    form_->targetFolder().rowOpened(static_cast<std::size_t>(row));
}

void MainWindow::onConvertClicked() {
    form_->convert();
}

void MainWindow::onRefreshClicked() {
    form_->fillDriveTree();
}

void MainWindow::onFolderExpanding(QTreeWidgetItem* node) {
    // An item without a folder node is passed over, here and on collapsing.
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
    // Null is passed on here, so that the form also hears when no folder is selected.
    form_->tree().selectionChanged(nodeOf(node));
}

void MainWindow::onSearchClicked() {
    form_->search(toPlatformPath(controls_.searchMaskField->text()));
}

void MainWindow::onSearchMaskEnter() {
    // Enter goes to the form as the key it stands for, so the form decides what the key does.
    form_->searchMaskKeyPress(u'\r', toPlatformPath(controls_.searchMaskField->text()));
}

void MainWindow::onFilesDropped(const QStringList& paths) {
    std::vector<std::string> dropped;
    for (const QString& path : paths) {
        dropped.push_back(toPlatformPath(path));
    }
    form_->dropped(dropped, toPlatformPath(controls_.searchMaskField->text()));
}

void MainWindow::onSelectAllClicked() {
    form_->selectAll();
}

void MainWindow::onFileSelectionChanged() {
    // The selection is kept as ranges, so this costs one step per range, not per entry.
    std::vector<FileList::Range> ranges;
    for (const QItemSelectionRange& range : controls_.fileList->selectionModel()->selection()) {
        // Both ends are inclusive: rows 2 to 5 and row 9 give {2, 5} and {9, 9}. The ranges come
        // in the selection's order, which need not be ascending, and an empty selection passes an
        // empty vector.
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
    // The item clicked is not handed over; the form works from the selection it has been told of.
    form_->openTrackPicture();
}

} // namespace flugweg
