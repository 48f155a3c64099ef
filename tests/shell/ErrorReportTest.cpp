// An error that escapes a handler is shown with its own text and ends only that handler's work.
#include <QtTest>
#include <stdexcept>

#include "platform/FileErrors.h"
#include "shell/ErrorReport.h"
#include "shell/GuardedApplication.h"
#include "support/RecordingHost.h"

namespace {

// Throws from its event handler, as a handler that meets a file error would without a guard.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("escaped");
        return QObject::event(event);
    }
};

}  // namespace

class ErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void guardedWorkReportsTheErrorsOwnText_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("file error") << 0 << "Access to /x/d.kvd was denied.";
        QTest::newRow("damaged file") << 1 << "Attempted to access /x/d.kvd past its end.";
        QTest::newRow("other error") << 2 << "disk on fire";
        QTest::newRow("no text") << 3 << "An unknown error occurred.";
    }
    void guardedWorkReportsTheErrorsOwnText() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        kv::test::RecordingHost host;
        bool after = false;
        kv::Guarded([&] {
            switch (kind) {
                case 0:
                    throw kv::FileError(kv::FileError::Kind::AccessDenied, u"/x/d.kvd");
                case 1:
                    throw kv::ArchiveError(kv::ArchiveError::Kind::EndOfFile, u"/x/d.kvd");
                case 2:
                    throw std::runtime_error("disk on fire");
                default:
                    throw 42;
            }
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(kv::ToUtf8(host.messages[0].text), text.toStdString());
        QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
    }

    void anErrorThatEscapesAnEventHandlerIsReportedAndTheProgramGoesOn() {
        kv::test::RecordingHost host;
        ThrowingObject object;
        QEvent event(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&object, &event));
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(kv::ToUtf8(host.messages[0].text), std::string("escaped"));
    }
};

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    ErrorReportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ErrorReportTest.moc"
