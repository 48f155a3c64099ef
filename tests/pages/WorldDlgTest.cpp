// The world object page: name and stub number shown only, the comment edited, the methods and the
// objects that refer to the world object listed.
#include <QAbstractButton>
#include <QtTest>
#include <memory>

#include "pages/WorldDlg.h"
#include "shell/QtText.h"
#include "support/PageTesting.h"
#include "support/RecordingHost.h"

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

class WorldDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with a world input "Door" (stub 3) and a world output "Lamp" (stub 5) in the
    // fixture's design, and the page on a main window, not attached.
    void init() {
        NameNotices().clear();
        host_ = std::make_unique<kv::test::RecordingHost>();
        design_ = std::make_unique<kv::test::DesignFixture>();
        input_ = kv::test::AddWorldObject(design_->doc, CVariable::kWorldInput, u"Door", 3);
        output_ = kv::test::AddWorldObject(design_->doc, CVariable::kWorldOutput, u"Lamp", 5);
        design_->doc.SetModified(false);
        mainWindow_ = std::make_unique<QWidget>();
        page_ = new CWorldDlg(mainWindow_.get());
        QVERIFY(page_->Create());
        page_->MoveWindow(QRect(0, 0, 600, 450));
    }
    void cleanup() {
        mainWindow_.reset();
        design_.reset();
        host_.reset();
    }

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
        page_->SetObject(output ? output_ : input_, RecordNameChanged);
        QCOMPARE(page_->Control<QAbstractButton>(IDC_PAGE_TITLE)->text(),
                 QStringLiteral("World I/O Properties"));
        QCOMPARE(Edit(IDC_NAME)->text(), name);
        QCOMPARE(Edit(IDC_STUB_ID)->text(), stub);
        QVERIFY(!Edit(IDC_NAME)->isEnabled());
        QVERIFY(!Edit(IDC_STUB_ID)->isEnabled());
        QVERIFY(Edit(IDC_COMMENT)->isEnabled());
        QCOMPARE(kv::test::Lines(Box(IDC_METHODS)),
                 (QStringList{"NewValue = Arg0", "NewValue = Arg0 + Arg1", "Toggle()"}));
        page_->ApplyChanges();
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
        design_->doc.SetModified(false);
        page_->SetObject(object, RecordNameChanged);
        page_->ApplyChanges();
        QVERIFY(!design_->doc.IsModified());
        QVERIFY(host_->messages.empty());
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
        design_->doc.SetModified(false);
        page_->SetObject(output_, RecordNameChanged);
        Retype(Edit(IDC_COMMENT), QStringLiteral("red"));
        QCOMPARE(NameNotices().size(), std::size_t{3});
        QCOMPARE(NameNotices().back().name, u"Lamp");
        QCOMPARE(NameNotices().back().comment, u"red");
        QCOMPARE(output_->GetComment(), u"");
        QVERIFY(!design_->doc.IsModified());

        page_->ApplyChanges();
        QVERIFY(host_->messages.empty());
        QCOMPARE(output_->GetComment(), u"red");
        QCOMPARE(output_->GetName(), u"Lamp");
        QCOMPARE(output_->GetSubID(), stub);
        QVERIFY(design_->doc.IsModified());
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
        const QStringList paths = kv::test::AddReferences(*design_, object, uses);
        page_->SetObject(object, RecordNameChanged);
        QCOMPARE(kv::test::Lines(Box(IDC_REFERENCES)), paths);
        page_->ApplyChanges();
        QVERIFY(!design_->doc.IsModified());
    }

    void wideningStretchesOnlyTheReferences() {
        page_->SetObject(input_, RecordNameChanged);
        const QRect comment = Geometry(IDC_COMMENT);
        const QRect stub = Geometry(IDC_STUB_ID);
        const QRect methods = Geometry(IDC_METHODS);
        page_->MoveWindow(QRect(0, 0, 1000, 700));
        const QRect client = page_->ClientRect();
        const int bottom = client.y() + client.height() - 7;

        QCOMPARE(Geometry(IDC_COMMENT), comment);
        QCOMPARE(Geometry(IDC_STUB_ID), stub);
        const QRect newMethods = Geometry(IDC_METHODS);
        QCOMPARE(newMethods.left(), client.left() + 7);
        QCOMPARE(newMethods.width(), methods.width());
        QCOMPARE(newMethods.top(), methods.top());
        QCOMPARE(newMethods.y() + newMethods.height(), bottom);
        const QRect references = Geometry(IDC_REFERENCES);
        QCOMPARE(references.left(), newMethods.x() + newMethods.width() + 7);
        QCOMPARE(references.x() + references.width(), client.x() + client.width() - 7);
        QCOMPARE(references.top(), newMethods.top());
        QCOMPARE(references.y() + references.height(), bottom);
        page_->ApplyChanges();
    }

private:
    QLineEdit* Edit(unsigned id) const { return page_->Control<QLineEdit>(id); }
    QPlainTextEdit* Box(unsigned id) const { return page_->Control<QPlainTextEdit>(id); }
    QRect Geometry(unsigned id) const { return page_->GetDlgItem(id)->geometry(); }

    std::unique_ptr<kv::test::RecordingHost> host_;
    std::unique_ptr<kv::test::DesignFixture> design_;
    CVariable* input_ = nullptr;
    CVariable* output_ = nullptr;
    std::unique_ptr<QWidget> mainWindow_;
    CWorldDlg* page_ = nullptr;  // owned by the main window
};

QTEST_MAIN(WorldDlgTest)
#include "WorldDlgTest.moc"
