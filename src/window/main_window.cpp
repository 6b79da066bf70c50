#include "window/main_window.h"

#include "ui_main_window.h"
#include "window/command/command_context.h"
#include "window/command/selection_batch.h"
#include "window/command/template_loading.h"
#include "window/dialogs.h"
#include "window/fixed_row_delegate.h"
#include "window/glyphs.h"
#include "window/source/log_lines_model.h"

#include <QPixmap>

#include <algorithm>
#include <QShowEvent>

namespace flugweg {
namespace {

// Row height of the file list and the preview, as their list boxes give it.
constexpr int listRowHeight = 13;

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
    for (QObject* field : {static_cast<QObject*>(ui->EditDmin), static_cast<QObject*>(ui->EditdZ)}) {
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
    ui->Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->Panel3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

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

void TForm1::FormShow() {}

void TForm1::FormDestroy() {
    pointList_ = PointList();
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

} // namespace flugweg
