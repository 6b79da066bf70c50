// Which controls the Tab key and the mouse give the focus to.
#include "form/main_window_layout.h"
#include "scripted_dialogs.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;

// Sends keys and clicks to a shown MainWindow and reads which widget holds the focus afterwards.
// Qt Test runs init() and cleanup() around each test and each data row, so the window is new every
// time, while dialogs_ lives on and is cleared. The tab tests compare the names gathered by
// tabWalk() with the layout's own list of stops. The click tests look at the focus after a single
// click.
class TestFocus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tabOrder();
    void backtabOrder();
    void clickTakesNoFocus_data();
    void clickTakesNoFocus();
    void clickOnPreviewTakesFocus();

private:
    QStringList tabWalk(Qt::Key key, int steps);

    // Declared before form_ and so destroyed after it: the window is given a pointer to this
    // object.
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> form_;
};

void TestFocus::init() {
    dialogs_.clear();
    form_ = std::make_unique<MainWindow>(&dialogs_);
    form_->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the tests
    // can't start earlier.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestFocus::cleanup() {
    // The window goes first, so that a warning raised while it is being destroyed is still found
    // by the check below.
    form_.reset();
    // Leaving the setting fields commits them; their texts are numbers, so nothing warns.
    QVERIFY(dialogs_.shownTexts(testing::Shown::Kind::Problem).empty());
}

QStringList TestFocus::tabWalk(Qt::Key key, int steps) {
    QStringList visited;
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // The name is noted before the key is sent, so the first entry is the starting focus and
        // the effect of the last key is not recorded.
        visited << (focus != nullptr ? focus->objectName() : QStringLiteral("(none)"));
        QTest::keyClick(focus != nullptr ? focus : form_.get(), key);
    }
    return visited;
}

namespace {

// The layout's tab stops by name, in their tab order.
QStringList tabStopNames() {
    QStringList names;
    for (const ControlRole role : main_window::tabStops()) {
        names << QString::fromLatin1(main_window::control(role).name);
    }
    return names;
}

} // namespace

void TestFocus::tabOrder() {
    const QStringList stops = tabStopNames();
    QCOMPARE(stops.size(), 9);
    // Ten steps over nine stops: the tenth name shows that the walk wraps round to the first stop.
    QCOMPARE(tabWalk(Qt::Key_Tab, 10), stops + QStringList{stops.front()});
}

void TestFocus::backtabOrder() {
    QStringList stops = tabStopNames();
    std::reverse(stops.begin(), stops.end());
    // After the reversal back() is the first stop, where the walk begins. With stops A, B, C the
    // list is C, B, A and the expected walk A, C, B, A.
    QCOMPARE(tabWalk(Qt::Key_Backtab, 10), QStringList{stops.back()} + stops);
}

void TestFocus::clickTakesNoFocus_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"sourceFolderCaption", "targetFolderCaption", "controlPanel", "splitter", "dminSpin",
          "dzSpin", "refreshButton", "convertButton", "dminLabel"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestFocus::clickTakesNoFocus() {
    QFETCH(QString, name);
    auto* edit = control<QLineEdit>(*form_, "dminField");
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    auto* target = form_->findChild<QWidget*>(name);
    QVERIFY(target != nullptr);
    QCOMPARE(target->focusPolicy(), Qt::NoFocus);
    QTemporaryFile templateFile;
    if (name == QLatin1String("convertButton")) {
        // "Konvertieren" asks for a template, then whether to convert: given one, and No.
        QVERIFY(templateFile.open());
        QVERIFY(templateFile.write(QByteArray(185, 'T')) == 185);
        templateFile.close();
        // Both answers must be in place before the click, because the questions come up while the
        // click is being handled.
        dialogs_.setNextOpenAnswer(templateFile.fileName().toStdString());
        dialogs_.setNextQuestionAnswer(false);
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(dialogs_.unanswered, 0);
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestFocus::clickOnPreviewTakesFocus() {
    // No tab stop, but a click focuses it like any list.
    auto* preview = control(*form_, "previewList");
    // In a Qt item view the viewport receives the mouse events, but the focus goes to the view
    // around it.
    QTest::mouseClick(control<QListView>(*form_, "previewList")->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), preview);
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
