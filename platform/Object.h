// The serialisable object base and its run-time class information.
#pragma once

class CArchiveEx;
class CObject;

// What the design file needs to know of a class: its name, its schema and how to create one.
struct CRuntimeClass {
    const char* className;
    unsigned schema;
    CObject* (*create)();
};

class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    // Writes or reads the object's record; classes without a record keep this empty one.
    virtual void Serialize(CArchiveEx& ar);

    bool IsKindOf(const CRuntimeClass* runtimeClass) const { return GetRuntimeClass() == runtimeClass; }
};

// Declares the run-time class of a serialisable class: `classC<Name>` and its accessor.
#define KV_DECLARE_SERIAL(Class)             \
public:                                      \
    static const CRuntimeClass class##Class; \
    static CObject* CreateObject();          \
    const CRuntimeClass* GetRuntimeClass() const override;

#define KV_IMPLEMENT_SERIAL(Class, schema)                                            \
    CObject* Class::CreateObject() {                                                  \
        return new Class;                                                             \
    }                                                                                 \
    const CRuntimeClass Class::class##Class = {#Class, schema, &Class::CreateObject}; \
    const CRuntimeClass* Class::GetRuntimeClass() const {                             \
        return &class##Class;                                                         \
    }

#define RUNTIME_CLASS(Class) (&Class::class##Class)
