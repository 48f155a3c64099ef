// The toolkit's application object with the last line of defence of the error report: an error
// that a handler let escape is reported where the toolkit hands the event over, instead of ending
// the program.
#pragma once

#include <QApplication>

class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};
