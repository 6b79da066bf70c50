#include "version_info.h"
#include "window/glyphs.h"
#include "window/main_window.h"

#include <QApplication>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("flugweg"));
    QApplication::setApplicationVersion(QString::fromLatin1(flugweg::fileVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("flugweg"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(flugweg::globeIconImage())));

    flugweg::TForm1 form;
    form.show();
    return QApplication::exec();
}
