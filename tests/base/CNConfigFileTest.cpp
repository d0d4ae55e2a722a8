#include "base/CNConfigFile.h"
#include "base/CNFile.h"
#include "base/CNFileCapture.h"
#include "base/ResultCodes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Each test works in a fresh current folder with an execution log.
class ConfigFileTest : public testing::Test
{
protected:
    // The log is created empty, so the lines counted later come from the running test.
    ConfigFileTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    std::string Path() const { return m_dir / "settings.ini"; }
    std::string Content() const { return m_dir.Read("settings.ini"); }
    void SetContent(const std::string &content) const { m_dir.Write("settings.ini", content); }

    static std::string Value(CNConfigFile &config, const char *szKey, int iResult = EVERYTHING_IS_OK)
    {
        // The buffer starts with "stale" to tell two outcomes apart: a read that sets an empty
        // value, and one that leaves the buffer alone.
        char szValue[CONFIG_VALUE_BUFFER_SIZE] = "stale";
        EXPECT_EQ(iResult, config.iReadConfigString(szKey, szValue)) << szKey;
        return szValue;
    }

    // Compares whole messages, not parts of them, over everything logged since the test began.
    // Counts therefore add up from call to call within a test.
    static size_t Count(const std::string &message)
    {
        std::vector<std::string> messages = LoggedMessages();
        return static_cast<size_t>(std::count(messages.begin(), messages.end(), message));
    }

    // The names in the folder beside the execution log and the settings file.
    std::vector<std::string> OtherFiles() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(m_dir.Path()))
        {
            std::string name = entry.path().filename().string();
            if (name != "execution.log" && name != "settings.ini")
                names.push_back(name);
        }
        return names;
    }

    TempDir m_dir;
};

TEST_F(ConfigFileTest, FirstEntryOfANewFile)
{
    CNConfigFile config(Path().c_str());
    EXPECT_TRUE(m_dir.Exists("settings.ini")) << "construction creates the file";
    EXPECT_EQ("", Content());
    EXPECT_EQ(0, config.iEntries());
    EXPECT_EQ("", Value(config, "Position")) << "an empty file reads as one without entries";

    EXPECT_EQ(EVERYTHING_IS_OK, config.iWriteConfigString("Position", "10,20"));
    // The count is padded to three digits, and the last entry has no line break after it.
    EXPECT_EQ("001\r\nPosition=10,20", Content());
    EXPECT_EQ(1, config.iEntries());
    EXPECT_EQ("10,20", Value(config, "Position"));
    EXPECT_TRUE(OtherFiles().empty()) << "no temporary file stays behind";
}

TEST_F(ConfigFileTest, NewKeysAppendAndKnownKeysAreReplacedInPlace)
{
    CNConfigFile config(Path().c_str());
    config.iWriteConfigString("Position", "10,20");
    config.iWriteConfigString("Maximized", "0");
    EXPECT_EQ("002\r\nPosition=10,20\r\nMaximized=0", Content());
    // The new value is shorter than the old one. Nothing of "10,20" may stay behind and the line
    // keeps its place before Maximized.
    config.iWriteConfigString("Position", "1,2");
    EXPECT_EQ("002\r\nPosition=1,2\r\nMaximized=0", Content());

    config.iWriteConfigString("User", "upper");
    config.iWriteConfigString("user", "lower");
    EXPECT_EQ("upper", Value(config, "User")) << "keys differ by case";
    EXPECT_EQ("lower", Value(config, "user"));
    EXPECT_EQ("", Value(config, "USER")) << "an absent key reads empty";
    // Position, Maximized, User and user make four. Reading the absent USER has added nothing.
    EXPECT_EQ(4, config.iEntries());

    CNConfigFile second(Path().c_str());
    EXPECT_EQ(4, second.iEntries()) << "the count is read from line 1";
    EXPECT_EQ("1,2", Value(second, "Position"));
}

TEST_F(ConfigFileTest, ValuesKeepTheirEqualSigns)
{
    SetContent("001\r\na=b=c");
    CNConfigFile config(Path().c_str());
    EXPECT_EQ("b=c", Value(config, "a"));
    config.iWriteConfigString("k", "x=y");
    EXPECT_EQ("x=y", Value(config, "k"));
    // The line is a=b=c, split into the key a and the value b=c, so a search for a=b finds nothing
    // and reads as empty.
    EXPECT_EQ("", Value(config, "a=b")) << "the key ends at the first '='";
}

TEST_F(ConfigFileTest, EveryLineOfTheKeyIsReplacedAndTheFirstOneRead)
{
    // The key k stands on two lines, and both count as entries. A write replaces both and leaves
    // the count at 3.
    SetContent("003\r\nk=1\r\nj=2\r\nk=3");
    CNConfigFile config(Path().c_str());
    EXPECT_EQ("1", Value(config, "k"));
    config.iWriteConfigString("k", "new");
    EXPECT_EQ("003\r\nk=new\r\nj=2\r\nk=new", Content());
}

TEST_F(ConfigFileTest, RemovingEntries)
{
    const std::string three = "003\r\na=1\r\nb=2\r\nc=3";
    // Removal takes the entry's own line and lowers the count. An absent key still returns success
    // and leaves the same bytes.
    const struct { const char *szKey; const char *szAfter; } cases[] = {
        {"c", "002\r\na=1\r\nb=2\r\n"},  // the last one: the break after the second stays
        {"b", "002\r\na=1\r\nc=3"},
        {"a", "002\r\nb=2\r\nc=3"},
        {"d", "003\r\na=1\r\nb=2\r\nc=3"},  // absent: rewritten as it was
    };
    for (const auto &c : cases)
    {
        // The content is set anew before the object is built, so a round does not see what the one
        // before removed.
        SetContent(three);
        CNConfigFile config(Path().c_str());
        EXPECT_EQ(EVERYTHING_IS_OK, config.iRemoveConfigString(c.szKey)) << c.szKey;
        EXPECT_EQ(c.szAfter, Content()) << c.szKey;
        EXPECT_EQ(c.szKey[0] == 'd' ? 3 : 2, config.iEntries()) << c.szKey;
    }

    SetContent("");
    CNConfigFile empty(Path().c_str());
    EXPECT_EQ(EVERYTHING_IS_OK, empty.iRemoveConfigString("a"));
    EXPECT_EQ("", Content()) << "an empty file stays empty";
}

TEST_F(ConfigFileTest, AnEntryAfterTheLastRemovedOneTakesNoEmptyLine)
{
    CNConfigFile config(Path().c_str());
    config.iWriteConfigString("a", "1");
    config.iRemoveConfigString("a");
    // Removing the sole entry leaves the count line with its break. The next write has to use that
    // break and not add a second one, which would give an empty line without '='.
    EXPECT_EQ("000\r\n", Content());
    config.iWriteConfigString("b", "2");
    EXPECT_EQ("001\r\nb=2", Content());

    // The file is changed behind the object's back; its own last write had left one entry. The
    // next write arrives at 003, so the count comes from the file and not from what the object
    // remembered.
    SetContent("002\r\na=1\r\nb=2\r\n");
    config.iWriteConfigString("c", "3");
    EXPECT_EQ("003\r\na=1\r\nb=2\r\nc=3", Content()) << "after a removed last entry";
    EXPECT_EQ("3", Value(config, "c"));
}

TEST_F(ConfigFileTest, ALineWithoutEqualSignLeavesTheFileUntouched)
{
    // The bad line stands before b, so a search for b meets it first. All three operations stop
    // there with an error instead of skipping it.
    const std::string garbage = "002\r\ngarbage\r\nb=2";
    SetContent(garbage);
    CNConfigFile config(Path().c_str());
    EXPECT_EQ(FUNCTION_ERROR, config.iWriteConfigString("b", "9"));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iWriteConfigString -> !'='(garbage) -> return FUNCTION_ERROR"));
    EXPECT_EQ(garbage, Content());
    // After this error the value is empty, not "stale": the buffer has been cleared. With a file
    // that cannot be opened it is left alone.
    EXPECT_EQ("", Value(config, "b", FUNCTION_ERROR));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iReadConfigString -> !'='(garbage) -> return FUNCTION_ERROR"));
    EXPECT_EQ(FUNCTION_ERROR, config.iRemoveConfigString("b"));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iRemoveConfigString -> !'='(garbage) -> return FUNCTION_ERROR"));
    EXPECT_EQ(garbage, Content());
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(ConfigFileTest, LongEmptyAndUninitialisedValuesAreLoggedAndWritten)
{
    CNConfigFile config(Path().c_str());
    std::string value(300, 'v');
    EXPECT_EQ(EVERYTHING_IS_OK, config.iWriteConfigString("long", value.c_str()));
    EXPECT_EQ(value, Value(config, "long"));
    // One line is logged for each character beyond 255: 300 - 255 = 45. The value is still written
    // in full.
    EXPECT_EQ(45u, Count("ERROR: CNConfigFile::iWriteConfigString -> !szKeyValue length > 255"));
    config.iWriteConfigString("edge", std::string(255, 'e').c_str());
    // The number is still 45, so a value of exactly 255 characters logs nothing.
    EXPECT_EQ(45u, Count("ERROR: CNConfigFile::iWriteConfigString -> !szKeyValue length > 255"));

    // An empty value is logged as an error, yet the call succeeds and writes "empty=" with nothing
    // behind it.
    EXPECT_EQ(EVERYTHING_IS_OK, config.iWriteConfigString("empty", ""));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iWriteConfigString -> !*szKeyValue == 0"));
    EXPECT_EQ(EVERYTHING_IS_OK, config.iWriteConfigString("filled", "\xCC\xCC"));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iWriteConfigString -> !szKeyValue == \xCC\xCC"));
    EXPECT_EQ("004\r\nlong=" + value + "\r\nedge=" + std::string(255, 'e') + "\r\nempty=\r\nfilled=\xCC\xCC", Content());
}

TEST_F(ConfigFileTest, RefusedArgumentsAndMissingFiles)
{
    CNConfigFile config(Path().c_str());
    char szValue[CONFIG_VALUE_BUFFER_SIZE];
    // The calls run while this table is being built, in the order of its rows. The loop below then
    // looks at the stored results and the finished log.
    const struct { int iResult; const char *szLine; } cases[] = {
        {config.iWriteConfigString(NULL, "v"), "ERROR: CNConfigFile::iWriteConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID"},
        {config.iWriteConfigString("", "v"), "ERROR: CNConfigFile::iWriteConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID"},
        {config.iWriteConfigString("k", NULL), "ERROR: CNConfigFile::iWriteConfigString -> !szKeyValue -> return PRECONDITIONS_NOT_VALID"},
        {config.iReadConfigString(NULL, szValue), "ERROR: CNConfigFile::iReadConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID"},
        {config.iReadConfigString("", szValue), "ERROR: CNConfigFile::iReadConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID"},
        {config.iReadConfigString("k", NULL), "ERROR: CNConfigFile::iReadConfigString -> !szKeyValue -> return PRECONDITIONS_NOT_VALID"},
        {config.iRemoveConfigString(NULL), "ERROR: CNConfigFile::iRemoveConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID"},
        {config.iRemoveConfigString(""), "ERROR: CNConfigFile::iRemoveConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID"},
        // Entries that would break the line format.
        {config.iWriteConfigString("a=b", "v"), "ERROR: CNConfigFile::iWriteConfigString -> szKeyName holds '=' or a line break -> return PRECONDITIONS_NOT_VALID"},
        {config.iWriteConfigString("a\nb", "v"), "ERROR: CNConfigFile::iWriteConfigString -> szKeyName holds '=' or a line break -> return PRECONDITIONS_NOT_VALID"},
        {config.iWriteConfigString("k", "one\r\ntwo=2"), "ERROR: CNConfigFile::iWriteConfigString -> szKeyValue holds a line break -> return PRECONDITIONS_NOT_VALID"},
        {config.iWriteConfigString("k", std::string(MAX_CONFIG_LINE_LENGTH - 1, 'v').c_str()), "ERROR: CNConfigFile::iWriteConfigString -> key and value longer than a line -> return PRECONDITIONS_NOT_VALID"},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, c.iResult) << c.szLine;
        // Several rows share the same text, so a line may be in the log more than once. That is
        // why this asks for at least one.
        EXPECT_LE(1u, Count(c.szLine)) << c.szLine;
    }
    EXPECT_EQ("", Content()) << "nothing refused reaches the file";

    // Key, '=' and value together come to exactly the limit: 1 + 1 + (MAX_CONFIG_LINE_LENGTH - 2).
    // The refused case in the table is one character longer.
    std::string longest(MAX_CONFIG_LINE_LENGTH - 2, 'v');
    EXPECT_EQ(EVERYTHING_IS_OK, config.iWriteConfigString("k", longest.c_str()));
    // A second entry behind the longest one shows that the long line is read back whole. A
    // leftover piece of it would be a line without '=' and make the next read fail.
    config.iWriteConfigString("after", "1");
    EXPECT_EQ(longest, Value(config, "k")) << "the longest entry is still one line";
    EXPECT_EQ("1", Value(config, "after"));

    // The folder does not exist, so the constructor cannot create the file either. The object can
    // still be used, and each operation reports the failure for itself.
    CNConfigFile missing((m_dir / "no-folder/settings.ini").c_str());
    EXPECT_EQ(FILE_COULD_NOT_BE_OPENED, missing.iWriteConfigString("k", "v"));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iWriteConfigString -> !file.bFileOpened() -> return FILE_COULD_NOT_BE_OPEN"));
    EXPECT_EQ("stale", Value(missing, "k", FILE_COULD_NOT_BE_OPENED)) << "the buffer is left alone";
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iReadConfigString -> !file.bFileOpened() -> return FILE_COULD_NOT_BE_OPEN"));
    EXPECT_EQ(FILE_COULD_NOT_BE_OPENED, missing.iRemoveConfigString("k"));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iRemoveConfigString -> !file.bFileOpened() -> return FILE_COULD_NOT_BE_OPEN"));
}

TEST_F(ConfigFileTest, TheDefaultNameIsInTheCurrentFolder)
{
    // The cast gives both list elements the type const char *; with a bare NULL the type of the
    // list could not be deduced.
    for (const char *szName : {static_cast<const char *>(NULL), ""})
    {
        CNConfigFile config(szName);
        EXPECT_STREQ("config.ini", config.FileName().Ptr());
    }
    CNConfigFile config;
    config.iWriteConfigString("k", "v");
    EXPECT_EQ("001\r\nk=v", m_dir.Read("config.ini"));
}

TEST_F(ConfigFileTest, TheCountTakesAFourthDigitAbove999Entries)
{
    // Builds a file with the keys k0 to k998, the most entries that three digits can count.
    std::string content = "999";
    for (int i = 0; i < 999; ++i)
        content += "\r\nk" + std::to_string(i) + "=" + std::to_string(i);
    SetContent(content);
    CNConfigFile config(Path().c_str());
    EXPECT_EQ(999, config.iEntries());

    ASSERT_EQ(EVERYTHING_IS_OK, config.iWriteConfigString("k999", "999"));
    // substr(3) cuts off the old "999", so this compares everything behind the count unchanged,
    // with the new entry at the end.
    EXPECT_EQ("1000" + content.substr(3) + "\r\nk999=999", Content());
    // A new object has to read all four digits back from the file.
    EXPECT_EQ(1000, CNConfigFile(Path().c_str()).iEntries());
    config.iWriteConfigString("k0", "zero");
    EXPECT_EQ("zero", Value(config, "k0"));
    EXPECT_EQ("999", Value(config, "k999"));
    EXPECT_EQ("1000\r\nk0=zero\r\n", Content().substr(0, 15)) << "a replaced key keeps the count line";

    // The count goes back from four digits to three, which moves the rest of the file by one byte.
    // The reads of k999 and k501 below check that the entries behind the gap are still whole.
    ASSERT_EQ(EVERYTHING_IS_OK, config.iRemoveConfigString("k500"));
    EXPECT_EQ("999\r\nk0=zero\r\n", Content().substr(0, 14));
    EXPECT_EQ(999, config.iEntries());
    EXPECT_EQ("", Value(config, "k500"));
    EXPECT_EQ("999", Value(config, "k999"));
    EXPECT_EQ("501", Value(config, "k501"));
}

// The content writer of a disk that fills up half-way: half the bytes go
// into the temporary file, then the write fails. While it writes, the file
// itself must still hold its old content.
std::string g_seenDuringWrite;
// The writer's parameters do not include the path of the settings file, so the test leaves it here
// before it installs the writer.
std::string g_settingsPath;

bool WriteHalf(CNFile &file, const char *szFunction, const CNString &csContent)
{
    CNFile target(g_settingsPath.c_str(), "rb");
    CNString csTarget;
    target.lRead(csTarget);
    // Ptr may be null, and a std::string must not be built from a null pointer.
    g_seenDuringWrite = csTarget.Ptr() ? csTarget.Ptr() : "";
    file.Write(szFunction, "csBuffer", csContent.Ptr(), csContent.Length() / 2);
    // Returning false is what reports the failure. The caller then logs that csBuffer was not
    // written and returns FUNCTION_ERROR.
    return false;
}

TEST_F(ConfigFileTest, AWriteFailingPartWayLeavesTheOldFile)
{
    const std::string before = "002\r\na=1\r\nb=2";
    SetContent(before);
    CNConfigFile config(Path().c_str());
    g_settingsPath = Path();
    // The writer is shared by all CNConfigFile objects and has to be put back below. The checks in
    // between are EXPECT and not ASSERT, so a failing one does not leave the test before that
    // happens.
    CNConfigFile::PFN_WRITE_CONTENT pfnPrevious = CNConfigFile::SetContentWriter(WriteHalf);

    EXPECT_EQ(FUNCTION_ERROR, config.iWriteConfigString("c", "3"));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iWriteConfigString -> csBuffer not written -> return FUNCTION_ERROR"));
    EXPECT_EQ(before, g_seenDuringWrite) << "the new content goes elsewhere first";
    EXPECT_EQ(FUNCTION_ERROR, config.iRemoveConfigString("a"));
    EXPECT_EQ(1u, Count("ERROR: CNConfigFile::iRemoveConfigString -> csBuffer not written -> return FUNCTION_ERROR"));
    CNConfigFile::SetContentWriter(pfnPrevious);

    EXPECT_EQ(before, Content());
    // Neither the failed write nor the failed removal has changed the count: it is 2, not 3 or 1.
    EXPECT_EQ(2, config.iEntries());
    EXPECT_TRUE(OtherFiles().empty()) << "the half-written temporary file is removed";
    EXPECT_EQ(EVERYTHING_IS_OK, config.iWriteConfigString("c", "3")) << "the plain writer is back";
    EXPECT_EQ("003\r\na=1\r\nb=2\r\nc=3", Content());
}

// A recorder that sees the file before each rewrite.
class Capture : public CNFileCapture
{
public:
    bool bRecording() override { return true; }
    // Opens the file for reading, a mode that CNFile does not hand to the capture, so this does
    // not call itself again.
    void CaptureInitialFile(const char *szFileName) override
    {
        CNFile file(szFileName, "rb");
        CNString csContent;
        file.lRead(csContent);
        m_captured.push_back(std::string(szFileName) + ":" + (csContent.Ptr() ? csContent.Ptr() : ""));
    }
    std::vector<std::string> m_captured;
};

TEST_F(ConfigFileTest, ARecordedMacroSeesTheFileBeforeItIsReplaced)
{
    SetContent("001\r\na=1");
    CNConfigFile config(Path().c_str());
    Capture capture;
    CNFileCapture *pPrevious = SetFileCapture(&capture);
    config.iWriteConfigString("a", "2");
    // Capture is a local object, so the global pointer has to be put back before the test ends, or
    // it would point to an object that is gone.
    SetFileCapture(pPrevious);
    // The list must have exactly this one element: the settings file with a=1, the value from
    // before the write.
    EXPECT_EQ(std::vector<std::string>{Path() + ":001\r\na=1"}, capture.m_captured)
        << "the file itself, not its temporary file";
}
}
