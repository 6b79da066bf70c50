// The two numeric setting fields: what they let through, how they commit and warn.
#include "scripted_dialogs.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;
using Kind = flugweg::testing::Shown::Kind;

namespace {
const QString numberWarning = QStringLiteral("Zahl eingeben!");
// Compared whole with the texts the dialogs recorded, so a change of the form's wording has to be
// made here too.
const QString positiveWarning = QStringLiteral("Positive Zahl eingeben!");
} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data fills a table. init() and cleanup() go round every row, so each row types into a window of
// its own, while dialogs_ lives on through all of them.
class TestSettingFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keyFilter_data();
    void keyFilter();
    void editingKeysEdit();
    void pastedCommaIsTheDecimalPoint();

    void commitOnExit_data();
    void commitOnExit();
    void enterCommitsAndSelects_data();
    void enterCommitsAndSelects();
    void warningGivesFocusBack();

private:
    // Searches the current window by object name and gives null for an unknown one. The pointer is
    // good only until cleanup() destroys the window.
    QLineEdit* field(const QString& name) { return form_->findChild<QLineEdit*>(name); }
    void typeInto(QLineEdit* edit, const QString& keys);

    // Declared before form_, which is given its address: members are destroyed in reverse order,
    // so the window goes first.
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> form_;
};

void TestSettingFields::init() {
    dialogs_.clear();
    // warningGivesFocusBack() leaves a reaction holding a pointer into its own window, which is
    // gone by the next test.
    dialogs_.reaction = nullptr;
    form_ = std::make_unique<MainWindow>(&dialogs_);
    form_->show();
    // Without an active window QApplication::focusWidget() is null, and the focus checks could not
    // hold.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestSettingFields::cleanup() {
    form_.reset();
}

// Focuses the field, deletes its text and types key by key.
void TestSettingFields::typeInto(QLineEdit* edit, const QString& keys) {
    // Waiting for the focus matters because leaving a field commits it: a later Tab has to leave
    // this one. With empty `keys` the field ends up focused and empty, which the paste test relies
    // on.
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(edit->text().isEmpty());
    QTest::keyClicks(edit, keys);
}

void TestSettingFields::keyFilter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    struct Case {
        const char* label;
        const char* keys;
        const char* text;
    };
    // The filter's rules are the form's; these rows show that typed keys reach it and that a
    // swallowed key never reaches the field.
    const Case cases[] = {
        {"comma passes", "12,5", "12,5"},
        {"letter swallowed", "1a2", "12"},
        {"backspace passes", "12\b3", "13"},
    };
    // Each rule runs on both fields, giving six rows with names such as "dminField: comma passes".
    // In the backspace row, 1, 2, backspace, 3 leaves "13".
    for (const char* name : {"dminField", "dzField"}) {
        for (const Case& row : cases) {
            QTest::addRow("%s: %s", name, row.label)
                << QString::fromLatin1(name) << QString::fromLatin1(row.keys)
                << QString::fromLatin1(row.text);
        }
    }
}

void TestSettingFields::keyFilter() {
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QLineEdit* edit = field(name);
    typeInto(edit, keys);
    QCOMPARE(edit->text(), text);
}

void TestSettingFields::editingKeysEdit() {
    // Select all, copy, paste, cut and undo reach the field.
    QLineEdit* edit = field("dzField");
    QApplication::clipboard()->setText(QStringLiteral("2,5"));
    typeInto(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Typed over the selection, the 2 replaces "12"; had Ctrl+A not selected the text, it would
    // read "122".
    QTest::keyClick(edit, Qt::Key_2);
    QCOMPARE(edit->text(), QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("2,5"));
    // One undo takes back the whole paste, including the replacement of the selected "2".
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("2"));
    // The clipboard still holds "2,5" here, so the "30" found below can only come from Ctrl+C.
    typeInto(edit, QStringLiteral("30"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("30"));
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    // Keys that type no character still edit.
    typeInto(edit, QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("23"));
}

void TestSettingFields::pastedCommaIsTheDecimalPoint() {
    // Pasted from the context menu, past the key filter: the commit reads the comma as the point.
    QLineEdit* edit = field("dminField");
    typeInto(edit, QString());
    QApplication::clipboard()->setText(QStringLiteral("1,5"));
    // paste() inserts without any key event. The comma therefore still stands in the field until
    // Tab makes it commit, and only then does the text become " 1.500".
    edit->paste();
    QCOMPARE(edit->text(), QStringLiteral("1,5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(dialogs_.shownTexts(Kind::Problem).empty());
    QCOMPARE(edit->text(), QStringLiteral(" 1.500"));
}

void TestSettingFields::commitOnExit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QStringList>("warnings");

    // The commit's rules are the form's; these rows show that leaving the field commits it
    // and that its warning is shown.
    const QStringList none;
    // The field holds the rounded value, not the 2.4 typed. Shown texts are padded on the left to
    // six characters, for dZ as a whole number and for Dmin with three decimals.
    QTest::newRow("dZ 2,4 shows and holds 2") << "dzField"
                                              << "2,4"
                                              << "     2" << 2.0F << none;
    QTest::newRow("Dmin 0,25 with a decimal comma") << "dminField"
                                                    << "0,25"
                                                    << " 0.250" << 0.25F << none;
    QTest::newRow("Dmin -.5 is replaced by 0") << "dminField"
                                               << "-.5"
                                               << " 0.000" << 0.0F << QStringList{positiveWarning};
}

void TestSettingFields::commitOnExit() {
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(float, stored);
    QFETCH(QStringList, warnings);

    QLineEdit* edit = field(name);
    typeInto(edit, keys);
    QTest::keyClick(edit, Qt::Key_Tab);

    QCOMPARE(edit->text(), shown);
    // Checks the window's value as well as the text, since the two could differ. Any name but
    // "dzField" reads Dmin.
    QCOMPARE(name == "dzField" ? form_->dz() : form_->dmin(), stored);
    QStringList shownWarnings;
    for (const QString& text : dialogs_.shownTexts(Kind::Problem)) {
        shownWarnings << text;
    }
    QCOMPARE(shownWarnings, warnings);
}

void TestSettingFields::enterCommitsAndSelects_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("warnings");
    QTest::newRow("dZ 25") << "dzField"
                           << "25"
                           << "    25" << 0;
    // A half is rounded up: 2,5 gives 3, where rounding to the even number would give 2.
    QTest::newRow("dZ 2,5 with a decimal comma") << "dzField"
                                                 << "2,5"
                                                 << "     3" << 0;
    // Text that is no number ends as 0.100 with a warning, unlike the negative entry above, which
    // ends as 0.000.
    QTest::newRow("Dmin 1.2.3") << "dminField"
                                << "1.2.3"
                                << " 0.100" << 1;
}

void TestSettingFields::enterCommitsAndSelects() {
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, warnings);

    QLineEdit* edit = field(name);
    typeInto(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
    // The selection includes the padding, so the next key typed replaces the whole text.
    QCOMPARE(edit->selectedText(), shown);
    QCOMPARE(QApplication::focusWidget(), edit);
    // Counts dialogs of every kind, not just problems.
    QCOMPARE(int(dialogs_.shown.size()), warnings);
}

void TestSettingFields::warningGivesFocusBack() {
    // The box takes the focus while it is open; the field must neither commit again nor lose
    // the focus to the control the Tab key was heading for.
    QLineEdit* dmin = field("dminField");
    QLineEdit* dz = field("dzField");
    // Stands in for the box taking the focus: dmin loses it a second time while its own warning is
    // being shown.
    dialogs_.reaction = [dz](const testing::Shown&) { dz->setFocus(Qt::MouseFocusReason); };
    typeInto(dmin, QStringLiteral("-1"));
    QTest::keyClick(dmin, Qt::Key_Tab);

    // Exactly one warning, so the second loss of focus did not commit again.
    QCOMPARE(dialogs_.shownTexts(Kind::Problem), std::vector<QString>{positiveWarning});
    QCOMPARE(QApplication::focusWidget(), dmin);
    QCOMPARE(dmin->text(), QStringLiteral(" 0.000"));
    // dz had the focus for a moment and lost it again, and still shows its zero.
    QCOMPARE(dz->text(), QStringLiteral("     0"));
}

// Creates the QApplication and runs the slots. The moc file is included below because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(TestSettingFields)
#include "tst_setting_fields.moc"
