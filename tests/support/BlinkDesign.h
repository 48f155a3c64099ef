// The blink example of the state program image, built as a design: the machine Blink switches the world
// output Lamp between Off and On whenever the 100 ms timer Delay has run down to Zero, reloading Delay
// from Period on the way into On.
//
//   target     methods 0 "= 0", 1 "= 1", 8 "= Arg0"; operator 3 " <= "; program 256 bytes, heap 16 bytes
//   objects    Lamp (world output, stub 3), Delay (timer code 2, 5), Zero (no timer, 0),
//              Period (no timer, 5), Blink (state machine), in this order
//   Off        OnEnter: LampOff "Lamp = 0"; branch ToOn, Goto On, if Delay <= Zero
//   On         OnEnter: LampOn "Lamp = 1", Reload "Delay = Period"; branch ToOff, Goto Off, if Delay <= Zero
#pragma once

#include "support/DesignBuilder.h"
#include "support/TargetNumbers.h"

namespace kv::test {

struct BlinkDesign {
    static constexpr int kProgSize = 256;
    static constexpr int kHeapSize = 16;

    BlinkDesign() {
        LoadTargetNumbers(doc.GetTargetSpec(), {0, kProgSize, kHeapSize});
        AddTargetMethod(doc, 0, u"= 0");
        AddTargetMethod(doc, 1, u"= 1");
        AddTargetMethod(doc, 8, u"= Arg0");
        AddTargetOperator(doc, 3, u" <= ");

        lamp = AddWorldObject(doc, CVariable::kWorldOutput, u"Lamp", 3);
        delay = AddVariable(doc, u"Delay", 2, 5);
        zero = AddVariable(doc, u"Zero");
        period = AddVariable(doc, u"Period", CVariable::kNoTimer, 5);
        blink = AddMachine(doc, u"Blink", u"Off");
        off = blink->GetState(0);
        on = AddState(blink, u"On");

        lampOff = AddOperation(off->GetOnEnter(), u"LampOff", lamp, 0);
        toOn = AddBranch(off, u"ToOn", on);
        toOnComparison = AddComparison(AddTerm(toOn), delay, 3, zero);

        lampOn = AddOperation(on->GetOnEnter(), u"LampOn", lamp, 1);
        reload = AddOperation(on->GetOnEnter(), u"Reload", delay, 8, {period});
        toOff = AddBranch(on, u"ToOff", off);
        toOffComparison = AddComparison(AddTerm(toOff), delay, 3, zero);
        doc.SetModified(false);
    }

    CStateDoc doc;
    CVariable* lamp;
    CVariable* delay;
    CVariable* zero;
    CVariable* period;
    CVariable* blink;
    CState* off;
    CState* on;
    COperation* lampOff;
    COperation* lampOn;
    COperation* reload;
    CBranch* toOn;
    CBranch* toOff;
    CProduct* toOnComparison;
    CProduct* toOffComparison;
};

}  // namespace kv::test
