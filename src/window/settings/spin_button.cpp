/*
 * Draws two arrow halves and turns mouse holds into step signals. A press records the half and
 * starts the timer; after that a timeout or the mouse release fires the step, provided the pointer
 * is on that half. pressed_ marks a hold in progress, and release() ends it by stopping the timer
 * and clearing the state. Disabling or hiding the button, or a modal window blocking its window,
 * ends a hold the same way without firing.
 */
#include "window/settings/spin_button.h"

#include "window/glyphs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace flugweg {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent), repeatTimer_(new QTimer(this)) {
    setFocusPolicy(Qt::NoFocus);
    repeatTimer_->setObjectName(QStringLiteral("repeatTimer"));
    // Precise, so that a repeat never comes before its time.
    repeatTimer_->setTimerType(Qt::PreciseTimer);
    connect(repeatTimer_, &QTimer::timeout, this, &SpinButton::repeat);
}

// New times count from the next start of the timer; a wait already running keeps its length.
void SpinButton::setRepeatTimes(int delayMs, int intervalMs) {
    repeatDelay_ = delayMs;
    repeatInterval_ = intervalMs;
}

QSize SpinButton::sizeHint() const {
    return {20, 25};
}

QRect SpinButton::halfRect(Half half) const {
    // An odd pixel goes to the lower half: at height 25 the upper covers rows 0 to 11 and the
    // lower rows 12 to 24, with no gap.
    const int upHeight = height() / 2;
    switch (half) {
    case Half::Up:
        return {0, 0, width(), upHeight};
    case Half::Down:
        return {0, upHeight, width(), height() - upHeight};
    case Half::None:
        break;
    }
    return {};
}

SpinButton::Half SpinButton::halfAt(const QPoint& position) const {
    if (halfRect(Half::Up).contains(position)) {
        return Half::Up;
    }
    if (halfRect(Half::Down).contains(position)) {
        return Half::Down;
    }
    return Half::None;
}

void SpinButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (const Half half : {Half::Up, Half::Down}) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = halfRect(half);
        option.state &= ~QStyle::State_HasFocus;
        const bool down = pressed_ == half && pointerOnPressed_;
        option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        painter.drawControl(QStyle::CE_PushButtonBevel, option);

        const QPixmap arrow = QPixmap::fromImage(spinArrowImage(half == Half::Up, isEnabled()));
        QPoint at =
            option.rect.center() - QPoint(arrow.width() / 2, arrow.height() / 2) + QPoint(1, 1);
        if (down) {
            at += QPoint(1, 1);
        }
        painter.drawPixmap(at, arrow);
    }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    // A press of another button during a hold must not replace the half the hold began with.
    if (event->button() != Qt::LeftButton || pressed_ != Half::None) {
        event->ignore();
        return;
    }
    pressed_ = halfAt(event->position().toPoint());
    pointerOnPressed_ = pressed_ != Half::None;
    if (pressed_ != Half::None) {
        repeatTimer_->start(repeatDelay_);
    }
    update();
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ == Half::None) {
        return;
    }
    // Qt keeps sending moves to the pressed widget outside its area, where halfAt gives None. The
    // timer runs on meanwhile, so steps resume when the pointer returns.
    const bool on = halfAt(event->position().toPoint()) == pressed_;
    if (on != pointerOnPressed_) {
        pointerOnPressed_ = on;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ == Half::None) {
        return;
    }
    // Copied because release() clears it. The hold ends before the signal goes out, so a handler
    // that opens a message box leaves no timer running.
    const Half half = pressed_;
    const bool over = halfAt(event->position().toPoint()) == half;
    release();
    if (over) {
        fire(half);
    }
}

void SpinButton::repeat() {
    if (pressed_ == Half::None) {
        repeatTimer_->stop();
        return;
    }
    // Restarted before firing, so that a handler that opens a modal box can end the hold; a start
    // after the signal would set the timer going again. With the default times, steps come 400,
    // 500 and 600 ms after the press.
    repeatTimer_->start(repeatInterval_);
    if (pointerOnPressed_) {
        fire(pressed_);
    }
}

void SpinButton::fire(Half half) {
    if (half == Half::Up) {
        emit upClick();
    } else if (half == Half::Down) {
        emit downClick();
    }
}

void SpinButton::release() {
    if (pressed_ == Half::None) {
        return;
    }
    repeatTimer_->stop();
    pressed_ = Half::None;
    pointerOnPressed_ = false;
    update();
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    emit exited();
}

void SpinButton::changeEvent(QEvent* event) {
    // A half held while the button is disabled must not keep repeating.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        release();
    }
    QWidget::changeEvent(event);
}

void SpinButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The button may be shown under a different top-level window than before, so the filter moves
    // along with it.
    if (watchedWindow_ != window()) {
        if (watchedWindow_ != nullptr) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
}

void SpinButton::hideEvent(QHideEvent* event) {
    release();
    QWidget::hideEvent(event);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    // A step may open a modal message box; it takes the mouse, so the release never reaches
    // this button and the hold has to end here.
    if (watched == watchedWindow_ && event->type() == QEvent::WindowBlocked) {
        release();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace flugweg
