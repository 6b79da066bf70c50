#include "window/application.h"
#include "window/main_window.h"

#include <QApplication>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv); // takes Qt's own options out of argv
    flugweg::prepareApplication();
    flugweg::MainWindow form;
    form.show();
    // Logs and folders named on the command line ("Öffnen mit" of a file manager), as bytes.
    form.start(std::vector<std::string>(argv + 1, argv + argc));
    return QApplication::exec();
}
