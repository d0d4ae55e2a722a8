// What the packer takes from a product folder and what it refuses.
#include "install/ProductFolder.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace
{
// A plain file and a missing path are both refused. The text is checked after the second scan, so
// it is the message for the missing path.
TEST(ProductFolderTest, NotAFolder)
{
    TempDir dir;
    dir.Write("file", "x");
    ProductFolder folder;
    std::string error;
    EXPECT_FALSE(folder.bScan(dir / "file", &error));
    EXPECT_FALSE(folder.bScan(dir / "missing", &error));
    EXPECT_NE(std::string::npos, error.find("not a folder")) << error;
}

#ifndef _WIN32
// Names and entries that a Windows target cannot take, or that would lead
// out of the destination: each refused with a message naming the entry.
TEST(ProductFolderTest, RefusesWhatTheTargetCannotTake)
{
    // make builds the folder that is to be refused; szMessage needs to be only a part of the error
    // text.
    struct Case
    {
        const char *szName;
        std::function<void(const TempDir &)> make;
        const char *szMessage;
    };
    // Split in two because common file systems allow no more than 255 bytes for a single name. The
    // separator counts: 200 + 1 + 58.
    const std::string longName = std::string(200, 'd') + "/" + std::string(58, 'f');  // 259
    // These entries are legal on POSIX systems, which is why the test is left out on Windows,
    // where many could not be created. The pairs that differ in case need a case-sensitive file
    // system, or the second write would replace the first file. For such a pair the message names
    // the entry that comes later in byte order: Readme.txt after README.txt, doc after DOC. The
    // byte pair C2 B9 is a superscript one in UTF-8, while a lone E9 is e acute in Latin-1 and no
    // valid UTF-8.
    const Case cases[] = {
        {"drive-like colon", [](const TempDir &d) { d.Write("c:x", ""); }, "c:x: not a plain relative path"},
        {"backslash inside a name", [](const TempDir &d) { d.Write("a\\..\\..\\x", ""); },
         "a\\..\\..\\x: not a plain relative path"},
        {"trailing dot", [](const TempDir &d) { d.Write("dir/name.", ""); }, "dir/name.: not a plain"},
        {"device name", [](const TempDir &d) { d.Write("src/aux.c", ""); }, "src/aux.c: not a plain"},
        {"control character", [](const TempDir &d) { d.Write("tab\there", ""); }, "tab\there: not a plain"},
        {"name over the limit", [&](const TempDir &d) { d.Write(longName + "f", ""); },
         "the name has 260 characters, the archive allows 259"},
        {"names differing in case", [](const TempDir &d) { d.Write("Readme.txt", "1"); d.Write("README.txt", "2"); },
         "Readme.txt: another file has the same name in a different case"},
        {"link leaving the folder", [](const TempDir &d) { fs::create_symlink("/etc/passwd", d / "passwd"); },
         "passwd: symbolic link to /etc/passwd, outside the product folder"},
        {"relative link leaving the folder",
         [](const TempDir &d) { d.Write("sub/x", ""); fs::create_symlink("../..", d / "sub/up"); },
         "sub/up: symbolic link to"},
        {"link to a folder inside",
         [](const TempDir &d) { d.Write("real/x", ""); fs::create_symlink("real", d / "alias"); },
         "alias: symbolic link to a folder"},
        {"broken link", [](const TempDir &d) { fs::create_symlink("missing", d / "dangling"); },
         "dangling: symbolic link to a missing target"},
        {"pipe", [](const TempDir &d) { mkfifo((d / "pipe").c_str(), 0600); }, "pipe: not a regular file"},
        {"device name with a blank before the dot", [](const TempDir &d) { d.Write("CON .txt", ""); },
         "CON .txt: not a plain"},
        {"device name with blanks and two dots", [](const TempDir &d) { d.Write("AUX .x.y", ""); },
         "AUX .x.y: not a plain"},
        {"console input", [](const TempDir &d) { d.Write("bin/CONIN$", ""); }, "bin/CONIN$: not a plain"},
        {"console output", [](const TempDir &d) { d.Write("conout$.log", ""); }, "conout$.log: not a plain"},
        {"port with a superscript digit", [](const TempDir &d) { d.Write("COM\xC2\xB9", ""); },
         "COM\xC2\xB9: not a plain"},
        {"file beside a folder of the same name in another case",
         [](const TempDir &d) { d.Write("doc", "1"); d.Write("DOC/x", "2"); },
         "doc: another folder has the same name in a different case (DOC)"},
        {"folders differing in case",
         [](const TempDir &d) { d.Write("Data/a", "1"); d.Write("data/b", "2"); },
         "data: another folder has the same name in a different case (Data)"},
        {"non-ASCII names differing in case",
         [](const TempDir &d) { d.Write("\xC3\x89t\xC3\xA9.txt", "1"); d.Write("\xC3\xA9t\xC3\xA9.txt", "2"); },
         "\xC3\xA9t\xC3\xA9.txt: another file has the same name in a different case (\xC3\x89t\xC3\xA9.txt)"},
        {"character the code page lacks", [](const TempDir &d) { d.Write("\xE6\x97\xA5.txt", ""); },
         "\xE6\x97\xA5.txt: the name cannot be written in code page 1252"},
        {"name that is not UTF-8", [](const TempDir &d) { d.Write("\xE9t\xE9.txt", ""); },
         "the name cannot be written in code page 1252"},
    };
    for (const Case &c : cases)
    {
        // A new folder for each case, since an entry left over from the one before would be
        // refused first or in its place.
        TempDir dir;
        c.make(dir);
        ProductFolder folder;
        std::string error;
        EXPECT_FALSE(folder.bScan(dir.Path(), &error)) << c.szName;
        EXPECT_NE(std::string::npos, error.find(c.szMessage)) << c.szName << ": " << error;
    }
    // One character less fits.
    TempDir dir;
    // The same name without the added letter has exactly 259 characters, so this pins the limit
    // from its allowed side.
    dir.Write(longName, "");
    ProductFolder folder;
    std::string error;
    EXPECT_TRUE(folder.bScan(dir.Path(), &error)) << error;
}

// Names are stored in the code page the folder is scanned for, and sorted
// by those bytes.
TEST(ProductFolderTest, NamesInTheTargetCodePage)
{
    TempDir dir;
    dir.Write("caf\xC3\xA9/men\xC3\xBA.txt", "1");
    dir.Write("Zebra.txt", "2");
    // Without an argument the folder is scanned for code page 1252, as the message further down
    // shows.
    ProductFolder western;
    std::string error;
    ASSERT_TRUE(western.bScan(dir.Path(), &error)) << error;
    ASSERT_EQ(2u, western.Files().size());
    // Upper case Z (5A) sorts before lower case c (63), since bytes are compared and not letters.
    EXPECT_EQ("Zebra.txt", western.Files()[0].name);
    // Each accented letter takes two bytes in UTF-8 on disk and one in the stored name: C3 A9
    // becomes E9, C3 BA becomes FA.
    EXPECT_EQ("caf\xE9/men\xFA.txt", western.Files()[1].name);

    // The literal is split before the d because a hex escape takes in all hex digits that follow;
    // unsplit, the d would become part of the escape.
    const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA.txt";  // Polish: L stroke, o acute, z acute
    dir.Write(lodz, "3");
    // The same object is scanned again after the folder has changed. An earlier success does not
    // help: one name that cannot be converted fails the whole scan.
    EXPECT_FALSE(western.bScan(dir.Path(), &error));
    EXPECT_NE(std::string::npos, error.find(lodz + ": the name cannot be written in code page 1252")) << error;
    // Code page 1250 has the Polish letters, so the folder that was just refused is accepted.
    ProductFolder central(*ArchiveCodePage::Find(1250));
    ASSERT_TRUE(central.bScan(dir.Path(), &error)) << error;
    ASSERT_EQ(3u, central.Files().size());
    EXPECT_EQ("Zebra.txt", central.Files()[0].name);
    // The stored bytes equal those for 1252, because both code pages have these two letters in the
    // same places.
    EXPECT_EQ("caf\xE9/men\xFA.txt", central.Files()[1].name);
    // The first byte, A3, sorts after the c of the name before it, so bytes have to be compared as
    // unsigned; as signed values A3 would be negative and come first.
    EXPECT_EQ("\xA3\xF3" "d\x9F.txt", central.Files()[2].name);
}

TEST(ProductFolderTest, LinkToAFileInsideIsPackedAsACopy)
{
    TempDir dir;
    dir.Write("real/file.txt", "content");
    // A relative target counts from the folder of the link, here the product folder itself.
    fs::create_symlink("real/file.txt", dir / "copy.txt");
    ProductFolder folder;
    std::string error;
    ASSERT_TRUE(folder.bScan(dir.Path(), &error)) << error;
    ASSERT_EQ(2u, folder.Files().size());
    EXPECT_EQ("copy.txt", folder.Files()[0].name);
    EXPECT_EQ("real/file.txt", folder.Files()[1].name);
    // The entry keeps the name of the link, and reading its path gives the bytes of the target, so
    // the file is packed twice under two names.
    EXPECT_EQ("content", fixture::ReadFile(folder.Files()[0].path.string()));
}
#endif
}
