// The spin steps of the two setting fields: two decimals, then the field's own commit.
#include "scripted_dialogs.h"
#include "window/main_window.h"
#include "window/settings/spin_button.h"
#include "window_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace flugweg;
using flugweg::testing::control;
using Kind = flugweg::testing::ShownDialog::Kind;

namespace {
// Clicks or holds the halves of the spin buttons for two setting fields, then compares the field's
// text, the form's stored value and the dialogs shown. init() builds and activates a new form
// before a test and cleanup() destroys it, so no stored value carries over. Where the start value
// matters, commitTyped() enters it first and clickHalf() then makes the step. The path under test
// is the stored value plus or minus the step, that result in the field with two decimals, then the
// commit that stores and reformats it.
const QString positiveWarning = QStringLiteral("Positive Zahl eingeben!");
} // namespace

class TestSpinSteps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void spinUpShowsTwoDecimalsThenFormat();
    void spinDownBelowZeroWarns();
    void spinStartsFromStoredValue();
    void spinRoundsToTwoDecimals_data();
    void spinRoundsToTwoDecimals();
    void spinHeldDownRepeats();

private:
    QLineEdit* field(const QString& name) { return form_->findChild<QLineEdit*>(name); }
    void commitTyped(QLineEdit* edit, const QString& keys, bool enter = true);
    void clickHalf(const char* spinName, bool up);

    // Declared before form_, so it is destroyed after it: the form is given its address in init().
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};

void TestSpinSteps::init() {
    dialogs_.clear();
    form_ = std::make_unique<TForm1>(&dialogs_);
    form_->show();
    // Focus can only be checked in an active window. A failure here makes Qt Test skip the test
    // function.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestSpinSteps::cleanup() {
    form_.reset();
}

// Types into the field over its text and, unless told otherwise, commits it with Enter.
void TestSpinSteps::commitTyped(QLineEdit* edit, const QString& keys, bool enter) {
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
    if (enter) {
        QTest::keyClick(edit, Qt::Key_Return);
    }
}

void TestSpinSteps::clickHalf(const char* spinName, bool up) {
    auto* spin = control<SpinButton>(*form_, spinName);
    const QPoint at = spin->halfRect(up ? SpinButton::Half::Up : SpinButton::Half::Down).center();
    QTest::mouseClick(spin, Qt::LeftButton, {}, at);
}

void TestSpinSteps::spinUpShowsTwoDecimalsThenFormat() {
    QLineEdit* dz = field("EditdZ");
    // The spy has to exist before the click, because the two-decimal text is replaced by the
    // committed form within the same step.
    QSignalSpy texts(dz, &QLineEdit::textChanged);
    clickHalf("SpinButton2", true);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral("  5.00"));
    QCOMPARE(texts.at(1).at(0).toString(), QStringLiteral("     5"));
    QCOMPARE(form_->dz(), 5.0F);
    QVERIFY(dialogs_.shown().empty());
}

void TestSpinSteps::spinDownBelowZeroWarns() {
    QLineEdit* dmin = field("EditDmin");
    commitTyped(dmin, QStringLiteral("0.050"));
    QCOMPARE(dmin->text(), QStringLiteral(" 0.050"));

    // Created after the typed start was committed, so entry 0 is the step's own text: 0.050 - 0.1
    // gives -0.05. The commit then warns and leaves 0 stored.
    QSignalSpy texts(dmin, &QLineEdit::textChanged);
    clickHalf("SpinButton1", false);
    QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral(" -0.05"));
    QCOMPARE(dialogs_.texts(Kind::Problem), std::vector<QString>{positiveWarning});
    QCOMPARE(dmin->text(), QStringLiteral(" 0.000"));
    QCOMPARE(form_->dmin(), 0.0F);
}

void TestSpinSteps::spinStartsFromStoredValue() {
    // 0.5 typed but not committed: the step starts from the stored 0.1, the typing is gone,
    // and the focus stays in the field.
    QLineEdit* dmin = field("EditDmin");
    commitTyped(dmin, QStringLiteral("0.5"), false);
    clickHalf("SpinButton1", true);
    // 0.1 + 0.1 gives 0.200; a step from the typed 0.5 would have shown 0.600.
    QCOMPARE(dmin->text(), QStringLiteral(" 0.200"));
    QCOMPARE(form_->dmin(), 0.2F);
    QCOMPARE(QApplication::focusWidget(), dmin);
}

void TestSpinSteps::spinRoundsToTwoDecimals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("stored");
    // 0.025 + 0.1 is 0.125 as a float: two decimals make it 0.13 (a half goes up).
    QTest::newRow("Dmin 0.025 up") << "EditDmin"
                                   << "0.025" << true << " 0.130" << 0.13F;
    // 0.223 is cut back to 0.22 before the commit, so the third decimal shown is a zero and not
    // the typed 3.
    QTest::newRow("Dmin 0.123 up") << "EditDmin"
                                   << "0.123" << true << " 0.220" << 0.22F;
    QTest::newRow("Dmin 1.004 down") << "EditDmin"
                                     << "1.004" << false << " 0.900" << 0.9F;
    // 2.5 stored (3 shown) goes to 7.5, which the field shows as 8.
    QTest::newRow("dZ 2.5 up") << "EditdZ"
                               << "2.5" << true << "     8" << 7.5F;
    // 5.004 becomes 5.00, so the stored value is exactly 5 and not merely shown as 5.
    QTest::newRow("dZ 0.004 up") << "EditdZ"
                                 << "0.004" << true << "     5" << 5.0F;
    // The step to -5 is not kept: the field and the stored value both end at 0.
    QTest::newRow("dZ 0 down") << "EditdZ"
                               << "0" << false << "     0" << 0.0F;
}

void TestSpinSteps::spinRoundsToTwoDecimals() {
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(bool, up);
    QFETCH(QString, shown);
    QFETCH(float, stored);

    QLineEdit* edit = field(name);
    commitTyped(edit, start);
    clickHalf(name == "EditdZ" ? "SpinButton2" : "SpinButton1", up);
    QCOMPARE(edit->text(), shown);
    // The text alone can't prove the rounding for dZ, which is shown without decimals: 7.5 and 8
    // look the same there.
    QCOMPARE(name == "EditdZ" ? form_->dz() : form_->dmin(), stored);
}

void TestSpinSteps::spinHeldDownRepeats() {
    auto* spin = control<SpinButton>(*form_, "SpinButton2");
    QSignalSpy steps(spin, &SpinButton::upClick);
    const QPoint up = spin->halfRect(SpinButton::Half::Up).center();

    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    // The press alone makes no step; steps come from the repeats while the button is held and from
    // the release.
    QCOMPARE(steps.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 3, 5000);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);

    // Every repeat and the release each made a full step with its commit.
    const int count = int(steps.size());
    // Counted after the release, so its step is included. With 4 signals the stored value is 20
    // and the text is "    20", padded to six characters.
    QCOMPARE(form_->dz(), 5.0F * float(count));
    QCOMPARE(field("EditdZ")->text(), QString::number(5 * count).rightJustified(6, u' '));
}

QTEST_MAIN(TestSpinSteps)
#include "tst_spin_steps.moc"
