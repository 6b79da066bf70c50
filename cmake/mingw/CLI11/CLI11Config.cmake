# CLI11 for the cross build: the build machine's header-only copy (Debian's libcli11-dev), copied
# into the build folder on its own, so that no other header of the host's /usr/include reaches
# the Windows compiler.
set(FLUGWEG_CLI11_HEADERS "/usr/include/CLI" CACHE PATH "Folder of the CLI11 headers (CLI/CLI.hpp)")
if(NOT EXISTS "${FLUGWEG_CLI11_HEADERS}/CLI.hpp")
    set(CLI11_FOUND FALSE)
    set(CLI11_NOT_FOUND_MESSAGE "no CLI11 headers in ${FLUGWEG_CLI11_HEADERS} (Debian: libcli11-dev)")
    return()
endif()

set(_flugwegCli11Include "${CMAKE_BINARY_DIR}/cli11/include")
file(COPY "${FLUGWEG_CLI11_HEADERS}/" DESTINATION "${_flugwegCli11Include}/CLI")
if(NOT TARGET CLI11::CLI11)
    add_library(CLI11::CLI11 INTERFACE IMPORTED)
    set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_flugwegCli11Include}")
endif()
set(CLI11_FOUND TRUE)
