/*
 * Gets a template from the user's file choice into the command context. The template path doubles
 * as the loaded flag: it changes only after the bytes were accepted, so a cancelled dialog, a
 * failed read or a rejected file leaves the placeholder and the next call asks again.
 */
#include "window/command/template_loading.h"

#include "conversion/overlay_template.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "window/command/command_context.h"
#include "window/dialogs.h"
#include "window/directory_list_box.h"
#include "window/drive_combo_box.h"

#include <optional>
#include <vector>

namespace flugweg {

bool loadTemplate(CommandContext& context) {
    if (context.templatePath != templatePlaceholder) {
        return true;
    }
    const std::optional<std::string> chosen =
        context.dialogs.openTemplate(context.templateStartFolder);
    if (!chosen) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    try {
        // Reads no more than a template needs, so a longer file is fine, while a 100-byte one is
        // reported as 100 bytes.
        bytes = platform::readFilePrefix(*chosen, OverlayTemplate::size);
    } catch (const platform::FileError& error) {
        context.dialogs.errorMessage(fromPlatformPath(*chosen) + u'\n' +
                                     fromPlatformPath(error.reason()));
        return false;
    }
    if (!OverlayTemplate::fromBytes(bytes, context.overlayTemplate)) {
        context.dialogs.errorMessage(
            fromPlatformPath(*chosen) +
            QStringLiteral("\nKeine Overlay-Vorlage: %1 Bytes, eine Vorlage hat mindestens %2.")
                .arg(bytes.size())
                .arg(OverlayTemplate::size));
        return false;
    }
    context.templatePath = *chosen;
    // The template is loaded even where its folder cannot be entered; the target stays put then.
    context.targetFolder.setFolder(platform::parentFolder(*chosen));
    // Takes the file's whole path, where the folder list above needs the parent folder.
    context.targetDrive.setDrive(*chosen);
    return true;
}

} // namespace flugweg
