#include "window/main_window.h"

#include "platform/drives.h"
#include "platform/paths.h"
#include "ui_main_window.h"
#include "window/command/command_context.h"
#include "window/command/selection_batch.h"
#include "window/command/template_loading.h"
#include "window/dialogs.h"
#include "window/fixed_row_delegate.h"
#include "window/glyphs.h"
#include "window/source/drive_tree.h"
#include "window/source/file_list_box.h"
#include "window/source/file_list_search.h"
#include "window/source/log_lines_model.h"
#include "window/source/log_preview.h"

#include <QApplication>
#include <QPixmap>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace flugweg {
namespace {

// Row height of the file list and the preview, as their list boxes give it.
constexpr int listRowHeight = 13;
// Rows of the preview laid out per step of the event loop.
constexpr int previewLayoutBatch = 100000;

} // namespace

TForm1::TForm1(Dialogs* dialogs, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()),
      ownDialogs_(dialogs != nullptr ? nullptr : std::make_unique<QtDialogs>(this)),
      dialogs_(dialogs != nullptr ? *dialogs : *ownDialogs_) {
    ui->setupUi(this);
    setUpLook();
    connectHandlers();
    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
    // The controls outlive this object's own members while QWidget takes them down.
    for (QObject* field :
         {static_cast<QObject*>(ui->EditDmin), static_cast<QObject*>(ui->EditdZ)}) {
        disconnect(field, nullptr, this, nullptr);
    }
}

QFont TForm1::windowFont() {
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

void TForm1::setUpLook() {
    setFont(windowFont());
    QFont heading = windowFont();
    heading.setBold(true);
    ui->Panel1->setFont(heading);
    ui->Panel3->setFont(heading);
    heading.setPixelSize(13);
    ui->Label3->setFont(heading);
    ui->Label4->setFont(heading);
    // Labels size themselves to their text: the layout's widths fit the Windows dialog font,
    // a wider face would cut off the last letters.
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label6}) {
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    }

    setWindowIcon(QIcon(QPixmap::fromImage(globeIconImage())));
    ui->SpeedButton2->setIcon(glyphIcon(refreshGlyph()));
    ui->SpeedButton3->setIcon(glyphIcon(convertGlyph()));
    const auto images = imageList1Images();
    for (std::size_t i = 0; i < images.size(); ++i) {
        ImageList1[i] = QIcon(QPixmap::fromImage(images[i]));
    }

    ui->ListBox1->setItemDelegate(new FixedRowDelegate(listRowHeight, 0, ui->ListBox1));
    ui->ListBox2->setItemDelegate(new FixedRowDelegate(listRowHeight, 0, ui->ListBox2));
    logLines_ = new LogLinesModel(ui->ListBox2);
    ui->ListBox2->setModel(logLines_);
    // A log of millions of lines is laid out in steps, so that its first lines show at once.
    ui->ListBox2->setLayoutMode(QListView::Batched);
    ui->ListBox2->setBatchSize(previewLayoutBatch);
    ui->Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->Panel3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    refuseExpandAllKey(*ui->TreeView1);
    scrollTreeSideways(*ui->TreeView1);

    // The animation belongs to the window, over the panel.
    ui->Animate1->raise();
    // The first control to have the focus when the window is activated.
    ui->TreeView1->setFocus();
    resize(clientWidth, clientHeight);
    move(5, 107);
}

void TForm1::connectHandlers() {
    connect(ui->DirectoryListBox2, &DirectoryListBox::changed, this,
            &TForm1::DirectoryListBox2Change);
    connect(ui->SpeedButton3, &QAbstractButton::clicked, this, &TForm1::SpeedButton3Click);

    connect(ui->EditDmin, &SettingEdit::exited, this, [this] { EditDminExit(ui->EditDmin); });
    connect(ui->EditdZ, &SettingEdit::exited, this, [this] { EditdZExit(ui->EditdZ); });
    connect(ui->EditDmin, &SettingEdit::keyPress, this,
            [this](char16_t& key) { EditDminKeyPress(ui->EditDmin, key); });
    connect(ui->EditdZ, &SettingEdit::keyPress, this,
            [this](char16_t& key) { EditDminKeyPress(ui->EditdZ, key); });

    connect(ui->SpinButton1, &SpinButton::upClick, this, &TForm1::SpinButton1UpClick);
    connect(ui->SpinButton1, &SpinButton::downClick, this, &TForm1::SpinButton1DownClick);
    connect(ui->SpinButton1, &SpinButton::exited, this, &TForm1::SpinButton1Exit);
    connect(ui->SpinButton2, &SpinButton::upClick, this, &TForm1::SpinButton2UpClick);
    connect(ui->SpinButton2, &SpinButton::downClick, this, &TForm1::SpinButton2DownClick);
    connect(ui->SpinButton2, &SpinButton::exited, this, &TForm1::SpinButton2Exit);

    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->ListBox1, &FileListBox::selectionChangedByUser, this, &TForm1::ListBox1Click);
    connect(ui->TreeView1, &QTreeWidget::itemExpanded, this, &TForm1::TreeView1Expanding);
    connect(ui->TreeView1, &QTreeWidget::itemCollapsed, this, &TForm1::TreeView1Collapsed);
    connect(ui->TreeView1, &QTreeWidget::itemSelectionChanged, this,
            [this] { TreeView1Change(ui->TreeView1->selectedItems().value(0)); });
    // Last: it follows what the handlers above have committed.
    connectTrackWindow();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TForm1::FormCreate() {
    EditDminExit(ui->EditDmin);
    EditdZExit(ui->EditdZ);
    pointList_.clear();
    templatePath_ = templatePlaceholder;
    DirectoryListBox2Change();
}

void TForm1::FormShow() {
    FillDriveTree();
}

void TForm1::FormDestroy() {
    pointList_ = std::vector<TrackPoint>();
}

void TForm1::DirectoryListBox2Change() {
    ui->Panel3->setText(fromPlatformPath(ui->DirectoryListBox2->folder()));
}

CommandContext TForm1::commandContext() {
    return {dialogs_,
            *ui->ListBox1,
            *logLines_,
            *ui->DirectoryListBox2,
            *ui->DriveComboBox2,
            overlayTemplate_,
            templatePath_,
            templateStartFolder_,
            dz_};
}

void TForm1::SpeedButton3Click() {
    if (!LoadTemplate()) {
        close();
        return;
    }
    if (!dialogs_.question(QStringLiteral("Alle markierten Dateien konvertieren?"))) {
        return;
    }
    convertSelected(*ui->ListBox1, [this](int position) { ConvertFile(position); });
}

bool TForm1::LoadTemplate() {
    CommandContext context = commandContext();
    return loadTemplate(context);
}

FileOutcome TForm1::ConvertFile(int position) {
    CommandContext context = commandContext();
    return convertFile(context, position);
}

void TForm1::SpeedButton2Click() {
    FillDriveTree();
}

void TForm1::FillDriveTree() {
    // Taking the selection away first lets TreeView1Change see the change to no node.
    ui->TreeView1->clearSelection();
    const QSignalBlocker blocker(ui->TreeView1);
    ui->TreeView1->setUpdatesEnabled(false);
    fillDriveTree(*ui->TreeView1, platform::listDrives(), ImageList1);
    ui->TreeView1->setUpdatesEnabled(true);
}

void TForm1::TreeView1Expanding(QTreeWidgetItem* node) {
    // The old children go; a selection among them moves up to the node.
    const bool selectionBelow = isBelow(ui->TreeView1->selectedItems().value(0), *node);
    {
        const QSignalBlocker blocker(ui->TreeView1);
        ui->TreeView1->setUpdatesEnabled(false);
        replaceSubfolders(*node, ImageList1);
        ui->TreeView1->setUpdatesEnabled(true);
    }
    if (selectionBelow) {
        ui->TreeView1->setCurrentItem(node);
    }
    if (node->parent() != nullptr) {
        setNodeImage(*node, OpenFolderImage, ImageList1);
    }
}

void TForm1::TreeView1Collapsed(QTreeWidgetItem* node) {
    // As the system's trees do, a selection that the branch hides moves to the closed node.
    if (isBelow(ui->TreeView1->selectedItems().value(0), *node)) {
        ui->TreeView1->setCurrentItem(node);
    }
    if (node->parent() != nullptr) {
        setNodeImage(*node, ClosedFolderImage, ImageList1);
    }
}

void TForm1::TreeView1Change(QTreeWidgetItem* node) {
    templateStartFolder_ = nodePath(node);
    ui->Panel1->setText(fromPlatformPath(templateStartFolder_));
}

std::string TForm1::sourceFolder() const {
    // The caption is what Panel1 shows; the node's own bytes are taken when it shows them, as
    // a name that is not valid in the local encoding does not survive the way through text.
    const QString caption = ui->Panel1->text();
    return caption == fromPlatformPath(templateStartFolder_) ? templateStartFolder_
                                                             : toPlatformPath(caption);
}

void TForm1::Button1Click() {
    ui->Animate1->show();
    ui->Animate1->play();
    foundCount_ = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->ListBox1->clear();
    const std::string folder = sourceFolder();
    if (!folder.empty()) { // with no node chosen there is no folder to search
        foundCount_ = static_cast<std::int32_t>(searchIntoList(
            platform::withTrailingSeparator(folder) + toPlatformPath(ui->Edit1->text()),
            [this](const QStringList& paths) { ui->ListBox1->addItems(paths); },
            // Paints (the animation, the growing list) but takes no input until the end.
            [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }));
    }
    QApplication::restoreOverrideCursor();
    ui->Animate1->hide();
    ui->Animate1->stop();
    dialogs_.information(QString::number(foundCount_) + QStringLiteral(" Datei(en) gefunden!"));
}

void TForm1::Button2Click() {
    // A change the program makes: the preview stays as it is.
    ui->ListBox1->selectAll();
}

void TForm1::ListBox1Click() {
    const int position = ui->ListBox1->firstSelectedRow();
    if (position >= 0) {
        ShowPreview(position);
    }
}

void TForm1::ShowPreview(int position) {
    const QListWidgetItem* entry = ui->ListBox1->item(position);
    if (entry != nullptr && !loadPreview(*logLines_, toPlatformPath(entry->text()))) {
        dialogs_.errorMessage(QStringLiteral("File Input error."));
    } else if (entry != nullptr) {
        previewedEntry_ = entry->text();
    }
    showTrack();
}

} // namespace flugweg
