#pragma once

namespace flugweg {

// Gives the running application the program's name, version data and icon, and Qt's own
// texts in German.
void prepareApplication();

// Installs Qt's German catalog; false when it is not installed (Qt's texts stay English then).
bool loadQtGerman();

} // namespace flugweg
