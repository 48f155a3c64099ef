#include "platform/Atoms.h"

#include <map>
#include <mutex>

namespace kv {
namespace {

// Numbers of named atoms begin here; the numbers below stand for themselves (integer atoms), so this
// table never hands them out.
constexpr Atom kFirstAtom = 0xC000;
constexpr Atom kLastAtom = 0xFFFF;

struct Entry {
    Text name;
    int references = 0;
};

class AtomTable {
public:
    Atom Add(TextView name) {
        if (name.empty())
            return 0;
        const std::lock_guard lock(mutex_);
        if (Atom atom = FindLocked(name)) {
            ++entries_[atom].references;
            return atom;
        }
        const Atom atom = FreeNumberLocked();
        if (atom != 0)
            entries_[atom] = Entry{Text(name), 1};
        return atom;
    }

    bool Delete(Atom atom) {
        const std::lock_guard lock(mutex_);
        const auto found = entries_.find(atom);
        if (found == entries_.end())
            return false;
        if (--found->second.references == 0)
            entries_.erase(found);
        return true;
    }

    Atom Find(TextView name) {
        const std::lock_guard lock(mutex_);
        return FindLocked(name);
    }

    Text Name(Atom atom) {
        const std::lock_guard lock(mutex_);
        const auto found = entries_.find(atom);
        return found == entries_.end() ? Text() : found->second.name;
    }

    int References(Atom atom) {
        const std::lock_guard lock(mutex_);
        const auto found = entries_.find(atom);
        return found == entries_.end() ? 0 : found->second.references;
    }

private:
    Atom FindLocked(TextView name) const {
        for (const auto& [atom, entry] : entries_) {
            if (EqualNoCase(entry.name, name))
                return atom;
        }
        return 0;
    }

    Atom FreeNumberLocked() const {
        Atom candidate = kFirstAtom;
        for (const auto& [atom, entry] : entries_) {
            if (atom != candidate)
                break;
            if (candidate == kLastAtom)
                return 0;
            ++candidate;
        }
        return candidate;
    }

    std::mutex mutex_;
    std::map<Atom, Entry> entries_;
};

AtomTable& Table() {
    static AtomTable table;
    return table;
}

}  // namespace

Atom AddAtom(TextView name) {
    return Table().Add(name);
}
bool DeleteAtom(Atom atom) {
    return Table().Delete(atom);
}
Atom FindAtom(TextView name) {
    return Table().Find(name);
}
Text AtomName(Atom atom) {
    return Table().Name(atom);
}
int AtomReferenceCount(Atom atom) {
    return Table().References(atom);
}

}  // namespace kv
