// The state machine page: name and a comment of several lines, written back when the page is left.
#include <QtTest>
#include <memory>

#include "pages/MachineDlg.h"
#include "shell/QtText.h"
#include "support/PageTesting.h"
#include "support/RecordingHost.h"

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

class MachineDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the page on a shown main window, attached to the fixture's machine.
    void init() {
        NameNotices().clear();
        host_ = std::make_unique<kv::test::RecordingHost>();
        design_ = std::make_unique<kv::test::DesignFixture>();
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->resize(800, 500);
        page_ = new CMachineDlg(mainWindow_.get());
        QVERIFY(page_->Create());
        page_->MoveWindow(QRect(0, 0, 600, 300));
        page_->show();
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_.get()));
        page_->SetObject(design_->machine, RecordNameChanged);
    }
    void cleanup() {
        mainWindow_.reset();
        design_.reset();
        host_.reset();
    }

    void typingTheNameTellsTheTreeAtEveryKeystroke() {
        Retype(NameEdit(), QStringLiteral("Pump"));
        QCOMPARE(NameNotices().size(), std::size_t{4});
        QCOMPARE(NameNotices().back().name, u"Pump");
        QCOMPARE(NameNotices().back().mainWindow, mainWindow_.get());
        QCOMPARE(design_->machine->GetName(), u"M");
        QVERIFY(!design_->doc.IsModified());

        page_->ApplyChanges();
        QCOMPARE(design_->machine->GetName(), u"Pump");
        QVERIFY(design_->doc.IsModified());
    }

    void anEmptyNameIsAccepted() {
        Retype(NameEdit(), QString());
        QCOMPARE(NameNotices().back().name, u"");
        page_->ApplyChanges();
        QCOMPARE(design_->machine->GetName(), u"");
        QVERIFY(host_->messages.empty());
    }

    void enterStartsANewLineAndTabMovesOn() {
        QPlainTextEdit* comment = CommentEdit();
        QCOMPARE(comment->lineWrapMode(), QPlainTextEdit::NoWrap);
        comment->setFocus();
        QTest::keyClicks(comment, QStringLiteral("first"));
        QTest::keyClick(comment, Qt::Key_Return);
        QTest::keyClicks(comment, QStringLiteral("second"));
        QTest::keyClick(comment, Qt::Key_Tab);
        QVERIFY(!comment->hasFocus());
        QCOMPARE(comment->toPlainText(), QStringLiteral("first\nsecond"));
        QCOMPARE(NameNotices().back().comment, u"first\r\nsecond");
        QCOMPARE(design_->machine->GetComment(), u"");

        page_->ApplyChanges();
        QCOMPARE(design_->machine->GetComment(), u"first\r\nsecond");
    }

    // The edit keeps line feeds only; what it showed unchanged goes back as it was stored.
    void aVisitKeepsTheStoredLineBreaks_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n");
        QTest::newRow("LF alone") << QStringLiteral("one\ntwo") << QStringLiteral("one\ntwo");
        QTest::newRow("CR alone") << QStringLiteral("one\rtwo") << QStringLiteral("one\ntwo");
        QTest::newRow("mixed") << QStringLiteral("a\r\nb\nc\rd") << QStringLiteral("a\nb\nc\nd");
    }
    void aVisitKeepsTheStoredLineBreaks() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const Text comment = kv::FromQString(stored);
        page_->ApplyChanges();
        design_->machine->SetComment(comment);
        design_->doc.SetModified(false);

        page_->SetObject(design_->machine, RecordNameChanged);
        QCOMPARE(CommentEdit()->toPlainText(), shown);
        page_->ApplyChanges();
        QCOMPARE(design_->machine->GetComment(), comment);
        QVERIFY(!design_->doc.IsModified());
    }

    void leavingWithoutAChangeMarksNothing() {
        page_->ApplyChanges();
        QVERIFY(!design_->doc.IsModified());
        QVERIFY(NameNotices().empty());
    }

    void theCommentFillsThePageBelowTheName() {
        const QRect name = NameEdit()->geometry();
        const QRect before = CommentEdit()->geometry();
        page_->MoveWindow(QRect(0, 0, 900, 640));
        const QRect client = page_->ClientRect();
        const QRect comment = CommentEdit()->geometry();
        QCOMPARE(comment.left(), client.left() + 7);
        QCOMPARE(comment.x() + comment.width(), client.x() + client.width() - 7);
        QCOMPARE(comment.top(), before.top());
        QCOMPARE(comment.y() + comment.height(), client.y() + client.height() - 7);
        QCOMPARE(NameEdit()->geometry(), name);
    }

private:
    QLineEdit* NameEdit() const { return page_->Control<QLineEdit>(IDC_NAME); }
    QPlainTextEdit* CommentEdit() const { return page_->Control<QPlainTextEdit>(IDC_COMMENT); }

    std::unique_ptr<kv::test::RecordingHost> host_;
    std::unique_ptr<kv::test::DesignFixture> design_;
    std::unique_ptr<QWidget> mainWindow_;
    CMachineDlg* page_ = nullptr;  // owned by the main window
};

QTEST_MAIN(MachineDlgTest)
#include "MachineDlgTest.moc"
