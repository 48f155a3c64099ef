// The design as one plain text: every state machine with its states, macros and branches, then every
// other object with its description. The Documentation page shows it; lines end with "\n".
#pragma once

#include "platform/Text.h"

class CMacro;
class CStateDoc;
class CVariable;

namespace kv {

// Both sections, state machines first, each object in the document's order.
Text BuildDocumentation(const CStateDoc& doc);
// A machine's line, each state with its macros and branches, and two empty lines.
Text FormatStateMachine(const CVariable& machine);
// The macro's header and one line per operation; nothing at all for a macro without operations.
Text FormatMacro(const CMacro& macro, const Text& label);

}  // namespace kv
