#pragma once

namespace flugweg {

// Gives the running application the program's name, version data and icon, Qt's own texts in
// German, and the memory of a log it let go of back to the system.
void prepareApplication();

// Installs Qt's German catalog; false when it is not installed (Qt's texts stay English then).
bool loadQtGerman();

} // namespace flugweg
