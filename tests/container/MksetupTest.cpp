// Building containers from product folders and checking them, through the
// tool's classes and through the mksetup executable.
#include "app/ContainerFormat.h"
#include "mksetup/ContainerBuilder.h"
#include "mksetup/ContainerChecker.h"
#include "tests/container/ContainerFixture.h"
#include "tests/container/ToolRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <stdlib.h>

#include <functional>

namespace fs = std::filesystem;

namespace
{
// A product folder with the launcher and setup program beside it.
struct Product
{
    // Two files and one empty folder: tests count on 2 packed files and one note. The launcher,
    // the setup program and the output lie beside the product folder, so they are not packed with
    // it. options.uninstaller is not set here; a test that wants one sets it.
    Product()
    {
        dir.Write("product/readme.txt", "Read me.");
        dir.Write("product/bin/tool.exe", std::string(100000, 'x'));
        fs::create_directories(dir / "product/logs");
        fixture::WriteFile(dir / "launcher.exe", fixture::FakeLauncher());
        fixture::WriteFile(dir / "setup.exe", fixture::FakeSetup());
        options.productFolder = dir / "product";
        options.output = dir / "ProductSetup.exe";
        options.launcher = dir / "launcher.exe";
        options.setup = dir / "setup.exe";
    }
    TempDir dir;
    ContainerBuildOptions options;
};

// The uninstaller goes in under each name the product folder does not hold
// itself, whatever the case of the product's own file.
TEST(MksetupTest, UninstallerIsAddedUnlessTheProductHoldsItsOwn)
{
    Product p;
    fixture::WriteFile(p.dir / "uninstaller.exe", "MZ uninstaller");
    p.options.uninstaller = p.dir / "uninstaller.exe";
    ContainerBuilder builder;
    ContainerBuildResult result;
    std::string error;
    ASSERT_TRUE(builder.bBuild(p.options, &result, &error)) << error;
    // readme.txt and bin/tool.exe, plus the uninstaller under UnInstall.exe and UnInstall01.exe.
    EXPECT_EQ(4u, result.nFiles);

    // Differs from UnInstall.exe in case alone, so that name counts as taken and just
    // UnInstall01.exe is added. The build now goes through the executable, over the container
    // written above.
    p.dir.Write("product/uninstall.EXE", "MZ the product's own");
    ToolRun run = RunMksetup(Quoted(p.dir / "product") + " -o " + Quoted(p.options.output.string()) +
                             " --launcher " + Quoted(p.options.launcher.string()) + " --setup " +
                             Quoted(p.options.setup.string()) + " --uninstaller " +
                             Quoted(p.options.uninstaller.string()));
    ASSERT_EQ(0, run.iExitCode) << run.output;
    run = RunMksetup("--list " + Quoted(p.options.output.string()));
    EXPECT_NE(std::string::npos, run.output.find("  UnInstall01.exe")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("  uninstall.EXE")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("  UnInstall.exe")) << run.output;

    // An uninstaller that is asked for but cannot be read fails the build rather than being left
    // out.
    p.options.uninstaller = p.dir / "missing.exe";
    EXPECT_FALSE(builder.bBuild(p.options, &result, &error));
    EXPECT_NE(std::string::npos, error.find("missing.exe")) << error;
}

TEST(MksetupTest, BuildsAContainerThatChecksOut)
{
    Product p;
    ContainerBuilder builder;
    ContainerBuildResult result;
    std::string error;
    ASSERT_TRUE(builder.bBuild(p.options, &result, &error)) << error;
    // No uninstaller is set here, so the count is that of the product's own files; the empty
    // folder shows up as a note, not as a failure.
    EXPECT_EQ(2u, result.nFiles);
    ASSERT_EQ(1u, result.notes.size());
    EXPECT_NE(std::string::npos, result.notes[0].find("logs: empty folder, not packed")) << result.notes[0];

    const std::string launcher = fixture::FakeLauncher(), setup = fixture::FakeSetup();
    std::string container = fixture::ReadFile(p.options.output.string());
    ASSERT_EQ(result.qwContainerSize, container.size());
    // The header takes bytes 28 to 55. The launcher's bytes on both sides of it must come through
    // unchanged, here 0 to 27 and 56 to 199.
    EXPECT_EQ(launcher.substr(0, 28), container.substr(0, 28));
    EXPECT_EQ(launcher.substr(56), container.substr(56, launcher.size() - 56));
    ContainerHeader header =
        ContainerHeaderRead(reinterpret_cast<const unsigned char *>(container.data()) + CONTAINER_HEADER_OFFSET);
    EXPECT_EQ(CONTAINER_MAGIC, header.dwMagic);
    EXPECT_EQ("rSFX", container.substr(28, 4));
    // The setup program is stored as one zlib stream between the launcher and
    // the payload.
    EXPECT_EQ(launcher.size(), header.dwSetupOffset);
    EXPECT_EQ(setup, fixture::Unzlib(container.substr(header.dwSetupOffset, header.dwSetupSize)));
    EXPECT_EQ(setup.size(), header.dwSetupInflatedSize);
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef *>(setup.data()), static_cast<uInt>(setup.size())),
              header.dwSetupCrc);
    EXPECT_EQ(header.dwSetupOffset + header.dwSetupSize, header.dwPayloadOffset);
    EXPECT_EQ(result.qwArchiveSize, header.dwArchiveSize);

    ContainerChecker checker;
    ASSERT_TRUE(checker.bInspect(p.options.output, true, &error)) << error;
    ASSERT_EQ(2u, checker.Entries().size());
    // Entries come in name order: bin/tool.exe is first although readme.txt was written first.
    EXPECT_EQ("bin/tool.exe", checker.Entries()[0].name);
    EXPECT_EQ(100000u, checker.Entries()[0].fields.dwSize);
    EXPECT_EQ("readme.txt", checker.Entries()[1].name);
    // Nothing but the container is left in the output folder.
    for (const auto &entry : fs::directory_iterator(p.dir.Path()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
}

TEST(MksetupTest, SameInputSameContainerAndOverwrite)
{
    Product p;
    ContainerBuilder builder;
    ContainerBuildResult result;
    std::string error;
    ASSERT_TRUE(builder.bBuild(p.options, &result, &error)) << error;
    std::string first = fixture::ReadFile(p.options.output.string());
    // Builds over the container of the first run. Equal bytes show that nothing which changes from
    // run to run, such as the time of the build, gets into the container.
    ASSERT_TRUE(builder.bBuild(p.options, &result, &error)) << error;
    EXPECT_TRUE(first == fixture::ReadFile(p.options.output.string()));
}

// Each case spoils one input of a fresh Product and expects a build that fails, names the cause
// and leaves no file at the output path.
TEST(MksetupTest, RefusedInputsLeaveNoOutput)
{
    struct Case
    {
        const char *szName;
        std::function<void(Product &)> change;
        const char *szMessage;
    };
    // "MZ tiny" has the right first two bytes but is too short for a PE header, so a check of the
    // MZ mark alone would let it pass. Byte 40 lies in the range 28 to 55 that the container
    // header needs; one nonzero byte there is enough for a refusal. Level 10 is the first value
    // above the range.
    const Case cases[] = {
        {"missing folder", [](Product &p) { p.options.productFolder = p.dir / "missing"; }, "not a folder"},
        {"launcher not an executable", [](Product &p) { fixture::WriteFile(p.dir / "launcher.exe", "MZ tiny"); },
         "the launcher is not a Windows executable"},
        {"launcher header bytes in use",
         [](Product &p) {
             std::string launcher = fixture::FakeLauncher();
             launcher[40] = 1;
             fixture::WriteFile(p.dir / "launcher.exe", launcher);
         },
         "bytes 28 to 55 of the launcher are in use"},
        {"missing launcher", [](Product &p) { p.options.launcher = p.dir / "none.exe"; }, "cannot read the launcher"},
        {"setup not an executable", [](Product &p) { fixture::WriteFile(p.dir / "setup.exe", "#!/bin/sh"); },
         "not a Windows executable"},
        {"missing setup", [](Product &p) { p.options.setup = p.dir / "none.exe"; }, "cannot read the setup program"},
        {"level", [](Product &p) { p.options.iLevel = 10; }, "level must lie between 0 and 9"},
    };
    for (const Case &c : cases)
    {
        Product p;
        c.change(p);
        ContainerBuilder builder;
        ContainerBuildResult result;
        std::string error;
        EXPECT_FALSE(builder.bBuild(p.options, &result, &error)) << c.szName;
        EXPECT_NE(std::string::npos, error.find(c.szMessage)) << c.szName << ": " << error;
        EXPECT_FALSE(fs::exists(p.options.output)) << c.szName;
    }
}

#ifndef _WIN32
// A file swapped after the scan, for a link to a file outside the folder or
// for another file, is refused when it is packed; the outside file's bytes
// go nowhere.
TEST(MksetupTest, FileSwappedBetweenScanAndPackIsRefused)
{
    struct Case
    {
        const char *szName;
        std::function<void(Product &)> swap;
        const char *szMessage;  // NULL: packed
    };
    // The first case shows that the link inside the folder is packed when left alone, so the
    // failures that follow come from the swap. The renamed file is an ordinary file under the
    // right name; what gives it away is that it is not the one the scan saw. In the last case
    // a-link.exe stays as it was and its target changes, and the error names the link.
    const Case cases[] = {
        {"nothing swapped", [](Product &) {}, NULL},
        {"file replaced by a link out of the folder",
         [](Product &p) {
             fs::remove(p.dir / "product/readme.txt");
             fs::create_symlink(p.dir / "secret", p.dir / "product/readme.txt");
         },
         "readme.txt: cannot open: replaced by a symbolic link since the folder was scanned"},
        {"file replaced by another file",
         [](Product &p) {
             p.dir.Write("product/other", "other bytes");
             fs::rename(p.dir / "product/other", p.dir / "product/readme.txt");
         },
         "readme.txt: cannot open: changed since the folder was scanned"},
        // The link sorts first, so the packer reaches the swapped file through it.
        {"target of a link inside replaced by a link out of the folder",
         [](Product &p) {
             fs::remove(p.dir / "product/bin/tool.exe");
             fs::create_symlink(p.dir / "secret", p.dir / "product/bin/tool.exe");
         },
         "a-link.exe: cannot open: replaced by a symbolic link"},
    };
    for (const Case &c : cases)
    {
        Product p;
        p.dir.Write("secret", "secret bytes");
        fs::create_symlink("bin/tool.exe", p.dir / "product/a-link.exe");
        ProductFolder folder;
        std::string error;
        // Scan and pack are called one by one here, since a single bBuild call leaves no point
        // between them for a swap.
        ASSERT_TRUE(folder.bScan(p.options.productFolder, &error)) << error;
        c.swap(p);
        ContainerBuilder builder;
        ContainerBuildResult result;
        EXPECT_EQ(c.szMessage == NULL, builder.bPack(p.options, folder, &result, &error)) << c.szName;
        if (c.szMessage)
        {
            EXPECT_NE(std::string::npos, error.find(c.szMessage)) << c.szName << ": " << error;
            EXPECT_FALSE(fs::exists(p.options.output)) << c.szName;
        }
    }
}
#endif

// Starts from good containers and spoils one thing in a copy for each fault. Header fields are
// overwritten at fixed file offsets: 36 setup size, 44 payload offset, 48 archive size, 52
// inflated setup size.
TEST(MksetupTest, CheckFindsEveryFault)
{
    const std::string launcher = fixture::FakeLauncher(), setup = fixture::FakeSetup();
    // The name block is built with an explicit length of 6, since a plain literal would lose the
    // zero byte that belongs to it.
    const std::string archive =
        fixture::Archive({{std::string("a.txt\0", 6), {1, 2, 3, 0x80, 5, 5}, "hello"}});
    const std::string good = fixture::Container(launcher, setup, archive);
    std::string wrongMagic = good;
    wrongMagic[28] = 'R';
    std::string badChecksum = archive;
    // The record starts with four bytes of name block size and the six bytes of "a.txt" with its
    // zero, so byte 10 is the first of the fields. Flipping its lowest bit moves the byte sum by
    // one, and FixChecksum is not called again.
    badChecksum[10] ^= 1;
    std::string damagedSetup = good;
    // Byte 203 lies inside the 25 plain bytes of the setup program. There is no stream to break,
    // so the checksum in the header has to show the change.
    damagedSetup[launcher.size() + 3] ^= 1;
    std::string farPayload = good;
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&farPayload[44]), 0x10000000);
    std::string wrongSize = good;
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&wrongSize[48]), 7);
    std::string largerSize = good;
    // One more than the real size, so the stream ends before the recorded size is reached; in the
    // copy above it runs past the recorded 7.
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&largerSize[48]), static_cast<uint32_t>(archive.size() + 1));
    std::string bigSetup = good;
    // Makes the setup program reach past the payload offset and the end of the file.
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&bigSetup[36]), 0x7FFFFFFF);
    // The setup program stored as a zlib stream, as mksetup stores it.
    const std::string compressed = fixture::Container(launcher, setup, archive, true);
    std::string damagedStream = compressed;
    damagedStream[launcher.size() + 4] ^= 0x55;
    std::string longerThanSaid = compressed;
    // Says 24 for 25 bytes, and the next copy says 26. The stream itself is whole in both, so the
    // length alone must give it away.
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&longerThanSaid[52]), static_cast<uint32_t>(setup.size() - 1));
    std::string shorterThanSaid = compressed;
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&shorterThanSaid[52]), static_cast<uint32_t>(setup.size() + 1));
    std::string streamCut = compressed;
    // Takes two bytes off the four-byte checksum that ends a zlib stream. The data can still be
    // inflated in full, but the stream never reaches its end.
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&streamCut[36]),
                      GetLittleEndian32(reinterpret_cast<unsigned char *>(&streamCut[36])) - 2);
    struct Case
    {
        const char *szName;
        std::string container;
        const char *szMessage;  // NULL: the check passes
    };
    // 55 bytes is one short of the header's end. Cutting 3 bytes off the file damages the checksum
    // of the payload stream; keeping 200 + 25 + 2 bytes leaves just that stream's two-byte zlib
    // header. The archive with the entry "..\x" gets a correct checksum from Archive, so the
    // checksum is not what fails there.
    const Case cases[] = {
        {"good", good, NULL},
        {"no setup program stored (header bytes 32 to 43 zero)",
         std::string(good).replace(32, 12, std::string(12, '\0')), NULL},
        {"wrong magic", wrongMagic, "not a container (bytes 28 to 31 are not \"rSFX\")"},
        {"shorter than the header", good.substr(0, 55), "fewer than the 56 that hold the container header"},
        {"empty file", "", "the file has 0 bytes"},
        {"truncated stream", good.substr(0, good.size() - 3), "not a complete zlib stream"},
        {"stream cut to its header", good.substr(0, launcher.size() + setup.size() + 2), "not a complete zlib"},
        {"corrupted archive checksum", fixture::Container(launcher, setup, badChecksum),
         "the checksum does not match"},
        {"archive entry leaving the folder",
         fixture::Container(launcher, setup, fixture::Archive({{std::string("..\\x\0", 5), {}, ""}})),
         "not a plain relative path"},
        {"damaged setup program", damagedSetup, "the stored setup program is damaged"},
        {"setup program past the payload", bigSetup, "the stored setup program (offset"},
        {"payload offset past the end", farPayload, "lies outside the file"},
        {"archive larger than the header says", wrongSize, "more than the header's archive size"},
        {"archive smaller than the header says", largerSize, "the header says"},
        {"compressed setup program", compressed, NULL},
        {"damaged compressed setup program", damagedStream, "the stored setup program is damaged"},
        {"setup program inflating to more than the header says", longerThanSaid,
         "the stored setup program is damaged (not one zlib stream"},
        {"setup program inflating to less than the header says", shorterThanSaid,
         "the stored setup program is damaged (not one zlib stream"},
        {"compressed setup program cut short", streamCut, "the stored setup program is damaged (not one zlib"},
    };
    for (const Case &c : cases)
    {
        TempDir dir;
        fixture::WriteFile(dir / "c.exe", c.container);
        ContainerChecker checker;
        std::string error;
        EXPECT_EQ(c.szMessage == NULL, checker.bInspect(dir / "c.exe", true, &error)) << c.szName << ": " << error;
        if (c.szMessage)
        {
            EXPECT_NE(std::string::npos, error.find(c.szMessage)) << c.szName << ": " << error;
        }
    }
}

// Sets an environment variable for the life of the object.
class ScopedVariable
{
public:
    // Copies the old value before setting the new one, because the pointer from getenv may not
    // survive the change. m_bHad tells a variable that was unset from one that was empty, so the
    // destructor can take it away again.
    ScopedVariable(const char *szName, const std::string &value) : m_name(szName)
    {
        const char *szOld = getenv(szName);
        m_bHad = szOld != NULL;
        m_old = szOld ? szOld : "";
        Set(value.c_str());
    }
    ~ScopedVariable() { Set(m_bHad ? m_old.c_str() : NULL); }

private:
    void Set(const char *szValue)
    {
#ifdef _WIN32
        // With _putenv_s an empty string removes the variable, which serves for NULL.
        _putenv_s(m_name.c_str(), szValue ? szValue : "");
#else
        if (szValue)
            setenv(m_name.c_str(), szValue, 1);
        else
            unsetenv(m_name.c_str());
#endif
    }
    std::string m_name;
    std::string m_old;
    bool m_bHad;
};

// The check inflates the payload in memory: it needs no temporary folder,
// reads an archive of several inflation windows, and stops a payload that
// inflates past the archive size the header records.
TEST(MksetupTest, CheckInflatesInMemoryWithinTheRecordedSize)
{
    Product p;
    std::string noise;
    // A repeatable pseudo-random sequence: x wraps at 32 bits by the rules for unsigned numbers,
    // and its top byte is taken. Such bytes hardly compress, so the archive stays large.
    for (uint32_t x = 1; noise.size() < 900000; x = x * 1103515245u + 12345u)
        noise += static_cast<char>(x >> 24);
    p.dir.Write("product/data/noise.bin", noise);
    ContainerBuilder builder;
    ContainerBuildResult result;
    std::string error;
    ASSERT_TRUE(builder.bBuild(p.options, &result, &error)) << error;
    // 786432 bytes, less than the 900000 of noise. Without this size the check below would not
    // show that an archive of several windows can be read.
    ASSERT_GT(result.qwArchiveSize, 3u * 256 * 1024);
    // A mebibyte of zeros shrinks to a small stream. The header is then made to say 1000, so
    // inflating has to stop on size; the zeros are no valid archive, but the size is the error
    // expected.
    std::string bomb = fixture::Container(fixture::FakeLauncher(), fixture::FakeSetup(),
                                          std::string(1024 * 1024, '\0'));
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&bomb[48]), 1000);
    fixture::WriteFile(p.dir / "bomb.exe", bomb);

#ifdef _WIN32
    // Points at a folder that does not exist, and is set after the build so that it bears on the
    // checks alone. The mksetup process started below inherits it.
    ScopedVariable temporary("TMP", p.dir / "missing");
#else
    ScopedVariable temporary("TMPDIR", p.dir / "missing");
#endif
    ContainerChecker checker;
    ASSERT_TRUE(checker.bInspect(p.options.output, true, &error)) << error;
    ASSERT_EQ(3u, checker.Entries().size());
    EXPECT_EQ("data/noise.bin", checker.Entries()[1].name);
    EXPECT_EQ(result.qwArchiveSize, checker.ArchiveSize());
    ContainerChecker bombChecker;
    EXPECT_FALSE(bombChecker.bInspect(p.dir / "bomb.exe", true, &error));
    EXPECT_NE(std::string::npos, error.find("more than the header's archive size")) << error;
    ToolRun run = RunMksetup("--check " + Quoted(p.dir / "bomb.exe"));
    EXPECT_EQ(1, run.iExitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("more than the header's archive size")) << run.output;
}

// Runs the executable with one command after another on the same files. Exit code 0 is success, 1
// a folder or container that is refused, 2 a command line that is wrong.
TEST(MksetupTest, CommandLine)
{
    Product p;
    const std::string product = Quoted(p.dir / "product");
    const std::string output = Quoted(p.dir / "Product Setup.exe");
    fixture::WriteFile(p.dir / "uninstaller.exe", "MZ uninstaller");
    const std::string programs = " --launcher " + Quoted(p.dir / "launcher.exe") + " --setup " +
                                 Quoted(p.dir / "setup.exe") + " --uninstaller " + Quoted(p.dir / "uninstaller.exe");
    ToolRun run = RunMksetup(product + " -o " + output + programs + " --level 6");
    ASSERT_EQ(0, run.iExitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("note: logs: empty folder, not packed")) << run.output;
    // The uninstaller under both of its names.
    EXPECT_NE(std::string::npos, run.output.find(": 4 files, archive ")) << run.output;

    run = RunMksetup("--check " + output);
    EXPECT_EQ(0, run.iExitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("OK, 4 files")) << run.output;
    run = RunMksetup("--list " + output);
    EXPECT_EQ(0, run.iExitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("100000")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("  bin/tool.exe")) << run.output;

    run = RunMksetup(product + " -o " + output + programs + " --codepage 1250");
    EXPECT_EQ(0, run.iExitCode) << run.output;
    // 437 is a well-formed number but not a supported code page; it gets a message of its own and
    // still exit code 2.
    run = RunMksetup(product + " -o x --codepage 437");
    EXPECT_EQ(2, run.iExitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("code page 437 is not supported; the supported ones are 1250, 1252"))
        << run.output;

    // Progress on standard error, a line per tenth when it is not a terminal,
    // and none with -q; the setup program is listed as stored compressed.
    run = RunMksetup(product + " -o " + output + programs + " --threads 3");
    ASSERT_EQ(0, run.iExitCode) << run.output;
    // Each search starts at the line found before, so the ten lines must come in rising order. The
    // files add up to a little over 100000 bytes, which shows as 0.1 MiB.
    size_t nAt = 0;
    for (int iTenth = 1; iTenth <= 10; ++iTenth)
    {
        nAt = run.output.find("mksetup: " + std::to_string(iTenth * 10) + "% of 0.1 MiB read", nAt);
        ASSERT_NE(std::string::npos, nAt) << iTenth << ": " << run.output;
    }
    run = RunMksetup(product + " -q -o " + output + programs);
    ASSERT_EQ(0, run.iExitCode) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("% of")) << run.output;
    run = RunMksetup("--list " + output);
    EXPECT_NE(std::string::npos,
              run.output.find(", compressed from " + std::to_string(fixture::FakeSetup().size()) + "; payload at"))
        << run.output;

    fixture::WriteFile(p.dir / "short.exe", "MZ");
    run = RunMksetup("--check " + Quoted(p.dir / "short.exe"));
    EXPECT_EQ(1, run.iExitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("fewer than the 56")) << run.output;

#ifndef _WIN32
    // Windows file names cannot hold a colon, hence the #ifndef. The file stays in the product
    // folder, so a build placed after this one would fail too.
    p.dir.Write("product/a:b", "");
    run = RunMksetup(product + " -o " + output + programs);
    EXPECT_EQ(1, run.iExitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("a:b: not a plain relative path")) << run.output;
#endif
    // The last number is 2^32 + 1252: cut to 32 bits it would pass as the supported 1252. The
    // others lack an argument, give one out of range or with a trailing letter, or name an unknown
    // option; "--list a b" has one argument too many. Each must end with the usage text and exit
    // code 2.
    const std::string wrongLines[] = {"", "--level 3", product, product + " -o", product + " -o x --level 11",
                                      product + " -o x --threads 0", product + " -o x --threads 2x",
                                      product + " -o x --frobnicate", "--check", "--list a b",
                                      product + " -o x --codepage", product + " -o x --codepage 12x",
                                      product + " -o x --codepage 4294968548"};
    for (const std::string &line : wrongLines)
    {
        run = RunMksetup(line);
        EXPECT_EQ(2, run.iExitCode) << line;
        EXPECT_NE(std::string::npos, run.output.find("usage: mksetup")) << line;
    }
}
}
