#pragma once

namespace flugweg {

// Gives the running application the program's name, version data and icon.
void prepareApplication();

} // namespace flugweg
