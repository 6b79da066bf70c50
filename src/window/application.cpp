#include "window/application.h"

#include "version_info.h"
#include "window/glyphs.h"

#include <QApplication>
#include <QPixmap>

namespace flugweg {

void prepareApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("flugweg"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(fileVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("flugweg"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(globeIconImage())));
}

} // namespace flugweg
