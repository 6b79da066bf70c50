#pragma once

#include "picture/figure_layout.h"
#include "picture/legend_layout.h"
#include "picture/picture_layout.h"
#include "picture/prepared_picture.h"
#include "picture/track_drawing.h"
#include "window/track/drawing_painter.h"

#include <QWidget>
#include <memory>

namespace flugweg {

// Draws a prepared picture of a log: a legend line, the map of its records coloured by pass with
// the task points, the barogram below, and the flight's figures at the bottom. The ground before
// takeoff and after landing is grey, and both are marked on the barogram. The picture is fitted
// again only when the view's size changes; a paint draws what was fitted last.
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
    // The picture as last fitted to the view's size, between the legend and the figures.
    const PictureLayout& layout();
    // The legend line (or lines) above the picture, fitted with it.
    const LegendLayout& legend();
    // The figures' rows below the picture, fitted with it.
    const FigureLayout& figures();
    // The shapes a paint draws, fitted with the picture.
    const Drawing& drawing();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<const PreparedPicture> picture_;
    TrackWindowDrawing fitted_; // its drawing handed to painter_
    DrawingPainter painter_;
    bool layoutCurrent_ = false;
    QString text_;
};

} // namespace flugweg
