#include "platform/Atoms.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

TEST(AtomsTest, NumbersOfDeletedAtomsAreHandedOutAgain) {
    const Atom first = AddAtom(u"Atoms_first");
    const Atom second = AddAtom(u"Atoms_second");
    ASSERT_NE(first, 0);
    ASSERT_NE(second, first);
    EXPECT_TRUE(DeleteAtom(first));
    EXPECT_EQ(FindAtom(u"Atoms_first"), 0);
    EXPECT_EQ(AtomName(first), u"");
    EXPECT_FALSE(DeleteAtom(first));
    const Atom third = AddAtom(u"Atoms_third");
    EXPECT_EQ(third, first);
    EXPECT_TRUE(DeleteAtom(second));
    EXPECT_TRUE(DeleteAtom(third));
}

TEST(AtomsTest, AFullTableRefusesNewNamesButCountsKnownOnes) {
    std::vector<Atom> atoms;
    for (int i = 0;; ++i) {
        const Atom atom = AddAtom(u"Atoms_fill_" + FormatInt(i));
        if (atom == 0)
            break;
        atoms.push_back(atom);
    }
    EXPECT_LE(atoms.size(), std::size_t{0x4000});
    EXPECT_GE(atoms.size(), std::size_t{0x3F00});
    EXPECT_EQ(AddAtom(u"Atoms_fill_0"), atoms.front());
    EXPECT_EQ(AtomReferenceCount(atoms.front()), 2);
    EXPECT_TRUE(DeleteAtom(atoms.front()));
    for (Atom atom : atoms) EXPECT_TRUE(DeleteAtom(atom));
    EXPECT_EQ(AtomReferenceCount(atoms.back()), 0);
}

}  // namespace
}  // namespace kv
