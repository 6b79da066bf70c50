// The spin button on its own: when a half fires, and how a held half repeats.
#include "window/settings/spin_button.h"
#include "window_helpers.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using flugweg::SpinButton;
using Half = flugweg::SpinButton::Half;

class TestSpinButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void halves();
    void firesOnReleaseOverItsHalf_data();
    void firesOnReleaseOverItsHalf();
    void repeatsAfterDelayThenAtInterval();
    void noRepeatWhilePointerIsOff();
    void modalBoxEndsTheHold();
    void takesNoFocus();

private:
    QPoint centre(Half half) const { return spin_->halfRect(half).center(); }

    std::unique_ptr<QWidget> window_;
    SpinButton* spin_ = nullptr;
};

void TestSpinButton::init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(60, 60);
    spin_ = new SpinButton(window_.get());
    spin_->setGeometry(10, 10, 20, 25);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestSpinButton::cleanup() {
    window_.reset();
}

void TestSpinButton::halves() {
    QCOMPARE(spin_->halfAt({10, 0}), Half::Up);
    QCOMPARE(spin_->halfAt({10, 11}), Half::Up);
    QCOMPARE(spin_->halfAt({10, 12}), Half::Down);
    QCOMPARE(spin_->halfAt({10, 24}), Half::Down);
    QCOMPARE(spin_->halfAt({10, 25}), Half::None);
    QCOMPARE(spin_->repeatDelay(), 400);
    QCOMPARE(spin_->repeatInterval(), 100);
}

void TestSpinButton::firesOnReleaseOverItsHalf_data() {
    QTest::addColumn<int>("pressOn");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::newRow("up on up") << int(Half::Up) << QPoint(10, 5) << 1 << 0;
    QTest::newRow("down on down") << int(Half::Down) << QPoint(10, 20) << 0 << 1;
    QTest::newRow("up released on down") << int(Half::Up) << QPoint(10, 20) << 0 << 0;
    QTest::newRow("down released on up") << int(Half::Down) << QPoint(10, 5) << 0 << 0;
    QTest::newRow("up released outside") << int(Half::Up) << QPoint(40, 5) << 0 << 0;
}

void TestSpinButton::firesOnReleaseOverItsHalf() {
    QFETCH(int, pressOn);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, ups);
    QFETCH(int, downs);

    QSignalSpy up(spin_, &SpinButton::upClick);
    QSignalSpy down(spin_, &SpinButton::downClick);
    QTest::mousePress(spin_, Qt::LeftButton, {}, centre(Half(pressOn)));
    QCOMPARE(up.size() + down.size(), 0); // nothing on the press itself
    QTest::mouseMove(spin_, releaseAt);
    QTest::mouseRelease(spin_, Qt::LeftButton, {}, releaseAt);
    QCOMPARE(int(up.size()), ups);
    QCOMPARE(int(down.size()), downs);
}

void TestSpinButton::repeatsAfterDelayThenAtInterval() {
    QSignalSpy down(spin_, &SpinButton::downClick);
    QElapsedTimer clock;
    // The times are taken as the clicks fire: a busy machine may notice them late.
    QList<qint64> firedAt;
    connect(spin_, &SpinButton::downClick, this, [&] { firedAt.append(clock.elapsed()); });
    clock.start();
    QTest::mousePress(spin_, Qt::LeftButton, {}, centre(Half::Down));
    QTRY_VERIFY_WITH_TIMEOUT(down.size() >= 4, 5000);
    QTest::mouseRelease(spin_, Qt::LeftButton, {}, centre(Half::Down));
    const int held = int(down.size());
    disconnect(spin_, &SpinButton::downClick, this, nullptr);
    const qint64 first = firedAt.at(0);
    const qint64 fourth = firedAt.at(3);

    // Precise timers never fire early, so the lower bounds hold on any machine.
    QVERIFY2(first >= 400, qPrintable(QString::number(first)));
    QVERIFY2(fourth - first >= 300, qPrintable(QString::number(fourth - first)));
    // The release over the half fires once more, then the repeating ends.
    QVERIFY(held >= 5);
    auto* timer = spin_->findChild<QTimer*>(QStringLiteral("repeatTimer"));
    QVERIFY(timer != nullptr);
    QVERIFY(!timer->isActive());
    QCOMPARE(spin_->pressedHalf(), Half::None);
}

void TestSpinButton::noRepeatWhilePointerIsOff() {
    spin_->setRepeatTimes(20, 10);
    auto* timer = spin_->findChild<QTimer*>(QStringLiteral("repeatTimer"));
    QVERIFY(timer != nullptr);
    QSignalSpy up(spin_, &SpinButton::upClick);
    QSignalSpy ticks(timer, &QTimer::timeout);

    QTest::mousePress(spin_, Qt::LeftButton, {}, centre(Half::Up));
    QTRY_VERIFY(up.size() >= 1);
    // Off the half: the timer goes on ticking, but nothing fires.
    QTest::mouseMove(spin_, centre(Half::Down));
    const int before = int(up.size());
    const int ticksBefore = int(ticks.size());
    QTRY_VERIFY(ticks.size() >= ticksBefore + 5);
    QCOMPARE(int(up.size()), before);
    // Back on it, the repeats resume.
    QTest::mouseMove(spin_, centre(Half::Up));
    QTRY_VERIFY(up.size() > before);
    // Released off the half: no final click.
    QTest::mouseMove(spin_, {40, 40});
    const int beforeRelease = int(up.size());
    QTest::mouseRelease(spin_, Qt::LeftButton, {}, {40, 40});
    QCOMPARE(int(up.size()), beforeRelease);
}

void TestSpinButton::modalBoxEndsTheHold() {
    // A step that opens a modal box takes the mouse away: the release goes to the box, so
    // the hold must end then, or every repeat would open another box.
    spin_->setRepeatTimes(20, 10);
    int boxes = 0;
    connect(spin_, &SpinButton::upClick, this, [this, &boxes] {
        ++boxes;
        flugweg::testing::answerNextModal([](QWidget* modal) { modal->close(); });
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Problem"), QStringLiteral("x"),
                        QMessageBox::Ok, window_.get());
        box.exec();
    });
    auto* timer = spin_->findChild<QTimer*>(QStringLiteral("repeatTimer"));
    QTest::mousePress(spin_, Qt::LeftButton, {}, centre(Half::Up));
    QTRY_COMPARE(boxes, 1);
    QCOMPARE(spin_->pressedHalf(), Half::None);
    QVERIFY(!timer->isActive());
    QCOMPARE(boxes, 1);
}

void TestSpinButton::takesNoFocus() {
    QCOMPARE(spin_->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(spin_, Qt::LeftButton, {}, centre(Half::Up));
    QVERIFY(!spin_->hasFocus());
}

QTEST_MAIN(TestSpinButton)
#include "tst_spin_button.moc"
