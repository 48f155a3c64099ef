// The bundled example design, built through the model for the bundled KV Mini 4 library and saved by
// the program's own writer. The checked-in file must be what the writer makes of it today; after a
// deliberate change run this test with KV_REGENERATE_EXAMPLES=1 to write the file anew.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "support/DesignBuilder.h"
#include "support/ScratchDir.h"

namespace {

using kv::test::AddBranch;
using kv::test::AddComparison;
using kv::test::AddOperation;
using kv::test::AddTerm;
using kv::test::AddVariable;
using kv::test::ReadBytes;
using kv::test::ScratchDir;
using kv::test::WriteBytes;

const std::string kLibrary = KV_SOURCE_DIR "/res/targets/KvMini4.kvtlib";
const std::string kExample = KV_SOURCE_DIR "/examples/TrafficLight.kvd";

// The methods of the KV Mini 4 that the example uses.
constexpr int kAssign = 8;  // "= Arg0"
constexpr int kLampOn = 1;
constexpr int kLampOff = 0;
constexpr int kEqual = 0;  // " == "
constexpr int kEverySecond = 3;

class TrafficLight {
public:
    explicit TrafficLight(CStateDoc& doc) : doc_(doc) {
        EXPECT_TRUE(doc_.NewDesign(kv::FromUtf8(kLibrary)));
        doc_.SetComment(
            u"A traffic light with a walk signal: red, green and yellow in turn, each for its own "
            u"number of seconds. The walk signal shows while the light is red.");
        timer_ = Variable(u"Timer", u"counts the seconds of the current phase down to zero", 0, kEverySecond);
        zero_ = Variable(u"Zero", u"the end of every phase", 0);
        CVariable* redTime = Variable(u"Red time", u"seconds of red", 8);
        CVariable* greenTime = Variable(u"Green time", u"seconds of green", 10);
        CVariable* yellowTime = Variable(u"Yellow time", u"seconds of yellow", 3);

        CVariable* machine = doc_.NewStateMachine();
        machine->SetName(u"Traffic light");
        machine->SetComment(u"one phase to a state");
        CState* red = machine->GetState(0);
        CState* green = machine->NewState();
        CState* yellow = machine->NewState();
        Phase(red, u"Red", {World(u"Red"), World(u"Walk")}, redTime, green);
        Phase(green, u"Green", {World(u"Green")}, greenTime, yellow);
        Phase(yellow, u"Yellow", {World(u"Yellow")}, yellowTime, red);
    }

private:
    CVariable* Variable(const Text& name, const Text& comment, int value, int timer = CVariable::kNoTimer) {
        CVariable* variable = AddVariable(doc_, name, timer, value);
        variable->SetComment(comment);
        return variable;
    }

    CVariable* World(const Text& name) {
        for (auto pos = doc_.GetFirstObjectPosition(); pos;) {
            CVariable* object = doc_.GetNextObject(pos);
            if (object->GetName() == name)
                return object;
        }
        ADD_FAILURE() << "the library has no world object " << kv::ToUtf8(name);
        return nullptr;
    }

    // A state that lights its lamps for a time and then goes on to the next state.
    void Phase(CState* state, const Text& name, std::initializer_list<CVariable*> lamps, CVariable* time,
               CState* next) {
        state->SetName(name);
        for (CVariable* lamp : lamps)
            AddOperation(state->GetOnEnter(), lamp->GetName() + u" on", lamp, kLampOn);
        AddOperation(state->GetOnEnter(), u"Start timer", timer_, kAssign, {time});
        for (CVariable* lamp : lamps)
            AddOperation(state->GetOnExit(), lamp->GetName() + u" off", lamp, kLampOff);

        AddComparison(AddTerm(AddBranch(state, u"Time is up", next)), timer_, kEqual, zero_);
    }

    CStateDoc& doc_;
    CVariable* timer_ = nullptr;
    CVariable* zero_ = nullptr;
};

TEST(ExampleDesign, TheCheckedInTrafficLightIsWhatTheWriterMakes) {
    CStateDoc doc;
    TrafficLight build(doc);
    ScratchDir scratch;
    ASSERT_TRUE(doc.Save(scratch.TextPath("TrafficLight.kvd")));
    const std::string written = ReadBytes(scratch.File("TrafficLight.kvd"));
    if (getenv("KV_REGENERATE_EXAMPLES"))
        WriteBytes(kExample, written);
    EXPECT_EQ(ReadBytes(kExample), written);
}

TEST(ExampleDesign, TheTrafficLightLoads) {
    CStateDoc doc;
    ASSERT_TRUE(doc.Load(kv::FromUtf8(kExample)));
    EXPECT_TRUE(doc.HasTarget());
    EXPECT_EQ(doc.GetTargetName(), u"KV Mini 4");
    EXPECT_EQ(doc.GetObjectList().GetCount(), 12);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
