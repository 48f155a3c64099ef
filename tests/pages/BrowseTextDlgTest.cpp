// The Documentation page: the design's listing, read-only, filling the page below its title; the
// page writes nothing into the design.
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

#include "model/Documentation.h"
#include "pages/BrowseTextDlg.h"
#include "shell/QtText.h"
#include "support/DesignFixture.h"

class BrowseTextDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        design_ = std::make_unique<kv::test::DesignFixture>();
        mainWindow_ = std::make_unique<QWidget>();
        page_ = std::make_unique<CBrowseTextDlg>(mainWindow_.get());
        QVERIFY(page_->Create());
    }
    void cleanup() {
        page_.reset();
        mainWindow_.reset();
        design_.reset();
    }

    void showsTheListingReadOnlyAndWritesNothing() {
        page_->SetObject(&design_->doc);
        auto* listing = page_->Control<QPlainTextEdit>(IDC_LISTING);
        QCOMPARE(listing->toPlainText(), kv::ToQString(kv::BuildDocumentation(design_->doc)));
        QVERIFY(listing->toPlainText().contains(QStringLiteral("      OnEnter: OnEnter ()\n")));
        QVERIFY(listing->isReadOnly());
        page_->ApplyChanges();
        QVERIFY(!page_->IsAttached());
        QVERIFY(!design_->doc.IsModified());
    }

    // The main window makes the page anew for every visit.
    void aNewVisitListsTheDesignAsItIsThen() {
        page_->SetObject(&design_->doc);
        design_->machine->SetName(u"Renamed");
        auto* listing = page_->Control<QPlainTextEdit>(IDC_LISTING);
        QVERIFY(!listing->toPlainText().contains(QStringLiteral("Renamed")));
        page_->SetObject(&design_->doc);
        QVERIFY(listing->toPlainText().contains(QStringLiteral("  Renamed  // \n")));
    }

    void theListingFillsThePageBelowTheTitle() {
        page_->SetObject(&design_->doc);
        for (const QSize size : {page_->size(), QSize(900, 700), QSize(300, 200)}) {
            page_->MoveWindow(QRect(QPoint(0, 0), size));
            const QRect client = page_->ClientRect();
            const QRect title = page_->GetDlgItem(IDC_PAGE_TITLE)->geometry();
            const QRect listing = page_->GetDlgItem(IDC_LISTING)->geometry();
            QCOMPARE(listing.top(), title.top() + title.height() + 7);
            QCOMPARE(listing.left(), client.left());
            QCOMPARE(listing.left() + listing.width(), client.left() + client.width());
            QCOMPARE(listing.top() + listing.height(), client.top() + client.height());
        }
    }

private:
    std::unique_ptr<kv::test::DesignFixture> design_;
    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<CBrowseTextDlg> page_;
};

QTEST_MAIN(BrowseTextDlgTest)
#include "BrowseTextDlgTest.moc"
