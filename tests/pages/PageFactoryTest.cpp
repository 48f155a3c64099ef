// Which page the main window gets for the nodes that carry the document and for the options node.
#include <QtTest>

#include "pages/BrowseTextDlg.h"
#include "pages/OptionsDlg.h"
#include "pages/PageFactory.h"
#include "shell/KorvandelDlg.h"
#include "target/Options.h"

class PageFactoryTest : public QObject {
    Q_OBJECT

private slots:
    // "Design" and "Textual" carry the same document; the node's picture tells their pages apart.
    void theTextualNodeShowsTheDocumentation() {
        CKorvandelDlg window;
        CPropertyPage* page = CreatePage(window, window.GetDoc(), CKorvandelDlg::kImageTextual);
        QVERIFY(qobject_cast<CBrowseTextDlg*>(page));
        QVERIFY(page->IsCreated());
        QVERIFY(page->IsAttached());
        QCOMPARE(page->parentWidget(), &window);
        delete page;

        page = CreatePage(window, window.GetDoc(), CKorvandelDlg::kImageDesign);
        QVERIFY(!qobject_cast<CBrowseTextDlg*>(page));
        delete page;
    }

    void theOptionsNodeShowsTheOptions() {
        CKorvandelDlg window;
        CPropertyPage* page = CreatePage(window, &GetOptions(), CKorvandelDlg::kImageOptions);
        QVERIFY(qobject_cast<COptionsDlg*>(page));
        QVERIFY(page->IsCreated());
        QVERIFY(page->IsAttached());
        page->ApplyChanges();
        delete page;
    }
};

QTEST_MAIN(PageFactoryTest)
#include "PageFactoryTest.moc"
