// The state machine page: name and a comment of several lines, written back when the page is left.
#include <QtTest>
#include <memory>

#include "pages/MachineDlg.h"
#include "shell/QtText.h"
#include "support/PageTesting.h"

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

class MachineDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the page on a shown main window, attached to the fixture's machine.
    void init() {
        on_ = std::make_unique<kv::test::PageOnMainWindow<CMachineDlg>>();
        QVERIFY(on_->Open(QSize(600, 300)));
        on_->page->SetObject(on_->design.machine, RecordNameChanged);
    }
    void cleanup() { on_.reset(); }

    void typingTheNameTellsTheTreeAtEveryKeystroke() {
        Retype(NameEdit(), QStringLiteral("Pump"));
        QCOMPARE(NameNotices().size(), std::size_t{4});
        QCOMPARE(NameNotices().back().name, u"Pump");
        QCOMPARE(NameNotices().back().mainWindow, &on_->mainWindow);
        QCOMPARE(on_->design.machine->GetName(), u"M");
        QVERIFY(!on_->design.doc.IsModified());

        on_->page->ApplyChanges();
        QCOMPARE(on_->design.machine->GetName(), u"Pump");
        QVERIFY(on_->design.doc.IsModified());
    }

    void anEmptyNameIsAccepted() {
        Retype(NameEdit(), QString());
        QCOMPARE(NameNotices().back().name, u"");
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.machine->GetName(), u"");
        QVERIFY(on_->host.messages.empty());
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
        QCOMPARE(on_->design.machine->GetComment(), u"");

        on_->page->ApplyChanges();
        QCOMPARE(on_->design.machine->GetComment(), u"first\r\nsecond");
    }

    // The edit shows several characters as the end of a line and keeps none of them: a visit gives back
    // what was stored, and an edit elsewhere in the comment keeps them.
    void aVisitKeepsTheStoredLineBreaks_data() { kv::test::AddStoredCommentRows(); }
    void aVisitKeepsTheStoredLineBreaks() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const Text comment = kv::FromQString(stored);
        on_->page->ApplyChanges();
        on_->design.machine->SetComment(comment);
        on_->design.doc.SetModified(false);

        on_->page->SetObject(on_->design.machine, RecordNameChanged);
        QCOMPARE(CommentEdit()->toPlainText(), shown);
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.machine->GetComment(), comment);
        QVERIFY(!on_->design.doc.IsModified());

        on_->page->SetObject(on_->design.machine, RecordNameChanged);
        CommentEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(CommentEdit(), QStringLiteral("!"));
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.machine->GetComment(), comment + u"!");
    }

    void everyNewLineIsStoredAsCrLf_data() { kv::test::AddNewLineRows(); }
    void everyNewLineIsStoredAsCrLf() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QPlainTextEdit* comment = CommentEdit();
        comment->setFocus();
        QTest::keyClicks(comment, QStringLiteral("first"));
        kv::test::MakeNewLine(comment, key, modifiers, pasted);
        QTest::keyClicks(comment, QStringLiteral("second"));
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.machine->GetComment(),
                 kv::FromQString(QStringLiteral("first") + kept + "second"));
    }

    void leavingWithoutAChangeMarksNothing() {
        on_->page->ApplyChanges();
        QVERIFY(!on_->design.doc.IsModified());
        QVERIFY(NameNotices().empty());
    }

    void theCommentFillsThePageBelowTheName() {
        const QRect name = NameEdit()->geometry();
        const QRect before = CommentEdit()->geometry();
        on_->page->MoveWindow(QRect(0, 0, 900, 640));
        const QRect client = on_->page->ClientRect();
        const QRect comment = CommentEdit()->geometry();
        QCOMPARE(comment.left(), client.left() + 7);
        QCOMPARE(comment.x() + comment.width(), client.x() + client.width() - 7);
        QCOMPARE(comment.top(), before.top());
        QCOMPARE(comment.y() + comment.height(), client.y() + client.height() - 7);
        QCOMPARE(NameEdit()->geometry(), name);
    }

private:
    QLineEdit* NameEdit() const { return on_->page->Control<QLineEdit>(IDC_NAME); }
    QPlainTextEdit* CommentEdit() const { return on_->page->Control<QPlainTextEdit>(IDC_COMMENT); }

    std::unique_ptr<kv::test::PageOnMainWindow<CMachineDlg>> on_;
};

QTEST_MAIN(MachineDlgTest)
#include "MachineDlgTest.moc"
