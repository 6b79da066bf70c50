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
#include <vector>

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
    view_ = std::make_unique<WindowView>(*this, *ui, dialogs_, *logLines_);
    form_ = std::make_unique<Form>(*view_);
    connectHandlers();
    FormCreate();
}

TForm1::~TForm1() {
    // The controls outlive this object's own members while QWidget takes them down.
    for (QObject* control :
         {static_cast<QObject*>(ui->EditDmin), static_cast<QObject*>(ui->EditdZ),
          static_cast<QObject*>(ui->ListBox1), static_cast<QObject*>(ui->TreeView1)}) {
        disconnect(control, nullptr, this, nullptr);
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

    // Full paths, shortened so that the file names stay in sight.
    ui->ListBox1->setItemDelegate(new ElidedPathDelegate(listRowHeight, ui->ListBox1));
    ui->ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

    connect(ui->EditDmin, &SettingEdit::exited, this, &TForm1::EditDminExit);
    connect(ui->EditdZ, &SettingEdit::exited, this, &TForm1::EditdZExit);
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
    connect(ui->ListBox1, &QListWidget::itemSelectionChanged, this,
            &TForm1::ListBox1SelectionChange);
    connect(ui->ListBox1, &FileListBox::selectionChangedByUser, this, &TForm1::ListBox1Click);
    connect(ui->ListBox1, &FileListBox::pickedAgain, this, &TForm1::onFileEntryPickedAgain);
    // A double-click is where a pilot looks into a file; the layout keeps every control it had.
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, &TForm1::ListBox1DblClick);
    connect(ui->TreeView1, &QTreeWidget::itemExpanded, this, &TForm1::TreeView1Expanding);
    connect(ui->TreeView1, &QTreeWidget::itemCollapsed, this, &TForm1::TreeView1Collapsed);
    connect(ui->TreeView1, &QTreeWidget::itemSelectionChanged, this,
            [this] { TreeView1Change(ui->TreeView1->selectedItems().value(0)); });
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TForm1::FormCreate() {
    form_->create();
    DirectoryListBox2Change();
}

void TForm1::FormShow() {
    form_->fillDriveTree();
}

void TForm1::DirectoryListBox2Change() {
    ui->Panel3->setText(fromPlatformPath(ui->DirectoryListBox2->folder()));
}

void TForm1::SpeedButton3Click() {
    form_->convert();
}

void TForm1::SpeedButton2Click() {
    form_->fillDriveTree();
}

void TForm1::TreeView1Expanding(QTreeWidgetItem* node) {
    if (FolderNode* folder = nodeOf(node)) {
        form_->tree().expanding(*folder);
    }
}

void TForm1::TreeView1Collapsed(QTreeWidgetItem* node) {
    if (FolderNode* folder = nodeOf(node)) {
        form_->tree().collapsed(*folder);
    }
}

void TForm1::TreeView1Change(QTreeWidgetItem* node) {
    form_->tree().selectionChanged(nodeOf(node));
}

void TForm1::Button1Click() {
    form_->search(toPlatformPath(ui->Edit1->text()));
}

void TForm1::Button2Click() {
    form_->selectAll();
}

void TForm1::ListBox1SelectionChange() {
    // The selection is kept as ranges, so this costs one step per range, not per entry.
    std::vector<FileList::Range> ranges;
    for (const QItemSelectionRange& range : ui->ListBox1->selectionModel()->selection()) {
        ranges.emplace_back(range.top(), range.bottom());
    }
    form_->files().selectionChanged(ranges);
}

void TForm1::ListBox1Click() {
    form_->fileSelectionChangedByUser();
}

void TForm1::onFileEntryPickedAgain() {
    form_->fileEntryPickedAgain();
}

void TForm1::ListBox1DblClick() {
    form_->openTrackPicture();
}

void TForm1::EditDminExit() {
    form_->dmin().commit();
}

void TForm1::EditdZExit() {
    form_->dz().commit();
}

void TForm1::EditDminKeyPress(QLineEdit* sender, char16_t& key) {
    SettingField& field = sender == ui->EditDmin ? form_->dmin() : form_->dz();
    if (!field.keyPress(key)) {
        key = 0;
    }
}

void TForm1::SpinButton1UpClick() {
    form_->dmin().stepUp();
}

void TForm1::SpinButton1DownClick() {
    form_->dmin().stepDown();
}

void TForm1::SpinButton1Exit() {
    form_->dmin().spinExit();
}

void TForm1::SpinButton2UpClick() {
    form_->dz().stepUp();
}

void TForm1::SpinButton2DownClick() {
    form_->dz().stepDown();
}

void TForm1::SpinButton2Exit() {
    form_->dz().spinExit();
}

} // namespace flugweg
