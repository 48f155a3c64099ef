// What the window builder makes of a template beyond positions: combo items, sorting, marked
// letters, the order in which overlapping controls lie, pictures, multi-line edits.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "shell/ComboBox.h"
#include "shell/DialogBuilder.h"

namespace {

constexpr ControlTemplate kControls[] = {
    {100, ControlKind::Static, u"&Speed:", 5, 5, 40, 8, CS_NONE},
    {101, ControlKind::ComboBox, u"slow\nFast\nmedium", 50, 5, 60, 50, CS_DROPDOWN_LIST | CS_SORT},
    {102, ControlKind::ComboBox, u"slow\nFast\nmedium", 50, 25, 60, 50, CS_DROPDOWN_LIST},
    {105, ControlKind::Edit, u"", 120, 40, 60, 20, CS_MULTILINE | CS_AUTO_HSCROLL},
    {106, ControlKind::Edit, u"", 120, 70, 60, 20, CS_MULTILINE},
    {103, ControlKind::Static, u"Big && &bold", 0, 0, 200, 100, CS_NONE},
    {104, ControlKind::Icon, u"app.png", 150, 5, 20, 20, CS_NONE},
};
constexpr DialogTemplate kTemplate = {900, u"Test", 200, 100, DS_CAPTION, kControls};

QStringList Texts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

}  // namespace

class DialogBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        BuildDialog(*window_, kTemplate);
    }

    void comboItemsComeFromTheTemplateSortedAsStyled() {
        auto* sorted = qobject_cast<CComboBox*>(FindControl(window_.get(), 101));
        auto* unsorted = qobject_cast<CComboBox*>(FindControl(window_.get(), 102));
        QVERIFY(sorted && unsorted);
        QCOMPARE(Texts(sorted), (QStringList{"Fast", "medium", "slow"}));
        QCOMPARE(Texts(unsorted), (QStringList{"slow", "Fast", "medium"}));
        QCOMPARE(sorted->currentIndex(), -1);
        QVERIFY(!sorted->isEditable());
        QVERIFY(sorted->IsSorted());
        QVERIFY(!unsorted->IsSorted());
    }

    void aMarkedLabelLeadsToTheNextControlAndOtherwiseLosesItsMarks() {
        auto* speed = qobject_cast<QLabel*>(FindControl(window_.get(), 100));
        auto* big = qobject_cast<QLabel*>(FindControl(window_.get(), 103));
        QCOMPARE(speed->buddy(), FindControl(window_.get(), 101));
        QCOMPARE(big->buddy(), nullptr);
        QCOMPARE(big->text(), QStringLiteral("Big & bold"));
    }

    void earlierControlsLieOnTopOfLaterOnes() {
        // The big label overlaps the speed label; the first in the template wins the point.
        const QPoint insideBoth = FindControl(window_.get(), 100)->geometry().center();
        QCOMPARE(window_->childAt(insideBoth), FindControl(window_.get(), 100));
    }

    void multiLineEditsWrapUnlessTheyScrollSidewaysAndLeaveTabToTheFocus() {
        auto* scrolling = qobject_cast<QPlainTextEdit*>(FindControl(window_.get(), 105));
        auto* wrapping = qobject_cast<QPlainTextEdit*>(FindControl(window_.get(), 106));
        QVERIFY(scrolling && wrapping);
        QCOMPARE(scrolling->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(wrapping->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(scrolling->tabChangesFocus());
        QVERIFY(wrapping->tabChangesFocus());
    }

    void anIconShowsItsPictureAtTheIconSize() {
        auto* icon = qobject_cast<QLabel*>(FindControl(window_.get(), 104));
        QVERIFY(!icon->pixmap().isNull());
        QCOMPARE(icon->size(), QSize(32, 32));
        QCOMPARE(IconPicture(icon), QStringLiteral("app.png"));
    }

    void anIconControlTakesAnotherPictureOrNone() {
        auto* icon = qobject_cast<QLabel*>(FindControl(window_.get(), 104));
        SetIconPicture(icon, QStringLiteral("paused.png"));
        QCOMPARE(IconPicture(icon), QStringLiteral("paused.png"));
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        SetIconPicture(icon, QStringLiteral("no such picture.png"));
        QCOMPARE(IconPicture(icon), QString());
        QVERIFY(icon->pixmap().isNull());
    }

private:
    std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(DialogBuilderTest)
#include "DialogBuilderTest.moc"
