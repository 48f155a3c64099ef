// One comparison operator that a target offers.
#pragma once

#include "platform/Object.h"
#include "platform/Text.h"

// A numeric code that a comparison compiles into the image and the display format shown between the
// two operands. Operators are equal by value, never by identity.
class COperator : public CObject {
    KV_DECLARE_SERIAL(COperator)

public:
    COperator() = default;

    int GetID() const { return id_; }
    void SetID(int id) { id_ = id; }
    Text GetFormat() const { return format_; }
    void SetFormat(const Text& format) { format_ = format; }

    void CopyFrom(const COperator* source);

    // Same ID, and formats that are equal once every blank is removed, ignoring the case of letters.
    bool IsEqual(const COperator* other) const;

    // Writes or reads the object's record in a design file.
    void Serialize(CArchiveEx& ar) override;

private:
    int id_ = 0;
    Text format_;
};
