/*
 * Writes a handler's name to the debugger output if the environment asks for it, which is looked
 * up once, at the first call.
 */
#include "win32/unwired.h"

#include "win32/windows_api.h"

#include <string>

namespace flugweg::win32::unwired {

void handler(const char* name) {
    static const bool trace = GetEnvironmentVariableW(L"FLUGWEG_TRACE_UNWIRED", nullptr, 0) > 0;
    if (trace) {
        OutputDebugStringA((std::string("unwired handler: ") + name + "\n").c_str());
    }
}

} // namespace flugweg::win32::unwired
