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
        NameNotices().clear();
        design_ = std::make_unique<kv::test::DesignFixture>();
        mainWindow_ = std::make_unique<QWidget>();
        page_ = std::make_unique<StatePage>(mainWindow_.get());
        QVERIFY(page_->Create());
    }
    void cleanup() {
        page_.reset();
        mainWindow_.reset();
        design_.reset();
    }

    void attachingShowsTheFieldsWithoutANotice() {
        design_->s->SetComment(u"first state");
        design_->doc.SetModified(false);
        page_->SetObject(design_->s, RecordNameChanged);
        QVERIFY(page_->IsAttached());
        QCOMPARE(page_->Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("S"));
        QCOMPARE(page_->Control<QLineEdit>(IDC_COMMENT)->text(), QStringLiteral("first state"));
        QVERIFY(NameNotices().empty());
        QVERIFY(!design_->doc.IsModified());
    }

    void typingNotifiesAtOnceButWritesOnlyWhenLeft() {
        page_->SetObject(design_->s, RecordNameChanged);
        Retype(page_->Control<QLineEdit>(IDC_NAME), QStringLiteral("Idle"));
        QCOMPARE(NameNotices().size(), std::size_t{4});
        QCOMPARE(NameNotices().back().mainWindow, mainWindow_.get());
        QCOMPARE(NameNotices().back().name, u"Idle");
        QCOMPARE(NameNotices().back().comment, u"");
        QCOMPARE(design_->s->GetName(), u"S");
        QVERIFY(!design_->doc.IsModified());

        page_->ApplyChanges();
        QVERIFY(!page_->IsAttached());
        QCOMPARE(design_->s->GetName(), u"Idle");
        QVERIFY(design_->doc.IsModified());
    }

    void editingTheCommentSendsTheUnchangedName() {
        page_->SetObject(design_->s, RecordNameChanged);
        Retype(page_->Control<QLineEdit>(IDC_COMMENT), QStringLiteral("c"));
        QCOMPARE(NameNotices().size(), std::size_t{1});
        QCOMPARE(NameNotices()[0].name, u"S");
        QCOMPARE(NameNotices()[0].comment, u"c");
    }

    void leavingWithoutAChangeMarksNothing() {
        page_->SetObject(design_->s, RecordNameChanged);
        page_->ApplyChanges();
        QVERIFY(!design_->doc.IsModified());
        page_->ApplyChanges();
        QVERIFY(!design_->doc.IsModified());
    }

    void aNameDifferingInCaseIsAChange() {
        page_->SetObject(design_->s, RecordNameChanged);
        Retype(page_->Control<QLineEdit>(IDC_NAME), QStringLiteral("s"));
        page_->ApplyChanges();
        QCOMPARE(design_->s->GetName(), u"s");
        QVERIFY(design_->doc.IsModified());
    }

    void attachingAnotherObjectWritesBackTheFirst() {
        page_->SetObject(design_->s, RecordNameChanged);
        Retype(page_->Control<QLineEdit>(IDC_NAME), QStringLiteral("Start"));
        page_->SetObject(design_->t, RecordNameChanged);
        QCOMPARE(design_->s->GetName(), u"Start");
        QCOMPARE(design_->t->GetName(), u"T");
        QCOMPARE(page_->Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("T"));
        QCOMPARE(page_->GetObject(), design_->t);
    }

    void committingWritesAndStaysAttached() {
        page_->SetObject(design_->s, RecordNameChanged);
        Retype(page_->Control<QLineEdit>(IDC_NAME), QStringLiteral("Run"));
        page_->CommitChanges();
        QCOMPARE(design_->s->GetName(), u"Run");
        QVERIFY(design_->doc.IsModified());
        QVERIFY(page_->IsAttached());
        Retype(page_->Control<QLineEdit>(IDC_NAME), QStringLiteral("Running"));
        page_->ApplyChanges();
        QCOMPARE(design_->s->GetName(), u"Running");
    }

    void withoutACallbackNothingIsTold() {
        page_->SetObject(design_->s, nullptr);
        Retype(page_->Control<QLineEdit>(IDC_NAME), QStringLiteral("Quiet"));
        QVERIFY(NameNotices().empty());
        page_->ApplyChanges();
        QCOMPARE(design_->s->GetName(), u"Quiet");
    }

    void aDetachedPageWritesNothing() {
        page_->SetObject(design_->s, RecordNameChanged);
        page_->ApplyChanges();
        Retype(page_->Control<QLineEdit>(IDC_NAME), QStringLiteral("Later"));
        QVERIFY(NameNotices().empty());
        page_->ApplyChanges();
        page_->CommitChanges();
        QCOMPARE(design_->s->GetName(), u"S");
        QVERIFY(!design_->doc.IsModified());
    }

private:
    std::unique_ptr<kv::test::DesignFixture> design_;
    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<StatePage> page_;
};

QTEST_MAIN(PropertyPageTest)
#include "PropertyPageTest.moc"
