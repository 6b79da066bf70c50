// Qt's dialogs behind the seam: titles, icons, buttons, filters, and the current folder that a
// confirmed file dialog leaves behind; and the real warning box in the window.
#include "window/dialogs.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace flugweg;
using flugweg::testing::answerNextModal;
using flugweg::testing::control;

namespace {

// Answers every modal box that opens until destroyed, counting them.
class BoxWatcher {
public:
    // A modal box runs its own event loop, in which this timer keeps firing, so the box is
    // answered while the code that opened it is still waiting. The handler is moved into the
    // lambda and lives until timer_ is destroyed with the watcher, which ends the polling.
    // Whatever the handler captures by reference must live as long.
    explicit BoxWatcher(std::function<void(QMessageBox*)> answer) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A tick does nothing when the active modal widget is missing, is no message box or is
            // not visible yet. The comparison with last_ keeps a box that is still open at the
            // next tick from being answered and counted twice.
            if (box == nullptr || !box->isVisible() || box == last_) {
                return;
            }
            // Noted and counted before the handler runs, so that a tick arriving during the
            // handler already sees this box as dealt with.
            last_ = box;
            ++count_;
            answer(box);
        });
        timer_.start();
    }
    int count() const { return count_; }

private:
    QTimer timer_;
    // A QPointer turns null when its box is destroyed, so a later box that happens to get the same
    // address is not taken for the old one.
    QPointer<QMessageBox> last_;
    int count_ = 0;
};

} // namespace

// One temporary folder serves all the tests of this object, so files made by one test are still
// there for the next; parent_ is built anew for each.
class TestQtDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void messages_data();
    void messages();
    void question_data();
    void question();
    void openTemplate();
    void openTemplateCancelled();
    void saveOverlay();
    void warningInTheWindowAppearsOnce();
    void warningOnEnterAppearsOnce();

private:
    QTemporaryDir folder_;
    std::unique_ptr<QWidget> parent_;
};

void TestQtDialogs::init() {
    QVERIFY(folder_.isValid());
    // The file dialog tests compare the current folder with this one afterwards, to show that the
    // dialog did not move it.
    QVERIFY(QDir::setCurrent(folder_.path()));
    parent_ = std::make_unique<QWidget>();
    parent_->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent_.get()));
}

void TestQtDialogs::cleanup() {
    parent_.reset();
}

void TestQtDialogs::messages_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("error") << 0 << "Error" << int(QMessageBox::Critical);
    QTest::newRow("information") << 1 << "Information" << int(QMessageBox::Information);
    QTest::newRow("problem") << 2 << "Problem" << int(QMessageBox::Warning);
}

void TestQtDialogs::messages() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(int, icon);

    QtDialogs dialogs(parent_.get());
    QString seenTitle;
    QString seenText;
    // No QMessageBox icon has the value -1, so the comparison fails if no box was seen.
    int seenIcon = -1;
    QMessageBox::StandardButtons seenButtons;
    // The answer is arranged before the show call, which does not return until the box is closed.
    // That is also why the lambda can write to the locals by reference.
    answerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        // The box may be gone once the call returns, so what it showed is copied out here and
        // compared below.
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = int(box->icon());
        seenButtons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    // toStdString() gives UTF-8, so the umlauts come back intact only if the dialog reads the text
    // as UTF-8 too. The backslashes must pass unchanged.
    const QString text = QStringLiteral("c:\\flüge\\Ärger.igc");
    if (kind == 0) {
        dialogs.showError(text.toStdString());
    } else if (kind == 1) {
        dialogs.showInformation(text.toStdString());
    } else {
        dialogs.showProblem(text.toStdString());
    }
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, text);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestQtDialogs::question_data() {
    QTest::addColumn<int>("answer"); // 0: Yes, 1: No, 2: Enter, 3: Escape
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << 0 << true;
    QTest::newRow("No") << 1 << false;
    QTest::newRow("Enter takes the default Yes") << 2 << true;
    QTest::newRow("Escape is No") << 3 << false;
}

void TestQtDialogs::question() {
    QFETCH(int, answer);
    QFETCH(bool, yes);
    QtDialogs dialogs(parent_.get());
    answerNextModal([answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        QCOMPARE(box->windowTitle(), QStringLiteral("Frage"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->standardButtons(),
                 QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
        // The dialogs object was given parent_, yet the question box must stand without a parent.
        QVERIFY(box->parentWidget() == nullptr);
        // Cases 2 and 3 send the key to the box and not to a button, so the box's own choice of
        // default and escape button decides the answer.
        switch (answer) {
        case 0:
            box->button(QMessageBox::Yes)->click();
            break;
        case 1:
            box->button(QMessageBox::No)->click();
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        default:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        }
    });
    // Blocks until the lambda above has answered; Yes becomes true, No and Escape become false.
    QCOMPARE(dialogs.askQuestion("Alle markierten Dateien konvertieren?"), yes);
}

void TestQtDialogs::openTemplate() {
    QDir dir(folder_.path());
    // The dialog starts in "source" while the chosen file lies in "templates", and the current
    // folder is neither. Mixing up any two of them shows in a comparison.
    QVERIFY(dir.mkpath(QStringLiteral("source")));
    QVERIFY(dir.mkpath(QStringLiteral("templates")));
    const QString chosen = dir.filePath(QStringLiteral("templates/mine.ovl"));
    QFile file(chosen);
    // The file can stay empty but has to exist: in ExistingFile mode accept() refuses a name that
    // is not there.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QtDialogs dialogs(parent_.get());
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Template Datei öffnen"));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Template file (*.ovl)")});
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("ovl"));
        QCOMPARE(dialog->directory().absolutePath(), dir.filePath(QStringLiteral("source")));
        // value(0) gives an empty string for an empty list, so a dialog without a proposed name
        // fails the comparison and does not run into an assertion.
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                 QStringLiteral("template.ovl"));
        dialog->selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual and still runs QFileDialog's version.
        static_cast<QDialog*>(dialog)->accept(); // validates like the Open/Save button
    });
    const auto path = dialogs.askTemplateFile(dir.filePath(QStringLiteral("source")).toStdString());
    QVERIFY(path.has_value());
    QCOMPARE(QString::fromStdString(*path), chosen);
    // The current folder is the form's to move (TargetFolderChooser), not the dialog's.
    QCOMPARE(QDir::currentPath(), folder_.path());
}

void TestQtDialogs::openTemplateCancelled() {
    QtDialogs dialogs(parent_.get());
    answerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // A rejected dialog must come back as an empty optional, which the caller can tell from a
    // path.
    QVERIFY(!dialogs.askTemplateFile({}).has_value());
    QCOMPARE(QDir::currentPath(), folder_.path());
}

void TestQtDialogs::saveOverlay() {
    QDir dir(folder_.path());
    QVERIFY(dir.mkpath(QStringLiteral("out")));
    QVERIFY(dir.mkpath(QStringLiteral("target")));
    // No such file exists in "out", so accepting it brings up no question about overwriting that
    // would need an answer of its own.
    const QString chosen = dir.filePath(QStringLiteral("out/010715.ovl"));
    const QString target = dir.filePath(QStringLiteral("target"));

    QtDialogs dialogs(parent_.get());
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Overlay sichern unter ..."));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // With this option off, Qt asks before an existing file is replaced.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("ovl"));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Overlay (*.ovl)")});
        // Starts in the folder given, not the current one, with the proposed name.
        QCOMPARE(dialog->directory().absolutePath(), target);
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                 QStringLiteral("010715.ovl"));
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept(); // validates like the Open/Save button
    });
    const auto path = dialogs.askOverlayFile("010715.ovl", toPlatformPath(target));
    QVERIFY(path.has_value());
    QCOMPARE(QString::fromStdString(*path), chosen);
    QCOMPARE(QDir::currentPath(), folder_.path());
}

void TestQtDialogs::warningInTheWindowAppearsOnce() {
    // With Qt's own box the focus really moves to the box and back while the field is being
    // committed on leaving it.
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* dmin = control<QLineEdit>(form, "dminField");
    dmin->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), dmin);
    // Typing replaces the selected text, so the field holds just "-2": a proper number, but a
    // negative one.
    dmin->selectAll();
    QTest::keyClicks(dmin, QStringLiteral("-2"));

    QStringList texts;
    BoxWatcher watcher([&texts](QMessageBox* box) {
        texts << box->windowTitle() + u':' + box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // The watcher must already be running here, since leaving the field opens the box.
    QTest::keyClick(dmin, Qt::Key_Tab);
    QTRY_COMPARE(watcher.count(), 1);
    // The field is the window's focus again; without a window manager here the window is
    // activated by hand, as the system would do when the box closes.
    QCOMPARE(form.focusWidget(), dmin);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), dmin);
    QCOMPARE(texts, QStringList{QStringLiteral("Problem:Positive Zahl eingeben!")});
    // The refused -2 gives way to zero, shown six characters wide with three decimals. The
    // neighbouring field shows its own zero, without decimals.
    QCOMPARE(dmin->text(), QStringLiteral(" 0.000"));
    QCOMPARE(control<QLineEdit>(form, "dzField")->text(), QStringLiteral("     0"));
    // Counted again because activating the window moved the focus once more, which could have
    // committed the field and opened a second box.
    QCOMPARE(watcher.count(), 1);
}

void TestQtDialogs::warningOnEnterAppearsOnce() {
    // The box takes the focus from the very field being committed; that must not commit it
    // once more (and open a second box from within the first).
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* dz = control<QLineEdit>(form, "dzField");
    dz->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), dz);
    dz->selectAll();
    // Two points make this no number at all, so the message differs from the one for a negative
    // number.
    QTest::keyClicks(dz, QStringLiteral("1.2.3"));

    QStringList texts;
    BoxWatcher watcher([&texts](QMessageBox* box) {
        texts << box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(dz, Qt::Key_Return);
    // Compared without waiting: the box opens, is answered and closes within the key press.
    QCOMPARE(texts, QStringList{QStringLiteral("Zahl eingeben!")});
    QCOMPARE(dz->text(), QStringLiteral("     0"));
    // The window remembers its focus widget even while it is inactive, so this check needs no
    // activation, unlike QApplication::focusWidget().
    QCOMPARE(form.focusWidget(), dz);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"
