// Any bytes as a log, its file name and its task names through the KML and GPX writers: libxml2
// must read every document as well-formed XML 1.0 (no recovery), whatever the bytes.

#include "conversion/line_buffer.h"
#include "export/map_export.h"
#include "fuzz_check.h"

#include <cstdint>
#include <libxml/parser.h>
#include <string>
#include <string_view>

using flugweg::fuzz::check;

namespace {

bool wellFormed(const std::string& document) {
    xmlDocPtr parsed =
        xmlReadMemory(document.data(), static_cast<int>(document.size()), "map.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    if (parsed == nullptr) {
        return false;
    }
    xmlFreeDoc(parsed);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    xmlInitParser();
    return 0;
}

// The first byte chooses dZ and how many of the following bytes are the log's file name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const float dZ = static_cast<float>(data[0] & 0x7);
    const std::size_t nameLength = std::min<std::size_t>(data[0] >> 3, size - 1);
    const std::string_view name = all.substr(1, nameLength);
    const flugweg::LineBuffer lines{std::string(all.substr(1 + nameLength))};
    const flugweg::MapExport map =
        flugweg::prepareMapExport(lines, dZ, flugweg::AltitudeChoice::Auto);
    for (const flugweg::MapFormat format : {flugweg::MapFormat::Kml, flugweg::MapFormat::Gpx}) {
        flugweg::MemorySink sink;
        flugweg::writeMap(format, map, name, sink);
        check(wellFormed(sink.data()), format == flugweg::MapFormat::Kml
                                           ? "the KML is well-formed XML"
                                           : "the GPX is well-formed XML");
    }
    return 0;
}
