// The state page: name and comment of a state, written back when the page is left.
#include <QtTest>
#include <memory>

#include "pages/StateDlg.h"
#include "shell/QtText.h"
#include "support/PageTesting.h"

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

class StateDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the page on a main window, attached to the fixture's state S.
    void init() {
        on_ = std::make_unique<kv::test::PageOnMainWindow<CStateDlg>>();
        QVERIFY(on_->Open(QSize(500, 250)));
        on_->page->SetObject(on_->design.s, RecordNameChanged);
    }
    void cleanup() { on_.reset(); }

    void theStateReceivesTheTypedNameOnlyWhenThePageIsLeft() {
        Retype(Edit(IDC_NAME), QStringLiteral("Idle"));
        QCOMPARE(NameNotices().size(), std::size_t{4});
        QCOMPARE(NameNotices().back().name, u"Idle");
        QCOMPARE(on_->design.s->GetName(), u"S");
        QVERIFY(!on_->design.doc.IsModified());

        on_->page->ApplyChanges();
        QCOMPARE(on_->design.s->GetName(), u"Idle");
        QVERIFY(on_->design.doc.IsModified());
    }

    void editingOnlyTheCommentSendsTheUnchangedName() {
        Retype(Edit(IDC_COMMENT), QStringLiteral("waits"));
        QCOMPARE(NameNotices().size(), std::size_t{5});
        QCOMPARE(NameNotices().back().name, u"S");
        QCOMPARE(NameNotices().back().comment, u"waits");
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.s->GetComment(), u"waits");
        QCOMPARE(on_->design.s->GetName(), u"S");
    }

    void anEmptyNameIsAccepted() {
        Retype(Edit(IDC_NAME), QString());
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.s->GetName(), u"");
        QVERIFY(on_->host.messages.empty());
    }

    // A comment as another program may have written it, of several lines or of any length, survives
    // the one-line edit.
    void leavingWithoutAChangeMarksNothing_data() {
        QTest::addColumn<QString>("comment");
        QTest::newRow("empty") << QString();
        QTest::newRow("one line") << QStringLiteral("start here");
        QTest::newRow("several lines") << QStringLiteral("first\r\nsecond");
        QTest::newRow("longer than a line edit takes by default") << QString(40000, QLatin1Char('x'));
    }
    void leavingWithoutAChangeMarksNothing() {
        QFETCH(QString, comment);
        on_->page->ApplyChanges();
        on_->design.s->SetComment(kv::FromQString(comment));
        on_->design.doc.SetModified(false);
        on_->page->SetObject(on_->design.s, RecordNameChanged);
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.s->GetComment(), kv::FromQString(comment));
        QVERIFY(!on_->design.doc.IsModified());
        QVERIFY(NameNotices().empty());
    }

    void wideningThePageWidensOnlyTheTitle() {
        const QList<QWidget*> controls = on_->page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QList<QRect> before;
        for (QWidget* control : controls) before << control->geometry();
        on_->page->MoveWindow(QRect(0, 0, 900, 400));
        const QRect client = on_->page->ClientRect();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QRect now = controls[i]->geometry();
            if (controls[i] == on_->page->GetDlgItem(IDC_PAGE_TITLE)) {
                QCOMPARE(now.x() + now.width(), client.x() + client.width() - 7);
                QCOMPARE(now.height(), before[i].height());
            } else {
                QCOMPARE(now, before[i]);
            }
        }
    }

private:
    QLineEdit* Edit(unsigned id) const { return on_->page->Control<QLineEdit>(id); }

    std::unique_ptr<kv::test::PageOnMainWindow<CStateDlg>> on_;
};

QTEST_MAIN(StateDlgTest)
#include "StateDlgTest.moc"
