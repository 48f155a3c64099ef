#include "model/ArchiveEx.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/File.h"
#include "res/Strings.h"
#include "support/ByteBuilder.h"
#include "support/ScratchDir.h"

using kv::ArchiveError;
using kv::test::ByteBuilder;
using kv::test::Bytes;
using Kind = ArchiveError::Kind;

namespace {

class CHolder;

// A record without map point.
class CLeaf : public CObject {
    KV_DECLARE_SERIAL(CLeaf)
public:
    void Serialize(CArchiveEx& ar) override {
        ar.SerializeInt(value);
        ar.SerializeString(name);
    }
    int value = 0;
    Text name;
};
KV_IMPLEMENT_SERIAL(CLeaf, 1)

// A link in a chain of records, each written inside the one before; it owns nothing.
class CChain : public CObject {
    KV_DECLARE_SERIAL(CChain)
public:
    void Serialize(CArchiveEx& ar) override { ar.SerializeObject(next); }
    CChain* next = nullptr;
};
KV_IMPLEMENT_SERIAL(CChain, 1)

// An owner with a map point, a back pointer, an owned list and two references.
class CNode : public CObject {
    KV_DECLARE_SERIAL(CNode)
public:
    CNode() = default;
    ~CNode() override { children.DeleteAllFromHead(); }
    void Serialize(CArchiveEx& ar) override {
        ar.MapObject(this);
        ar.SerializeObject(parent);
        ar.SerializeList(children);
        ar.SerializeObject(link);
        ar.SerializeObject(leaf);
    }
    CObject* parent = nullptr;
    ObList<CNode> children;
    CObject* link = nullptr;
    CLeaf* leaf = nullptr;
};
KV_IMPLEMENT_SERIAL(CNode, 1)

// An embedded record that takes its number only after its list, whose members point back to it: its
// first member's back pointer writes the group again as a nested record of its own.
class CGroup : public CObject {
    KV_DECLARE_SERIAL(CGroup)
public:
    ~CGroup() override { members.DeleteAllFromHead(); }
    void Serialize(CArchiveEx& ar) override;
    ObList<CNode> members;
    CHolder* owner = nullptr;
};
KV_IMPLEMENT_SERIAL(CGroup, 1)

class CHolder : public CNode {
    KV_DECLARE_SERIAL(CHolder)
public:
    CHolder() { group.owner = this; }
    void Serialize(CArchiveEx& ar) override {
        CNode::Serialize(ar);
        group.Serialize(ar);
        if (ar.IsLoading()) {
            AdoptMembers();
        }
    }
    CGroup group;

private:
    // The members point back to the nested copy that the file holds; the embedded group is theirs.
    void AdoptMembers() {
        for (CNode* member : group.members) {
            if (auto* copy = dynamic_cast<CGroup*>(member->parent); copy != nullptr && copy != &group) {
                copy->members.RemoveAll();
            }
            member->parent = &group;
        }
    }
};
KV_IMPLEMENT_SERIAL(CHolder, 1)

void CGroup::Serialize(CArchiveEx& ar) {
    ar.SerializeList(members);
    ar.MapObject(this);
    ar.SerializeObject(owner);
}

// Known to the class lookup, but no file may create one.
const CRuntimeClass kAbstractClass = {"CAbstract", 1, nullptr};

const CRuntimeClass* FindTestClass(std::string_view name) {
    for (const CRuntimeClass* known : {&CLeaf::classCLeaf, &CChain::classCChain, &CNode::classCNode,
                                       &CGroup::classCGroup, &CHolder::classCHolder, &kAbstractClass}) {
        if (name == known->className) {
            return known;
        }
    }
    return nullptr;
}

void DisownTestObject(CObject& object) {
    if (auto* node = dynamic_cast<CNode*>(&object)) {
        node->children.RemoveAll();
        node->parent = nullptr;
    }
    if (auto* holder = dynamic_cast<CHolder*>(&object)) {
        holder->group.members.RemoveAll();
    }
    if (auto* group = dynamic_cast<CGroup*>(&object)) {
        group->members.RemoveAll();
    }
}

ArchiveClasses TestClasses() {
    return {FindTestClass, DisownTestObject};
}

// Plays the document: the root takes its number after two reserved ones, and after a load every object
// outside the root's tree is kept loose (disowned), as the document deletes what it does not keep.
class Tree {
public:
    void Write(CArchiveEx& ar) {
        ar.ReserveNumbers(2);
        root.Serialize(ar);
    }
    void Read(CArchiveEx& ar) {
        try {
            ar.ReserveNumbers(2);
            root.Serialize(ar);
        } catch (...) {
            root.children.RemoveAll();
            throw;
        }
        std::unordered_set<CObject*> owned;
        CollectOwned(root, owned);
        for (CObject* object : ar.TakeCreatedObjects()) {
            if (!owned.contains(object)) {
                DisownTestObject(*object);
                loose.emplace_back(object);
            }
        }
    }

    std::vector<std::unique_ptr<CObject>> loose;
    CNode root;

private:
    static void CollectOwned(const CNode& node, std::unordered_set<CObject*>& owned) {
        for (CNode* child : node.children) {
            owned.insert(child);
            CollectOwned(*child, owned);
        }
        if (const auto* holder = dynamic_cast<const CHolder*>(&node)) {
            for (CNode* member : holder->group.members) {
                owned.insert(member);
                CollectOwned(*member, owned);
            }
        }
    }
};

template <class T>
T* Add(ObList<T>& list, T* object) {
    list.AddTail(object);
    return object;
}

class ArchiveExTest : public ::testing::Test {
protected:
    using Action = std::function<void(CArchiveEx&)>;

    Bytes Store(const Action& write, std::size_t bufferSize = CArchiveEx::kBufferSize) {
        // Every store writes a file of its own.
        const std::string name = "stored" + std::to_string(stores_++) + ".kvd";
        CFile file(scratch_.TextPath(name), CFile::OpenMode::CreateNew);
        CArchiveEx ar(file, CArchiveEx::store, {}, bufferSize);
        write(ar);
        ar.Close();
        file.Close();
        return scratch_.ReadFile(name);
    }

    void Load(const Bytes& bytes, const Action& read, std::size_t bufferSize = CArchiveEx::kBufferSize) {
        const Text path = scratch_.WriteFile("loaded.kvd", bytes);
        CFile file(path, CFile::OpenMode::Read);
        CArchiveEx ar(file, CArchiveEx::load, TestClasses(), bufferSize);
        read(ar);
    }

    // For objects that own nothing: every created object is kept here.
    std::vector<std::unique_ptr<CObject>> LoadFlat(const Bytes& bytes, const Action& read) {
        std::vector<std::unique_ptr<CObject>> kept;
        Load(bytes, [&](CArchiveEx& ar) {
            read(ar);
            for (CObject* object : ar.TakeCreatedObjects()) {
                kept.emplace_back(object);
            }
        });
        return kept;
    }

    // The kind of archive error that loading `bytes` raises, none when it succeeds.
    std::optional<Kind> FailureOf(const Bytes& bytes, const Action& read) {
        try {
            Load(bytes, read);
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.GetPath(), scratch_.TextPath("loaded.kvd"));
            return error.GetKind();
        }
        return std::nullopt;
    }

    std::optional<Kind> TreeFailureOf(const Bytes& bytes) {
        Tree tree;
        return FailureOf(bytes, [&](CArchiveEx& ar) { tree.Read(ar); });
    }

    kv::test::ScratchDir scratch_;
    int stores_ = 0;
};

// ---- primitives ---------------------------------------------------------------------------------

struct StringCase {
    std::size_t length;
    Bytes lengthBytes;  // after the marker FF FE FF
};

class StringLengthTest : public ArchiveExTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(StringLengthTest, WritesMarkerLengthFormAndUtf16UnitsAndReadsThemBack) {
    Text text(GetParam().length, u'k');
    if (text.size() >= 2) {
        text[0] = u'\u20AC';
        text[1] = u'\xD800';  // a lone surrogate survives unit for unit
    }
    ByteBuilder expected;
    expected.Byte(0xFF).Word(0xFFFE);
    for (std::uint8_t byte : GetParam().lengthBytes) {
        expected.Byte(byte);
    }
    expected.Units(text);

    EXPECT_EQ(Store([&](CArchiveEx& ar) { ar.SerializeString(text); }), expected.Get());
    Text read = u"stale";
    Load(expected.Get(), [&](CArchiveEx& ar) { ar.SerializeString(read); });
    EXPECT_EQ(read, text);
}

INSTANTIATE_TEST_SUITE_P(LengthForms, StringLengthTest,
                         ::testing::Values(StringCase{0, {0x00}}, StringCase{254, {0xFE}},
                                           StringCase{255, {0xFF, 0xFF, 0x00}},
                                           StringCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                                           StringCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}));

TEST_F(ArchiveExTest, UnmarkedStringsAreReadAsWindows1252) {
    struct Case {
        Bytes bytes;
        Text text;
    };
    const Case cases[] = {
        {ByteBuilder().Byte(3).Ascii("ab\xE9").Get(), u"ab\u00E9"},
        {ByteBuilder().Byte(0).Get(), u""},
        {ByteBuilder().Byte(2).Byte(0x80).Byte(0x9D).Get(), u"\u20AC\u009D"},
        {ByteBuilder().Byte(0xFF).Word(256).Repeat(&ByteBuilder::Byte, 'x', 256).Get(), Text(256, u'x')},
        {ByteBuilder().Byte(0xFF).Word(0xFFFF).Dword(3).Ascii("abc").Get(), u"abc"},
    };
    for (const Case& c : cases) {
        Text read;
        Load(c.bytes, [&](CArchiveEx& ar) { ar.SerializeString(read); });
        EXPECT_EQ(read, c.text);
    }
}

TEST_F(ArchiveExTest, IntsAreSignedLittleEndian) {
    int negative = -2;
    int positive = 0x12345678;
    const Bytes expected = ByteBuilder().Dword(0xFFFFFFFE).Dword(0x12345678).Get();
    EXPECT_EQ(Store([&](CArchiveEx& ar) {
                  ar.SerializeInt(negative);
                  ar.SerializeInt(positive);
              }),
              expected);
    int first = 0;
    int second = 0;
    Load(expected, [&](CArchiveEx& ar) {
        ar.SerializeInt(first);
        ar.SerializeInt(second);
    });
    EXPECT_EQ(first, -2);
    EXPECT_EQ(second, 0x12345678);
}

TEST_F(ArchiveExTest, TagIsTheStringsTextAndMatchesOnlyExactly) {
    const Bytes tag = ByteBuilder().String(u"Korvandel").Get();
    EXPECT_EQ(Store([](CArchiveEx& ar) { EXPECT_TRUE(ar.SerializeTag(IDS_FILE_TAG)); }), tag);

    for (const Text& text : {Text(u"Korvandel"), Text(u"korvandel"), Text(u"Korvandel ")}) {
        bool matches = false;
        Load(ByteBuilder().String(text).Get(),
             [&](CArchiveEx& ar) { matches = ar.SerializeTag(IDS_FILE_TAG); });
        EXPECT_EQ(matches, text == u"Korvandel") << kv::ToUtf8(text);
    }
}

TEST_F(ArchiveExTest, WriteAnsiWritesOneBytePerCharacterAndNothingElse) {
    EXPECT_EQ(Store([](CArchiveEx& ar) { ar.WriteAnsi(u"A\u00E9\u20AC\u0100\U0001F600"); }),
              (Bytes{'A', 0xE9, 0x80, '?', '?', '?'}));
    EXPECT_THROW(Load({}, [](CArchiveEx& ar) { ar.WriteAnsi(u"x"); }), std::logic_error);
}

TEST_F(ArchiveExTest, ListCountsUseAWordBelow0xFFFFAndADwordFromThereOn) {
    struct Case {
        int count;
        Bytes countBytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}}, {0xFFFE, {0xFE, 0xFF}}, {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}}};
    for (const Case& c : cases) {
        CLeaf leaf;
        ObList<CLeaf> list;
        for (int i = 0; i < c.count; ++i) {
            list.AddTail(&leaf);
        }
        ByteBuilder expected;
        for (std::uint8_t byte : c.countBytes) {
            expected.Byte(byte);
        }
        if (c.count > 0) {
            // class 1, the leaf 2
            expected.NewClass("CLeaf").Leaf(0, u"").Repeat(&ByteBuilder::Word, 2, c.count - 1);
        }
        const Bytes bytes = Store([&](CArchiveEx& ar) { ar.SerializeList(list); });
        EXPECT_EQ(bytes, expected.Get()) << c.count;

        ObList<CLeaf> read;
        const auto kept = LoadFlat(bytes, [&](CArchiveEx& ar) { ar.SerializeList(read); });
        ASSERT_EQ(read.GetCount(), c.count);
        EXPECT_EQ(kept.size(), c.count > 0 ? 1u : 0u);
        for (CLeaf* element : read) {
            EXPECT_EQ(element, kept.front().get());
        }
    }
}

// ---- object fields and numbering ----------------------------------------------------------------

TEST_F(ArchiveExTest, NumbersFrom0x7FFFOnUseTheLongTag) {
    CLeaf first;
    first.value = 1;
    CLeaf second;
    second.value = 2;
    CChain chainA;
    CChain chainB;
    ObList<CObject> list;
    for (CObject* object : std::initializer_list<CObject*>{&first, &second, &first, &chainA, &chainB}) {
        list.AddTail(object);
    }
    CObject* none = nullptr;
    CLeaf* secondAgain = &second;
    const auto write = [&](CArchiveEx& ar) {
        ar.ReserveNumbers(0x7FFD);
        ar.SerializeList(list);
        ar.SerializeObject(none);
        ar.SerializeObject(secondAgain);
    };
    const Bytes expected = ByteBuilder()
                               .Word(5)
                               .NewClass("CLeaf")  // class 0x7FFE
                               .Leaf(1, u"")       // 0x7FFF
                               .Word(0xFFFE)       // the class, short form
                               .Leaf(2, u"")       // 0x8000
                               .Word(0x7FFF)
                               .Dword(0x7FFF)       // the first leaf again
                               .NewClass("CChain")  // class 0x8001
                               .Word(0)             // 0x8002, its next is none
                               .Word(0x7FFF)
                               .Dword(0x80008001)  // the class, long form; 0x8003
                               .Word(0)
                               .Word(0)  // none
                               .Word(0x7FFF)
                               .Dword(0x8000)  // the second leaf again
                               .Get();
    ASSERT_EQ(Store(write), expected);

    ObList<CObject> read;
    CObject* readNone = &first;
    CLeaf* readSecond = nullptr;
    const auto kept = LoadFlat(expected, [&](CArchiveEx& ar) {
        ar.ReserveNumbers(0x7FFD);
        ar.SerializeList(read);
        ar.SerializeObject(readNone);
        ar.SerializeObject(readSecond);
    });
    ASSERT_EQ(read.GetCount(), 5);
    ASSERT_EQ(kept.size(), 4u);
    std::vector<CObject*> elements(read.begin(), read.end());
    EXPECT_EQ(elements[0], kept[0].get());
    EXPECT_EQ(elements[1], kept[1].get());
    EXPECT_EQ(elements[2], kept[0].get());
    EXPECT_TRUE(elements[3]->IsKindOf(RUNTIME_CLASS(CChain)));
    EXPECT_TRUE(elements[4]->IsKindOf(RUNTIME_CLASS(CChain)));
    EXPECT_EQ(readNone, nullptr);
    EXPECT_EQ(readSecond, elements[1]);
    EXPECT_EQ(static_cast<CLeaf*>(elements[1])->value, 2);
}

// The root (number 3 after the two reserved) lists A and B; A points forward to B, which is therefore
// written in full inside A's record, and the list then refers to B.
struct ForwardLinkDesign {
    Tree tree;
    CNode* a;
    CNode* b;
    CLeaf leaf;

    ForwardLinkDesign() {
        a = Add(tree.root.children, new CNode);
        b = Add(tree.root.children, new CNode);
        a->parent = b->parent = &tree.root;
        a->link = b;
        b->link = a;
        a->leaf = b->leaf = &leaf;
        leaf.value = 7;
    }

    static Bytes Golden(unsigned referenceToA = 6) {
        return ByteBuilder()
            .Word(0)  // root: map 3; parent
            .Word(2)
            .NewClass("CNode")  // class 4; A 5
            .Word(3)            // A: map 6; parent
            .Word(0)
            .Word(0x8004)  // A's link: B 7
            .Word(3)       // B: map 8; parent
            .Word(0)
            .Word(referenceToA)
            .NewClass("CLeaf")  // class 9; the leaf 10
            .Leaf(7, u"")
            .Word(10)  // A's leaf
            .Word(8)   // the root's list: B
            .Word(0)   // root: link, leaf
            .Word(0)
            .Get();
    }
};

TEST_F(ArchiveExTest, ObjectsAreNumberedAtClassTagAndMapPointAndWrittenWhereFirstMentioned) {
    ForwardLinkDesign design;
    const Bytes bytes = Store([&](CArchiveEx& ar) { design.tree.Write(ar); });
    ASSERT_EQ(bytes, ForwardLinkDesign::Golden());

    Tree read;
    Load(bytes, [&](CArchiveEx& ar) { read.Read(ar); });
    ASSERT_EQ(read.root.children.GetCount(), 2);
    CNode* a = read.root.children.GetHead();
    CNode* b = read.root.children.GetTail();
    EXPECT_EQ(a->parent, &read.root);
    EXPECT_EQ(b->parent, &read.root);
    EXPECT_EQ(a->link, b);
    EXPECT_EQ(b->link, a);
    ASSERT_NE(a->leaf, nullptr);
    EXPECT_EQ(a->leaf, b->leaf);
    EXPECT_EQ(a->leaf->value, 7);
    ASSERT_EQ(read.loose.size(), 1u);
    EXPECT_EQ(read.loose.front().get(), a->leaf);

    EXPECT_EQ(Store([&](CArchiveEx& ar) { read.Write(ar); }), bytes);
}

TEST_F(ArchiveExTest, ReaderResolvesEveryNumberThatAnObjectTook) {
    Tree read;
    Load(ForwardLinkDesign::Golden(5), [&](CArchiveEx& ar) { read.Read(ar); });
    EXPECT_EQ(read.root.children.GetTail()->link, read.root.children.GetHead());
}

// The root lists H; H embeds a group of two members that point back to the group.
struct NestedGroupDesign {
    Tree tree;
    CHolder* holder;

    NestedGroupDesign() {
        holder = new CHolder;
        Add<CNode>(tree.root.children, holder);
        holder->parent = &tree.root;
        for (int i = 0; i < 2; ++i) {
            Add(holder->group.members, new CNode)->parent = &holder->group;
        }
    }

    static Bytes Golden() {
        return ByteBuilder()
            .Word(0)  // root: map 3; parent
            .Word(1)
            .NewClass("CHolder")  // class 4; H 5
            .Word(3)              // H: map 6; parent
            .Word(0)              // children, link, leaf
            .Word(0)
            .Word(0)
            .Word(2)             // H's group: members
            .NewClass("CNode")   // class 7; the first member 8
            .NewClass("CGroup")  // its map 9; its parent: class 10; the group, nested, 11
            .Word(2)             // the nested group's members
            .Word(9)             // the first member
            .Word(0x8007)        // the second member 12
            .Word(11)            // its map 13; its parent
            .Word(0)
            .Word(0)
            .Word(0)
            .Word(6)  // the nested group: map 14; owner
            .Word(0)  // the first member: children, link, leaf
            .Word(0)
            .Word(0)
            .Word(13)  // the second member
            .Word(6)   // H's group: map 15; owner
            .Word(0)   // root: link, leaf
            .Word(0)
            .Get();
    }
};

TEST_F(ArchiveExTest, EmbeddedRecordMentionedBeforeItsMapPointIsWrittenAgainAsANestedRecord) {
    NestedGroupDesign design;
    const Bytes bytes = Store([&](CArchiveEx& ar) { design.tree.Write(ar); });
    ASSERT_EQ(bytes, NestedGroupDesign::Golden());

    Tree read;
    Load(bytes, [&](CArchiveEx& ar) { read.Read(ar); });
    ASSERT_EQ(read.root.children.GetCount(), 1);
    auto* holder = dynamic_cast<CHolder*>(read.root.children.GetHead());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->group.owner, holder);
    ASSERT_EQ(holder->group.members.GetCount(), 2);
    for (CNode* member : holder->group.members) {
        EXPECT_EQ(member->parent, &holder->group);
    }
    ASSERT_EQ(read.loose.size(), 1u);
    EXPECT_TRUE(read.loose.front()->IsKindOf(RUNTIME_CLASS(CGroup)));

    EXPECT_EQ(Store([&](CArchiveEx& ar) { read.Write(ar); }), bytes);
}

TEST_F(ArchiveExTest, AnyBufferSizeGivesTheSameBytes) {
    for (std::size_t bufferSize : {1u, 2u, 3u, 7u, 64u}) {
        NestedGroupDesign design;
        const Bytes bytes = Store([&](CArchiveEx& ar) { design.tree.Write(ar); }, bufferSize);
        ASSERT_EQ(bytes, NestedGroupDesign::Golden()) << bufferSize;
        Tree read;
        Load(
            bytes, [&](CArchiveEx& ar) { read.Read(ar); }, bufferSize);
        EXPECT_EQ(Store([&](CArchiveEx& ar) { read.Write(ar); }), bytes) << bufferSize;
    }
}

// ---- damaged files ------------------------------------------------------------------------------

TEST_F(ArchiveExTest, StreamCutShortAnywhereEndsWithEndOfFile) {
    for (const Bytes& whole : {ForwardLinkDesign::Golden(), NestedGroupDesign::Golden()}) {
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_EQ(TreeFailureOf(cut), Kind::EndOfFile) << "cut at " << length;
        }
        EXPECT_EQ(TreeFailureOf(whole), std::nullopt);
    }
}

struct DamageCase {
    const char* name;
    Bytes bytes;  // read as an object list of any class after two reserved numbers
    Kind kind;
};

class DamagedStreamTest : public ArchiveExTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStreamTest, FailsWithItsKindAndLeavesNothingBehind) {
    ObList<CObject> list;
    const auto kind = FailureOf(GetParam().bytes, [&](CArchiveEx& ar) {
        ar.ReserveNumbers(2);
        try {
            ar.SerializeList(list);
        } catch (...) {
            list.RemoveAll();
            throw;
        }
    });
    EXPECT_EQ(kind, GetParam().kind);
}

ByteBuilder List(unsigned count) {
    return ByteBuilder().Word(count);
}
// Class 3, the leaf 4.
ByteBuilder OneLeaf(unsigned count) {
    return List(count).NewClass("CLeaf").Leaf(0, u"");
}
ByteBuilder LeafWithString(unsigned count) {
    return List(count).NewClass("CLeaf").Dword(0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStreamTest,
    ::testing::Values(
        DamageCase{"Empty", {}, Kind::EndOfFile},
        DamageCase{"ClassZero", List(1).Word(0x8000).Get(), Kind::BadIndex},
        DamageCase{"NumberNotTaken", List(1).Word(5).Get(), Kind::BadIndex},
        DamageCase{"ReservedNumber", List(1).Word(2).Get(), Kind::BadIndex},
        DamageCase{"LongReferenceNotTaken", List(1).Word(0x7FFF).Dword(9).Get(), Kind::BadIndex},
        DamageCase{"LongClassNotTaken", List(1).Word(0x7FFF).Dword(0x80000009).Get(), Kind::BadIndex},
        DamageCase{"LongClassZero", List(1).Word(0x7FFF).Dword(0x80000000).Get(), Kind::BadIndex},
        DamageCase{"ClassTagOnReservedNumber", List(1).Word(0x8001).Get(), Kind::BadIndex},
        DamageCase{"ReferenceToAClass", OneLeaf(2).Word(3).Get(), Kind::BadIndex},
        DamageCase{"ClassTagOnAnObject", OneLeaf(2).Word(0x8004).Get(), Kind::BadIndex},
        DamageCase{"NoneInAList", List(1).Word(0).Get(), Kind::BadIndex},
        DamageCase{"UnknownClass", List(1).NewClass("CBogus").Get(), Kind::BadClass},
        DamageCase{"ClassWithoutCreation", List(1).NewClass("CAbstract").Get(), Kind::BadClass},
        DamageCase{"ClassNameOf64", List(1).NewClass(std::string(64, 'C')).Get(), Kind::BadClass},
        DamageCase{"ClassNameOf0xFFFF", List(1).Word(0xFFFF).Word(1).Word(0xFFFF).Get(), Kind::BadClass},
        DamageCase{"ClassNameCutShort", List(1).Word(0xFFFF).Word(1).Word(5).Ascii("CLe").Get(),
                   Kind::EndOfFile},
        DamageCase{"CountBeyondTheFile", List(0xFFFF).Dword(0x7FFFFFFF).Get(), Kind::EndOfFile},
        DamageCase{"Count2Pow31", List(0xFFFF).Dword(0x80000000).Get(), Kind::Generic},
        DamageCase{"CountAllOnes", List(0xFFFF).Dword(0xFFFFFFFF).Get(), Kind::Generic},
        DamageCase{"CountAboveItsFields", OneLeaf(3).Word(4).Get(), Kind::EndOfFile},
        DamageCase{"StringBeyondTheFile",
                   LeafWithString(1).Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFF).Dword(0x7FFFFFFF).Get(),
                   Kind::EndOfFile},
        DamageCase{"String2Pow31",
                   LeafWithString(1).Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFF).Dword(0x80000000).Get(),
                   Kind::Generic},
        DamageCase{"UnmarkedString2Pow31", LeafWithString(1).Byte(0xFF).Word(0xFFFF).Dword(0x80000000).Get(),
                   Kind::Generic},
        DamageCase{"StringAllOnes", LeafWithString(1).Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFFF).Get(),
                   Kind::Generic},
        DamageCase{"UnmarkedStringCutShort", LeafWithString(1).Byte(5).Ascii("ab").Get(), Kind::EndOfFile},
        DamageCase{"MarkerTwice", LeafWithString(1).Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFE).Get(),
                   Kind::BadIndex},
        // class 3, the node 4, its map 5: the node itself where a leaf belongs
        DamageCase{"ObjectOfAnotherClassInAField",
                   List(1).NewClass("CNode").Word(0).Word(0).Word(0).Word(5).Get(), Kind::BadClass},
        DamageCase{"ObjectOfAnotherClassInAList",
                   List(1).NewClass("CNode").Word(0).Word(1).NewClass("CLeaf").Leaf(0, u"").Get(),
                   Kind::BadClass},
        // the child 6 (map 7) is complete and owned when its owner's record breaks
        DamageCase{"OwnerBreaksAfterItsChild",
                   List(1)
                       .NewClass("CNode")
                       .Word(0)
                       .Word(1)
                       .Word(0x8003)
                       .Word(5)
                       .Word(0)
                       .Word(0)
                       .Word(0)
                       .Word(0x8000)
                       .Get(),
                   Kind::BadIndex}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(ArchiveExTest, NestingBeyondTheLimitIsABadFormatBothWays) {
    // Each link is written inside the record of the one before: class 1, then one record per link.
    const auto chainBytes = [](int links) {
        return ByteBuilder().NewClass("CChain").Repeat(&ByteBuilder::Word, 0x8001, links - 1).Word(0).Get();
    };
    const auto readChain = [](CChain*& head) {
        return [&head](CArchiveEx& ar) { ar.SerializeObject(head); };
    };

    CChain* head = nullptr;
    const auto kept = LoadFlat(chainBytes(CArchiveEx::kMaxRecordDepth), readChain(head));
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(CArchiveEx::kMaxRecordDepth));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(FailureOf(chainBytes(CArchiveEx::kMaxRecordDepth + 1), readChain(head)), Kind::BadIndex);

    std::vector<CChain> links(CArchiveEx::kMaxRecordDepth + 1);
    for (std::size_t i = 0; i + 1 < links.size(); ++i) {
        links[i].next = &links[i + 1];
    }
    CChain* second = &links[1];
    EXPECT_EQ(Store([&](CArchiveEx& ar) { ar.SerializeObject(second); }),
              chainBytes(CArchiveEx::kMaxRecordDepth));
    CChain* first = &links[0];
    try {
        Store([&](CArchiveEx& ar) { ar.SerializeObject(first); });
        ADD_FAILURE() << "a chain beyond the limit was written";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.GetKind(), Kind::BadIndex);
    }
}

TEST(ArchiveErrorTest, ReportsNameTheFile) {
    const Text path = u"/home/ann/Design.kvd";
    EXPECT_EQ(ArchiveError(Kind::EndOfFile, path).Report(),
              u"Attempted to access /home/ann/Design.kvd past its end.");
    EXPECT_EQ(ArchiveError(Kind::BadIndex, path).Report(), u"/home/ann/Design.kvd has a bad format.");
    EXPECT_EQ(ArchiveError(Kind::BadClass, path).Report(),
              u"/home/ann/Design.kvd contained an unexpected object.");
    const ArchiveError generic(Kind::Generic, path);
    EXPECT_EQ(generic.Report(), u"An unknown error occurred while accessing /home/ann/Design.kvd.");
    EXPECT_STREQ(generic.what(), "An unknown error occurred while accessing /home/ann/Design.kvd.");
}

}  // namespace
