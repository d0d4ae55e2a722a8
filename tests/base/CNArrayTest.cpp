/*
 * Checks the array classes for element order, index limits, ownership and the exact lines they log
 * on refused input. The fixture supplies a fresh folder with an empty execution log; a test drives
 * an array and then often compares the complete list of messages, so an extra line fails it just
 * as a missing one does. Item counts its destructions in a static counter, which turns ownership
 * into a number that can be compared. Values and Texts flatten an array into a vector, so that
 * content and order are checked in one step.
 */
#include "base/CNArray.h"
#include "base/CNCharArray.h"
#include "base/CNRefArray.h"
#include "base/CNStringArray.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs each test in a fresh folder with an execution log, so that the lines a
// failure writes can be read back.
class ArrayTest : public testing::Test
{
protected:
    // The log starts out empty, so a test can compare the whole list of messages instead of
    // searching for one.
    ArrayTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    static std::vector<std::string> Logged() { return LoggedMessages(); }

    TempDir m_dir;
};

// An element that counts its destructions.
struct Item
{
    explicit Item(int iValue) : m_iValue(iValue) {}
    // Items on the stack count here too, so a test that uses them has to check the counter before
    // they go out of scope.
    ~Item() { ++s_iDestroyed; }
    int m_iValue;
    static int s_iDestroyed;
};
int Item::s_iDestroyed = 0;

class CNArrayTest : public ArrayTest
{
protected:
    // The counter is static and outlives a test. Without this reset the expected numbers would
    // depend on which tests ran before.
    CNArrayTest() { Item::s_iDestroyed = 0; }

    // The values of the elements in order.
    static std::vector<int> Values(const CNArray<Item> &array)
    {
        std::vector<int> values;
        for (int i = 0; i < array.GetSize(); ++i)
            values.push_back(array[i]->m_iValue);
        return values;
    }
};

TEST_F(CNArrayTest, AddAppendsAndAccessChecksTheIndex)
{
    CNArray<Item> array;
    EXPECT_TRUE(array.OwnsElements());
    Item *a = new Item(1), *b = new Item(2);
    array.Add(a);
    array.Add(b);
    EXPECT_EQ(std::vector<int>({1, 2}), Values(array));
    EXPECT_EQ(a, array[0]);
    // With two elements, 2 is the first index past the end. Access outside the range gives a null
    // pointer and no log line, as the list of messages below shows.
    EXPECT_EQ(nullptr, array[2]);
    EXPECT_EQ(nullptr, array[-1]);
    EXPECT_EQ(1, array.Find(b));
    Item other(3);
    // A search that finds nothing is a normal result: it gives -1 and logs nothing, unlike the
    // search for NULL further down.
    EXPECT_EQ(-1, array.Find(&other));

    // The casts choose between the overload for an element and the one for a whole array; a bare
    // NULL would be ambiguous.
    array.Add(static_cast<Item *>(NULL));
    array.Add(static_cast<const CNArray<Item> *>(NULL));
    EXPECT_EQ(-1, array.Find(NULL));
    EXPECT_EQ(2, array.GetSize());
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNArray::Add -> !el -> return",
                  "ERROR: CNArray::Add -> !pArray -> return",
                  "ERROR: CNArray::Find -> !el -> return -1",
              }),
              Logged());
}

TEST_F(CNArrayTest, AddArrayAppendsItsElementsInOrder)
{
    CNArray<Item> array, other;
    array.Add(new Item(1));
    // After the call below both arrays refer to the items 2 and 3, so just one of them may own
    // them. That is array; other gives up ownership before it is filled.
    other.SetOwnsElements(false);
    other.Add(new Item(2));
    other.Add(new Item(3));
    array.Add(&other);
    EXPECT_EQ(std::vector<int>({1, 2, 3}), Values(array));
    // Adding an array to itself doubles it once.
    other.Add(&other);
    // Two elements become exactly four. A copy loop that followed the growing count would not come
    // to an end here.
    EXPECT_EQ(std::vector<int>({2, 3, 2, 3}), Values(other));
}

TEST_F(CNArrayTest, InsertAcceptsIndexesUpToTheCount)
{
    // With two elements present, index 2 equals the count and appends. Indexes 3 and -1 are
    // refused and leave {1, 2} as it was.
    struct Case
    {
        int iIndex;
        std::vector<int> result;
    } cases[] = {
        {0, {9, 1, 2}}, {1, {1, 9, 2}}, {2, {1, 2, 9}}, {3, {1, 2}}, {-1, {1, 2}},
    };
    for (const Case &c : cases)
    {
        CNArray<Item> array;
        array.Add(new Item(1));
        array.Add(new Item(2));
        Item *pNew = new Item(9);
        array.Insert(pNew, c.iIndex);
        EXPECT_EQ(c.result, Values(array)) << c.iIndex;
        // A refused insert leaves the new item with the caller, who has to delete it. An accepted
        // one belongs to the array and is destroyed with it at the end of the round.
        if (array.Find(pNew) == -1)
            delete pNew;
    }
    CNArray<Item> array;
    array.Insert(NULL, 0);
    EXPECT_EQ(0, array.GetSize());
    // The refused indexes 3 and -1 give one line each and the null element gives the third.
    // Accepted inserts log nothing, nor does the unsuccessful Find in the loop.
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNArray::Insert -> iIndex<0 || iIndex>=m_nArrayEl -> return",
                  "ERROR: CNArray::Insert -> iIndex<0 || iIndex>=m_nArrayEl -> return",
                  "ERROR: CNArray::Insert -> !el -> return",
              }),
              Logged());
}

TEST_F(CNArrayTest, RemoveClosesTheGapAndDestroysOwnedElements)
{
    CNArray<Item> array;
    Item *a = new Item(1), *b = new Item(2), *c = new Item(3);
    array.Add(a);
    array.Add(b);
    array.Add(c);
    array.Remove(b);
    EXPECT_EQ(std::vector<int>({1, 3}), Values(array));
    EXPECT_EQ(1, Item::s_iDestroyed);
    // The element is already gone, so this call changes nothing and just logs. The counter is
    // still 1 when it is checked further down.
    array.Remove(b);
    array.Remove(NULL);
    EXPECT_EQ(2, array.GetSize());

    // Ownership is a switch of the whole array that takes effect at the time of removal. With it
    // off, Remove hands the element back, which is why the test deletes a itself.
    array.SetOwnsElements(false);
    array.Remove(a);
    EXPECT_EQ(1, Item::s_iDestroyed);
    EXPECT_EQ(std::vector<int>({3}), Values(array));
    delete a;
    // Ownership has to be on again before the array goes out of scope, or the item that is left,
    // c, would leak.
    array.SetOwnsElements(true);
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNArray::Remove -> (i=Find(el))==-1 -> return",
                  "ERROR: CNArray::Remove -> !el -> return",
              }),
              Logged());
}

TEST_F(CNArrayTest, RemoveAllAndDestructionDestroyOwnedElements)
{
    {
        CNArray<Item> array;
        array.Add(new Item(1));
        array.Add(new Item(2));
        array.RemoveAll();
        EXPECT_EQ(2, Item::s_iDestroyed);
        EXPECT_EQ(0, array.GetSize());
        EXPECT_EQ(nullptr, array[0]);
        // Added after RemoveAll to show that an emptied array can be filled again. Its destruction
        // at the end of the block takes the counter from 2 to 3.
        array.Add(new Item(3));
    }
    EXPECT_EQ(3, Item::s_iDestroyed);

    Item kept(4);
    {
        CNArray<Item> array;
        array.SetOwnsElements(false);
        array.Add(&kept);
    }
    // Still 3: the array without ownership has gone and left kept alone. The check has to come
    // here, since the end of the test destroys kept and counts once more.
    EXPECT_EQ(3, Item::s_iDestroyed);
}

// A referring array holds elements that live elsewhere, here on the stack:
// nothing it does may destroy them.
TEST_F(CNArrayTest, RefArrayNeverDestroysItsElements)
{
    Item a(1), b(2), c(3);
    {
        CNRefArray<Item> array;
        array.Add(&a);
        array.Add(&c);
        array.Insert(&b, 1);
        ASSERT_EQ(3, array.GetSize());
        EXPECT_EQ(&b, array[1]);
        EXPECT_EQ(nullptr, array[3]);
        EXPECT_EQ(2, array.Find(&c));
        array.Remove(&b);
        EXPECT_EQ(-1, array.Find(&b));
        EXPECT_EQ(&c, array[1]);
        array.RemoveAll();
        EXPECT_EQ(0, array.GetSize());
        // Two elements are put back so that the destructor meets a filled array as well; RemoveAll
        // has been tried just before.
        array.Add(&a);
        array.Add(&b);
    }
    EXPECT_EQ(0, Item::s_iDestroyed);
}

TEST_F(CNArrayTest, RefArrayAppendsAnotherInOrderAndRefusesNull)
{
    Item a(1), b(2);
    CNRefArray<Item> first, second;
    first.Add(&a);
    second.Add(&b);
    // second holds b and gets a appended, giving {b, a}. Doubling it gives {b, a, b, a}, so index
    // 3 is a again.
    second.Add(&first);
    EXPECT_EQ(&b, second[0]);
    EXPECT_EQ(&a, second[1]);
    // Appending an array to itself doubles it once.
    second.Add(&second);
    EXPECT_EQ(4, second.GetSize());
    EXPECT_EQ(&a, second[3]);
    second.Add(static_cast<Item *>(NULL));
    second.Add(static_cast<const CNRefArray<Item> *>(NULL));
    EXPECT_EQ(4, second.GetSize());
    // A referring array logs under the name CNArray as well, so the lines do not tell the two
    // classes apart.
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNArray::Add -> !el -> return",
                  "ERROR: CNArray::Add -> !pArray -> return",
              }),
              Logged());
    EXPECT_EQ(0, Item::s_iDestroyed);
}

// The texts of a string array in order.
std::vector<std::string> Texts(const CNStringArray &array)
{
    std::vector<std::string> texts;
    for (int i = 0; i < array.GetSize(); ++i)
        texts.push_back(array[i]->Ptr());
    return texts;
}

typedef ArrayTest CNStringArrayTest;

TEST_F(CNStringArrayTest, AddStoresCopies)
{
    CNStringArray array;
    CNString csText("first");
    array.Add(csText);
    char szText[] = "second";
    array.Add(szText);
    // An empty literal is accepted as an element, while an empty CNString is refused below,
    // whether it was built from "" or by default.
    array.Add("");
    // Both sources are changed after they were added. The stored texts stay as they were, so the
    // array holds copies.
    csText = "changed";
    szText[0] = 'S';
    EXPECT_EQ(std::vector<std::string>({"first", "second", ""}), Texts(array));

    array.Add(CNString(""));
    array.Add(CNString());
    array.Add(static_cast<const char *>(NULL));
    // AddUnique reports a null string under the name of Add, hence two equal lines at the end of
    // the list.
    array.AddUnique(NULL);
    EXPECT_EQ(3, array.GetSize());
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNStringArray::Add -> !string.Length() -> return",
                  "ERROR: CNStringArray::Add -> !string.Length() -> return",
                  "ERROR: CNStringArray::Add -> !string -> return",
                  "ERROR: CNStringArray::Add -> !string -> return",
              }),
              Logged());
}

TEST_F(CNStringArrayTest, AddSetsTheOwnsFlag)
{
    CNStringArray array;
    // The second argument sets the flag for the whole array, not for this one string. The next Add
    // leaves it out and so turns ownership on again, for "a" too.
    array.Add("a", false);
    EXPECT_FALSE(array.OwnsElements());
    array.Add("b");
    EXPECT_TRUE(array.OwnsElements());
}

TEST_F(CNStringArrayTest, AddArrayAndAddUnique)
{
    CNStringArray array, other;
    array.Add("a");
    other.Add("b");
    other.Add("c");
    array.Add(other);
    // "b" came in with the other array and is skipped. "B" differs by case and is added.
    array.AddUnique("b");
    array.AddUnique("B");
    EXPECT_EQ(std::vector<std::string>({"a", "b", "c", "B"}), Texts(array));
    // Unequal pointers show that the strings were copied, so both arrays can own and destroy what
    // they hold.
    EXPECT_NE(other[0], array[1]);
    array.Add(array);
    EXPECT_EQ(std::vector<std::string>({"a", "b", "c", "B", "a", "b", "c", "B"}), Texts(array));
}

TEST_F(CNStringArrayTest, AddArrayCopiesEmptyElementsInOrder)
{
    char szPieces[] = ";a;;b";
    CNStringArray other;
    other.Set(szPieces, ';');
    ASSERT_EQ(std::vector<std::string>({"", "a", "", "b"}), Texts(other));

    CNStringArray array;
    array.Add("x");
    // Copying a whole array keeps its empty strings and logs nothing, although adding a single
    // empty CNString is refused.
    array.Add(other, false);
    EXPECT_EQ(std::vector<std::string>({"x", "", "a", "", "b"}), Texts(array));
    EXPECT_FALSE(array.OwnsElements());
    EXPECT_NE(other[0], array[1]);
    array.Add(array);
    EXPECT_EQ(10, array.GetSize());
    // The five elements {"x", "", "a", "", "b"} are doubled, so index 5 is "x" again and index 6
    // is the copy of the first empty string.
    EXPECT_EQ("", std::string(array[6]->Ptr()));
    EXPECT_TRUE(Logged().empty());
}

TEST_F(CNStringArrayTest, FindAndRemoveCompareCaseSensitively)
{
    CNStringArray array;
    array.Add("one");
    array.Add("two");
    array.Add("one");
    EXPECT_EQ(1, array.Find("two"));
    EXPECT_EQ(-1, array.Find("TWO"));
    // Removes the first match and no more: {"one", "two", "one"} becomes {"two", "one"}.
    array.Remove("one");
    EXPECT_EQ(std::vector<std::string>({"two", "one"}), Texts(array));
    array.Remove("ONE");
    array.Remove(NULL);
    EXPECT_EQ(-1, array.Find(NULL));
    EXPECT_EQ(2, array.GetSize());
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNStringArray::Remove -> (i=Find(string))==-1 -> return",
                  "ERROR: CNStringArray::Remove -> !string -> return",
                  "ERROR: CNStringArray::Find -> !string -> return -1",
              }),
              Logged());
}

TEST_F(CNStringArrayTest, SetSplitsAtASeparator)
{
    // A separator ends a piece, so a trailing one adds no empty piece: "a;;b;" gives three pieces,
    // ";" gives one empty piece and "" gives none. A longer separator is matched as a whole, and
    // an empty one leaves the text in one piece. With bUnique a repeated empty piece is dropped
    // like any other repeat.
    struct Case
    {
        const char *szText;
        const char *szSeparator;
        bool bUnique;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a;;b;", ";", false, {"a", "", "b"}},
        {"a;b;a", ";", true, {"a", "b"}},
        {"a;;b;;", ";", true, {"a", "", "b"}},
        {"a;b;a", ";", false, {"a", "b", "a"}},
        {";", ";", false, {""}},
        {"", ";", false, {}},
        {"one, two, three", ", ", false, {"one", "two", "three"}},
        {"a;b", "", false, {"a;b"}},
    };
    for (const Case &c : cases)
    {
        // Set writes into the text it splits, so it needs a copy that may be changed and not the
        // literal itself.
        std::string text = c.szText;
        CNStringArray array;
        array.Set(&text[0], c.szSeparator, c.bUnique);
        EXPECT_EQ(c.pieces, Texts(array)) << c.szText;
        EXPECT_TRUE(array.OwnsElements());
    }
}

TEST_F(CNStringArrayTest, SetWithACharacterAndPresentElements)
{
    CNStringArray array;
    array.Add("b");
    char szText[] = "a,b,c";
    // Set appends to what is there, and the unique check covers earlier elements: "b" is already
    // present, so "a" and "c" are added behind it.
    array.Set(szText, ',', true);
    EXPECT_EQ(std::vector<std::string>({"b", "a", "c"}), Texts(array));
    // The text is split in place.
    EXPECT_EQ(std::string("a\0b\0c", 5), std::string(szText, 5));

    char szWhole[] = "a,b";
    CNStringArray whole;
    whole.Set(szWhole, '\0');
    EXPECT_EQ(std::vector<std::string>({"a,b"}), Texts(whole));

    whole.Set(NULL, ',');
    EXPECT_EQ(std::vector<std::string>({"ERROR: CNStringArray::Set -> !string -> return -1"}), Logged());
}

// The strings of a character array in order.
std::vector<std::string> Texts(const CNCharArray &array)
{
    std::vector<std::string> texts;
    for (int i = 0; i < array.GetSize(); ++i)
        texts.push_back(array[i]);
    return texts;
}

typedef ArrayTest CNCharArrayTest;

TEST_F(CNCharArrayTest, AddStoresCopiesAndAccessChecksTheIndex)
{
    CNCharArray array;
    char szText[] = "abc";
    array.Add(szText);
    array.Add("");
    szText[0] = 'X';
    EXPECT_EQ(std::vector<std::string>({"abc", ""}), Texts(array));
    EXPECT_NE(szText, array[0]);
    // Unlike CNArray, this class logs an index outside the range. The line has the same text for 2
    // and for -1.
    EXPECT_EQ(nullptr, array[2]);
    EXPECT_EQ(nullptr, array[-1]);
    array.Add(NULL);
    EXPECT_EQ(2, array.GetSize());
    array.RemoveAll();
    EXPECT_EQ(0, array.GetSize());
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNCharArray::operator[] -> n>=m_nArrayEl -> return NULL",
                  "ERROR: CNCharArray::operator[] -> n>=m_nArrayEl -> return NULL",
                  "ERROR: CNCharArray::Add -> !string -> return",
              }),
              Logged());
}

TEST_F(CNCharArrayTest, SetSplitsAtASeparator)
{
    // The splitting rules are those of CNStringArray, and a NULL separator leaves the text in one
    // piece.
    struct Case
    {
        const char *szText;
        const char *szSeparator;
        bool bUnique;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a;;b;", ";", false, {"a", "", "b"}},
        {"a;b;a", ";", true, {"a", "b"}},
        {"x::y", "::", false, {"x", "y"}},
        {"a;b", NULL, false, {"a;b"}},
    };
    for (const Case &c : cases)
    {
        std::string text = c.szText;
        CNCharArray array;
        array.Set(&text[0], c.szSeparator, c.bUnique);
        EXPECT_EQ(c.pieces, Texts(array)) << c.szText;
    }
    CNCharArray array;
    array.Set(NULL, ";");
    EXPECT_EQ(std::vector<std::string>({"ERROR: CNCharArray::Set -> !string -> return -1"}), Logged());
}
}
