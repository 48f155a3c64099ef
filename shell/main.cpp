// The program: one optional argument, the design file to open.
#include "shell/GlobalAtom.h"
#include "shell/GuardedApplication.h"
#include "shell/KorvandelApp.h"
#include "shell/QtUserInterface.h"

int main(int argc, char* argv[]) {
    GuardedApplication application(argc, argv);
    // Added before anything else, so that they go last, in the reverse order.
    AddProgramAtoms();
    QtUserInterface host;
    kv::SetUserInterface(&host);
    // The toolkit has taken its own options out of argv.
    CKorvandelApp app(CKorvandelApp::CommandLine(argc, argv));
    const int exitCode = app.Run();
    kv::SetUserInterface(nullptr);
    return exitCode;
}
