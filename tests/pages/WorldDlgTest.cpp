// The world object page: name and stub number shown only, the comment edited, the methods and the
// objects that refer to the world object listed.
#include <QAbstractButton>
#include <QtTest>
#include <memory>

#include "pages/WorldDlg.h"
#include "shell/QtText.h"
#include "support/PageTesting.h"

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

class WorldDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with a world input "Door" (stub 3) and a world output "Lamp" (stub 5) in the
    // fixture's design, and the page on a main window, not attached.
    void init() {
        on_ = std::make_unique<kv::test::PageOnMainWindow<CWorldDlg>>();
        input_ = kv::test::AddWorldObject(on_->design.doc, CVariable::kWorldInput, u"Door", 3);
        output_ = kv::test::AddWorldObject(on_->design.doc, CVariable::kWorldOutput, u"Lamp", 5);
        on_->design.doc.SetModified(false);
        QVERIFY(on_->Open(QSize(600, 450)));
    }
    void cleanup() { on_.reset(); }

    void inputsAndOutputsLookTheSame_data() {
        QTest::addColumn<bool>("output");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stub");
        QTest::newRow("input") << false << "Door"
                               << "3";
        QTest::newRow("output") << true << "Lamp"
                                << "5";
    }
    void inputsAndOutputsLookTheSame() {
        QFETCH(bool, output);
        QFETCH(QString, name);
        QFETCH(QString, stub);
        on_->page->SetObject(output ? output_ : input_, RecordNameChanged);
        QCOMPARE(on_->page->Control<QAbstractButton>(IDC_PAGE_TITLE)->text(),
                 QStringLiteral("World I/O Properties"));
        QCOMPARE(Edit(IDC_NAME)->text(), name);
        QCOMPARE(Edit(IDC_STUB_ID)->text(), stub);
        QVERIFY(!Edit(IDC_NAME)->isEnabled());
        QVERIFY(!Edit(IDC_STUB_ID)->isEnabled());
        QVERIFY(Edit(IDC_COMMENT)->isEnabled());
        QCOMPARE(kv::test::Lines(Box(IDC_METHODS)),
                 (QStringList{"NewValue = Arg0", "NewValue = Arg0 + Arg1", "Toggle()"}));
        on_->page->ApplyChanges();
    }

    void leavingWithoutAChangeMarksNothing_data() {
        QTest::addColumn<bool>("output");
        QTest::addColumn<int>("stub");
        QTest::addColumn<QString>("comment");
        QTest::newRow("input") << false << 3 << "";
        QTest::newRow("output with a comment") << true << 5 << "lamp on output 5";
        QTest::newRow("stub beyond five bits") << true << 40 << "";
    }
    void leavingWithoutAChangeMarksNothing() {
        QFETCH(bool, output);
        QFETCH(int, stub);
        QFETCH(QString, comment);
        CVariable* object = output ? output_ : input_;
        object->SetSubID(stub);
        object->SetComment(kv::FromQString(comment));
        on_->design.doc.SetModified(false);
        on_->page->SetObject(object, RecordNameChanged);
        on_->page->ApplyChanges();
        QVERIFY(!on_->design.doc.IsModified());
        QVERIFY(on_->host.messages.empty());
        QCOMPARE(object->GetSubID(), stub);
    }

    // A library may give a stub number that the image cannot hold; the page shows it and never
    // complains about it, so the comment typed beside it is kept.
    void theCommentIsWrittenWhenThePageIsLeft_data() {
        QTest::addColumn<int>("stub");
        QTest::newRow("stub in range") << 5;
        QTest::newRow("stub beyond five bits") << 40;
    }
    void theCommentIsWrittenWhenThePageIsLeft() {
        QFETCH(int, stub);
        output_->SetSubID(stub);
        on_->design.doc.SetModified(false);
        on_->page->SetObject(output_, RecordNameChanged);
        Retype(Edit(IDC_COMMENT), QStringLiteral("red"));
        QCOMPARE(NameNotices().size(), std::size_t{3});
        QCOMPARE(NameNotices().back().name, u"Lamp");
        QCOMPARE(NameNotices().back().comment, u"red");
        QCOMPARE(output_->GetComment(), u"");
        QVERIFY(!on_->design.doc.IsModified());

        on_->page->ApplyChanges();
        QVERIFY(on_->host.messages.empty());
        QCOMPARE(output_->GetComment(), u"red");
        QCOMPARE(output_->GetName(), u"Lamp");
        QCOMPARE(output_->GetSubID(), stub);
        QVERIFY(on_->design.doc.IsModified());
    }

    void theReferringObjectsAreListed_data() {
        QTest::addColumn<bool>("output");
        QTest::addColumn<int>("uses");
        QTest::newRow("input, nothing") << false << int(kv::test::kUnused);
        QTest::newRow("input, operation argument") << false << int(kv::test::kOperationArgument);
        QTest::newRow("input, comparison operand") << false << int(kv::test::kComparisonOperand);
        QTest::newRow("output, operation variable") << true << int(kv::test::kOperationVariable);
        QTest::newRow("output, all three")
            << true
            << int(kv::test::kOperationVariable | kv::test::kOperationArgument |
                   kv::test::kComparisonOperand);
    }
    void theReferringObjectsAreListed() {
        QFETCH(bool, output);
        QFETCH(int, uses);
        CVariable* object = output ? output_ : input_;
        const QStringList paths = kv::test::AddReferences(on_->design, object, uses);
        on_->page->SetObject(object, RecordNameChanged);
        QCOMPARE(kv::test::Lines(Box(IDC_REFERENCES)), paths);
        on_->page->ApplyChanges();
        QVERIFY(!on_->design.doc.IsModified());
    }

    void wideningStretchesOnlyTheReferences() {
        on_->page->SetObject(input_, RecordNameChanged);
        const QRect comment = Geometry(IDC_COMMENT);
        const QRect stub = Geometry(IDC_STUB_ID);
        const QRect methods = Geometry(IDC_METHODS);
        on_->page->MoveWindow(QRect(0, 0, 1000, 700));

        QCOMPARE(Geometry(IDC_COMMENT), comment);
        QCOMPARE(Geometry(IDC_STUB_ID), stub);
        kv::test::VerifyMethodsAndReferencesLayout(*on_->page, methods);
        on_->page->ApplyChanges();
    }

private:
    QLineEdit* Edit(unsigned id) const { return on_->page->Control<QLineEdit>(id); }
    QPlainTextEdit* Box(unsigned id) const { return on_->page->Control<QPlainTextEdit>(id); }
    QRect Geometry(unsigned id) const { return on_->page->GetDlgItem(id)->geometry(); }

    std::unique_ptr<kv::test::PageOnMainWindow<CWorldDlg>> on_;
    CVariable* input_ = nullptr;
    CVariable* output_ = nullptr;
};

QTEST_MAIN(WorldDlgTest)
#include "WorldDlgTest.moc"
