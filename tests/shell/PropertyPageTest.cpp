// The page protocol on the state page's template: attach, notices while the user types, write-back
// when the page is left.
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "shell/ObjectPage.h"
#include "support/PageTesting.h"

namespace {

class StatePage : public CNamedObjectPage<CState> {
public:
    explicit StatePage(QWidget* parent) : CNamedObjectPage<CState>(IDD_STATE_PAGE, parent) {}
};

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

}  // namespace

class PropertyPageTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with a state page created on a main window over a fresh design, not attached.
    void init() {
        fixture_ = std::make_unique<kv::test::PageOnMainWindow<StatePage>>();
        QVERIFY(fixture_->page->Create());
    }
    void cleanup() { fixture_.reset(); }

    void attachingShowsTheFieldsWithoutANotice() {
        fixture_->design.s->SetComment(u"first state");
        fixture_->design.doc.SetModified(false);
        fixture_->page->SetObject(fixture_->design.s, RecordNameChanged);
        QVERIFY(fixture_->page->IsAttached());
        QCOMPARE(fixture_->page->Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("S"));
        QCOMPARE(fixture_->page->Control<QLineEdit>(IDC_COMMENT)->text(), QStringLiteral("first state"));
        QVERIFY(NameNotices().empty());
        QVERIFY(!fixture_->design.doc.IsModified());
    }

    void typingNotifiesAtOnceButWritesOnlyWhenLeft() {
        fixture_->page->SetObject(fixture_->design.s, RecordNameChanged);
        Retype(fixture_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Idle"));
        QCOMPARE(NameNotices().size(), std::size_t{4});
        QCOMPARE(NameNotices().back().mainWindow, &fixture_->mainWindow);
        QCOMPARE(NameNotices().back().name, u"Idle");
        QCOMPARE(NameNotices().back().comment, u"");
        QCOMPARE(fixture_->design.s->GetName(), u"S");
        QVERIFY(!fixture_->design.doc.IsModified());

        fixture_->page->ApplyChanges();
        QVERIFY(!fixture_->page->IsAttached());
        QCOMPARE(fixture_->design.s->GetName(), u"Idle");
        QVERIFY(fixture_->design.doc.IsModified());
    }

    void editingTheCommentSendsTheUnchangedName() {
        fixture_->page->SetObject(fixture_->design.s, RecordNameChanged);
        Retype(fixture_->page->Control<QLineEdit>(IDC_COMMENT), QStringLiteral("c"));
        QCOMPARE(NameNotices().size(), std::size_t{1});
        QCOMPARE(NameNotices()[0].name, u"S");
        QCOMPARE(NameNotices()[0].comment, u"c");
    }

    void leavingWithoutAChangeMarksNothing() {
        fixture_->page->SetObject(fixture_->design.s, RecordNameChanged);
        fixture_->page->ApplyChanges();
        QVERIFY(!fixture_->design.doc.IsModified());
        fixture_->page->ApplyChanges();
        QVERIFY(!fixture_->design.doc.IsModified());
    }

    void aNameDifferingInCaseIsAChange() {
        fixture_->page->SetObject(fixture_->design.s, RecordNameChanged);
        Retype(fixture_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("s"));
        fixture_->page->ApplyChanges();
        QCOMPARE(fixture_->design.s->GetName(), u"s");
        QVERIFY(fixture_->design.doc.IsModified());
    }

    void attachingAnotherObjectWritesBackTheFirst() {
        fixture_->page->SetObject(fixture_->design.s, RecordNameChanged);
        Retype(fixture_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Start"));
        fixture_->page->SetObject(fixture_->design.t, RecordNameChanged);
        QCOMPARE(fixture_->design.s->GetName(), u"Start");
        QCOMPARE(fixture_->design.t->GetName(), u"T");
        QCOMPARE(fixture_->page->Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("T"));
        QCOMPARE(fixture_->page->GetObject(), fixture_->design.t);
    }

    void committingWritesAndStaysAttached() {
        fixture_->page->SetObject(fixture_->design.s, RecordNameChanged);
        Retype(fixture_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Run"));
        fixture_->page->CommitChanges();
        QCOMPARE(fixture_->design.s->GetName(), u"Run");
        QVERIFY(fixture_->design.doc.IsModified());
        QVERIFY(fixture_->page->IsAttached());
        Retype(fixture_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Running"));
        fixture_->page->ApplyChanges();
        QCOMPARE(fixture_->design.s->GetName(), u"Running");
    }

    void withoutACallbackNothingIsTold() {
        fixture_->page->SetObject(fixture_->design.s, nullptr);
        Retype(fixture_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Quiet"));
        QVERIFY(NameNotices().empty());
        fixture_->page->ApplyChanges();
        QCOMPARE(fixture_->design.s->GetName(), u"Quiet");
    }

    void aDetachedPageWritesNothing() {
        fixture_->page->SetObject(fixture_->design.s, RecordNameChanged);
        fixture_->page->ApplyChanges();
        Retype(fixture_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Later"));
        QVERIFY(NameNotices().empty());
        fixture_->page->ApplyChanges();
        fixture_->page->CommitChanges();
        QCOMPARE(fixture_->design.s->GetName(), u"S");
        QVERIFY(!fixture_->design.doc.IsModified());
    }

private:
    std::unique_ptr<kv::test::PageOnMainWindow<StatePage>> fixture_;
};

QTEST_MAIN(PropertyPageTest)
#include "PropertyPageTest.moc"
