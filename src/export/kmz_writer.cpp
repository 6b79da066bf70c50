/*
 * Packs the KML into a zip archive held in memory, or throws where FLUGWEG_KMZ is off. writeKmz
 * has writeKml fill a memory sink, lets libzip compress those bytes into a buffer source, then
 * reads that source back. The caller's sink is written once, at the very end, so a libzip failure,
 * thrown by zipFailed, leaves it untouched.
 */
#include "export/map_writers.h"

#include <stdexcept>

#if FLUGWEG_KMZ

#include <memory>
#include <vector>
#include <zip.h>

// KMZ: the KML as doc.kml in a zip archive, deflated by libzip.

namespace flugweg {
namespace {

// A fixed time for the archive's entry, so that one log gives the same bytes on every run.
constexpr time_t entryTime = 946684800; // 2000-01-01 00:00 UTC

[[noreturn]] void zipFailed(const char* what, zip_error_t* error) {
    // The message is copied before zip_error_fini, which may release the string it comes from.
    const std::string text = std::string("KMZ: ") + what + ": " + zip_error_strerror(error);
    zip_error_fini(error);
    throw std::runtime_error(text);
}

// libzip counts references to a source; this gives back one of them.
struct SourceFree {
    void operator()(zip_source_t* source) const noexcept { zip_source_free(source); }
};

} // namespace

void writeKmz(const MapSource& source, ByteSink& out) {
    MemorySink kml;
    writeKml(source, kml);
    const std::string& document = kml.data();

    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> archiveBytes(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!archiveBytes) {
        zipFailed("no room for the archive", &error);
    }
    zip_source_keep(archiveBytes.get()); // zip_close must not free it: the bytes are read after
    zip_t* archive = zip_open_from_source(archiveBytes.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zipFailed("cannot start the archive", &error);
    }
    // The last 0 leaves the bytes with kml, uncopied, so kml must live until zip_close has
    // compressed them.
    zip_source_t* entry = zip_source_buffer(archive, document.data(), document.size(), 0);
    const zip_int64_t index =
        entry == nullptr ? -1 : zip_file_add(archive, "doc.kml", entry, ZIP_FL_ENC_UTF_8);
    // zip_close comes last because it writes the archive and, on success, frees it. After a
    // failure the archive still exists and needs zip_discard.
    if (index < 0 ||
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) !=
            0 ||
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), entryTime, 0) != 0 ||
        zip_close(archive) != 0) {
        // Only a successful zip_file_add hands entry over to the archive; otherwise it is still
        // ours to free.
        if (index < 0 && entry != nullptr) {
            zip_source_free(entry);
        }
        // The error belongs to the archive, so it is taken over before the archive is discarded.
        zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)), 0);
        zip_discard(archive);
        zipFailed("cannot write the archive", &error);
    }
    zip_stat_t stat;
    if (zip_source_stat(archiveBytes.get(), &stat) != 0 ||
        zip_source_open(archiveBytes.get()) != 0) {
        zipFailed("cannot read the archive", zip_source_error(archiveBytes.get()));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = zip_source_read(archiveBytes.get(), bytes.data(), bytes.size());
    zip_source_close(archiveBytes.get());
    // A short read counts as a failure just as -1 does.
    if (read != static_cast<zip_int64_t>(bytes.size())) {
        zipFailed("cannot read the archive", zip_source_error(archiveBytes.get()));
    }
    zip_error_fini(&error);
    out.write(bytes);
}

} // namespace flugweg

#else

namespace flugweg {

void writeKmz(const MapSource&, ByteSink&) {
    throw std::runtime_error("KMZ: this build has no zip library");
}

} // namespace flugweg

#endif
