/*
 * Saves the log shown in the track window as a map file and supplies the menu entries for it.
 * save() goes from the shown log to its lines, a suggested name, the user's choice of file, the
 * move of the target folder and last the writing. A step that is cancelled or reports an error
 * ends the save there.
 */
#include "form/track_map_save.h"

#include "conversion/output_name.h"
#include "export/map_export.h"
#include "export/map_writers.h"
#include "form/file_problem_text.h"
#include "form/form_dialogs.h"
#include "form/log_preview.h"
#include "form/target_folder.h"
#include "form/track_preview.h"
#include "platform/file_io.h"
#include "platform/paths.h"

#include <exception>

namespace flugweg {

std::vector<MapSaveItem> mapSaveItems() {
    std::vector<MapSaveItem> items{{"Als KML speichern…", MapFormat::Kml}};
    if (kmzWritten) {
        items.push_back({"Als KMZ speichern…", MapFormat::Kmz});
    }
    items.push_back({"Als GPX speichern…", MapFormat::Gpx});
    return items;
}

const char* mapFormatName(MapFormat format) noexcept {
    switch (format) {
    case MapFormat::Kml:
        return "KML";
    case MapFormat::Kmz:
        return "KMZ";
    // GPX leaves the switch for the final return, which also covers a value outside the
    // enumerators.
    case MapFormat::Gpx:
        break;
    }
    return "GPX";
}

void TrackMapSave::save(MapFormat format) {
    const std::optional<std::string>& log = track_.shownLog();
    if (!log) {
        return;
    }
    // The preview holds the lines the window was given unless the user has moved on since;
    // then they are read again.
    std::shared_ptr<const LineBuffer> lines;
    // Both tests are needed: the preview can already name this log while the rest of it is still
    // being read, and a map made then would lack the end of the flight.
    if (preview_.entry() == *log && preview_.complete()) {
        lines = preview_.sharedLines();
    } else {
        platform::Result<LineBuffer> read = platform::readLogLines(*log);
        if (!read) {
            dialogs_.showError(*log + '\n' + reasonText(read.error()));
            return;
        }
        lines = std::make_shared<const LineBuffer>(std::move(*read));
    }

    const std::string_view logName = platform::fileNameOf(*log);
    std::string name = overlayName(*lines, logName);
    // "a.ovl" is cut to "a" before the map's extension is added; a name without that ending is
    // only added to.
    if (name.ends_with(".ovl")) {
        name.resize(name.size() - 4);
    }
    name += mapExtension(format);
    const std::optional<std::string> target = dialogs_.askMapFile(format, name, target_.folder());
    if (!target) {
        return;
    }
    // The folder moves before anything is written, so it stays the target folder even when the
    // writing fails.
    if (!target_.moveTo(platform::parentFolder(*target))) {
        dialogs_.showError(*target);
        return;
    }
    // Both ways to fail only fill in this text, so the sink is already destroyed when the error
    // dialog opens.
    std::string failure;
    try {
        const MapExport map = prepareMapExport(*lines, track_.shownDz(), AltitudeChoice::Auto);
        platform::AtomicFileSink sink(*target);
        writeMap(format, map, logName, sink);
        const platform::Result<void> committed = sink.commit();
        if (committed) {
            return;
        }
        failure = reasonText(committed.error());
    } catch (const std::exception&) { // no memory for the picture of a huge log
        failure = tooLargeToHoldText();
    }
    dialogs_.showError(*target + '\n' + failure);
}

} // namespace flugweg
