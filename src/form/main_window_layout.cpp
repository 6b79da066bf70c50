/*
 * Holds the main window's controls as one constant table and answers questions about it. The rows
 * are the single source: the list of controls, the tab order, the lookup by role and the panel's
 * size are all read from them, so a changed row reaches each of these without further edits. The
 * order of the rows is the order in which controls are made, and is independent of the order of
 * the roles in their enumeration. Nothing here changes at run time, so references and spans into
 * the table stay valid as long as the program runs.
 */
#include "form/main_window_layout.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace flugweg::main_window {
namespace {

// The panel begins where the splitter ends: at left 3, with a width of 780 - 3 = 777, which is
// also the width of the preview on it. Places on the panel count from the panel's edge, so a
// control at left 371 there stands at 374 in the window's client area.
constexpr int splitterWidth = 3;

using enum ControlRole;
using K = ControlKind;
using P = ControlParent;
using F = ControlFont;
using G = Growth;

// Labels and tool buttons take no focus and have no tab stop; the windowed controls after them
// stand in their tab order, the preview (reached by a click only) between the drive list and
// the target folder list.
constexpr ControlLayout table[] = {
    // clang-format off
    // role                 name                   kind              parent    place {left, top, width, height}     caption                               font        tab growth
    {splitter,            "splitter",            K::splitter,     P::window, {0, 0, splitterWidth, clientHeight}, "",                                  F::window,  0, G::Fixed},
    {controlPanel,        "controlPanel",        K::panel,        P::window, {splitterWidth, 0, clientWidth - splitterWidth, clientHeight}, "",        F::window,  0, G::Fixed},
    {sourceHeading,       "sourceHeading",       K::label,        P::panel,  {0, 2, 178, 16},     "Auswahl der *.igc Dateien",         F::heading, 0, G::Fixed},
    {targetHeading,       "targetHeading",       K::label,        P::panel,  {446, 2, 225, 16},   "Zielverzeichnis der *.ovl Dateien", F::heading, 0, G::Right},
    {searchMaskLabel,     "searchMaskLabel",     K::label,        P::panel,  {164, 24, 56, 13},   "Suchmaske",                         F::window,  0, G::Fixed},
    {dminLabel,           "dminLabel",           K::label,        P::panel,  {375, 169, 62, 13},  "Abstand (km)",                      F::window,  0, G::Right},
    {dzLabel,             "dzLabel",             K::label,        P::panel,  {375, 209, 28, 13},  "dz (m)",                            F::window,  0, G::Right},
    {refreshButton,       "refreshButton",       K::toolButton,   P::panel,  {0, 24, 65, 37},     "Refresh",                           F::window,  0, G::Fixed},
    {convertButton,       "convertButton",       K::toolButton,   P::panel,  {371, 64, 73, 41},   "Konvertieren",                      F::window,  0, G::Right},
    {folderTree,          "folderTree",          K::tree,         P::panel,  {0, 64, 161, 185},   "",                                  F::window,  1, G::TallBeside},
    {searchMaskField,     "searchMaskField",     K::edit,         P::panel,  {164, 40, 76, 21},   "*.igc",                             F::window,  2, G::Fixed},
    {searchButton,        "searchButton",        K::button,       P::panel,  {250, 40, 55, 21},   "Suchen",                            F::window,  3, G::Fixed},
    {selectAllButton,     "selectAllButton",     K::button,       P::panel,  {314, 40, 55, 21},   "Alle",                              F::window,  4, G::Fixed},
    {fileList,            "fileList",            K::fileList,     P::panel,  {164, 64, 205, 185}, "",                                  F::window,  5, G::FileList},
    {dminField,           "dminField",           K::settingEdit,  P::panel,  {376, 184, 44, 21},  "",                                  F::window,  6, G::Right},
    {dzField,             "dzField",             K::settingEdit,  P::panel,  {376, 224, 44, 21},  "",                                  F::window,  7, G::Right},
    // The height is the closed box's.
    {targetDriveBox,      "targetDriveBox",      K::driveBox,     P::panel,  {446, 40, 132, 19},  "",                                  F::window,  8, G::Right},
    {previewList,         "previewList",         K::lineList,     P::panel,  {0, 288, 777, 113},  "",                                  F::window,  0, G::Preview},
    {targetFolderList,    "targetFolderList",    K::folderList,   P::panel,  {446, 64, 329, 185}, "",                                  F::window,  9, G::TallRight},
    {targetFolderCaption, "targetFolderCaption", K::captionPanel, P::panel,  {446, 250, 329, 21}, "",                                  F::bold,    0, G::BelowRight},
    {sourceFolderCaption, "sourceFolderCaption", K::captionPanel, P::panel,  {0, 250, 369, 21},   "",                                  F::bold,    0, G::Below},
    {dminSpin,            "dminSpin",            K::spin,         P::panel,  {424, 184, 20, 25},  "",                                  F::window,  0, G::Right},
    {dzSpin,              "dzSpin",              K::spin,         P::panel,  {424, 224, 20, 25},  "",                                  F::window,  0, G::Right},
    {searchAnimation,     "searchAnimation",     K::animation,    P::window, {385, 112, 48, 50},  "",                                  F::window,  0, G::CentredOnList},
    // clang-format on
};
// Compares only the number of rows with the number of roles; a role listed twice in place of
// another would pass here and show up in control(). The count is taken from searchAnimation, so a
// new role has to go before it in the enumeration.
static_assert(std::size(table) == controlRoleCount);

} // namespace

std::span<const ControlLayout> controls() {
    return table;
}

// Sorts by the tab numbers, so the result does not depend on where a row stands in the table. The
// numbers must differ from each other, since the sort does not keep the order of equal ones.
std::vector<ControlRole> tabStops() {
    // Pointers suffice, as the rows outlive the call.
    std::vector<const ControlLayout*> rows;
    for (const ControlLayout& row : table) {
        if (row.tabOrder > 0) {
            rows.push_back(&row);
        }
    }
    std::ranges::sort(rows, {}, &ControlLayout::tabOrder);
    std::vector<ControlRole> stops;
    for (const ControlLayout* row : rows) {
        stops.push_back(row->role);
    }
    return stops;
}

// Searches by role instead of using the role as an index, because the two orders differ:
// refreshButton is 4 in the enumeration but stands at index 7 of the table.
const ControlLayout& control(ControlRole role) {
    for (const ControlLayout& row : table) {
        if (row.role == role) {
            return row;
        }
    }
    // Reached only when the table lacks the role, which is a mistake in the table and not
    // something a caller can recover from by trying again.
    throw std::logic_error("a control role without a row");
}

ScreenRect panelPlace() {
    return control(controlPanel).place;
}

// The window font leaves the switch and shares the return at the end, so a value outside the
// enumeration gets that font too.
FontLook fontLook(ControlFont font) {
    switch (font) {
    case ControlFont::bold:
        return boldFont;
    case ControlFont::heading:
        return headingFont;
    case ControlFont::window:
        break;
    }
    return windowFont;
}

} // namespace flugweg::main_window
