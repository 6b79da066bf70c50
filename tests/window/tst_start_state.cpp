// The window as it starts: every control of the layout in its place, the committed settings
// and the shared state.
#include "scripted_dialogs.h"
#include "window/application.h"
#include "window/main_window.h"
#include "window/source/search_animation.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;

class TestStartState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void captions_data();
    void captions();
    void settingsShowCommittedForms();
    void stateAtCreation();
    void panelsShowFolders();
    void focusStartsInTree();
    void windowCaptionAndSize();
    void versionData();
    void panelFollowsWindowChildrenStay();
    void controlRoles();
    void rowHeights();
    void animationHiddenAndStill();

private:
    QTemporaryDir folder_;
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};

void TestStartState::init() {
    QVERIFY(folder_.isValid());
    QVERIFY(QDir::setCurrent(folder_.path()));
    dialogs_.clear();
    form_ = std::make_unique<TForm1>(&dialogs_);
}

void TestStartState::cleanup() {
    form_.reset();
    QVERIFY(dialogs_.shown().empty());
}

void TestStartState::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("sizedToText");

    const auto row = [](const char* name, const char* parent, QRect place, bool label = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place
                            << label;
    };
    row("Splitter1", "Form1", {0, 0, 3, 428});
    row("Panel2", "Form1", {3, 0, 777, 428});
    row("Label3", "Panel2", {0, 2, 178, 16}, true);
    row("Label4", "Panel2", {446, 2, 225, 16}, true);
    row("SpeedButton2", "Panel2", {0, 24, 65, 37});
    row("Label1", "Panel2", {164, 24, 56, 13}, true);
    row("Edit1", "Panel2", {164, 40, 76, 21});
    row("Button1", "Panel2", {250, 40, 55, 21});
    row("Button2", "Panel2", {314, 40, 55, 21});
    row("DriveComboBox2", "Panel2", {446, 40, 132, 19});
    row("TreeView1", "Panel2", {0, 64, 161, 185});
    row("ListBox1", "Panel2", {164, 64, 205, 185});
    row("SpeedButton3", "Panel2", {371, 64, 73, 41});
    row("DirectoryListBox2", "Panel2", {446, 64, 329, 185});
    row("Label2", "Panel2", {375, 169, 62, 13}, true);
    row("EditDmin", "Panel2", {376, 184, 44, 21});
    row("SpinButton1", "Panel2", {424, 184, 20, 25});
    row("Label6", "Panel2", {375, 209, 28, 13}, true);
    row("EditdZ", "Panel2", {376, 224, 44, 21});
    row("SpinButton2", "Panel2", {424, 224, 20, 25});
    row("Panel1", "Panel2", {0, 250, 369, 21});
    row("Panel3", "Panel2", {446, 250, 329, 21});
    row("ListBox2", "Panel2", {0, 288, 777, 113});
    row("Animate1", "Form1", {385, 112, 48, 50});
}

void TestStartState::layout() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(bool, sizedToText);

    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* widget = form_->findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (sizedToText) {
        // A label grows to its text when the face is wider than the Windows dialog font.
        QCOMPARE(widget->pos(), place.topLeft());
        QCOMPARE(widget->height(), place.height());
        QVERIFY(widget->width() >= place.width());
        QVERIFY(widget->width() >= widget->sizeHint().width());
    } else {
        QCOMPARE(widget->geometry(), place);
    }
}

void TestStartState::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label3") << "Label3"
                            << "Auswahl der *.igc Dateien";
    QTest::newRow("Label4") << "Label4"
                            << "Zielverzeichnis der *.ovl Dateien";
    QTest::newRow("Label1") << "Label1"
                            << "Suchmaske";
    QTest::newRow("Label2") << "Label2"
                            << "Abstand (km)";
    QTest::newRow("Label6") << "Label6"
                            << "dz (m)";
    QTest::newRow("Edit1") << "Edit1"
                           << "*.igc";
    QTest::newRow("Button1") << "Button1"
                             << "Suchen";
    QTest::newRow("Button2") << "Button2"
                             << "Alle";
    QTest::newRow("SpeedButton2") << "SpeedButton2"
                                  << "Refresh";
    QTest::newRow("SpeedButton3") << "SpeedButton3"
                                  << "Konvertieren";
}

void TestStartState::captions() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->text(), text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), text);
    } else {
        QFAIL("a control without a caption");
    }
}

void TestStartState::settingsShowCommittedForms() {
    // Not the layout's "0.1" and "0": both fields were committed at creation.
    QCOMPARE(control<QLineEdit>(*form_, "EditDmin")->text(), QStringLiteral(" 0.100"));
    QCOMPARE(control<QLineEdit>(*form_, "EditdZ")->text(), QStringLiteral("     0"));
}

void TestStartState::stateAtCreation() {
    QCOMPARE(form_->dmin(), 0.1F);
    QCOMPARE(form_->dz(), 0.0F);
    QVERIFY(!form_->form().command().loadedTemplate());
    QCOMPARE(form_->foundCount(), 0);
}

void TestStartState::panelsShowFolders() {
    QCOMPARE(control<QLabel>(*form_, "Panel1")->text(), QStringLiteral("Panel1"));
    QCOMPARE(control<QLabel>(*form_, "Panel3")->text(), testing::shownCurrentFolder());
    QCOMPARE(control<QLabel>(*form_, "Panel3")->text(), QDir::currentPath());
}

void TestStartState::focusStartsInTree() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), control(*form_, "TreeView1"));
}

void TestStartState::windowCaptionAndSize() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(),
             QStringLiteral("Konvertierung von *.igc Dateien in *.ovl Dateien für Karvo"));
    QCOMPARE(form_->size(), QSize(780, 428));
    QVERIFY(!form_->windowIcon().isNull());
    QCOMPARE(form_->font().pixelSize(), 11);
}

void TestStartState::versionData() {
    prepareApplication();
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(QApplication::windowIcon().availableSizes().value(0), QSize(32, 32));
}

void TestStartState::panelFollowsWindowChildrenStay() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* panel = control(*form_, "Panel2");
    auto* list = control(*form_, "ListBox2");
    auto* folders = control(*form_, "DirectoryListBox2");
    const QRect listPlace = list->geometry();
    const QRect foldersPlace = folders->geometry();

    for (const QSize size : {QSize(1000, 600), QSize(400, 200)}) {
        form_->resize(size);
        QTRY_COMPARE(panel->geometry(), QRect(3, 0, size.width() - 3, size.height()));
        QCOMPARE(list->geometry(), listPlace);
        QCOMPARE(folders->geometry(), foldersPlace);
        QCOMPARE(control(*form_, "Splitter1")->geometry(), QRect(0, 0, 3, size.height()));
    }
}

void TestStartState::controlRoles() {
    QCOMPARE(control(*form_, "Splitter1")->cursor().shape(), Qt::SplitHCursor);
    QCOMPARE(control<QListWidget>(*form_, "ListBox1")->selectionMode(),
             QAbstractItemView::ExtendedSelection);

    auto* tree = control<QTreeWidget>(*form_, "TreeView1");
    QCOMPARE(tree->indentation(), 19);
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(tree->topLevelItemCount(), 0);

    for (const char* name : {"SpeedButton2", "SpeedButton3"}) {
        auto* button = control<QToolButton>(*form_, name);
        QVERIFY(button->autoRaise());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!button->icon().isNull());
        // The disabled state shows the grey form, not a copy of the red glyph.
        const QImage normal = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
        const QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
        QVERIFY(normal != disabled);
    }

    for (const char* name : {"Label3", "Label4"}) {
        QVERIFY(control(*form_, name)->font().bold());
        QCOMPARE(control(*form_, name)->font().pixelSize(), 13);
    }
    for (const char* name : {"Panel1", "Panel3"}) {
        auto* panel = control<QLabel>(*form_, name);
        QVERIFY(panel->font().bold());
        QVERIFY(panel->alignment() & Qt::AlignLeft);
    }
}

void TestStartState::rowHeights() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* files = control<QListWidget>(*form_, "ListBox1");
    files->addItem(QStringLiteral("a.igc"));
    files->addItem(QStringLiteral("b.igc"));
    QCOMPARE(files->visualItemRect(files->item(1)).top() -
                 files->visualItemRect(files->item(0)).top(),
             13);
    auto* folders = control<QListWidget>(*form_, "DirectoryListBox2");
    QVERIFY(folders->count() >= 2);
    QCOMPARE(folders->visualItemRect(folders->item(1)).top() -
                 folders->visualItemRect(folders->item(0)).top(),
             16);
    auto* preview = control<QListView>(*form_, "ListBox2");
    QVERIFY(preview->uniformItemSizes());
}

void TestStartState::animationHiddenAndStill() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    auto* animation = control<SearchAnimation>(*form_, "Animate1");
    QVERIFY(animation != nullptr);
    QVERIFY(!animation->isVisible());
    QVERIFY(!animation->isPlaying());
}

QTEST_MAIN(TestStartState)
#include "tst_start_state.moc"
