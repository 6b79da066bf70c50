#pragma once

#include "form/window_growth.h"
#include "form/window_placement.h"

#include <span>
#include <vector>

namespace flugweg {

// The main window described once, for every front end: its size and caption, and each control's
// role, kind, place, caption, font, tab stop and growth. A front end makes its controls from
// these rows, in their order, and renders each kind in its own toolkit; tests check the windows
// against them.

// Every control of the main window, by its role.
enum class ControlRole {
    splitter,
    controlPanel,
    sourceHeading,
    targetHeading,
    refreshButton,
    searchMaskLabel,
    searchMaskField,
    searchButton,
    selectAllButton,
    targetDriveBox,
    folderTree,
    fileList,
    convertButton,
    targetFolderList,
    dminLabel,
    dminField,
    dminSpin,
    dzLabel,
    dzField,
    dzSpin,
    sourceFolderCaption,
    targetFolderCaption,
    previewList,
    searchAnimation,
};
inline constexpr int controlRoleCount = static_cast<int>(ControlRole::searchAnimation) + 1;

// What a control is; each front end renders a kind one way.
enum class ControlKind {
    splitter,     // the strip left of the panel, showing a resizing cursor
    panel,        // a plain panel holding controls
    label,        // text; sized to its text where the face is wider than the layout's
    toolButton,   // a flat button with its glyph above its caption, never taking the focus
    button,       // a push button
    edit,         // a line of text
    settingEdit,  // a setting's field: the form checks each key
    spin,         // the up and down arrows beside a setting's field
    tree,         // the drives and folders
    fileList,     // the found logs: several selected at once, paths shortened to fit
    driveBox,     // the drives, dropping down
    folderList,   // the target folder's parents and subfolders
    captionPanel, // a raised panel showing a folder in bold
    lineList,     // the preview's lines, taking the focus only by a click
    animation,    // the search's animation, hidden until a search runs
};

// Where a control sits: on the window itself or on the control panel, right of the splitter.
enum class ControlParent { window, panel };

// The window's fonts: the dialog font, its bold form, and the headings' larger bold one.
enum class ControlFont { window, bold, heading };

struct FontLook {
    int pixels; // the face's height in pixels at 96 dots per inch
    bool bold;
};

// One row of the table. Places are in pixels at 96 dots per inch, in the parent's client area.
// `caption` (UTF-8) is the text a control starts with; a captioned panel and a setting field
// start empty, the form gives them their text. `tabOrder` counts the tab stops from 1; 0 is
// none.
struct ControlLayout {
    ControlRole role;
    const char* name;
    ControlKind kind;
    ControlParent parent;
    ScreenRect place;
    const char* caption;
    ControlFont font;
    int tabOrder;
    Growth growth;
};

namespace main_window {

// The window's caption (UTF-8).
inline constexpr const char* caption = "Konvertierung von *.igc Dateien in *.ovl Dateien für Karvo";
// The window's outer place, frame included, at 96 dots per inch.
inline constexpr ScreenRect outerPlace{5, 107, 788, 455};
// Its client area.
inline constexpr int clientWidth = 780;
inline constexpr int clientHeight = 428;
// Pixels at 96 dots per inch; the window font's face is a small sans serif.
inline constexpr FontLook windowFont{11, false};
inline constexpr FontLook boldFont{11, true};
inline constexpr FontLook headingFont{13, true};
// The rows of the file list and the preview.
inline constexpr int listRowHeight = 13;
// The folder tree's indentation per level.
inline constexpr int treeIndent = 19;

// Every control in the order it is made: labels and tool buttons first, then the windowed
// controls in their tab order, the panels and spin buttons, and last the animation, which lies
// over the panel.
std::span<const ControlLayout> controls();
// The controls with a tab stop, in their tab order.
std::vector<ControlRole> tabStops();
// The row of `role`.
const ControlLayout& control(ControlRole role);
// The control panel's laid-out size: the size its controls' places and growth refer to.
ScreenRect panelPlace();
FontLook fontLook(ControlFont font);

} // namespace main_window
} // namespace flugweg
