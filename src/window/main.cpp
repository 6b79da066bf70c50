#include "window/application.h"
#include "window/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    flugweg::prepareApplication();
    flugweg::MainWindow form;
    form.show();
    return QApplication::exec();
}
