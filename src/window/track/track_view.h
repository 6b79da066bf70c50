#pragma once

#include "picture/picture_layout.h"
#include "picture/prepared_picture.h"
#include "window/track/pass_strokes.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace flugweg {

// Draws a prepared picture of a log: a legend line, the map of its records coloured by pass with
// the task points, and the barogram below. The picture is fitted again only when the view's size
// changes; a paint draws what was fitted last.
class TrackView final : public QWidget {
    Q_OBJECT

public:
    explicit TrackView(QWidget* parent = nullptr);
    ~TrackView() override;

    // Shows another picture, or none; a picture takes the place of a text.
    void setPicture(std::shared_ptr<const PreparedPicture> picture);
    // Shows no picture but `text`, in the middle of the view.
    void setText(const QString& text);
    const QString& text() const noexcept { return text_; }
    const PreparedPicture* picture() const noexcept { return picture_.get(); }
    // The picture as last fitted to the view's size.
    const PictureLayout& layout();

    QSize sizeHint() const override;

    // Height of the legend line above the picture.
    static constexpr int legendHeight = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintLegend(QPainter& painter);

    std::shared_ptr<const PreparedPicture> picture_;
    PictureLayout layout_;
    std::vector<PassStrokes> mapStrokes_;
    std::vector<PassStrokes> barogramStrokes_;
    bool layoutCurrent_ = false;
    QString text_;
};

} // namespace flugweg
