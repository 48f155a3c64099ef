// The bundled example on the Run and Debug page, against a simulated target that runs the real
// interpreter on a line paced at 9600 baud. The target is reached as COM7: a scratch profile store maps
// the port to its line and the target interface option names it, both for the object's life.
#pragma once

#include "model/StateDoc.h"
#include "pages/RunDlg.h"
#include "support/InterpreterProgram.h"
#include "support/RecordingHost.h"
#include "support/ScopedTargetInterface.h"
#include "support/ScratchDir.h"
#include "support/SimulatedTarget.h"

namespace kv::test {

struct ExampleOnPacedTarget {
    static constexpr int kCom7 = 7;

    ExampleOnPacedTarget() {
        target.SetPacing(true);
        store.WriteStore("[Ports]\nCOM7=" + target.DevicePath() + "\n");
    }

    // Loads the example and shows it on the page, as the main window does; false when it does not attach.
    bool Attach() {
        if (!doc.Load(FromUtf8(KV_SOURCE_DIR "/examples/TrafficLight.kvd")))
            return false;
        page.Create();
        page.resize(800, 600);
        page.show();
        return page.SetRun(&doc.GetRun());
    }

    RecordingHost host;
    ScratchProfileStore store;
    InterpreterProgram program;
    SimulatedTarget target{&program};
    ScopedTargetInterface targetInterface{kCom7};
    CStateDoc doc;
    CRunDlg page{nullptr};
};

}  // namespace kv::test
