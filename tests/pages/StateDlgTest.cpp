// The state page: name and comment of a state, written back when the page is left.
#include <QtTest>
#include <memory>

#include "pages/StateDlg.h"
#include "shell/QtText.h"
#include "support/PageTesting.h"
#include "support/RecordingHost.h"

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

class StateDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the page on a main window, attached to the fixture's state S.
    void init() {
        NameNotices().clear();
        host_ = std::make_unique<kv::test::RecordingHost>();
        design_ = std::make_unique<kv::test::DesignFixture>();
        mainWindow_ = std::make_unique<QWidget>();
        page_ = new CStateDlg(mainWindow_.get());
        QVERIFY(page_->Create());
        page_->SetObject(design_->s, RecordNameChanged);
    }
    void cleanup() {
        mainWindow_.reset();
        design_.reset();
        host_.reset();
    }

    void theStateReceivesTheTypedNameOnlyWhenThePageIsLeft() {
        Retype(Edit(IDC_NAME), QStringLiteral("Idle"));
        QCOMPARE(NameNotices().size(), std::size_t{4});
        QCOMPARE(NameNotices().back().name, u"Idle");
        QCOMPARE(design_->s->GetName(), u"S");
        QVERIFY(!design_->doc.IsModified());

        page_->ApplyChanges();
        QCOMPARE(design_->s->GetName(), u"Idle");
        QVERIFY(design_->doc.IsModified());
    }

    void editingOnlyTheCommentSendsTheUnchangedName() {
        Retype(Edit(IDC_COMMENT), QStringLiteral("waits"));
        QCOMPARE(NameNotices().size(), std::size_t{5});
        QCOMPARE(NameNotices().back().name, u"S");
        QCOMPARE(NameNotices().back().comment, u"waits");
        page_->ApplyChanges();
        QCOMPARE(design_->s->GetComment(), u"waits");
        QCOMPARE(design_->s->GetName(), u"S");
    }

    void anEmptyNameIsAccepted() {
        Retype(Edit(IDC_NAME), QString());
        page_->ApplyChanges();
        QCOMPARE(design_->s->GetName(), u"");
        QVERIFY(host_->messages.empty());
    }

    // A comment of several lines, as another program may have written it, survives the one-line edit.
    void leavingWithoutAChangeMarksNothing_data() {
        QTest::addColumn<QString>("comment");
        QTest::newRow("empty") << QString();
        QTest::newRow("one line") << QStringLiteral("start here");
        QTest::newRow("several lines") << QStringLiteral("first\r\nsecond");
    }
    void leavingWithoutAChangeMarksNothing() {
        QFETCH(QString, comment);
        page_->ApplyChanges();
        design_->s->SetComment(kv::FromQString(comment));
        design_->doc.SetModified(false);
        page_->SetObject(design_->s, RecordNameChanged);
        page_->ApplyChanges();
        QCOMPARE(design_->s->GetComment(), kv::FromQString(comment));
        QVERIFY(!design_->doc.IsModified());
        QVERIFY(NameNotices().empty());
    }

    void wideningThePageWidensOnlyTheTitle() {
        const QList<QWidget*> controls = page_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QList<QRect> before;
        for (QWidget* control : controls) before << control->geometry();
        page_->MoveWindow(QRect(0, 0, 900, 400));
        const QRect client = page_->ClientRect();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QRect now = controls[i]->geometry();
            if (controls[i] == page_->GetDlgItem(IDC_PAGE_TITLE)) {
                QCOMPARE(now.x() + now.width(), client.x() + client.width() - 7);
                QCOMPARE(now.height(), before[i].height());
            } else {
                QCOMPARE(now, before[i]);
            }
        }
    }

private:
    QLineEdit* Edit(unsigned id) const { return page_->Control<QLineEdit>(id); }

    std::unique_ptr<kv::test::RecordingHost> host_;
    std::unique_ptr<kv::test::DesignFixture> design_;
    std::unique_ptr<QWidget> mainWindow_;
    CStateDlg* page_ = nullptr;  // owned by the main window
};

QTEST_MAIN(StateDlgTest)
#include "StateDlgTest.moc"
