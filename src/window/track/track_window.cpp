#include "window/track/track_window.h"

#include "picture/prepared_picture.h"
#include "picture/track_picture.h"
#include "window/track/track_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <stdexcept>

namespace flugweg {

TrackWindow::TrackWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    view_ = new TrackView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setWindowTitle(tr("Flugweg"));
    resize(view_->sizeHint());
}

void TrackWindow::showLog(const QString& name, LineBuffer lines, float dZ) {
    name_ = name;
    lines_ = std::move(lines);
    dZ_ = dZ;
    hasLog_ = true;
    setWindowTitle(tr("Flugweg – %1").arg(name));
    redraw();
}

void TrackWindow::setDz(float dZ) {
    if (!hasLog_ || dZ == dZ_) {
        return;
    }
    dZ_ = dZ;
    redraw();
}

void TrackWindow::clear() {
    name_.clear();
    lines_ = LineBuffer();
    hasLog_ = false;
    setWindowTitle(tr("Flugweg"));
    view_->setPicture(nullptr);
}

void TrackWindow::closeEvent(QCloseEvent* event) {
    clear();
    QWidget::closeEvent(event);
}

void TrackWindow::redraw() {
    // The steps, records and thinned lines are made once here; painting only draws them.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        view_->setPicture(
            std::make_shared<const PreparedPicture>(preparePicture(makeTrackPicture(lines_, dZ_))));
    } catch (const std::exception&) {
        view_->setPicture(nullptr);
    }
    QGuiApplication::restoreOverrideCursor();
}

} // namespace flugweg
