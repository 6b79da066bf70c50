// Build tool: turns the program's 32 x 32 icon into the sizes desktops ask for, as PNG files in
// a hicolor theme tree, and into a Windows .ico for the installer.
//   flugweg_icon_set ICON.png OUTPUT_FOLDER
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Whole multiples keep the drawn pixels sharp; other sizes are smoothed.
QImage scaled(const QImage& icon, int size) {
    const bool whole = size % icon.width() == 0;
    return icon
        .scaled(size, size, Qt::IgnoreAspectRatio,
                whole ? Qt::FastTransformation : Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

void put16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>(value >> 8));
}

void put32(QByteArray& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// An icon image as Windows reads it everywhere: a 32-bit bitmap, rows bottom-up, with the
// 1-bit mask after it (set where fully transparent).
QByteArray bitmapEntry(const QImage& image) {
    const int size = image.width();
    const int maskRow = ((size + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(2 * size)); // colour and mask stacked
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(size * size * 4 + maskRow * size));
    for (int i = 0; i < 4; ++i) {
        put32(out, 0);
    }
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            put32(out, image.pixel(x, y)); // 0xAARRGGBB is B, G, R, A in memory order
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

QByteArray pngEntry(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// 16 to 48 pixels as bitmaps, 256 as PNG, as Windows Vista and later read them.
QByteArray icoFile(const QImage& icon) {
    const std::vector<int> sizes{16, 24, 32, 48, 256};
    std::vector<QByteArray> entries;
    for (const int size : sizes) {
        const QImage image = scaled(icon, size);
        entries.push_back(size < 256 ? bitmapEntry(image) : pngEntry(image));
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, static_cast<std::uint16_t>(sizes.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const char side = static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]);
        out.append(side);
        out.append(side);
        out.append('\0'); // no palette
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<std::uint32_t>(entries[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const QByteArray& entry : entries) {
        out.append(entry);
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON.png OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "%s: cannot read the icon\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(apps) || !scaled(icon, size).save(apps + "/flugweg.png")) {
            std::fprintf(stderr, "%s: cannot write the %d pixel icon\n", qPrintable(apps), size);
            return 1;
        }
    }
    if (!writeFile(folder + "/flugweg.ico", icoFile(icon))) {
        std::fprintf(stderr, "%s: cannot write flugweg.ico\n", argv[2]);
        return 1;
    }
    return 0;
}
