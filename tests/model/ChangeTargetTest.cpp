// Checking and applying a change of target.
//
// The design is the shared fixture plus a world input Button and a world output Lamp, copied into the
// design as a new design does. The new target starts as an equal description; each case changes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "res/Strings.h"
#include "support/DesignFixture.h"
#include "support/RecordingHost.h"
#include "support/ScratchDir.h"

namespace {

using kv::test::DesignFixture;
using kv::test::RecordingHost;

using Entry = kv::test::TargetEntry;

struct World {
    int type;
    const char16_t* name;
    int subId;
    std::vector<Entry> ownMethods;
};

// The target as the fixture has it, written out independently of the code under test.
struct TargetDef {
    std::vector<Entry> methods{{1, u"= Arg0"}, {2, u"= Arg0 + Arg1"}, {3, u"Toggle()"}};
    std::vector<Entry> operators{{1, u" == "}, {2, u" < "}};
    std::vector<World> world{{CVariable::kWorldInput, u"Button", 0, {}},
                             {CVariable::kWorldOutput, u"Lamp", 1, {{10, u"Blink()"}}}};
};

// World outputs support every variable method before their own, as a library read gives them.
CVariable* MakeWorldObject(const World& world, const ObList<CMethod>& variableMethods) {
    auto* object = new CVariable(nullptr, world.type, world.name);
    object->SetSubID(world.subId);
    if (world.type == CVariable::kWorldOutput) {
        for (const CMethod* method : variableMethods) object->AddMethod(method);
    }
    for (const Entry& entry : world.ownMethods) {
        const std::unique_ptr<CMethod> method(kv::test::NewMethod(entry.id, entry.format));
        object->AddMethod(method.get());
    }
    return object;
}

void AddWorldObjects(CTargetSpec& spec, const std::vector<World>& world) {
    for (const World& object : world)
        spec.GetWorldObjectList().AddTail(MakeWorldObject(object, spec.GetVariableMethodList()));
}

void Build(const TargetDef& def, CTargetSpec& spec) {
    kv::test::AddTargetMethods(spec, def.methods);
    kv::test::AddTargetOperators(spec, def.operators);
    AddWorldObjects(spec, def.world);
}

std::string Ids(const ObList<CMethod>& methods) {
    std::string text;
    for (const CMethod* method : methods) text += (text.empty() ? "" : " ") + std::to_string(method->GetID());
    return text;
}

std::string Describe(const ObList<CVariable>& objects) {
    std::string text;
    for (const CVariable* object : objects)
        text += (text.empty() ? "" : " ") + kv::ToUtf8(object->GetName()) + "(" +
                Ids(object->GetMethodList()) + ")";
    return text;
}

// "methods 1 2 3; operators 1 2; Button() Lamp(1 2 3 10)": the IDs of every list.
std::string Describe(const CTargetSpec& spec) {
    std::string operators;
    for (const COperator* op : spec.GetOperatorList())
        operators += (operators.empty() ? "" : " ") + std::to_string(op->GetID());
    return "methods " + Ids(spec.GetVariableMethodList()) + "; operators " + operators + "; " +
           Describe(spec.GetWorldObjectList());
}

// The target and the design as the fixture leaves them.
constexpr const char* kTarget = "methods 1 2 3; operators 1 2; Button() Lamp(1 2 3 10)";
constexpr const char* kDesign = "V(1 2 3) W(1 2 3) M() Button() Lamp(1 2 3 10)";

class ChangeTargetTest : public testing::Test {
protected:
    ChangeTargetTest() {
        AddWorldObjects(f.doc.GetTargetSpec(), TargetDef().world);
        for (CVariable* object : f.doc.GetTargetSpec().GetWorldObjectList()) f.doc.AddCopy(object);
        button = ObList<CVariable>::GetAt(f.doc.GetObjectList().FindIndex(3));
        lamp = ObList<CVariable>::GetAt(f.doc.GetObjectList().FindIndex(4));
        f.doc.SetModified(false);
    }

    std::string Target() const { return Describe(f.doc.GetTargetSpec()); }
    std::string Design() const { return Describe(f.doc.GetObjectList()); }

    bool Check(const TargetDef& def) { return Run(def, false); }
    bool Apply(const TargetDef& def) { return Run(def, true); }
    bool Run(const TargetDef& def, bool apply) {
        CTargetSpec next;
        Build(def, next);
        return f.doc.ApplyTarget(next, errors, apply);
    }

    RecordingHost host;
    DesignFixture f;
    CVariable* button;
    CVariable* lamp;
    Text errors;
};

TEST_F(ChangeTargetTest, TheSameTargetChangesNothing) {
    EXPECT_TRUE(Check(TargetDef()));
    EXPECT_EQ(Target(), kTarget);
    EXPECT_EQ(Design(), kDesign);
    EXPECT_FALSE(f.doc.IsModified());

    EXPECT_TRUE(Apply(TargetDef()));
    EXPECT_EQ(errors, u"");
    EXPECT_EQ(Target(), kTarget);
    EXPECT_EQ(Design(), kDesign);
    EXPECT_EQ(ObList<CVariable>::GetAt(f.doc.GetObjectList().FindIndex(3)), button);
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_TRUE(host.messages.empty());
}

struct ApplyCase {
    const char* name;
    std::function<void(TargetDef&)> change;
    const char* target;
    const char* design;
};

void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ApplyTableTest : public ChangeTargetTest, public testing::WithParamInterface<ApplyCase> {};

// Each change is checked first, which changes nothing, and then applied.
TEST_P(ApplyTableTest, CheckThenApply) {
    TargetDef def;
    GetParam().change(def);
    EXPECT_TRUE(Check(def));
    EXPECT_EQ(Target(), kTarget);
    EXPECT_EQ(Design(), kDesign);
    EXPECT_FALSE(f.doc.IsModified());

    EXPECT_TRUE(Apply(def));
    EXPECT_EQ(errors, u"");
    EXPECT_EQ(Target(), GetParam().target);
    EXPECT_EQ(Design(), GetParam().design);
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_EQ(f.op->GetText(), u"V = W");
    EXPECT_TRUE(host.messages.empty());

    // Applied once, the target is the new one: a second check finds no difference left.
    CTargetSpec next;
    Build(def, next);
    ObList<CMethod> addedMethods, removedMethods;
    EXPECT_FALSE(f.doc.GetTargetSpec().DiffMethods(next, addedMethods, removedMethods));
    ObList<COperator> addedOperators, removedOperators;
    EXPECT_FALSE(f.doc.GetTargetSpec().DiffOperators(next, addedOperators, removedOperators));
    ObList<CVariable> addedObjects, removedObjects;
    EXPECT_FALSE(f.doc.GetTargetSpec().DiffWorldObjects(next, addedObjects, removedObjects));
    for (CVariable* own : f.doc.GetTargetSpec().GetWorldObjectList())
        EXPECT_FALSE(own->CompareMethods(next.FindWorldObject(own), addedMethods, removedMethods));
}

// A new variable method reaches every design object, machines and world inputs included, and the
// world output only once. A dropped one leaves the world output on both sides.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplyTableTest,
    testing::Values(ApplyCase{"NewVariableMethod",
                              [](TargetDef& d) {
                                  d.methods.push_back({4, u"= 0"});
                              },
                              "methods 1 2 3 4; operators 1 2; Button() Lamp(1 2 3 10 4)",
                              "V(1 2 3 4) W(1 2 3 4) M(4) Button(4) Lamp(1 2 3 10 4)"},
                    ApplyCase{"DroppedVariableMethod", [](TargetDef& d) { d.methods.pop_back(); },
                              "methods 1 2; operators 1 2; Button() Lamp(1 2 10)",
                              "V(1 2) W(1 2) M() Button() Lamp(1 2 10)"},
                    ApplyCase{"ChangedVariableMethod",
                              [](TargetDef& d) { d.methods[1].format = u"= Arg0 - Arg1"; },
                              "methods 1 3 2; operators 1 2; Button() Lamp(1 3 10 2)",
                              "V(1 3 2) W(1 3 2) M(2) Button(2) Lamp(1 3 10 2)"},
                    ApplyCase{"DroppedOperator", [](TargetDef& d) { d.operators.pop_back(); },
                              "methods 1 2 3; operators 1; Button() Lamp(1 2 3 10)", kDesign},
                    ApplyCase{"NewOperator",
                              [](TargetDef& d) {
                                  d.operators.push_back({3, u" > "});
                              },
                              "methods 1 2 3; operators 1 2 3; Button() Lamp(1 2 3 10)", kDesign},
                    ApplyCase{"DroppedWorldObject", [](TargetDef& d) { d.world.erase(d.world.begin()); },
                              "methods 1 2 3; operators 1 2; Lamp(1 2 3 10)",
                              "V(1 2 3) W(1 2 3) M() Lamp(1 2 3 10)"},
                    ApplyCase{"NewWorldObject",
                              [](TargetDef& d) {
                                  d.world.push_back({CVariable::kWorldOutput, u"Horn", 2, {{11, u"Beep()"}}});
                              },
                              "methods 1 2 3; operators 1 2; Button() Lamp(1 2 3 10) Horn(1 2 3 11)",
                              "V(1 2 3) W(1 2 3) M() Button() Lamp(1 2 3 10) Horn(1 2 3 11)"},
                    ApplyCase{"RenamedWorldObject", [](TargetDef& d) { d.world[1].name = u"Light"; },
                              "methods 1 2 3; operators 1 2; Button() Light(1 2 3 10)",
                              "V(1 2 3) W(1 2 3) M() Button() Light(1 2 3 10)"},
                    ApplyCase{"RenumberedWorldObject", [](TargetDef& d) { d.world[0].subId = 7; },
                              "methods 1 2 3; operators 1 2; Lamp(1 2 3 10) Button()",
                              "V(1 2 3) W(1 2 3) M() Lamp(1 2 3 10) Button()"},
                    ApplyCase{"DroppedWorldObjectMethod", [](TargetDef& d) { d.world[1].ownMethods.clear(); },
                              "methods 1 2 3; operators 1 2; Button() Lamp(1 2 3)",
                              "V(1 2 3) W(1 2 3) M() Button() Lamp(1 2 3)"},
                    ApplyCase{"NewWorldObjectMethod",
                              [](TargetDef& d) {
                                  d.world[0].ownMethods.push_back({12, u"Pressed()"});
                              },
                              "methods 1 2 3; operators 1 2; Button(12) Lamp(1 2 3 10)",
                              "V(1 2 3) W(1 2 3) M() Button(12) Lamp(1 2 3 10)"},
                    ApplyCase{"BlanksAndCaseDoNotCount",
                              [](TargetDef& d) {
                                  d.methods[0].format = u"=arg0";
                                  d.operators[0].format = u"==";
                                  d.world[1].name = u"LAMP";
                              },
                              kTarget, kDesign}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// An operation "Name" in the entry macro of state T that calls the method on the object.
COperation* AddOperation(DesignFixture& f, const Text& name, CVariable* object, int methodId) {
    return kv::test::AddOperation(f.t->GetOnEnter(), name, object, methodId);
}

// A branch "C" of state T whose condition is the comparison V < W.
void AddLessBranch(DesignFixture& f) {
    kv::test::AddComparison(kv::test::AddTerm(kv::test::AddBranch(f.t, u"C", nullptr)), f.v, f.less->GetID(),
                            f.w);
}

struct ErrorCase {
    const char* name;
    std::function<void(DesignFixture&, CVariable* button, CVariable* lamp)> setUp;
    std::function<void(TargetDef&)> change;
    const char16_t* errors;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorTableTest : public ChangeTargetTest, public testing::WithParamInterface<ErrorCase> {};

// The report is the same whether checking or applying, and applying then changes nothing at all.
TEST_P(ErrorTableTest, ReportsAndChangesNothing) {
    GetParam().setUp(f, button, lamp);
    f.doc.SetModified(false);
    const std::string target = Target();
    const std::string design = Design();
    TargetDef def;
    GetParam().change(def);

    EXPECT_FALSE(Check(def));
    EXPECT_EQ(errors, GetParam().errors);
    errors.clear();
    EXPECT_FALSE(Apply(def));
    EXPECT_EQ(errors, GetParam().errors);

    EXPECT_EQ(Target(), target);
    EXPECT_EQ(Design(), design);
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_TRUE(host.messages.empty());
}

void NoSetUp(DesignFixture&, CVariable*, CVariable*) {
}

// The world output's copy of a variable method belongs to no object in a new design, so every
// operation with an equal method refers to it as well: that method is reported twice.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorTableTest,
    testing::Values(
        ErrorCase{"ReferencedOperator", NoSetUp, [](TargetDef& d) { d.operators.erase(d.operators.begin()); },
                  u"A referenced operator is not available with the new target:\n"
                  u"     \" == \" referenced at \"M.S.B.BranchCondition\".\n"},
        ErrorCase{"ReferencedVariableMethod", NoSetUp,
                  [](TargetDef& d) { d.methods.erase(d.methods.begin()); },
                  u"A referenced method is not available with the new target: \n"
                  u"     \"= Arg0\" referenced at \"M.S.OnEnter.Op\".\n"
                  u"A referenced method is not available with the new target: \n"
                  u"     \"= Arg0\" referenced at \"M.S.OnEnter.Op\".\n"},
        ErrorCase{"ReferencedWorldObjectByTheTargetsName",
                  [](DesignFixture& f, CVariable* button, CVariable*) {
                      f.op->SetArg(0, button);
                      button->SetName(u"BUTTON");
                  },
                  [](TargetDef& d) { d.world.erase(d.world.begin()); },
                  u"A referenced variable is not available with the new target:\n"
                  u"     \"Button\" referenced at \"M.S.OnEnter.Op\".\n"},
        ErrorCase{"ReferencedWorldObjectMethod",
                  [](DesignFixture& f, CVariable*, CVariable* lamp) { AddOperation(f, u"Blink", lamp, 10); },
                  [](TargetDef& d) { d.world[1].ownMethods.clear(); },
                  u"A referenced method is not available with the new target: \n"
                  u"     \"Blink()\" referenced at \"M.T.OnEnter.Blink\".\n"},
        ErrorCase{"TheDesignObjectsMethodIsNamed",
                  [](DesignFixture& f, CVariable*, CVariable* lamp) {
                      lamp->FindMethodByID(10)->SetFormat(u"Flash()");
                      AddOperation(f, u"Flash", lamp, 10);
                  },
                  [](TargetDef& d) { d.world[1].ownMethods.clear(); },
                  u"A referenced method is not available with the new target: \n"
                  u"     \"Flash()\" referenced at \"M.T.OnEnter.Flash\".\n"},
        ErrorCase{"EveryParagraphNamesOnlyItsOwnReferences",
                  [](DesignFixture& f, CVariable*, CVariable* lamp) {
                      AddLessBranch(f);
                      AddOperation(f, u"One", lamp, 10);
                      AddOperation(f, u"Two", lamp, 3);
                  },
                  [](TargetDef& d) {
                      d.operators.clear();
                      d.world.pop_back();
                  },
                  u"A referenced operator is not available with the new target:\n"
                  u"     \" == \" referenced at \"M.S.B.BranchCondition\".\n"
                  u"A referenced operator is not available with the new target:\n"
                  u"     \" < \" referenced at \"M.T.C.BranchCondition\".\n"
                  u"A referenced variable is not available with the new target:\n"
                  u"     \"Lamp\" referenced at \"M.T.OnEnter.One\nM.T.OnEnter.Two\".\n"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// One referenced item holds back every other change, also those that nothing blocks.
TEST_F(ChangeTargetTest, ApplyingRefusesEverythingWhenAnythingIsReferenced) {
    TargetDef def;
    def.operators.erase(def.operators.begin());
    def.operators.push_back({3, u" > "});
    def.methods.push_back({4, u"= 0"});
    def.world.erase(def.world.begin());

    EXPECT_FALSE(Apply(def));
    EXPECT_EQ(errors,
              u"A referenced operator is not available with the new target:\n"
              u"     \" == \" referenced at \"M.S.B.BranchCondition\".\n");
    EXPECT_EQ(Target(), kTarget);
    EXPECT_EQ(Design(), kDesign);
    EXPECT_EQ(ObList<CVariable>::GetAt(f.doc.GetObjectList().FindIndex(3)), button);
    EXPECT_EQ(f.comparison->GetOperator(), f.equal);
    EXPECT_FALSE(f.doc.IsModified());
}

// A design file's world object may hold another method than its target's under one ID: the design's
// object loses what the new target lacks, as the description's does, and both end alike.
TEST_F(ChangeTargetTest, ADroppedWorldObjectMethodLeavesBothSides) {
    lamp->FindMethodByID(10)->SetFormat(u"Flash()");
    TargetDef def;
    def.world[1].ownMethods.clear();
    EXPECT_TRUE(Apply(def));
    EXPECT_EQ(Target(), "methods 1 2 3; operators 1 2; Button() Lamp(1 2 3)");
    EXPECT_EQ(Design(), "V(1 2 3) W(1 2 3) M() Button() Lamp(1 2 3)");
}

// A design file's world objects need not match its target's: nothing refers to a target world object
// that no design object matches.
TEST_F(ChangeTargetTest, ATargetWorldObjectWithoutDesignCopyGoesSilently) {
    AddWorldObjects(f.doc.GetTargetSpec(), {{CVariable::kWorldInput, u"Ghost", 5, {}}});
    EXPECT_TRUE(Check(TargetDef()));
    EXPECT_EQ(errors, u"");
    EXPECT_TRUE(Apply(TargetDef()));
    EXPECT_EQ(Target(), kTarget);
    EXPECT_EQ(Design(), kDesign);
}

// An argument slot that the method does not use is no reference, so the world object goes; the slot
// must not keep pointing at it.
TEST_F(ChangeTargetTest, DeletingAWorldObjectClearsUnusedArgumentSlots) {
    f.op->SetArg(2, button);
    TargetDef def;
    def.world.erase(def.world.begin());
    EXPECT_TRUE(Apply(def));
    EXPECT_EQ(f.op->GetArg(2), nullptr);
    EXPECT_EQ(f.op->GetArg(0), f.w);
}

// The methods that an applied change adds belong to the object that holds them.
TEST_F(ChangeTargetTest, NewMethodsBelongToTheirObjects) {
    TargetDef def;
    def.methods.push_back({4, u"= 0"});
    def.world[0].ownMethods.push_back({12, u"Pressed()"});
    EXPECT_TRUE(Apply(def));
    for (CVariable* object : f.doc.GetObjectList())
        EXPECT_EQ(object->GetMethodList().GetTail()->GetOwner(), object);
    EXPECT_EQ(f.doc.GetTargetSpec().GetVariableMethodList().GetTail()->GetOwner(), nullptr);
}

TEST_F(ChangeTargetTest, ANewWorldObjectIsCopiedIntoTargetAndDesign) {
    TargetDef def;
    def.world.push_back({CVariable::kWorldInput, u"Key", 3, {}});
    EXPECT_TRUE(Apply(def));
    CVariable* own = f.doc.GetTargetSpec().GetWorldObjectList().GetTail();
    CVariable* copy = f.doc.GetObjectList().GetTail();
    EXPECT_NE(own, copy);
    EXPECT_TRUE(copy->IsEqual(own));
    EXPECT_EQ(copy->GetDoc(), &f.doc);
    EXPECT_EQ(f.doc.FindMatchingObject(own), copy);
    // The description's entry is copied from the new target's object before the design's copy
    // attaches that object, so the entry has no document (a design file holds none for it).
    EXPECT_EQ(own->GetDoc(), nullptr);
}

// The comparison drops duplicate entries of the target even when it only checks; the design is not
// marked modified for that.
TEST_F(ChangeTargetTest, CheckingDropsDuplicateVariableMethods) {
    kv::test::AddTargetMethod(f.doc, 3, u"toggle ()");
    EXPECT_TRUE(Check(TargetDef()));
    EXPECT_EQ(Target(), kTarget);
    EXPECT_FALSE(f.doc.IsModified());
}

TEST_F(ChangeTargetTest, FindMatchingObjectTakesTheFirstEqualDesignObject) {
    CVariable probe(nullptr, CVariable::kWorldOutput, u" l a m p");
    probe.SetSubID(1);
    EXPECT_EQ(f.doc.FindMatchingObject(&probe), lamp);
    f.doc.AddCopy(&probe);
    EXPECT_EQ(f.doc.FindMatchingObject(&probe), lamp);
    probe.SetSubID(2);
    EXPECT_EQ(f.doc.FindMatchingObject(&probe), nullptr);
}

TEST(AppendTargetErrorTest, AppendsOneParagraphAndClearsOnlyWhenAsked) {
    DesignFixture f;
    ReferenceList refs;
    refs.AddTail(f.comparison);
    refs.AddTail(f.op);
    Text errors = u"before\n";
    CStateDoc::AppendTargetError(errors, IDS_MISSING_TARGET_VARIABLE, u"V", refs, false);
    EXPECT_EQ(errors,
              u"before\nA referenced variable is not available with the new target:\n"
              u"     \"V\" referenced at \"M.S.B.BranchCondition\nM.S.OnEnter.Op\".\n");
    EXPECT_EQ(refs.GetCount(), 2);
    CStateDoc::AppendTargetError(errors, IDS_MISSING_TARGET_METHOD, u"x", refs, true);
    EXPECT_TRUE(refs.IsEmpty());
}

// The fixture's target as a library file, under another name and with other numbers.
constexpr const char* kLibrary =
    "[Target]\nTargetName=Mini\nMemoryModel=1\nProgSize=2048\nHeapSize=128\nRevRequired=3\n"
    "[Variable]\nMethodCount=3\n"
    "MethodID0=1\nMethodFormat0== Arg0\nMethodID1=2\nMethodFormat1== Arg0 + "
    "Arg1\nMethodID2=3\nMethodFormat2=Toggle()\n"
    "OperatorCount=2\nOperatorID0=1\nOperatorFormat0=\" == \"\nOperatorID1=2\nOperatorFormat1=\" < \"\n"
    "[WorldIn]\nCount=1\n[WorldIn0]\nName=Button\nStubID=0\n"
    "[WorldOut]\nCount=1\n[WorldOut0]\nName=Lamp\nStubID=1\nMethodCount=1\nMethodID0=10\nMethodFormat0=Blink("
    ")\n";

TEST_F(ChangeTargetTest, ALibraryThatCannotBeReadReplacesTheReport) {
    kv::test::ScratchDir dir;
    errors = u"earlier text";
    EXPECT_FALSE(f.doc.ApplyTarget(dir.TextPath("missing.kvtlib"), errors, true));
    EXPECT_EQ(errors, u"Error when loading the target library file");
    EXPECT_EQ(Target(), kTarget);
    EXPECT_EQ(Design(), kDesign);
    EXPECT_FALSE(f.doc.IsModified());
}

// Applied, the target takes the library's name and numbers; its loaded flag stays as it was.
TEST_F(ChangeTargetTest, ALibraryFileIsCheckedAndApplied) {
    kv::test::ScratchDir dir;
    const Text path = dir.TextPath("mini.kvtlib");
    kv::test::WriteBytes(dir.File("mini.kvtlib"), kLibrary);
    EXPECT_TRUE(f.doc.ApplyTarget(path, errors, false));
    EXPECT_EQ(f.doc.GetTargetName(), u"");
    EXPECT_TRUE(f.doc.ApplyTarget(path, errors, true));
    EXPECT_EQ(errors, u"");
    EXPECT_EQ(Target(), kTarget);
    EXPECT_EQ(Design(), kDesign);
    EXPECT_EQ(f.doc.GetTargetName(), u"Mini");
    EXPECT_EQ(f.doc.GetProgSize(), 2048);
    EXPECT_EQ(f.doc.GetHeapSize(), 128);
    EXPECT_EQ(f.doc.GetRevRequired(), 3);
    EXPECT_EQ(f.doc.GetMemoryModel(), 1);
    EXPECT_FALSE(f.doc.HasTarget());
    EXPECT_TRUE(f.doc.IsModified());
}

Text BundledLibrary(const char* name) {
    return kv::FromUtf8(std::string(KV_SOURCE_DIR) + "/res/targets/" + name);
}

// "1:= 1 1:On()": the ID and format of every method, so that two methods with one ID are told apart.
std::string Methods(const CVariable* object) {
    std::string text;
    for (const CMethod* method : object->GetMethodList())
        text += (text.empty() ? "" : " ") + std::to_string(method->GetID()) + ":" +
                kv::ToUtf8(method->GetFormat());
    return text;
}

// Every world output of the design supports the same methods as its counterpart in the target. (World
// inputs of the design receive new variable methods as every design object does; the target's do not.)
void ExpectWorldOutputsInLine(const CStateDoc& doc) {
    for (const CVariable* own : doc.GetTargetSpec().GetWorldObjectList()) {
        if (own->GetType() != CVariable::kWorldOutput)
            continue;
        const CVariable* object = doc.FindMatchingObject(own);
        ASSERT_NE(object, nullptr) << kv::ToUtf8(own->GetName());
        EXPECT_EQ(Methods(object), Methods(own)) << kv::ToUtf8(own->GetName());
    }
}

// A design moves from the small bundled controller to the large one and, once nothing holds on to what
// the small one lacks, back again.
TEST(ChangeBundledTargetTest, ToTheLargerControllerAndBack) {
    RecordingHost host;
    CStateDoc doc;
    ASSERT_TRUE(doc.NewDesign(BundledLibrary("KvMini4.kvtlib")));
    const std::string smallDesign = Describe(doc.GetObjectList());
    CVariable* count = doc.NewVariable();
    count->SetName(u"Count");
    CVariable* machine = doc.NewStateMachine();
    machine->SetName(u"Light");
    CState* state = machine->GetState(0);
    state->SetName(u"S");
    CVariable* button = doc.GetObjectList().GetHead();
    kv::test::AddOperation(state->GetOnEnter(), u"Add", count, 2, {count, button});
    const std::string variables = " Count(0 1 8 2 3 9 10) Light()";
    ASSERT_EQ(Describe(doc.GetObjectList()), smallDesign + variables);

    Text errors;
    const Text large = BundledLibrary("KvControl16.kvtlib");
    EXPECT_TRUE(doc.ApplyTarget(large, errors, false));
    EXPECT_TRUE(doc.ApplyTarget(large, errors, true));
    EXPECT_EQ(errors, u"");
    EXPECT_EQ(doc.GetTargetName(), u"KV Control 16");
    EXPECT_EQ(doc.GetProgSize(), 8192);
    EXPECT_EQ(Ids(count->GetMethodList()), "0 1 8 2 3 9 10 4 5 6 7");
    EXPECT_EQ(Ids(machine->GetMethodList()), "4 5 6 7");
    EXPECT_EQ(doc.GetObjectList().GetCount(), 14);
    ExpectWorldOutputsInLine(doc);

    CVariable probe(nullptr, CVariable::kWorldOutput, u"Motor");
    probe.SetSubID(4);
    CVariable* motor = doc.FindMatchingObject(&probe);
    ASSERT_NE(motor, nullptr);
    COperation* scale = kv::test::AddOperation(state->GetOnEnter(), u"Scale", count, 4, {count, button});
    COperation* run = kv::test::AddOperation(state->GetOnEnter(), u"Run", motor, 0);
    const std::string largeDesign = Describe(doc.GetObjectList());

    const Text small = BundledLibrary("KvMini4.kvtlib");
    EXPECT_FALSE(doc.ApplyTarget(small, errors, true));
    EXPECT_EQ(errors,
              u"A referenced method is not available with the new target: \n"
              u"     \"= Arg0 * Arg1\" referenced at \"Light.S.OnEnter.Scale\".\n"
              u"A referenced variable is not available with the new target:\n"
              u"     \"Motor\" referenced at \"Light.S.OnEnter.Run\".\n");
    EXPECT_EQ(doc.GetTargetName(), u"KV Control 16");
    EXPECT_EQ(Describe(doc.GetObjectList()), largeDesign);

    state->GetOnEnter()->RemoveOperation(scale);
    state->GetOnEnter()->RemoveOperation(run);
    errors.clear();
    EXPECT_TRUE(doc.ApplyTarget(small, errors, true));
    EXPECT_EQ(errors, u"");
    EXPECT_EQ(doc.GetTargetName(), u"KV Mini 4");
    EXPECT_EQ(doc.GetProgSize(), 1024);
    EXPECT_EQ(Describe(doc.GetObjectList()), smallDesign + variables);
    ExpectWorldOutputsInLine(doc);
    EXPECT_EQ(state->GetOnEnter()->GetOperationList().GetHead()->GetText(), u"Count = Count + Button");
    EXPECT_TRUE(host.messages.empty());
}

// The small bundled controller with one change to its text.
Text ChangedBundledLibrary(kv::test::ScratchDir& dir, const std::string& from, const std::string& to) {
    std::string text = kv::test::ReadBytes(kv::ToUtf8(BundledLibrary("KvMini4.kvtlib")));
    EXPECT_NE(text.find(from), std::string::npos) << from;
    text = kv::ToUtf8(kv::ReplaceAll(kv::FromUtf8(text), kv::FromUtf8(from), kv::FromUtf8(to)));
    kv::test::WriteBytes(dir.File("changed.kvtlib"), text);
    return dir.TextPath("changed.kvtlib");
}

struct CollisionCase {
    const char* name;
    std::string from;
    std::string to;
    const char* red;  // the methods of the world output Red after the change
};

void PrintTo(const CollisionCase& c, std::ostream* os) {
    *os << c.name;
}

class MethodIdCollisionTest : public testing::TestWithParam<CollisionCase> {};

// A bundled world output holds the variable methods beside its own, and "= 1" shares its ID with On():
// whichever of the two the new target drops, the design's output loses that one and keeps the other,
// as the target's output does.
TEST_P(MethodIdCollisionTest, TheDesignsWorldOutputsLoseTheDroppedMethodItself) {
    RecordingHost host;
    kv::test::ScratchDir dir;
    CStateDoc doc;
    ASSERT_TRUE(doc.NewDesign(BundledLibrary("KvMini4.kvtlib")));
    const Text library = ChangedBundledLibrary(dir, GetParam().from, GetParam().to);

    Text errors;
    EXPECT_TRUE(doc.ApplyTarget(library, errors, false));
    EXPECT_TRUE(doc.ApplyTarget(library, errors, true));
    EXPECT_EQ(errors, u"");
    for (const CVariable* own : doc.GetTargetSpec().GetWorldObjectList()) {
        SCOPED_TRACE(kv::ToUtf8(own->GetName()));
        const CVariable* object = doc.FindMatchingObject(own);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Methods(object), Methods(own));
    }
    CVariable probe(nullptr, CVariable::kWorldOutput, u"Red");
    probe.SetSubID(0);
    EXPECT_EQ(Methods(doc.FindMatchingObject(&probe)), GetParam().red);
    EXPECT_TRUE(host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bundled, MethodIdCollisionTest,
    testing::Values(
        CollisionCase{
            "OwnMethodDropped",
            "MethodCount=2\nMethodFormat0=On()\nMethodID0=1\nMethodFormat1=Off()\nMethodID1=0",
            "MethodCount=1\nMethodFormat0=Off()\nMethodID0=0",
            "0:= 0 1:= 1 8:= Arg0 2:= Arg0 + Arg1 3:= Arg0 - Arg1 9:Increment() 10:Decrement() 0:Off()"},
        // The last variable method takes the place of "= 1", and the count leaves out the last place.
        CollisionCase{
            "VariableMethodDropped",
            "MethodCount=7\nMethodID0=0\nMethodFormat0== 0\nMethodID1=1\nMethodFormat1== 1",
            "MethodCount=6\nMethodID0=0\nMethodFormat0== 0\nMethodID1=10\nMethodFormat1=Decrement()",
            "0:= 0 8:= Arg0 2:= Arg0 + Arg1 3:= Arg0 - Arg1 9:Increment() 10:Decrement() 1:On() 0:Off()"}),
    [](const testing::TestParamInfo<CollisionCase>& info) { return std::string(info.param.name); });

}  // namespace
