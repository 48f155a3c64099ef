#include "model/Documentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "support/DesignBuilder.h"

namespace {

using namespace kv::test;

constexpr char16_t kRule[] = u"========================================";

// A design with the target's comparison operators 1 " == " and 2 " < " and the methods 1 "= Arg0"
// and 3 "Toggle()", to which each case adds its objects.
struct ListingCase {
    const char* name;
    std::function<void(CStateDoc&)> build;
    Text machines;  // the first section's body
    Text objects;   // the second section's body
};

void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

Text Listing(const Text& machines, const Text& objects) {
    return u"State Machines:\n" + Text(kRule) + u"\n\n" + machines + u"\nVariables:\n" + Text(kRule) +
           u"\n\n" + objects;
}

// A machine M with one state S and nothing else, and the variables V and W.
CState* MachineWithOneState(CStateDoc& doc) {
    AddVariable(doc, u"V");
    AddVariable(doc, u"W");
    return AddMachine(doc, u"M", u"S")->GetState(0);
}

CVariable* Variable(CStateDoc& doc, int index) {
    return doc.GetObjectList().GetAt(doc.GetObjectList().FindIndex(index));
}

constexpr char16_t kVW[] =
    u"  V  // \n    Variable (no auto-decrement)\n\n"
    u"  W  // \n    Variable (no auto-decrement)\n\n";

const ListingCase kCases[] = {
    {"empty design", [](CStateDoc&) {}, u"", u""},
    {"machine without states",
     [](CStateDoc& doc) {
         CVariable* machine = AddMachine(doc, u"M", u"S");
         machine->SetComment(u"c");
         machine->DeleteState(machine->GetState(0));
     },
     u"  M  // c\n\n\n", u""},
    {"state with empty macros and a branch without terms",
     [](CStateDoc& doc) {
         CState* s = MachineWithOneState(doc);
         s->SetComment(u"sc");
         AddBranch(s, u"B", s)->SetComment(u"bc");
     },
     u"  M  // \n    State: \"S\" (sc)\n      Goto S (bc)\n              if()\n\n\n", kVW},
    {"branch without Goto", [](CStateDoc& doc) { MachineWithOneState(doc)->NewBranch(); },
     u"  M  // \n    State: \"S\" ()\n      Goto  ()\n              if()\n\n\n", kVW},
    {"macros with operations, one without name and comment",
     [](CStateDoc& doc) {
         CState* s = MachineWithOneState(doc);
         s->GetOnEnter()->SetName(u"");
         AddOperation(s->GetOnEnter(), u"op1", Variable(doc, 0), 1, {Variable(doc, 1)})->SetComment(u"oc");
         s->GetOnExit()->SetName(u"Leave");
         s->GetOnExit()->SetComment(u"lc");
         AddOperation(s->GetOnExit(), u"t", Variable(doc, 1), 3);
     },
     u"  M  // \n    State: \"S\" ()\n"
     u"      OnEnter:  ()\n              V = W (op1 // oc)\n"
     u"      OnExit: Leave (lc)\n              W.Toggle() (t // )\n\n\n",
     kVW},
    {"conditions of one comparison and of two terms",
     [](CStateDoc& doc) {
         CState* s = MachineWithOneState(doc);
         CVariable* v = Variable(doc, 0);
         CVariable* w = Variable(doc, 1);
         AddComparison(AddTerm(AddBranch(s, u"one", s)), v, 1, w);
         CBranch* two = AddBranch(s, u"two", s);
         CProductTerm* first = AddTerm(two);
         AddComparison(first, v, 1, w);
         AddComparison(first, v, 2, w);
         AddComparison(AddTerm(two), w, 1, v);
     },
     u"  M  // \n    State: \"S\" ()\n"
     u"      Goto S ()\n              if(V == W)\n"
     u"      Goto S ()\n              if(((V == W)&&(V < W))||(W == V))\n\n\n",
     kVW},
    {"timer texts",
     [](CStateDoc& doc) {
         AddVariable(doc, u"None", CVariable::kNoTimer);
         AddVariable(doc, u"Fast", 0);
         AddVariable(doc, u"Tenth", 2);
         AddVariable(doc, u"Slow", 4)->SetComment(u"ten seconds");
     },
     u"",
     u"  None  // \n    Variable (no auto-decrement)\n\n"
     u"  Fast  // \n    Auto-decrement each=1 ms\n\n"
     u"  Tenth  // \n    Auto-decrement each=100 ms\n\n"
     u"  Slow  // ten seconds\n    Auto-decrement each=10000 ms\n\n"},
    {"stubs of world objects, machines only in the first section, objects in design order",
     [](CStateDoc& doc) {
         AddWorldObject(doc, CVariable::kWorldOutput, u"Lamp", 12)->SetComment(u"red");
         AddMachine(doc, u"M", u"S");
         AddWorldObject(doc, CVariable::kWorldInput, u"Key", 3);
         AddVariable(doc, u"V");
     },
     u"  M  // \n    State: \"S\" ()\n\n\n",
     u"  Lamp  // red\n    SubID=12\n\n"
     u"  Key  // \n    SubID=3\n\n"
     u"  V  // \n    Variable (no auto-decrement)\n\n"},
};

class DocumentationTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(DocumentationTest, ListsTheDesign) {
    const ListingCase& c = GetParam();
    CStateDoc doc;
    AddTargetOperator(doc, 1, u" == ");
    AddTargetOperator(doc, 2, u" < ");
    AddTargetMethod(doc, 1, u"= Arg0");
    AddTargetMethod(doc, 3, u"Toggle()");
    c.build(doc);
    EXPECT_EQ(kv::ToUtf8(kv::BuildDocumentation(doc)), kv::ToUtf8(Listing(c.machines, c.objects)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentationTest, ::testing::ValuesIn(kCases));

}  // namespace
