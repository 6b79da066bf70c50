#pragma once

#include <QTimer>
#include <QWidget>

namespace flugweg {

// Two stacked arrow buttons (up above, down below) that step a setting. A half fires when the
// mouse button is released over it; held down it fires first after the repeat delay and then at
// every repeat interval while the pointer stays on it. It never takes the focus, so a click
// leaves the focus in the field beside it.
class SpinButton : public QWidget {
    Q_OBJECT

public:
    enum class Half { None, Up, Down };

    explicit SpinButton(QWidget* parent = nullptr);

    static constexpr int defaultRepeatDelay = 400;    // ms until the first repeat
    static constexpr int defaultRepeatInterval = 100; // ms between later repeats

    void setRepeatTimes(int delayMs, int intervalMs);
    int repeatDelay() const { return repeatDelay_; }
    int repeatInterval() const { return repeatInterval_; }

    Half halfAt(const QPoint& position) const;
    QRect halfRect(Half half) const;
    Half pressedHalf() const { return pressed_; }

    QSize sizeHint() const override;

signals:
    void upClick();
    void downClick();
    // Part of the control's events, although it never has the focus to lose.
    void exited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repeat();
    void fire(Half half);
    void release();

    QTimer* repeatTimer_;
    int repeatDelay_ = defaultRepeatDelay;
    int repeatInterval_ = defaultRepeatInterval;
    Half pressed_ = Half::None;
    bool pointerOnPressed_ = false;
    QWidget* watchedWindow_ = nullptr;
};

} // namespace flugweg
