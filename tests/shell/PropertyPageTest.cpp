// The page protocol on the state page's template: attach, notices while the user types, write-back
// when the page is left.
#include <QLineEdit>
#include <QtTest>

#include "shell/ObjectPage.h"
#include "support/DesignFixture.h"

namespace {

class StatePage : public CNamedObjectPage<CState> {
public:
    explicit StatePage(QWidget* parent) : CNamedObjectPage<CState>(IDD_STATE_PAGE, parent) {}
};

// What the main window was told through the name callback.
struct Notice {
    QWidget* mainWindow;
    Text name;
    Text comment;
};
std::vector<Notice> notices;

void RecordNameChanged(QWidget* mainWindow, Text* name, Text* comment) {
    notices.push_back({mainWindow, *name, *comment});
}

void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

class PropertyPageTest : public QObject {
    Q_OBJECT

private slots:
    void init() { notices.clear(); }

    void attachingShowsTheFieldsWithoutANotice() {
        kv::test::DesignFixture design;
        design.s->SetComment(u"first state");
        design.doc.SetModified(false);
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, RecordNameChanged);
        QVERIFY(page.IsAttached());
        QCOMPARE(page.Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("S"));
        QCOMPARE(page.Control<QLineEdit>(IDC_COMMENT)->text(), QStringLiteral("first state"));
        QVERIFY(notices.empty());
        QVERIFY(!design.doc.IsModified());
    }

    void typingNotifiesAtOnceButWritesOnlyWhenLeft() {
        kv::test::DesignFixture design;
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, RecordNameChanged);
        Type(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Idle"));
        QCOMPARE(notices.size(), std::size_t{4});
        QCOMPARE(notices.back().mainWindow, &mainWindow);
        QCOMPARE(notices.back().name, u"Idle");
        QCOMPARE(notices.back().comment, u"");
        QCOMPARE(design.s->GetName(), u"S");
        QVERIFY(!design.doc.IsModified());

        page.ApplyChanges();
        QVERIFY(!page.IsAttached());
        QCOMPARE(design.s->GetName(), u"Idle");
        QVERIFY(design.doc.IsModified());
    }

    void editingTheCommentSendsTheUnchangedName() {
        kv::test::DesignFixture design;
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, RecordNameChanged);
        Type(page.Control<QLineEdit>(IDC_COMMENT), QStringLiteral("c"));
        QCOMPARE(notices.size(), std::size_t{1});
        QCOMPARE(notices[0].name, u"S");
        QCOMPARE(notices[0].comment, u"c");
    }

    void leavingWithoutAChangeMarksNothing() {
        kv::test::DesignFixture design;
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, RecordNameChanged);
        page.ApplyChanges();
        QVERIFY(!design.doc.IsModified());
        page.ApplyChanges();
        QVERIFY(!design.doc.IsModified());
    }

    void aNameDifferingInCaseIsAChange() {
        kv::test::DesignFixture design;
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, RecordNameChanged);
        Type(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("s"));
        page.ApplyChanges();
        QCOMPARE(design.s->GetName(), u"s");
        QVERIFY(design.doc.IsModified());
    }

    void attachingAnotherObjectWritesBackTheFirst() {
        kv::test::DesignFixture design;
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, RecordNameChanged);
        Type(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Start"));
        page.SetObject(design.t, RecordNameChanged);
        QCOMPARE(design.s->GetName(), u"Start");
        QCOMPARE(design.t->GetName(), u"T");
        QCOMPARE(page.Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("T"));
        QCOMPARE(page.GetObject(), design.t);
    }

    void committingWritesAndStaysAttached() {
        kv::test::DesignFixture design;
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, RecordNameChanged);
        Type(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Run"));
        page.CommitChanges();
        QCOMPARE(design.s->GetName(), u"Run");
        QVERIFY(design.doc.IsModified());
        QVERIFY(page.IsAttached());
        Type(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Running"));
        page.ApplyChanges();
        QCOMPARE(design.s->GetName(), u"Running");
    }

    void withoutACallbackNothingIsTold() {
        kv::test::DesignFixture design;
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, nullptr);
        Type(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Quiet"));
        QVERIFY(notices.empty());
        page.ApplyChanges();
        QCOMPARE(design.s->GetName(), u"Quiet");
    }

    void aDetachedPageWritesNothing() {
        kv::test::DesignFixture design;
        QWidget mainWindow;
        StatePage page(&mainWindow);
        QVERIFY(page.Create());
        page.SetObject(design.s, RecordNameChanged);
        page.ApplyChanges();
        Type(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Later"));
        QVERIFY(notices.empty());
        page.ApplyChanges();
        page.CommitChanges();
        QCOMPARE(design.s->GetName(), u"S");
        QVERIFY(!design.doc.IsModified());
    }
};

QTEST_MAIN(PropertyPageTest)
#include "PropertyPageTest.moc"
