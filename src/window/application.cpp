#include "window/application.h"

#include "platform/large_block_memory.h"
#include "version_info.h"
#include "window/glyphs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

namespace flugweg {

bool loadQtGerman() {
    // The window speaks German whatever the desktop's language, Qt's own texts included (file
    // dialogs, Yes and No, the question before a file is replaced). Debian keeps the catalogs in
    // qt6-translations-l10n; windeployqt puts them beside the program.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

void prepareApplication() {
    platform::returnLargeBlocksWhenFreed(); // the window shows one long log after another
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    loadQtGerman();
    QCoreApplication::setApplicationName(QStringLiteral("flugweg"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(fileVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("flugweg"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(globeIconImage())));
}

} // namespace flugweg
