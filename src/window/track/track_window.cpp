#include "window/track/track_window.h"

#include "picture/prepared_picture.h"
#include "picture/window_picture.h"
#include "window/track/track_view.h"

#include <QCloseEvent>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <stdexcept>

namespace flugweg {
namespace {

using PictureHandle = std::shared_ptr<const PreparedPicture>;

// The steps, records, thinned lines and figures of a log; painting only draws them. None when
// the log cannot be pictured.
PictureHandle makePicture(const LineBuffer& lines, float dZ) {
    try {
        return std::make_shared<const PreparedPicture>(windowPicture(lines, dZ));
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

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
    lines_ = std::make_shared<const LineBuffer>(std::move(lines));
    dZ_ = dZ;
    hasLog_ = true;
    setWindowTitle(tr("Flugweg – %1").arg(name));
    view_->setPicture(nullptr); // no other log's picture under this one's name meanwhile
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
    ++request_;
    name_.clear();
    lines_.reset();
    hasLog_ = false;
    drawing_ = false;
    unsetCursor();
    setWindowTitle(tr("Flugweg"));
    view_->setPicture(nullptr);
}

void TrackWindow::showText(const QString& name, const QString& text) {
    clear();
    setWindowTitle(tr("Flugweg – %1").arg(name));
    view_->setText(text);
}

void TrackWindow::closeEvent(QCloseEvent* event) {
    clear();
    QWidget::closeEvent(event);
}

void TrackWindow::redraw() {
    ++request_;
    if (lines_->size() >= backgroundLines) {
        drawInBackground();
        return;
    }
    drawing_ = false;
    unsetCursor();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    view_->setPicture(makePicture(*lines_, dZ_));
    QGuiApplication::restoreOverrideCursor();
}

void TrackWindow::drawInBackground() {
    drawing_ = true;
    setCursor(Qt::BusyCursor);
    // The worker shares the lines, which nobody changes, and nothing else of this window, which
    // may be gone when it is done.
    auto* watcher = new QFutureWatcher<PictureHandle>(this);
    connect(watcher, &QFutureWatcher<PictureHandle>::finished, this,
            [this, watcher, request = request_] {
                watcher->deleteLater();
                if (request != request_) {
                    return;
                }
                drawing_ = false;
                unsetCursor();
                view_->setPicture(watcher->result());
            });
    watcher->setFuture(
        QtConcurrent::run([lines = lines_, dZ = dZ_] { return makePicture(*lines, dZ); }));
}

} // namespace flugweg
