// Global atoms, window properties named by them, and the parent-subclassing scheme built on both.
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "shell/GlobalAtom.h"
#include "shell/ParentSubclass.h"
#include "shell/WindowProperty.h"

namespace {

int SubclassFilters(const QWidget& parent) {
    return static_cast<int>(parent.findChildren<CParentSubclass*>(Qt::FindDirectChildrenOnly).size());
}

}  // namespace

class GlobalAtomTest : public QObject {
    Q_OBJECT

private slots:
    void theSameNameSharesOneCountedAtom() {
        CGlobalAtom first(u"Test_global_atom");
        CGlobalAtom second(u"test_GLOBAL_atom");
        QVERIFY(first.Get() >= 0xC000);
        QCOMPARE(second.Get(), first.Get());
        QCOMPARE(kv::AtomReferenceCount(first), 2);
        QCOMPARE(kv::FindAtom(u"Test_global_atom"), first.Get());
        QVERIFY(second.Release());
        QCOMPARE(kv::AtomReferenceCount(first), 1);
        QCOMPARE(kv::AtomName(first), u"Test_global_atom");
    }

    void anAtomIsDeletedOnce() {
        kv::Atom atom = 0;
        {
            CGlobalAtom holder(u"Once_global_atom");
            atom = holder;
            QVERIFY(holder.Release());
            QCOMPARE(holder.Get(), kv::Atom{0});
            QVERIFY(!holder.Release());
        }
        QCOMPARE(kv::FindAtom(u"Once_global_atom"), kv::Atom{0});
        QCOMPARE(kv::AtomReferenceCount(atom), 0);
        QVERIFY(!kv::DeleteAtom(0));
    }

    void theAtomOfAnEmptyNameIsNone() {
        CGlobalAtom none(u"");
        QCOMPARE(none.Get(), kv::Atom{0});
        QVERIFY(!none.Release());
    }

    void theProgramsAtomsAreDistinct() {
        AddProgramAtoms();
        const kv::Atom atoms[] = {SplitbarAtom(), HyperlinkAtom(), HelperCtrlAtom(), ListViewAtom()};
        for (kv::Atom atom : atoms) QVERIFY(atom != 0);
        QCOMPARE(QSet<kv::Atom>(std::begin(atoms), std::end(atoms)).size(), 4);
        QCOMPARE(kv::AtomName(SplitbarAtom()), u"Splitbar_global_atom");
        QCOMPARE(kv::AtomName(HyperlinkAtom()), u"Hyperlink_global_atom");
        QCOMPARE(kv::AtomName(HelperCtrlAtom()), u"HelperCtrl_global_atom");
        QCOMPARE(kv::AtomName(ListViewAtom()), u"ListView_global_atom");
    }

    void propertiesAreKeptPerWindowAndAtom() {
        CGlobalAtom first(u"First_property_atom");
        CGlobalAtom second(u"Second_property_atom");
        QWidget window;
        int value = 0;
        int other = 0;
        QVERIFY(kv::SetWindowProperty(&window, first, &value));
        QVERIFY(kv::SetWindowProperty(&window, second, &other));
        QCOMPARE(kv::GetWindowProperty(&window, first), &value);
        QCOMPARE(kv::GetWindowProperty(&window, second), &other);
        QCOMPARE(kv::RemoveWindowProperty(&window, first), &value);
        QCOMPARE(kv::GetWindowProperty(&window, first), nullptr);
        QCOMPARE(kv::GetWindowProperty(&window, second), &other);
        QCOMPARE(kv::RemoveWindowProperty(&window, first), nullptr);
        QVERIFY(!kv::SetWindowProperty(&window, 0, &value));
        QVERIFY(!kv::SetWindowProperty(nullptr, first, &value));
    }

    void theParentIsSubclassedOncePerAtom() {
        CGlobalAtom atom(u"Scheme_global_atom");
        CGlobalAtom otherAtom(u"Other_scheme_global_atom");
        QWidget parent;
        auto* firstControl = new QLabel(&parent);
        auto* secondControl = new QLabel(&parent);
        QVERIFY(CParentSubclass::Install(firstControl, atom));
        CParentSubclass* filter = CParentSubclass::Find(&parent, atom);
        QVERIFY(filter);
        QVERIFY(CParentSubclass::Install(secondControl, atom));
        QCOMPARE(CParentSubclass::Find(&parent, atom), filter);
        QCOMPARE(SubclassFilters(parent), 1);
        QCOMPARE(kv::GetWindowProperty(firstControl, atom), firstControl);
        QCOMPARE(kv::GetWindowProperty(secondControl, atom), secondControl);

        auto* thirdControl = new QLabel(&parent);
        QVERIFY(CParentSubclass::Install(thirdControl, otherAtom));
        QCOMPARE(SubclassFilters(parent), 2);
        QVERIFY(CParentSubclass::Find(&parent, otherAtom) != filter);
    }

    void aControlWithoutParentInstallsNothing() {
        CGlobalAtom atom(u"Orphan_global_atom");
        QLabel orphan;
        QVERIFY(!CParentSubclass::Install(&orphan, atom));
        QCOMPARE(kv::GetWindowProperty(&orphan, atom), nullptr);
    }

    void destroyingTheParentRemovesTheFilter() {
        CGlobalAtom atom(u"Destroy_global_atom");
        auto* parent = new QWidget;
        auto* control = new QLabel(parent);
        QVERIFY(CParentSubclass::Install(control, atom));
        QPointer<CParentSubclass> filter = CParentSubclass::Find(parent, atom);
        QVERIFY(filter);
        delete parent;
        QVERIFY(filter.isNull());
    }

    void destroyingAControlLeavesTheOthers() {
        CGlobalAtom atom(u"Control_global_atom");
        QWidget parent;
        auto* first = new QLabel(&parent);
        auto* second = new QLabel(&parent);
        QVERIFY(CParentSubclass::Install(first, atom));
        QVERIFY(CParentSubclass::Install(second, atom));
        delete first;
        QVERIFY(CParentSubclass::Find(&parent, atom));
        QCOMPARE(kv::GetWindowProperty(second, atom), second);
        QCOMPARE(QueryStaticTextColor(second), QApplication::palette().color(QPalette::Link));
    }

    void onlyTheSchemesOwnControlsGetTheLinkColour() {
        CGlobalAtom atom(u"Colour_global_atom");
        QWidget parent;
        auto* own = new QLabel(&parent);
        auto* plain = new QLabel(&parent);
        auto* foreign = new QLabel(&parent);
        QVERIFY(CParentSubclass::Install(own, atom));
        // A property that names another window's object is not the scheme's.
        kv::SetWindowProperty(foreign, atom, own);
        QCOMPARE(QueryStaticTextColor(own), QApplication::palette().color(QPalette::Link));
        QVERIFY(!QueryStaticTextColor(plain).isValid());
        QVERIFY(!QueryStaticTextColor(foreign).isValid());

        QWidget otherParent;
        auto* elsewhere = new QLabel(&otherParent);
        QVERIFY(!QueryStaticTextColor(elsewhere).isValid());
    }
};

QTEST_MAIN(GlobalAtomTest)
#include "GlobalAtomTest.moc"
