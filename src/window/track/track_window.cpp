/*
 * Shows one log's picture in a window and keeps it in step with the log and dZ asked for. Each
 * request goes to requests_, whose answer tells follow() to do nothing, to wait or to make the
 * picture at once. A picture from the worker arrives through a queued takePicture(), and both ways
 * end in showPicture().
 */
#include "window/track/track_window.h"

#include "form/file_problem_text.h"
#include "form/track_map_save.h"
#include "window/dialogs.h"
#include "window/track/track_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <optional>

namespace flugweg {

TrackWindow::TrackWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      // Queued to the window's thread; dropped if the window is gone by then.
      requests_([this] {
          QMetaObject::invokeMethod(this, &TrackWindow::takePicture, Qt::QueuedConnection);
      }) {
    view_ = new TrackView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setWindowTitle(tr("Flugweg"));
    resize(view_->sizeHint());
    // Saving what the window shows: its context menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [text, format] : mapSaveItems()) {
        auto* action = new QAction(QString::fromStdString(text), this);
        connect(action, &QAction::triggered, this, [this, format] { emit saveMapAsked(format); });
        addAction(action);
    }
}

void TrackWindow::showLog(const QString& name, std::shared_ptr<const LineBuffer> lines, float dZ) {
    name_ = name;
    setWindowTitle(tr("Flugweg – %1").arg(name));
    view_->setPicture(nullptr); // no other log's picture under this one's name meanwhile
    follow(requests_.showLog(std::move(lines), dZ));
}

void TrackWindow::setDz(float dZ) {
    follow(requests_.setDz(dZ));
}

void TrackWindow::clear() {
    requests_.clear();
    name_.clear();
    // A request dropped while waiting would otherwise leave the busy cursor behind.
    unsetCursor();
    setWindowTitle(tr("Flugweg"));
    view_->setPicture(nullptr);
}

void TrackWindow::showText(const QString& name, const QString& text) {
    // Must come first, as it resets the title and the view set below. The name stays empty:
    // logName() does not report this log.
    clear();
    setWindowTitle(tr("Flugweg – %1").arg(name));
    view_->setText(text);
}

void TrackWindow::closeEvent(QCloseEvent* event) {
    clear();
    QWidget::closeEvent(event);
    emit closed();
}

void TrackWindow::follow(TrackPictureRequests::Next next) {
    switch (next) {
    case TrackPictureRequests::Next::Nothing:
        break;
    case TrackPictureRequests::Next::Wait:
        setCursor(Qt::BusyCursor);
        break;
    case TrackPictureRequests::Next::MakeNow:
        unsetCursor();
        // Making the picture here blocks the whole application, so the cursor covers all its
        // windows. Override cursors stack, so each one set needs its restore.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        showPicture(requests_.makeNow());
        QGuiApplication::restoreOverrideCursor();
        break;
    }
}

void TrackWindow::showPicture(PictureHandle picture) {
    if (picture) {
        view_->setPicture(std::move(picture));
    } else {
        view_->setText(displayText(pictureNotMadeText()));
    }
}

void TrackWindow::takePicture() {
    // No value leaves the view and cursor as they are. A value holding an empty handle is
    // different: the picture could not be made, and showPicture() puts a text in its place.
    if (std::optional<PictureHandle> picture = requests_.take()) {
        unsetCursor();
        showPicture(std::move(*picture));
    }
}

} // namespace flugweg
