// The selection lists: entries by source and filter, found again by the object they carry, sorted
// where the template asks for it, and nothing selected unless something selects it.
#include <QtTest>

#include "pages/SelectionCombos.h"
#include "support/DesignFixture.h"
#include "support/PageDriver.h"

using kv::test::AddWorldObject;
using kv::test::DesignFixture;
using kv::test::Entries;

class SelectionCombosTest : public QObject {
    Q_OBJECT

private slots:
    void theTypeMaskChoosesTheObjects_data() {
        QTest::addColumn<unsigned>("mask");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("writable") << unsigned(kWritableObjects) << QStringList{"V", "W", "Out"};
        QTest::newRow("readable") << unsigned(kReadableObjects) << QStringList{"V", "W", "In", "Out"};
        QTest::newRow("machines") << 2u << QStringList{"M"};
        QTest::newRow("none") << 0u << QStringList{};
    }
    void theTypeMaskChoosesTheObjects() {
        QFETCH(unsigned, mask);
        QFETCH(QStringList, texts);
        DesignFixture design;
        AddWorldObject(design.doc, 3, u"In", 1);
        AddWorldObject(design.doc, 4, u"Out", 2);
        CVariableCombo combo;
        QVERIFY(combo.Fill(&design.doc, nullptr, mask));
        QCOMPARE(Entries(&combo), texts);
        QCOMPARE(combo.GetCurSel(), -1);
        QCOMPARE(combo.GetSelected(), nullptr);
    }

    void aSortedListStillAnswersWithTheRightObject() {
        DesignFixture design;
        design.v->SetName(u"zeta");
        design.w->SetName(u"Alpha");
        CVariableCombo combo;
        combo.SetSorted(true);
        combo.Fill(&design.doc, design.v, kReadableObjects);
        QCOMPARE(Entries(&combo), (QStringList{"Alpha", "zeta"}));
        QCOMPARE(combo.GetCurSel(), 1);
        QCOMPARE(combo.GetSelected(), design.v);
    }

    void twoEntriesOfOneTextAreToldApartByTheirObject() {
        DesignFixture design;
        design.w->SetName(u"V");
        CVariableCombo combo;
        combo.Fill(&design.doc, design.w, kReadableObjects);
        QCOMPARE(combo.GetCurSel(), 1);
        QVERIFY(combo.Select(design.v));
        QCOMPARE(combo.GetSelected(), design.v);
    }

    void selectAnswersWhetherTheObjectIsListed() {
        DesignFixture design;
        CVariableCombo combo;
        combo.Fill(&design.doc, design.v, kReadableObjects);
        QVERIFY(combo.Select(nullptr));
        QCOMPARE(combo.GetCurSel(), -1);
        combo.Select(design.w);
        QVERIFY(!combo.Select(design.machine));
        QCOMPARE(combo.GetCurSel(), -1);
    }

    void aRefillReplacesTheEntriesAndDropsAPreselectionItLacks() {
        DesignFixture design;
        CVariableCombo combo;
        combo.Fill(&design.doc, design.v, kReadableObjects);
        combo.Fill(&design.doc, design.v, 2u);
        QCOMPARE(Entries(&combo), QStringList{"M"});
        QCOMPARE(combo.GetSelected(), nullptr);
    }

    void statesOperatorsAndMethodsInSourceOrder() {
        DesignFixture design;
        CStateCombo states;
        states.Fill(design.machine);
        QCOMPARE(Entries(&states), (QStringList{"S", "T"}));
        QCOMPARE(states.GetSelected(), nullptr);
        QVERIFY(states.Select(design.t));
        QCOMPARE(states.GetSelected(), design.t);

        COperatorCombo operators;
        operators.Fill(&design.doc, design.less);
        QCOMPARE(Entries(&operators), (QStringList{" == ", " < "}));
        QCOMPARE(operators.GetSelected(), design.less);

        CMethodCombo methods;
        const CMethod* toggle = ObList<CMethod>::GetAt(design.v->GetMethodList().FindIndex(2));
        methods.Fill(design.v, toggle);
        QCOMPARE(Entries(&methods), (QStringList{"= Arg0", "= Arg0 + Arg1", "Toggle()"}));
        QCOMPARE(methods.GetSelected(), toggle);
    }

    void aMachineWithoutStatesGivesAnEmptyList() {
        CStateDoc doc;
        CVariable machine(&doc, 1, u"Empty");
        CStateCombo states;
        states.Fill(&machine);
        QCOMPARE(states.count(), 0);
        QCOMPARE(states.GetSelected(), nullptr);
    }
};

QTEST_MAIN(SelectionCombosTest)
#include "SelectionCombosTest.moc"
