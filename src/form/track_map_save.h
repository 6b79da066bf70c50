#pragma once

#include "export/map_format.h"

#include <string>
#include <vector>

namespace flugweg {

// An entry of the track window's context menu that saves what it shows.
struct MapSaveItem {
    std::string text; // "Als KML speichern…"
    MapFormat format;
};

// The track window's save entries in menu order: KML, KMZ (where this build writes it), GPX.
std::vector<MapSaveItem> mapSaveItems();
// "KML", "KMZ", "GPX": the format's name in the save dialog's title and filter.
const char* mapFormatName(MapFormat format) noexcept;

class FormDialogs;
class LogPreview;
class TargetFolderChooser;
class TrackPreview;

// "Als KML speichern…", "Als KMZ speichern…" and "Als GPX speichern…" in the track window: what it
// shows, the log's climbs and glides at the window's dZ, saved as a map file. The save dialog
// follows the overlays' folder rule: it starts in the target folder with the overlay's name in the
// format's extension, and the folder chosen becomes the target folder.
class TrackMapSave {
public:
    TrackMapSave(FormDialogs& dialogs, const TrackPreview& track, const LogPreview& preview,
                 TargetFolderChooser& target)
        : dialogs_(dialogs), track_(track), preview_(preview), target_(target) {}

    // Does nothing while the track window shows no log's picture.
    void save(MapFormat format);

private:
    FormDialogs& dialogs_;
    const TrackPreview& track_;
    const LogPreview& preview_;
    TargetFolderChooser& target_;
};

} // namespace flugweg
