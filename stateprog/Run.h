// The run control: the one object through which the Run and Debug page starts, pauses, steps, restarts
// and watches a compiled design, in the built-in interpreter or on a target behind a serial port.
//
// The mode is read from the options at every operation and never latched: a target interface of 0 runs
// the simulator, any other value n the target on port COMn. Every operation runs on the caller's thread;
// in target mode it blocks until the target has answered (or the link has given up).
//
// The buffers exist from a successful Alloc to the next Free. Without them every operation that would
// reach them does nothing: getters answer 0, SetState and Upload answer false, ExportC writes nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "link/QuorCom.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "stateprog/Interpreter.h"
#include "stateprog/RunVariable.h"

class CFile;
class CStateDoc;

class CRun : public CObject {
    KV_DECLARE_SERIAL(CRun)

public:
    // How the last operation went with the target. The simulator always carries an operation out.
    enum class Outcome {
        Done,
        Refused,       // the target refused the command
        NoResponse,    // the target did not answer, or answered wrongly
        NotConnected,  // the port is closed: nothing was sent
    };

    CRun();
    // Closes the port; a running target goes on running.
    ~CRun() override;

    void SetDocument(CStateDoc* document) { document_ = document; }
    CStateDoc* GetDocument() const { return document_; }
    std::uint8_t* GetImage() const { return image_.get(); }
    int GetImageSize() const { return imageSize_; }
    std::uint8_t* GetHeap() const { return heap_.get(); }
    int GetHeapSize() const { return heapSize_; }
    int GetTargetRevision() const { return targetRevision_; }
    ObList<CRunVariable>* GetRunVariables() { return &rows_; }
    // The bytes that the last successful compile used.
    void SetImageLength(int length) { imageLength_ = length; }
    // The serial link to the target, for its timing.
    CQuorCom& GetLink() { return link_; }

    bool IsSimulator() const;
    // The document's memory model; 0 without a document.
    int GetMemoryModel() const;

    // Allocates the image buffer (the target's program size, every byte 0xFF: no program, image length
    // 0) and the variable memory (its heap size, all 0). On failure nothing stays allocated.
    bool Alloc();
    // Releases both buffers (the sizes stay) and deletes the run rows.
    void Free();

    // Restart: the run rows (built once, kept until Free), then the simulator's initialisation or the
    // connection to the target, its revision check and restart.
    void Init();
    bool Upload();
    void Step(std::uint16_t ms);
    void Resume();
    void Pause();
    int GetVar(int index);
    void SetVar(int index, std::uint16_t value);
    int GetState(int index);
    bool SetState(int index, std::uint16_t state);
    // Of the operation before; a getter's 0 is a value only when this is Done.
    Outcome LastOutcome() const;
    // Lets go of the port, in either mode, and gives the line time to settle before the next open.
    void Disconnect();

    // Writes the image as C source: the array cStateProg, 16 bytes a line. False without an image; a
    // file that cannot be written raises a kv::FileError and keeps its previous contents, unless the
    // rewriting of a file with other names failed part way: the error then names the kept new file.
    // The file is replaced as a design file is (CReplacingFile): through symbolic links, in place for a
    // file with other names, never over a file the user may not write.
    bool ExportC(const Text& path);

private:
    int TargetInterface() const;
    bool HasBuffers() const { return image_ && heap_; }
    // Only memory model 0 has a layout: for any other nothing is compiled, the interpreter is never
    // called and nothing is uploaded.
    bool MemoryModelSupported() const { return GetMemoryModel() == 0; }
    // The image bytes that the upload and the export take: never more than the buffer holds.
    int UsedImageBytes() const;
    void WriteCSource(CFile& file) const;
    void BuildRunRows();
    void Connect(int targetInterface);
    bool RearmLink();

    CStateDoc* document_ = nullptr;
    std::unique_ptr<std::uint8_t[]> image_;
    int imageSize_ = 0;
    std::unique_ptr<std::uint8_t[]> heap_;
    int heapSize_ = 0;
    ObList<CRunVariable> rows_;
    CQuorCom link_;
    int requiredRevision_ = 0;
    int targetRevision_ = 0;
    int imageLength_ = 0;
    CInterpreter interpreter_;
};
