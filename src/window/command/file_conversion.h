#pragma once

namespace flugweg {

struct CommandContext;

// What became of the entry handed to convertFile.
enum class FileOutcome {
    Converted,  // written; the entry is gone
    Dropped,    // not an .igc name; the entry is gone without a word
    Cancelled,  // the save dialog was cancelled; the entry is gone, nothing written
    Failed,     // reported; the entry is gone, no output written or changed
    Unreadable, // the log could not be read: reported, the entry stays in its place unselected
};

// Converts the log of the file list's entry at `position`: loads it into the preview, asks for
// the output name (proposed from the flight date), moves the target folder to the chosen one
// and writes the overlay, so that it appears complete or not at all.
FileOutcome convertFile(CommandContext& context, int position);

} // namespace flugweg
