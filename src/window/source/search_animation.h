#pragma once

#include <QTimer>
#include <QWidget>

namespace flugweg {

// The picture that moves while a search runs: a magnifying glass sweeping over a folder,
// on white. It is hidden and still until the search shows and starts it.
class SearchAnimation : public QWidget {
    Q_OBJECT

public:
    static constexpr int frameCount = 24;
    static constexpr int stopFrame = frameCount - 1;
    static constexpr int frameInterval = 60; // ms

    explicit SearchAnimation(QWidget* parent = nullptr);

    void play();
    void stop();
    bool isPlaying() const { return timer_.isActive(); }
    int frame() const { return frame_; }

    // One frame as painted, for the window and for checking the frames.
    QImage frameImage(int frame) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    QTimer timer_;
    int frame_ = stopFrame;
};

} // namespace flugweg
