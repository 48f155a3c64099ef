#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Branch.h"
#include "model/Condition.h"
#include "model/Macro.h"
#include "model/Operation.h"
#include "model/Product.h"
#include "model/ProductTerm.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "platform/FileErrors.h"
#include "support/ByteBuilder.h"
#include "support/DesignBuilder.h"
#include "support/DesignFixture.h"
#include "support/FailingSystemCall.h"
#include "support/FileSizeLimit.h"
#include "support/LinkedFiles.h"
#include "support/RecordingHost.h"
#include "support/ScratchDir.h"
#include "target/Method.h"
#include "target/Operator.h"
#include "target/Options.h"

using kv::ArchiveError;
using kv::FileError;
using kv::test::AddBranch;
using kv::test::AddComparison;
using kv::test::AddMachine;
using kv::test::AddOperation;
using kv::test::AddTargetMethod;
using kv::test::AddTargetOperator;
using kv::test::AddTerm;
using kv::test::AddVariable;
using kv::test::ByteBuilder;
using kv::test::Bytes;
using kv::test::FileSizeLimit;
using Kind = ArchiveError::Kind;

namespace {

// ---- golden bytes ---------------------------------------------------------------------------------

// 3 + 3 int32 and one empty string end every class record.
ByteBuilder& Tail(ByteBuilder& b) {
    return b.Repeat(&ByteBuilder::Word, 0, 12).String(u"");
}

// 10 + 10 int32 and ten empty strings end the document's and the description's records.
ByteBuilder& LongTail(ByteBuilder& b) {
    b.Repeat(&ByteBuilder::Word, 0, 40);
    for (int i = 0; i < 10; ++i) b.String(u"");
    return b;
}

Bytes EmptyDesignBytes() {
    ByteBuilder b;
    b.String(u"Korvandel");
    b.Word(0).Word(0).Word(0).String(u"").Int(0).Int(0).Int(0);
    LongTail(b);
    b.Word(0).String(u"");
    LongTail(b);
    return b.Get();
}

// The worked numbering example: the target has one operator and one variable method; the document
// lists a state machine M and then a variable V; M's state S has a branch B back to S whose condition
// has two product terms, each comparing V with V; S's entry macro has one operation on V. The fields
// below are the file's as written; a test changes one of them to damage the file.
struct ExampleFile {
    std::u16string tag = u"Korvandel";
    std::u16string targetName = u"Demo";
    unsigned machineOfState = 10;
    unsigned gotoOfBranch = 13;
    unsigned classOfSecondProduct = 0x8013;
    unsigned macroOfOperation = 32;
    unsigned variableOfOperation = 22;
    unsigned firstArgumentOfOperation = 0;
    unsigned rightOperandOfFirstComparison = 22;
    std::string operationClassName = "COperation";
    int typeOfVariable = CVariable::kVariable;
    unsigned documentOfVariable = 1;
    std::optional<Bytes> nameOfVariable;  // the whole string field
    std::optional<Bytes> methodCountOfMachine;
    std::vector<unsigned> objectsAfterMachine = {22};

    Bytes Build() const {
        ByteBuilder b;
        b.String(tag);  // the document takes 1
        // The description: 2 and 3 reserved.
        b.Word(1).NewClass("COperator").Leaf(1, u"==");  // class 4, operator 5
        Tail(b);
        b.Word(1).NewClass("CMethod").Leaf(1, u"= Arg0");  // class 6, method 7
        Tail(b);
        b.Word(0).String(targetName).Int(0).Int(0).Int(0);
        LongTail(b);

        b.Word(static_cast<unsigned>(1 + objectsAfterMachine.size()));
        b.NewClass("CVariable");  // class 8, M 9, map 10
        AppendOr(b, methodCountOfMachine, ByteBuilder().Word(0));
        b.Word(1).NewClass("CState");  // class 11, S 12, map 13
        b.Word(machineOfState);
        b.Word(1).NewClass("CBranch");  // class 14, B 15, map 16
        b.Word(13).Word(gotoOfBranch);
        b.Word(2).NewClass("CProductTerm");  // class 17, first term 18
        b.Word(1).NewClass("CProduct");      // class 19, its comparison 20
        b.Word(18);
        b.Word(0x8008);                             // V 21, map 22, in full as the left operand
        b.Word(1).Word(0x8006).Leaf(1, u"= Arg0");  // V's method 23
        Tail(b);
        b.Word(0).Word(documentOfVariable).Int(typeOfVariable).Int(CVariable::kNoTimer);
        AppendOr(b, nameOfVariable, ByteBuilder().String(u"V"));
        b.String(u"").Int(0);
        Tail(b);
        b.Word(rightOperandOfFirstComparison).Int(1);  // right operand, operator
        Tail(b);
        // The first term's map 24; its parent is the condition, not numbered yet: class 25, the nested
        // condition 26, which lists the first term again (by its last number) and the second term 27
        // in full.
        b.NewClass("CCondition").Word(2).Word(24);
        b.Word(0x8011).Word(1).Word(classOfSecondProduct);  // its comparison 28
        b.Word(27).Word(22).Word(22).Int(1);
        Tail(b);
        b.Word(26);  // the second term's map 29; parent
        Tail(b);
        b.Word(16);  // the nested condition's map 30; parent
        Tail(b);
        Tail(b);     // the first term's tail
        b.Word(29);  // the branch's own condition: its second term, map 31, parent
        b.Word(16);
        Tail(b);
        b.String(u"B").String(u"");
        Tail(b);
        b.Word(13).Word(1);  // OnEnter: map 32, state, one operation
        b.Word(0xFFFF)
            .Word(1)
            .Word(static_cast<unsigned>(operationClassName.size()))
            .Ascii(operationClassName);
        b.Word(macroOfOperation).Word(variableOfOperation).Word(firstArgumentOfOperation);  // class 33, op 34
        b.Word(0).Word(0).Word(0).Int(1);
        b.String(u"Op").String(u"");
        Tail(b);
        b.String(u"OnEnter").String(u"");
        Tail(b);
        b.Word(13).Word(0).String(u"OnExit").String(u"");  // OnExit: map 35
        Tail(b);
        b.String(u"S").String(u"");
        Tail(b);
        b.Word(1).Int(CVariable::kStateMachine).Int(CVariable::kNoTimer).String(u"M").String(u"").Int(0);
        Tail(b);
        for (unsigned object : objectsAfterMachine) b.Word(object);

        b.String(u"");
        LongTail(b);
        return b.Get();
    }

private:
    static void AppendOr(ByteBuilder& b, const std::optional<Bytes>& bytes, const ByteBuilder& otherwise) {
        b.Append(bytes ? *bytes : otherwise.Get());
    }
};

// The example as the model builds it; the target name stays empty, as only a file or a library sets it.
struct ExampleDesign {
    CStateDoc doc;
    CVariable* machine;
    CVariable* variable;
    CState* state;
    CBranch* branch;

    ExampleDesign() {
        AddTargetOperator(doc, 1, u"==");
        AddTargetMethod(doc, 1, u"= Arg0");
        machine = AddMachine(doc, u"M", u"S");
        variable = AddVariable(doc, u"V");
        state = machine->GetState(0);
        branch = AddBranch(state, u"B", state);
        for (int i = 0; i < 2; ++i) AddComparison(AddTerm(branch), variable, 1, variable);
        AddOperation(state->GetOnEnter(), u"Op", variable, 1);
    }
};

// A chain of condition records, each inside a product term inside the one before, far deeper than any
// design: the reader gives up before its stack does.
Bytes DeeplyNestedBytes() {
    ByteBuilder b;
    b.String(u"Korvandel").Word(0).Word(0).Word(0).String(u"").Int(0).Int(0).Int(0);
    LongTail(b);
    b.Word(1).NewClass("CVariable").Word(0);        // class 4, object 5, map 6
    b.Word(1).NewClass("CState").Word(6);           // class 7, state 8, map 9
    b.Word(1).NewClass("CBranch").Word(9).Word(0);  // class 10, branch 11, map 12
    b.Word(1).NewClass("CProductTerm").Word(0);     // class 13, term 14, map 15
    b.NewClass("CCondition");                       // class 16
    for (int level = 0; level < 6000; ++level) b.Word(1).Word(0x800D).Word(0).Word(0x8010);
    return b.Get();
}

// Where two byte strings first differ, for failure messages.
std::size_t FirstDifference(const Bytes& a, const Bytes& b) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// ---- fixture --------------------------------------------------------------------------------------

Text ReportOf(Kind kind, const Text& path) {
    const char16_t* text = u"";
    switch (kind) {
        case Kind::EndOfFile:
            text = u"Attempted to access %1 past its end.";
            break;
        case Kind::BadIndex:
            text = u"%1 has a bad format.";
            break;
        case Kind::BadClass:
            text = u"%1 contained an unexpected object.";
            break;
        case Kind::Generic:
            text = u"An unknown error occurred while accessing %1.";
            break;
    }
    return kv::ReplaceAll(text, u"%1", path);
}

class DesignFileTest : public ::testing::Test {
protected:
    DesignFileTest() { doc.SetTitleView(&title); }

    Text Write(const std::string& name, const Bytes& bytes) { return scratch.WriteFile(name, bytes); }

    // The report of the archive error that loading the bytes raises; none when the load succeeds.
    std::optional<Text> LoadFailure(const Bytes& bytes) {
        const Text path = Write("damaged.kvd", bytes);
        try {
            doc.Load(path);
        } catch (const ArchiveError& error) {
            return error.Report();
        }
        return std::nullopt;
    }

    // The design holds the example with the target "Demo", saved as good.kvd.
    void LoadExample() {
        ASSERT_TRUE(doc.Load(Write("good.kvd", ExampleFile().Build())));
        ASSERT_EQ(doc.GetTargetName(), u"Demo");
    }

    // After a failed load: nothing of the file, untitled, the description as before the load.
    void ExpectEmptyWithPreviousTarget(const COperator* previousOperator) {
        EXPECT_TRUE(doc.GetObjectList().IsEmpty());
        EXPECT_EQ(doc.GetPath(), u"");
        EXPECT_EQ(doc.GetComment(), u"");
        EXPECT_TRUE(doc.HasTarget());
        EXPECT_EQ(doc.GetTargetName(), u"Demo");
        ASSERT_EQ(doc.GetOperatorList().GetCount(), 1);
        EXPECT_EQ(doc.GetOperatorList().GetHead(), previousOperator);
        EXPECT_EQ(doc.GetTargetSpec().GetVariableMethodList().GetCount(), 1);
    }

    kv::test::ScratchDir scratch;
    kv::test::RecordingHost host;
    kv::test::RecordingTitleView title;
    CStateDoc doc;
};

// ---- the format -----------------------------------------------------------------------------------

TEST_F(DesignFileTest, EmptyDesignIs290BytesExactly) {
    const Text path = scratch.TextPath("empty.kvd");
    ASSERT_TRUE(doc.Save(path));
    const Bytes written = scratch.ReadFile("empty.kvd");
    EXPECT_EQ(written.size(), 290u);
    EXPECT_EQ(written, EmptyDesignBytes());
}

TEST_F(DesignFileTest, ExampleIsNumberedAndNestedAsTheFormatSays) {
    ExampleDesign design;
    ASSERT_TRUE(design.doc.Save(scratch.TextPath("example.kvd")));
    ExampleFile expected;
    expected.targetName = u"";
    const Bytes written = scratch.ReadFile("example.kvd");
    EXPECT_EQ(written, expected.Build())
        << "first difference at " << FirstDifference(written, expected.Build());
}

TEST_F(DesignFileTest, ReadingTheExampleRestoresEveryPointerAndWritesIdenticalBytes) {
    const Bytes bytes = ExampleFile().Build();
    ASSERT_TRUE(doc.Load(Write("example.kvd", bytes)));

    ASSERT_EQ(doc.GetObjectList().GetCount(), 2);
    CVariable* machine = doc.GetObjectList().GetHead();
    CVariable* variable = doc.GetObjectList().GetTail();
    EXPECT_EQ(machine->GetName(), u"M");
    EXPECT_EQ(variable->GetName(), u"V");
    EXPECT_EQ(variable->GetDoc(), &doc);
    ASSERT_EQ(variable->GetMethodList().GetCount(), 1);
    EXPECT_EQ(variable->GetMethodList().GetHead()->GetOwner(), variable);
    EXPECT_EQ(doc.GetTargetSpec().GetVariableMethodList().GetHead()->GetOwner(), nullptr);

    CState* state = machine->GetState(0);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetMachine(), machine);
    EXPECT_EQ(state->GetOnEnter()->GetState(), state);
    EXPECT_EQ(state->GetOnExit()->GetName(), u"OnExit");
    ASSERT_EQ(state->GetBranchCount(), 1);
    CBranch* branch = state->GetBranchList().GetHead();
    EXPECT_EQ(branch->GetGoto(), state);
    EXPECT_EQ(branch->GetState(), state);
    const CCondition* condition = branch->GetCondition();
    ASSERT_EQ(condition->GetTermList().GetCount(), 2);
    for (const CProductTerm* term : condition->GetTermList()) {
        EXPECT_EQ(term->GetParent(), condition);
        ASSERT_EQ(term->GetProductList().GetCount(), 1);
        const CProduct* comparison = term->GetProductList().GetHead();
        EXPECT_EQ(comparison->GetTerm(), term);
        EXPECT_EQ(comparison->GetLOperand(), variable);
        EXPECT_EQ(comparison->GetROperand(), variable);
        EXPECT_EQ(comparison->GetText(), u"V==V");
    }
    const COperation* operation = state->GetOnEnter()->GetOperationList().GetHead();
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->GetMacro(), state->GetOnEnter());
    EXPECT_EQ(operation->GetText(), u"V = Arg0");

    EXPECT_EQ(doc.GetPath(), scratch.TextPath("example.kvd"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.HasTarget());

    ASSERT_TRUE(doc.Save(scratch.TextPath("again.kvd")));
    const Bytes again = scratch.ReadFile("again.kvd");
    EXPECT_EQ(again, bytes) << "first difference at " << FirstDifference(again, bytes);
}

TEST_F(DesignFileTest, ARicherDesignComesBackByteForByte) {
    kv::test::DesignFixture design;
    auto* world = new CVariable(nullptr, CVariable::kWorldOutput, u"Lamp");
    world->SetSubID(3);
    world->AddMethod(design.toggle);
    design.doc.GetTargetSpec().GetWorldObjectList().AddTail(world);
    design.doc.AddCopy(world);
    design.doc.SetComment(u"A comment \u00E9\u20AC with text of some length");
    design.op->SetArg(1, design.v);  // a slot the method does not use
    ASSERT_TRUE(design.doc.Save(scratch.TextPath("rich.kvd")));
    const Bytes first = scratch.ReadFile("rich.kvd");

    ASSERT_TRUE(doc.Load(scratch.TextPath("rich.kvd")));
    EXPECT_EQ(doc.GetComment(), design.doc.GetComment());
    ASSERT_EQ(doc.GetTargetSpec().GetWorldObjectList().GetCount(), 1);
    EXPECT_EQ(doc.GetTargetSpec().GetWorldObjectList().GetHead()->GetDoc(), &doc);
    ASSERT_TRUE(doc.Save(scratch.TextPath("rich2.kvd")));
    EXPECT_EQ(scratch.ReadFile("rich2.kvd"), first);
}

// Each role takes every Type that may fill it: an operation's variable a variable or a world output,
// an argument and a comparison operand a variable, world input or world output.
TEST_F(DesignFileTest, EveryRoleTakesEveryTypeThatMayFillIt) {
    kv::test::DesignFixture design;
    CVariable* input = kv::test::AddWorldObject(design.doc, CVariable::kWorldInput, u"In", 0);
    CVariable* output = kv::test::AddWorldObject(design.doc, CVariable::kWorldOutput, u"Out", 1);
    AddOperation(design.t->GetOnEnter(), u"Sum", output, design.add->GetID(), {input, output});
    AddOperation(design.t->GetOnEnter(), u"Copy", design.v, design.assign->GetID(), {input});
    CProductTerm* term = AddTerm(AddBranch(design.t, u"C", design.s));
    AddComparison(term, input, design.less->GetID(), output);
    AddComparison(term, output, design.less->GetID(), input);
    ASSERT_TRUE(design.doc.Save(scratch.TextPath("roles.kvd")));
    ASSERT_TRUE(doc.Load(scratch.TextPath("roles.kvd")));
    EXPECT_EQ(doc.GetObjectList().GetCount(), 5);
}

// ---- loading ----------------------------------------------------------------------------------------

TEST_F(DesignFileTest, MissingFileAndForeignTagGiveFalseAndAnEmptyUntitledDesign) {
    LoadExample();
    const COperator* previousOperator = doc.GetOperatorList().GetHead();
    doc.SetModified(true);
    const int titlesBefore = title.updates;

    EXPECT_FALSE(doc.Load(scratch.TextPath("missing.kvd")));
    ExpectEmptyWithPreviousTarget(previousOperator);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(title.updates, titlesBefore + 1);

    ExampleFile foreign;
    foreign.tag = u"korvandel";
    EXPECT_FALSE(doc.Load(Write("foreign.kvd", foreign.Build())));
    ExpectEmptyWithPreviousTarget(previousOperator);
    EXPECT_EQ(title.updates, titlesBefore + 2);
    EXPECT_EQ(host.waitDepth, 0);
}

TEST_F(DesignFileTest, SuccessfulLoadShowsTheWaitCursorAndLeavesTheDesignTitledAndUnmodified) {
    doc.SetModified(true);
    LoadExample();
    EXPECT_EQ(host.waitCursorsShown, 1);
    EXPECT_EQ(host.waitDepth, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPath(), scratch.TextPath("good.kvd"));
    EXPECT_GE(title.updates, 1);
}

struct DamagedCase {
    const char* name;
    std::function<Bytes()> bytes;
    Kind kind;
};

ExampleFile With(const std::function<void(ExampleFile&)>& change) {
    ExampleFile file;
    change(file);
    return file;
}

// The bytes of the example file with one change.
std::function<Bytes()> Changed(std::function<void(ExampleFile&)> change) {
    return [change = std::move(change)] { return With(change).Build(); };
}

TEST_F(DesignFileTest, RevRequiredIsNotInTheFileAndKeepsItsValue) {
    kv::test::WriteBytes(
        scratch.File("Rev.kvtlib"),
        "[Target]\nTargetName=Rev\nRevRequired=5\n[WorldOut]\nCount=1\n[WorldOut0]\nName=Lamp\n");
    ASSERT_TRUE(doc.NewDesign(scratch.TextPath("Rev.kvtlib")));
    ASSERT_TRUE(doc.Save(scratch.TextPath("started.kvd")));
    const Bytes started = scratch.ReadFile("started.kvd");

    LoadExample();
    EXPECT_EQ(doc.GetRevRequired(), 5);
    EXPECT_TRUE(LoadFailure(With([](ExampleFile& f) { f.objectsAfterMachine = {}; }).Build()).has_value());
    EXPECT_EQ(doc.GetRevRequired(), 5);

    CStateDoc fresh;
    ASSERT_TRUE(fresh.Load(scratch.TextPath("started.kvd")));
    EXPECT_EQ(fresh.GetRevRequired(), 0);
    EXPECT_EQ(fresh.GetTargetName(), u"Rev");
    ASSERT_EQ(fresh.GetTargetSpec().GetWorldObjectList().GetCount(), 1);
    EXPECT_EQ(fresh.GetTargetSpec().GetWorldObjectList().GetHead()->GetDoc(), &fresh);
    ASSERT_TRUE(fresh.Save(scratch.TextPath("again.kvd")));
    EXPECT_EQ(scratch.ReadFile("again.kvd"), started);
}

Bytes LongStringField(std::uint32_t length) {
    return ByteBuilder().Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFF).Dword(length).Get();
}

Bytes LongCountField(std::uint32_t count) {
    return ByteBuilder().Word(0xFFFF).Dword(count).Get();
}

// A branch of one machine that goes to the state of another, as the writer stores it.
Bytes GotoIntoAnotherMachine(kv::test::ScratchDir& scratch) {
    ExampleDesign design;
    CVariable* other = design.doc.NewStateMachine();
    design.branch->SetGoto(other->GetState(0));
    design.doc.Save(scratch.TextPath("goto.kvd"));
    return scratch.ReadFile("goto.kvd");
}

TEST_F(DesignFileTest, EveryDamagedFileIsReportedAndLeavesAnEmptyDesignWithThePreviousTarget) {
    const DamagedCase cases[] = {
        {"reference to a number not taken", Changed([](ExampleFile& f) { f.machineOfState = 200; }),
         Kind::BadIndex},
        {"reference to a class number", Changed([](ExampleFile& f) { f.machineOfState = 8; }),
         Kind::BadIndex},
        {"reference to a reserved number", Changed([](ExampleFile& f) { f.machineOfState = 2; }),
         Kind::BadIndex},
        {"class tag naming an object", Changed([](ExampleFile& f) { f.classOfSecondProduct = 0x8009; }),
         Kind::BadIndex},
        {"unknown class name", Changed([](ExampleFile& f) { f.operationClassName = "COperatiom"; }),
         Kind::BadClass},
        {"class name of 64 characters",
         Changed([](ExampleFile& f) { f.operationClassName = std::string(64, 'C'); }), Kind::BadClass},
        {"Goto naming a variable", Changed([](ExampleFile& f) { f.gotoOfBranch = 10; }), Kind::BadClass},
        {"string length of 2^31",
         Changed([](ExampleFile& f) { f.nameOfVariable = LongStringField(0x80000000u); }), Kind::Generic},
        {"string length beyond the file",
         Changed([](ExampleFile& f) { f.nameOfVariable = LongStringField(0x7FFFFFFFu); }), Kind::EndOfFile},
        {"8-bit string length beyond the file", Changed([](ExampleFile& f) {
             f.nameOfVariable = ByteBuilder().Byte(0xFF).Word(0xFFFF).Dword(0x7FFFFFF0u).Get();
         }),
         Kind::EndOfFile},
        {"list count of 2^32-1",
         Changed([](ExampleFile& f) { f.methodCountOfMachine = LongCountField(0xFFFFFFFFu); }),
         Kind::Generic},
        {"list count beyond the file",
         Changed([](ExampleFile& f) { f.methodCountOfMachine = LongCountField(0x10000000u); }),
         Kind::EndOfFile},
        {"variable listed twice", Changed([](ExampleFile& f) {
             f.objectsAfterMachine = {22, 22};
         }),
         Kind::BadIndex},
        {"machine listed twice", Changed([](ExampleFile& f) {
             f.objectsAfterMachine = {22, 10};
         }),
         Kind::BadIndex},
        {"operand missing from the design", Changed([](ExampleFile& f) { f.objectsAfterMachine = {}; }),
         Kind::BadIndex},
        {"operation naming another macro as parent", Changed([](ExampleFile& f) { f.macroOfOperation = 35; }),
         Kind::BadIndex},
        {"state naming another machine", Changed([](ExampleFile& f) { f.machineOfState = 22; }),
         Kind::BadIndex},
        {"design object without document", Changed([](ExampleFile& f) { f.documentOfVariable = 0; }),
         Kind::BadIndex},
        {"unknown Type", Changed([](ExampleFile& f) { f.typeOfVariable = 40; }), Kind::BadIndex},
        {"state machine as an operation's variable",
         Changed([](ExampleFile& f) { f.variableOfOperation = 10; }), Kind::BadIndex},
        {"world input as an operation's variable",
         Changed([](ExampleFile& f) { f.typeOfVariable = CVariable::kWorldInput; }), Kind::BadIndex},
        {"state machine as an argument", Changed([](ExampleFile& f) { f.firstArgumentOfOperation = 10; }),
         Kind::BadIndex},
        {"state machine as a comparison operand",
         Changed([](ExampleFile& f) { f.rightOperandOfFirstComparison = 10; }), Kind::BadIndex},
        {"Goto into another machine", [this] { return GotoIntoAnotherMachine(scratch); }, Kind::BadIndex},
        {"deep nesting", DeeplyNestedBytes, Kind::BadIndex},
    };
    LoadExample();
    const COperator* previousOperator = doc.GetOperatorList().GetHead();
    // Emptying a design with states marks it modified; the flag is set already so that only the
    // load's own title refresh is counted.
    doc.SetModified(true);
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int titlesBefore = title.updates;
        EXPECT_EQ(LoadFailure(c.bytes()), ReportOf(c.kind, scratch.TextPath("damaged.kvd")));
        ExpectEmptyWithPreviousTarget(previousOperator);
        EXPECT_EQ(title.updates, titlesBefore + 1);
        EXPECT_EQ(host.waitDepth, 0);
    }
}

TEST_F(DesignFileTest, FileTruncatedAnywhereEndsTooEarly) {
    LoadExample();
    const COperator* previousOperator = doc.GetOperatorList().GetHead();
    const Bytes whole = ExampleFile().Build();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(LoadFailure(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))),
                  ReportOf(Kind::EndOfFile, scratch.TextPath("damaged.kvd")));
        ExpectEmptyWithPreviousTarget(previousOperator);
    }
}

TEST_F(DesignFileTest, TheExampleItselfLoadsAfterADamagedFile) {
    LoadExample();
    ASSERT_TRUE(LoadFailure(With([](ExampleFile& f) { f.objectsAfterMachine = {}; }).Build()).has_value());
    ASSERT_TRUE(doc.Load(scratch.TextPath("good.kvd")));
    EXPECT_EQ(doc.GetObjectList().GetCount(), 2);
}

TEST_F(DesignFileTest, LoadOrReportTellsTheUserOfEveryKindOfFailureAlike) {
    const Text good = Write("good.kvd", ExampleFile().Build());
    const Text damaged =
        Write("damaged.kvd", With([](ExampleFile& f) { f.objectsAfterMachine = {}; }).Build());
    const Text missing = scratch.TextPath("missing.kvd");
    for (const Text& path : {missing, damaged, good}) {
        host.messages.clear();
        const bool loaded = doc.LoadOrReport(path);
        EXPECT_EQ(loaded, path == good);
        if (loaded) {
            EXPECT_TRUE(host.messages.empty());
            continue;
        }
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, u"Error when loading file " + path + u".");
        EXPECT_EQ(host.messages[0].icon, kv::MessageIcon::Exclamation);
    }
}

// The fuzzer starts from these files; they must stay real designs as the format code changes. Those
// named "damaged-" were written by the program from designs that the model allows but a file may not
// hold; they must stay refused.
TEST_F(DesignFileTest, SeedFilesOfTheFuzzerLoadAndSaveUnchanged) {
    int seeds = 0;
    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KV_SOURCE_DIR "/fuzz/corpus")) {
        SCOPED_TRACE(entry.path().string());
        const Text path = kv::FromUtf8(entry.path().string());
        if (entry.path().filename().string().starts_with("damaged-")) {
            ++damaged;
            EXPECT_THROW(doc.Load(path), ArchiveError);
            EXPECT_TRUE(doc.GetObjectList().IsEmpty());
            continue;
        }
        ++seeds;
        ASSERT_TRUE(doc.Load(path));
        ASSERT_TRUE(doc.Save(scratch.TextPath("seed.kvd")));
        const std::string seed = kv::test::ReadBytes(entry.path().string());
        EXPECT_EQ(scratch.ReadFile("seed.kvd"), Bytes(seed.begin(), seed.end()));
    }
    EXPECT_GE(seeds, 4);
    EXPECT_GE(damaged, 2);
}

// ---- saving ---------------------------------------------------------------------------------------

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DesignFileTest, SaveTitlesTheDesignAndClearsTheModifiedFlag) {
    ExampleDesign design;
    kv::test::RecordingTitleView view;
    design.doc.SetTitleView(&view);
    const Text path = Write("design.kvd", {1, 2, 3});
    ASSERT_TRUE(design.doc.IsModified());

    EXPECT_TRUE(design.doc.Save(path));
    EXPECT_EQ(design.doc.GetPath(), path);
    EXPECT_FALSE(design.doc.IsModified());
    EXPECT_EQ(view.updates, 2);
    EXPECT_EQ(FilesIn(scratch.Path()), std::vector<std::string>{"design.kvd"});
    EXPECT_TRUE(doc.Load(path));
}

// A Linux file name is bytes: a design whose name is not UTF-8 loads and saves under that name.
TEST_F(DesignFileTest, ANameThatIsNoUtf8LoadsAndSavesUnderItsOwnBytes) {
    const std::string name = "m\xFCll.kvd";
    const Bytes bytes = ExampleFile().Build();
    ASSERT_TRUE(doc.Load(Write(name, bytes)));
    EXPECT_EQ(kv::EncodeFileName(doc.GetPath()), scratch.File(name));

    scratch.WriteFile(name, {1, 2, 3});
    EXPECT_TRUE(doc.Save(doc.GetPath()));
    EXPECT_EQ(scratch.ReadFile(name), bytes);
    EXPECT_EQ(FilesIn(scratch.Path()), std::vector<std::string>{name});
}

TEST_F(DesignFileTest, SavingThroughASymbolicLinkWritesItsFileAndKeepsTheLink) {
    ExampleDesign design;
    const Text real = Write("real.kvd", {1, 2, 3});
    std::filesystem::create_symlink("real.kvd", scratch.File("link.kvd"));

    EXPECT_TRUE(design.doc.Save(scratch.TextPath("link.kvd")));
    EXPECT_TRUE(kv::test::IsSymbolicLink(scratch.File("link.kvd")));
    EXPECT_TRUE(doc.Load(real));
    EXPECT_EQ(doc.GetObjectList().GetCount(), design.doc.GetObjectList().GetCount());
}

TEST_F(DesignFileTest, FailedSaveKeepsThePreviousFileAndTheDesignsState) {
    ExampleDesign design;
    const Bytes previous = {1, 2, 3};
    const Text path = Write("design.kvd", previous);
    try {
        const FileSizeLimit limit(100);
        design.doc.Save(path);
        ADD_FAILURE() << "the save did not fail";
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetPath(), path);
    }
    EXPECT_EQ(scratch.ReadFile("design.kvd"), previous);
    EXPECT_EQ(FilesIn(scratch.Path()), std::vector<std::string>{"design.kvd"});
    EXPECT_EQ(design.doc.GetPath(), u"");
    EXPECT_TRUE(design.doc.IsModified());

    EXPECT_THROW(design.doc.Save(scratch.TextPath("no/such/folder.kvd")), FileError);
    EXPECT_EQ(design.doc.GetPath(), u"");
}

class SaveAsTest : public DesignFileTest {
protected:
    SaveAsTest() : previousDirectory_(GetOptions().GetDocumentDirectory()) {
        GetOptions().SetDocumentDirectory(u"/home/user/designs/");
    }
    ~SaveAsTest() override { GetOptions().SetDocumentDirectory(previousDirectory_); }

    Text previousDirectory_;
};

TEST_F(SaveAsTest, AsksWithTheDesignFileDialogAndSavesWhereTheUserChose) {
    doc.SetModified(true);
    host.fileNames.push_back(scratch.TextPath("chosen.kvd"));
    const int titlesBefore = title.updates;

    EXPECT_TRUE(doc.SaveAs());
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    const kv::FileDialogRequest& request = host.fileDialogs.front();
    EXPECT_EQ(request.title, u"Save As");
    EXPECT_EQ(request.defaultExtension, u".kvd");
    EXPECT_EQ(request.initialName, u"/home/user/designs/*.kvd");
    EXPECT_EQ(request.filter, u"Korvandel files (*.kvd)|*.kvd|All Files (*.*)|*.*|");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(scratch.ReadFile("chosen.kvd"), EmptyDesignBytes());
    EXPECT_EQ(doc.GetPath(), scratch.TextPath("chosen.kvd"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_GT(title.updates, titlesBefore);
}

TEST_F(SaveAsTest, OpensInATypedFolderThatLacksItsSeparator) {
    GetOptions().SetDocumentDirectory(u"/home/user/typed");
    host.fileNames.push_back(std::nullopt);
    EXPECT_FALSE(doc.SaveAs());
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs.front().initialName, u"/home/user/typed/*.kvd");
}

TEST_F(SaveAsTest, CancelledDialogSavesNothingAndAnswersFalse) {
    doc.SetModified(true);
    host.fileNames.push_back(std::nullopt);
    const int titlesBefore = title.updates;
    EXPECT_FALSE(doc.SaveAs());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(title.updates, titlesBefore + 1);
    EXPECT_TRUE(FilesIn(scratch.Path()).empty());
}

TEST_F(SaveAsTest, WriteErrorIsShownWithThePathAndAnswersFalse) {
    doc.SetModified(true);
    const Text path = scratch.TextPath("no/such/folder.kvd");
    host.fileNames.push_back(path);
    EXPECT_FALSE(doc.SaveAs());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"Error when writing file " + path + u".");
    EXPECT_EQ(host.messages[0].icon, kv::MessageIcon::Exclamation);
    EXPECT_EQ(doc.GetPath(), u"");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SaveAsTest, AFileTheUserMayNotWriteIsReportedAndKeptWhole) {
    doc.SetModified(true);
    const Bytes previous = {1, 2, 3};
    const Text path = Write("protected.kvd", previous);
    chmod(scratch.File("protected.kvd").c_str(), 0444);
    host.fileNames.push_back(path);
    {
        const kv::test::PermissionBitsApply asAnyUser;
        EXPECT_FALSE(doc.SaveAs());
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"Error when writing file " + path + u".");
    EXPECT_EQ(scratch.ReadFile("protected.kvd"), previous);
    EXPECT_EQ(FilesIn(scratch.Path()), std::vector<std::string>{"protected.kvd"});
    EXPECT_EQ(doc.GetPath(), u"");
    EXPECT_TRUE(doc.IsModified());
}

// The save rewrote part of a file with a second name when the disk failed: the user learns where the
// complete design waits.
TEST_F(SaveAsTest, AFailureInsideAFileWithOtherNamesNamesTheKeptCopy) {
    ExampleDesign design;
    design.doc.SetModified(true);
    const Text path = Write("design.kvd", Bytes(20000, 0x55));
    std::filesystem::create_hard_link(scratch.File("design.kvd"), scratch.File("alias.kvd"));
    host.fileNames.push_back(path);
    bool saved = true;
    kv::test::WithFailingSystemCall(SYS_ftruncate, EIO, [&] { saved = design.doc.SaveAs(); });

    EXPECT_FALSE(saved);
    std::vector<std::string> files = FilesIn(scratch.Path());
    std::erase(files, "alias.kvd");
    std::erase(files, "design.kvd");
    ASSERT_EQ(files.size(), 1u);
    const Text kept = scratch.TextPath(files[0]);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"Error when writing file " + path +
                                         u".\nThe complete new contents were kept in " + kept + u".");
    EXPECT_EQ(host.messages[0].icon, kv::MessageIcon::Exclamation);
    EXPECT_TRUE(design.doc.IsModified());
    EXPECT_EQ(design.doc.GetPath(), u"");
    ASSERT_TRUE(doc.Load(kept));
    EXPECT_EQ(doc.GetObjectList().GetCount(), design.doc.GetObjectList().GetCount());
}

// Records nest wherever a Goto runs ahead of the state list; far beyond any real machine the writer
// stops as the reader would.
TEST_F(SaveAsTest, DesignNestedTooDeeplyIsNotWrittenAndTheOldFileStays) {
    CVariable* machine = doc.NewStateMachine();
    CState* previous = machine->GetState(0);
    for (int i = 0; i < 5100; ++i) {
        CState* next = machine->NewState();
        previous->NewBranch()->SetGoto(next);
        previous = next;
    }
    const Text path = Write("deep.kvd", {1, 2, 3});
    EXPECT_THROW(doc.Save(path), ArchiveError);

    host.fileNames.push_back(path);
    EXPECT_FALSE(doc.SaveAs());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"Error when writing file " + path + u".");
    EXPECT_EQ(scratch.ReadFile("deep.kvd"), (Bytes{1, 2, 3}));
    EXPECT_EQ(FilesIn(scratch.Path()), std::vector<std::string>{"deep.kvd"});
    EXPECT_EQ(doc.GetPath(), u"");
}

struct SaveQuestionCase {
    const char* name;
    bool modified;
    bool titled;
    std::optional<kv::MessageAnswer> answer;    // none: no question expected
    std::optional<std::optional<Text>> dialog;  // none: no dialog expected; inner none: cancelled
    bool result;
    bool written;
};

TEST_F(SaveAsTest, SaveQuestionGoesOnOnlyWhenTheChangesAreSafeOrGivenUp) {
    using kv::MessageAnswer;
    const std::optional<Text> cancelled;
    const SaveQuestionCase cases[] = {
        {"not modified", false, true, std::nullopt, std::nullopt, true, false},
        {"cancel", true, true, MessageAnswer::Cancel, std::nullopt, false, false},
        {"no", true, true, MessageAnswer::No, std::nullopt, true, false},
        {"yes, titled", true, true, MessageAnswer::Yes, std::nullopt, true, true},
        {"yes, untitled, named", true, false, MessageAnswer::Yes, std::optional<Text>(u"named.kvd"), true,
         true},
        {"yes, untitled, dialog cancelled", true, false, MessageAnswer::Yes, cancelled, false, false},
    };
    for (const SaveQuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        kv::test::ScratchDir folder;
        kv::test::RecordingHost caseHost;
        CStateDoc design;
        const Text titledPath = folder.TextPath("titled.kvd");
        if (c.titled) {
            ASSERT_TRUE(design.Save(titledPath));
            std::filesystem::remove(folder.File("titled.kvd"));
        }
        design.SetModified(c.modified);
        if (c.answer)
            caseHost.answers.push_back(*c.answer);
        if (c.dialog)
            caseHost.fileNames.push_back(*c.dialog ? std::optional<Text>(folder.TextPath("named.kvd"))
                                                   : std::nullopt);

        EXPECT_EQ(design.SaveModified(), c.result);
        if (c.answer) {
            ASSERT_EQ(caseHost.messages.size(), 1u);
            EXPECT_EQ(caseHost.messages[0].text, u"The design has changed. Do you wish to save it?");
            EXPECT_EQ(caseHost.messages[0].icon, kv::MessageIcon::None);
            EXPECT_EQ(caseHost.messages[0].buttons, kv::MessageButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(caseHost.messages.empty());
        }
        EXPECT_EQ(caseHost.fileDialogs.size(), c.dialog ? 1u : 0u);
        EXPECT_EQ(!FilesIn(folder.Path()).empty(), c.written);
        EXPECT_EQ(design.IsModified(), c.modified && !c.written);
    }
}

TEST_F(SaveAsTest, SaveQuestionPassesAWriteErrorOfATitledDesignOn) {
    CStateDoc design;
    const Text path = scratch.TextPath("folder/titled.kvd");
    std::filesystem::create_directory(scratch.File("folder"));
    ASSERT_TRUE(design.Save(path));
    std::filesystem::remove_all(scratch.File("folder"));
    design.SetModified(true);
    host.answers.push_back(kv::MessageAnswer::Yes);
    EXPECT_THROW(design.SaveModified(), FileError);
    EXPECT_TRUE(design.IsModified());
}

}  // namespace
