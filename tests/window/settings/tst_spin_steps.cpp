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
using Kind = flugweg::testing::Shown::Kind;

namespace {
const QString positiveWarning = QStringLiteral("Positive Zahl eingeben!");
} // namespace

class TestSpinSteps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void spinStartsFromStoredValue();
    void spinHeldDownRepeats();

private:
    QLineEdit* field(const QString& name) { return form_->findChild<QLineEdit*>(name); }
    void commitTyped(QLineEdit* edit, const QString& keys, bool enter = true);
    void clickHalf(const char* spinName, bool up);

    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> form_;
};

void TestSpinSteps::init() {
    dialogs_.clear();
    form_ = std::make_unique<MainWindow>(&dialogs_);
    form_->show();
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

void TestSpinSteps::spinStartsFromStoredValue() {
    // 0.5 typed but not committed: the step starts from the stored 0.1, the typing is gone,
    // and the focus stays in the field.
    QLineEdit* dmin = field("dminField");
    commitTyped(dmin, QStringLiteral("0.5"), false);
    clickHalf("dminSpin", true);
    QCOMPARE(dmin->text(), QStringLiteral(" 0.200"));
    QCOMPARE(form_->dmin(), 0.2F);
    QCOMPARE(QApplication::focusWidget(), dmin);
}

void TestSpinSteps::spinHeldDownRepeats() {
    auto* spin = control<SpinButton>(*form_, "dzSpin");
    QSignalSpy steps(spin, &SpinButton::upClick);
    const QPoint up = spin->halfRect(SpinButton::Half::Up).center();

    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    QCOMPARE(steps.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 3, 5000);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);

    // Every repeat and the release each made a full step with its commit.
    const int count = int(steps.size());
    QCOMPARE(form_->dz(), 5.0F * float(count));
    QCOMPARE(field("dzField")->text(), QString::number(5 * count).rightJustified(6, u' '));
}

QTEST_MAIN(TestSpinSteps)
#include "tst_spin_steps.moc"
