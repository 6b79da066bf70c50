#pragma once

#include "conversion/line_buffer.h"
#include "export/map_format.h"
#include "picture/picture_worker.h"
#include "picture/track_picture_requests.h"

#include <QWidget>
#include <cstddef>
#include <memory>

namespace flugweg {

class TrackView;
struct PreparedPicture;

// The flight of one log as the conversion would write it at the window's dZ, in a window of its
// own beside the main window. It shares the log's lines with the preview, so that a new dZ is
// drawn without reading the file again.
class TrackWindow final : public QWidget {
    Q_OBJECT

public:
    // A log of this many lines or more is pictured on a worker thread, so that the windows keep
    // answering while it is made; until it is ready the view shows the picture before it (none
    // for a new log). A shorter log takes milliseconds and is drawn at once.
    static constexpr std::size_t backgroundLines = PictureWorker::backgroundLines;

    explicit TrackWindow(QWidget* parent = nullptr);

    // Draws the log `name` with `lines` at `dZ`. The picture works on a template of its own, so
    // looking never moves the KindByte that the next conversion starts with.
    void showLog(const QString& name, std::shared_ptr<const LineBuffer> lines, float dZ);
    void showLog(const QString& name, LineBuffer lines, float dZ) {
        showLog(name, std::make_shared<const LineBuffer>(std::move(lines)), dZ);
    }
    // Draws the same log at another dZ; nothing to do when it is the one drawn.
    void setDz(float dZ);
    // Forgets the log: the window shows nothing until the next one.
    void clear();
    // Forgets the log and shows `text` about the log `name` instead of its picture.
    void showText(const QString& name, const QString& text);

    const QString& logName() const noexcept { return name_; }
    float dZ() const noexcept { return requests_.dZ(); }
    TrackView* view() const noexcept { return view_; }
    // Whether the picture asked for is being made on the worker thread.
    bool drawing() const noexcept { return requests_.drawing(); }

signals:
    // The user closed the window.
    void closed();
    // "Als KML speichern…" or "Als GPX speichern…" from the window's context menu.
    void saveMapAsked(flugweg::MapFormat format);

protected:
    // Lets go of the lines; the next opening shows the log then previewed.
    void closeEvent(QCloseEvent* event) override;

private:
    void follow(TrackPictureRequests::Next next);
    void takePicture();
    // The picture, or where it could not be made the reason in its place; the log stays, so
    // that another dZ tries again.
    void showPicture(PictureHandle picture);

    TrackView* view_ = nullptr;
    QString name_;
    TrackPictureRequests requests_; // last: its worker stops before the rest goes
};

} // namespace flugweg
