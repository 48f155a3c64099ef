// The design document.
#pragma once

#include <cstdint>
#include <memory>

#include "model/ReferenceList.h"
#include "platform/Host.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "target/TargetSpec.h"

class CArchiveEx;
class CBranch;
class CCompilerOut;
class CFile;
class CMacro;
class COperation;
class COperator;
class CProduct;
class CProductTerm;
class CRun;
class CState;
class CVariable;

namespace kv {
class ITitleView;
}

// The root of a design: the comment, the modified flag, the target description and the ordered list
// of every top-level design object (state machines, variables, world inputs and world outputs), which
// it owns. There is one document for the program's life; new designs empty and refill it.
//
// Every object below the document marks it modified through its chain of owners; the document
// refreshes the title view whenever the flag really changes.
class CStateDoc : public CObject {
    KV_DECLARE_SERIAL(CStateDoc)

public:
    CStateDoc();
    // The title view is let go first: the objects torn down here mark the design modified.
    ~CStateDoc() override;

    // The window whose title shows the design (not owned); none in tests and before the window exists.
    void SetTitleView(kv::ITitleView* view) { titleView_ = view; }

    // The object list, in the user's order.
    const ObList<CVariable>& GetObjectList() const { return objects_; }
    ObList<CVariable>::Position GetFirstObjectPosition() const { return objects_.GetHeadPosition(); }
    CVariable* GetNextObject(ObList<CVariable>::Position& pos) const { return objects_.GetNext(pos); }

    // Appends an object, makes this its document, marks the design modified; returns its index.
    int AddObject(CVariable* object);
    // Appends a copy of a target world object; the world object gets this document as well.
    int AddCopy(CVariable* worldObject);
    // A variable "New Variable" with copies of the target's variable methods.
    CVariable* NewVariable();
    // A state machine "New State Machine" with one state.
    CVariable* NewStateMachine();
    bool MoveObject(CVariable* object, bool up, bool apply);
    void DeleteAllObjects();
    // Deletes every object and empties path and comment. Target and modified flag stay, except that
    // deleting a state machine with states marks the design modified.
    void DeleteContents();
    // Empties the design and starts it anew for the target of a library file: the description read
    // from the file and one copy of each of its world objects, not modified. False when the file was
    // not read without failure; whatever world objects were read are copied all the same.
    bool NewDesign(const Text& libraryPath);

    // The object's ordinal in the image: among the state machines of the list for a machine, among
    // all other objects otherwise; -1 when the list lacks it.
    int GetObjectIndex(const CVariable* object) const;

    Text GetComment() const { return comment_; }
    void SetComment(const Text& comment);
    bool IsModified() const { return modified_; }
    // Refreshes the title when the flag changes.
    void SetModified(bool modified);
    void UpdateTitle();
    // The design file's path; empty while the design is untitled.
    Text GetPath() const { return path_; }
    // The folder of the running program file, ending in one '/'.
    static Text GetProgramDirectory();

    // Writes or reads the document's record, which begins the design file. Loading answers false when
    // the file does not begin with the product word; nothing after it is read then.
    bool SerializeDocument(CArchiveEx& ar);
    // Reads a design file into the emptied design. False when the file cannot be read or is no design
    // file; a damaged file raises the ArchiveError that tells why. On every failure the design is left
    // empty and untitled with the target description it had. The title is refreshed in every case.
    bool Load(const Text& path);
    // Load, telling the user "Error when loading file %path%." when the file cannot be read, is no
    // design file or is damaged; what kind of failure it was changes nothing for the user.
    bool LoadOrReport(const Text& path);
    // Writes the design to the file, which is replaced only once all of it is on disk; then the design
    // is titled with the path and not modified. File errors reach the caller and name the path.
    bool Save(const Text& path);
    // Asks for a file name and saves there, telling the user about a write error. False when nothing
    // was saved, also when the user cancelled.
    bool SaveAs();
    // The file dialog of design files, titled by the string id, opening in the document folder.
    static kv::FileDialogRequest DesignFileDialog(unsigned titleId);
    // The question before a modified design is discarded; false means do not go on.
    bool SaveModified();

    CTargetSpec& GetTargetSpec() { return target_; }
    const CTargetSpec& GetTargetSpec() const { return target_; }
    bool HasTarget() const { return target_.IsLoaded(); }
    Text GetTargetName() const { return target_.GetTargetName(); }
    int GetMemoryModel() const { return target_.GetMemoryModel(); }
    int GetProgSize() const { return target_.GetProgSize(); }
    int GetHeapSize() const { return target_.GetHeapSize(); }
    int GetRevRequired() const { return target_.GetRevRequired(); }
    const ObList<COperator>& GetOperatorList() const { return target_.GetOperatorList(); }

    // Appends every reference to the target to `refs` (a temporary list when none is given) and returns
    // the list's count. With a message id and at least one reference, tells the user which objects
    // refer to the target.
    int FindReferences(const CObject* target, ReferenceList* refs = nullptr, unsigned messageId = 0) const;
    // One dotted path per entry ("M.S.B.BranchCondition", "M.S.OnEnter.Op", "M.S.B"), joined by "\n".
    static Text BuildPathList(const ReferenceList& refs);
    // Deletes a top-level object unless something refers to it or the list lacks it.
    bool DeleteObject(CVariable* object);

    // The first design object, in list order, equal to a world object of a target description: same
    // Type and SubID, names equal without blanks and case. None when the design holds no such object.
    CVariable* FindMatchingObject(const CVariable* worldObject) const;
    // Appends one paragraph of a change-of-target report: the text of the message id, then the item's
    // name and the paths of the objects that refer to it; with `clear`, empties the list afterwards.
    static void AppendTargetError(Text& errors, unsigned messageId, const Text& name, ReferenceList& refs,
                                  bool clear);
    // Checks (apply false) or carries out (apply true) the move of the design to another target
    // description. Every item that the new target lacks but the design still refers to appends a
    // paragraph to `errors` and makes the answer false; applying then changes nothing at all, so that
    // the design never keeps an object that its target lacks. Applying brings the target description,
    // the design's world objects and every object's methods in line with the new target and marks the
    // design modified. Checking changes nothing but the removal of duplicate variable methods and
    // operators from the target description. Applying attaches the new target's added world objects to
    // this document, as copying them into the design does.
    bool ApplyTarget(CTargetSpec& newTarget, Text& errors, bool apply);
    // The same for the target of a library file. When the file cannot be read, `errors` becomes the
    // load-error text alone and nothing changes.
    bool ApplyTarget(const Text& libraryPath, Text& errors, bool apply);

    // The run control of this design: compiled image, simulator and target link; never stored.
    CRun& GetRun() { return *run_; }
    const CRun& GetRun() const { return *run_; }

    // Compiling into a state program image (defined with the compiler in stateprog/). Compile fills the
    // caller's buffer from `out`, reports every error of the design there and returns out's verdict; each
    // record compiler writes its record at `pos` and returns the position behind it. The design is only
    // read.
    bool Compile(CCompilerOut* out) const;
    static int EmitByte(std::uint8_t value, int pos, CCompilerOut* out);
    static int EmitWord(std::uint16_t value, int pos, CCompilerOut* out);
    int CompileMachine(const CVariable* machine, bool isLast, int pos, CCompilerOut* out) const;
    int CompileState(const CState* state, bool isLast, int pos, CCompilerOut* out) const;
    int CompileMacro(const CMacro* macro, int pos, CCompilerOut* out) const;
    int CompileOperation(const COperation* operation, int pos, CCompilerOut* out) const;
    int CompileBranch(const CBranch* branch, bool isLast, int pos, CCompilerOut* out) const;
    int CompileProductTerm(const CProductTerm* term, bool isLast, int pos, CCompilerOut* out) const;
    int CompileProduct(const CProduct* comparison, bool isLast, int pos, CCompilerOut* out) const;

private:
    void ClearArgumentSlots(const CVariable* object);
    bool ReadDocument(CFile& file);
    void ForgetReadObjects() noexcept;

    Text comment_;
    bool modified_ = false;
    CTargetSpec target_;
    ObList<CVariable> objects_;
    Text path_;
    kv::ITitleView* titleView_ = nullptr;
    // Held by pointer so that the model's headers need not know the link and the interpreter.
    std::unique_ptr<CRun> run_;
};
