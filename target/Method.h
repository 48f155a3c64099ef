// One method that a target offers for its variables or world objects.
#pragma once

#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class CVariable;

// A method is a numeric code that the state program image carries and a display format in which the
// placeholders "Arg0" to "Arg3" stand for the arguments of an operation. Methods are equal by value,
// never by identity.
class CMethod : public CObject {
    KV_DECLARE_SERIAL(CMethod)

public:
    CMethod() = default;

    int GetID() const { return id_; }
    void SetID(int id) { id_ = id; }
    Text GetFormat() const { return format_; }
    void SetFormat(const Text& format) { format_ = format; }

    // The design object whose own method list holds this method; none for the methods of a target
    // description and for copies. Only the reference rule of operations looks at it.
    CVariable* GetOwner() const { return owner_; }
    void SetOwner(CVariable* owner) { owner_ = owner; }

    // Takes ID and format of the source; the copy belongs to no object.
    void CopyFrom(const CMethod* source);

    // Same ID, and formats that are equal once every blank is removed, ignoring the case of letters.
    bool IsEqual(const CMethod* other) const;

    // Whether the format names argument n ("Arg" and n). A plain substring search with case, so the
    // needle for 1 is found inside "Arg12" as well.
    bool UsesArg(int n) const;

    // Writes or reads the object's record in a design file.
    void Serialize(CArchiveEx& ar) override;

private:
    CVariable* owner_ = nullptr;
    int id_ = 0;
    Text format_;
};

// The methods a variable or world object supports, one to a line, each line ended by "\r\n"; a method
// that assigns a new value ("=" first) is shown with "NewValue " in front. "No methods defined" for
// no list or an empty one.
Text GetMethodListText(const ObList<CMethod>* methods);
