#pragma once

// The handlers whose rules live in the form logic, which this window is not yet connected to.
// Each names itself here, so that every such place is found by searching for `unwired`; the
// window does nothing else for these events until the form logic takes them.
namespace flugweg::win32::unwired {

// The handler `name` ran; with FLUGWEG_TRACE_UNWIRED set, it is written to the debugger output.
void handler(const char* name);

} // namespace flugweg::win32::unwired
