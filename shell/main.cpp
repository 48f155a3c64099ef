// The program: one optional argument, the design file to open.
#include <QApplication>

#include "shell/KorvandelApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CKorvandelApp app(QApplication::arguments());
    return app.Run();
}
