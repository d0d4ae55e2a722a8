// Branded containers: the launcher's resource section rebuilt with the
// publisher's version texts, icon and branding block, read back with the
// tool's own readers; the inputs it refuses; and the mksetup executable's
// version and warnings.
#include "app/ContainerBranding.h"
#include "app/ContainerFormat.h"
#include "mksetup/ContainerBuilder.h"
#include "mksetup/ContainerChecker.h"
#include "mksetup/IconFile.h"
#include "mksetup/PeImage.h"
#include "mksetup/VersionResource.h"
#include "tests/container/ContainerFixture.h"
#include "tests/container/ToolRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
const uint32_t kResourceRva = 0x2000;

enum class Shape
{
    Plain,
    ChecksumSet,
    ResourcesFirst,  // the resource section comes before the code
    Signed,
    DataAfterImage,
    RelocationsAfter,  // the base relocations follow the resources, as the linker puts them
};

// A 32-bit executable of headers, a code section and a resource section
// holding the resources, laid out as a linker lays it out.
ByteVector Executable(const PeResources &resources, Shape shape = Shape::Plain)
{
    ByteVector tree = resources.Build(shape == Shape::ResourcesFirst ? 0x1000 : kResourceRva);
    uint32_t dwTreeRaw = static_cast<uint32_t>((tree.size() + 0x1FF) & ~0x1FFu);
    ByteVector b(0x400, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Write32(b, 60, 64);
    Write32(b, 64, 0x4550);
    Write16(b, 68, 0x14C);
    Write16(b, 70, shape == Shape::RelocationsAfter ? 3 : 2);
    Write16(b, 84, 224);
    Write16(b, 86, 0x102);
    const size_t o = 88;
    Write16(b, o, 0x10B);
    Write32(b, o + 8, 0x200 + dwTreeRaw);
    Write32(b, o + 32, 0x1000);
    Write32(b, o + 36, 0x200);
    Write32(b, o + 56, 0x3000 + (dwTreeRaw + 0xFFF) / 0x1000 * 0x1000);
    Write32(b, o + 60, 0x200);
    Write32(b, o + 64, shape == Shape::ChecksumSet ? 1 : 0);
    Write16(b, o + 68, 2);
    Write32(b, o + 92, 16);
    uint32_t dwCodeRva = shape == Shape::ResourcesFirst ? 0x2000 : 0x1000;
    uint32_t dwResourceRva = shape == Shape::ResourcesFirst ? 0x1000 : kResourceRva;
    Write32(b, o + 96 + 16, dwResourceRva);
    Write32(b, o + 96 + 20, static_cast<uint32_t>(tree.size()));
    if (shape == Shape::Signed)
    {
        Write32(b, o + 96 + 32, 0x600);
        Write32(b, o + 96 + 36, 8);
    }
    const size_t t = o + 224;
    memcpy(&b[t], ".text", 5);
    Write32(b, t + 8, 0x10);
    Write32(b, t + 12, dwCodeRva);
    Write32(b, t + 16, 0x200);
    Write32(b, t + 20, 0x200);
    Write32(b, t + 36, 0x60000020);
    memcpy(&b[t + 40], ".rsrc", 5);
    Write32(b, t + 48, static_cast<uint32_t>(tree.size()));
    Write32(b, t + 52, dwResourceRva);
    Write32(b, t + 56, dwTreeRaw);
    Write32(b, t + 60, 0x400);
    Write32(b, t + 76, 0x40000040);
    b.resize(0x400 + dwTreeRaw, 0);
    std::copy(tree.begin(), tree.end(), b.begin() + 0x400);
    if (shape == Shape::RelocationsAfter)
    {
        uint32_t dwRelocationRva = kResourceRva + (dwTreeRaw + 0xFFF) / 0x1000 * 0x1000;
        memcpy(&b[t + 80], ".reloc", 6);
        Write32(b, t + 88, 0x10);
        Write32(b, t + 92, dwRelocationRva);
        Write32(b, t + 96, 0x200);
        Write32(b, t + 100, 0x400 + dwTreeRaw);
        Write32(b, t + 116, 0x42000040);
        Write32(b, o + 96 + 40, dwRelocationRva);
        Write32(b, o + 96 + 44, 0x10);
        Write32(b, o + 56, dwRelocationRva + 0x1000);
        std::string relocations = "relocation block";
        b.resize(0x400 + dwTreeRaw + 0x200, 0);
        std::copy(relocations.begin(), relocations.end(), b.begin() + 0x400 + dwTreeRaw);
    }
    if (shape == Shape::DataAfterImage)
        b.resize(b.size() + 100, 'x');
    return b;
}

PeResource Resource(uint16_t wType, uint16_t wName, const std::string &data, uint16_t wLanguage = 0x409)
{
    PeResource r;
    r.type.wId = wType;
    r.name.wId = wName;
    r.wLanguage = wLanguage;
    r.data.assign(data.begin(), data.end());
    return r;
}

// What the launcher of a test starts with: an icon of one image and its
// group, a manifest and a resource with a name, which must survive.
PeResources LauncherResources()
{
    PeResources resources;
    IconFile icon;
    std::string error;
    std::string ico = fixture::IconFileBytes({16});
    EXPECT_TRUE(icon.bParse(ByteVector(ico.begin(), ico.end()), &error)) << error;
    icon.AddResources(&resources, 1, 1, 0x409);
    resources.Add(Resource(24, 1, "<assembly/>"));
    PeResource named = Resource(10, 0, "named data");
    named.name.name = u"EXTRA";
    resources.Add(named);
    return resources;
}

std::string Text(const ByteVector &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

struct BrandedProduct
{
    explicit BrandedProduct(Shape shape = Shape::Plain)
    {
        dir.Write("product/readme.txt", "Read me.");
        ByteVector launcher = Executable(LauncherResources(), shape);
        fixture::WriteFile(dir / "launcher.exe", Text(launcher));
        fixture::WriteFile(dir / "setup.exe", fixture::FakeSetup());
        dir.Write("brand.ico", fixture::IconFileBytes({16, 32, 48}));
        options.productFolder = dir / "product";
        options.output = dir / "Lumen Setup.exe";
        options.launcher = dir / "launcher.exe";
        options.setup = dir / "setup.exe";
        options.branding.productName = "Lumen Désk";
        options.branding.productVersion = "2.1.7 beta";
        options.branding.publisher = "Ardent Works";
        options.branding.icon = dir / "brand.ico";
    }

    bool bBuild(std::string *pError)
    {
        ContainerBuilder builder;
        ContainerBuildResult result;
        return builder.bBuild(options, &result, pError);
    }

    // The container's resources, read back from its file.
    PeResources Resources()
    {
        std::string container = fixture::ReadFile(options.output.string());
        PeImage image;
        PeResources resources;
        std::string error;
        EXPECT_TRUE(image.bLoad(ByteVector(container.begin(), container.end()), &error)) << error;
        EXPECT_TRUE(image.bReadResources(&resources, &error)) << error;
        return resources;
    }

    // The container's launcher part: its bytes in front of the setup
    // program, the whole container in *pContainer.
    ByteVector Launcher(std::string *pContainer)
    {
        *pContainer = fixture::ReadFile(options.output.string());
        ContainerHeader header = ContainerHeaderRead(reinterpret_cast<const unsigned char *>(pContainer->data()) +
                                                     CONTAINER_HEADER_OFFSET);
        return ByteVector(pContainer->begin(), pContainer->begin() + header.dwSetupOffset);
    }

    TempDir dir;
    ContainerBuildOptions options;
};

TEST(BrandingTest, TheLauncherCarriesTheVersionTextsIconAndBrandingBlock)
{
    BrandedProduct p;
    std::string error;
    ASSERT_TRUE(p.bBuild(&error)) << error;
    ContainerChecker checker;
    ASSERT_TRUE(checker.bInspect(p.options.output, true, &error)) << error;
    PeResources resources = p.Resources();

    std::vector<const PeResource *> versions = resources.OfType(RESOURCE_TYPE_VERSION);
    ASSERT_EQ(1u, versions.size());
    VersionInfo info;
    ASSERT_TRUE(VersionResource::bRead(versions[0]->data, &info, &error)) << error;
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"CompanyName", "Ardent Works"},
                  {"FileDescription", "Lumen Désk Setup"},
                  {"FileVersion", "2.1.7 beta"},
                  {"OriginalFilename", "Lumen Setup.exe"},
                  {"ProductName", "Lumen Désk"},
                  {"ProductVersion", "2.1.7 beta"},
              }),
              info.texts);
    EXPECT_EQ((std::vector<uint16_t>{2, 1, 7, 0}), std::vector<uint16_t>(info.numbers, info.numbers + 4));

    // Every image of the icon file, in the launcher's group.
    std::vector<const PeResource *> groups = resources.OfType(RESOURCE_TYPE_GROUP_ICON);
    ASSERT_EQ(1u, groups.size());
    EXPECT_EQ(1u, groups[0]->name.wId);
    std::vector<IconImage> images;
    ASSERT_TRUE(IconFile::bReadGroup(resources, *groups[0], &images));
    IconFile ico;
    ASSERT_TRUE(ico.bLoad(p.options.branding.icon, &error)) << error;
    ASSERT_EQ(3u, images.size());
    EXPECT_EQ(3u, resources.OfType(RESOURCE_TYPE_ICON).size());
    for (size_t i = 0; i < images.size(); ++i)
    {
        EXPECT_EQ(ico.Images()[i].uWidth, images[i].uWidth);
        EXPECT_EQ(32u, images[i].wBitCount);
        EXPECT_TRUE(ico.Images()[i].data == images[i].data) << i;
    }

    std::vector<const PeResource *> blocks = resources.OfType(RESOURCE_TYPE_RCDATA);
    const PeResource *pBlock = NULL, *pNamed = NULL;
    for (const PeResource *r : blocks)
        (r->name.name.empty() && r->name.wId == CONTAINER_BRANDING_RESOURCE_ID ? pBlock : pNamed) = r;
    ASSERT_TRUE(pBlock && pNamed);
    ContainerBranding branding;
    ASSERT_TRUE(branding.bDecode(pBlock->data.data(), pBlock->data.size()));
    EXPECT_EQ("Ardent Works", branding.publisher);
    EXPECT_EQ("2.1.7 beta", branding.productVersion);
    // What the launcher had beside them stays.
    EXPECT_EQ("named data", Text(pNamed->data));
    ASSERT_EQ(1u, resources.OfType(24).size());
    EXPECT_EQ("<assembly/>", Text(resources.OfType(24)[0]->data));
}

TEST(BrandingTest, TheRebuiltImageHeadersDescribeTheNewSection)
{
    for (Shape shape : {Shape::Plain, Shape::ChecksumSet})
    {
        BrandedProduct p(shape);
        std::string error;
        ASSERT_TRUE(p.bBuild(&error)) << error;
        std::string container;
        ByteVector image = p.Launcher(&container);
        uint32_t dwTreeSize = Read32(image, 88 + 96 + 20);
        uint32_t dwRaw = Read32(image, 88 + 224 + 40 + 16);
        EXPECT_EQ(dwTreeSize, Read32(image, 88 + 224 + 40 + 8));  // the section's virtual size
        EXPECT_EQ(0u, dwRaw % 0x200);
        EXPECT_EQ(0x400 + dwRaw, image.size());  // the image ends with the section
        EXPECT_EQ(0x2000 + (dwTreeSize + 0xFFF) / 0x1000 * 0x1000, Read32(image, 88 + 56));
        EXPECT_EQ(0x200 + dwRaw, Read32(image, 88 + 8));
        uint32_t dwChecksum = Read32(image, 88 + 64);
        // The checksum is the rebuilt launcher's, before the container
        // header went into it.
        std::fill(image.begin() + CONTAINER_HEADER_OFFSET, image.begin() + CONTAINER_MIN_SIZE, 0);
        if (shape == Shape::ChecksumSet)
            EXPECT_EQ(PeImage::Checksum(image, 88 + 64), dwChecksum);
        else
            EXPECT_EQ(0u, dwChecksum);
        // The bytes of the container header are still free for it.
        EXPECT_EQ("rSFX", container.substr(28, 4));
    }
}

TEST(BrandingTest, RelocationsAfterTheResourcesMoveInFrontOfThem)
{
    BrandedProduct p(Shape::RelocationsAfter);
    std::string error;
    ASSERT_TRUE(p.bBuild(&error)) << error;
    std::string container;
    ByteVector image = p.Launcher(&container);
    const size_t t = 88 + 224;
    // The relocations take the resources' old place, in the table too.
    EXPECT_EQ(".reloc", std::string(reinterpret_cast<const char *>(&image[t + 40])));
    EXPECT_EQ(kResourceRva, Read32(image, t + 40 + 12));
    EXPECT_EQ(0x400u, Read32(image, t + 40 + 20));
    EXPECT_EQ("relocation block", std::string(reinterpret_cast<const char *>(&image[0x400])));
    EXPECT_EQ(kResourceRva, Read32(image, 88 + 96 + 40));
    EXPECT_EQ(0x10u, Read32(image, 88 + 96 + 44));
    // The resources come last, in memory and in the file.
    EXPECT_EQ(".rsrc", std::string(reinterpret_cast<const char *>(&image[t + 80])));
    uint32_t dwRva = Read32(image, t + 80 + 12);
    uint32_t dwSize = Read32(image, t + 80 + 8);
    EXPECT_EQ(kResourceRva + 0x1000, dwRva);
    EXPECT_EQ(0x600u, Read32(image, t + 80 + 20));
    EXPECT_EQ(0x600 + Read32(image, t + 80 + 16), image.size());
    EXPECT_EQ(dwRva, Read32(image, 88 + 96 + 16));
    EXPECT_EQ(dwSize, Read32(image, 88 + 96 + 20));
    EXPECT_EQ(dwRva + (dwSize + 0xFFF) / 0x1000 * 0x1000, Read32(image, 88 + 56));
    EXPECT_EQ(3u, p.Resources().OfType(RESOURCE_TYPE_ICON).size());
}

TEST(BrandingTest, EachOptionReplacesOnlyWhatItGives)
{
    BrandedProduct p;
    p.options.branding = LauncherBrandingOptions();
    p.options.branding.icon = p.dir / "brand.ico";
    std::string error;
    ASSERT_TRUE(p.bBuild(&error)) << error;
    PeResources resources = p.Resources();
    EXPECT_EQ(3u, resources.OfType(RESOURCE_TYPE_ICON).size());
    EXPECT_TRUE(resources.OfType(RESOURCE_TYPE_VERSION).empty());
    EXPECT_EQ(1u, resources.OfType(RESOURCE_TYPE_RCDATA).size());  // the named one only

    p.options.branding = LauncherBrandingOptions();
    p.options.branding.productName = "Lumen";
    ASSERT_TRUE(p.bBuild(&error)) << error;
    resources = p.Resources();
    EXPECT_EQ(1u, resources.OfType(RESOURCE_TYPE_ICON).size());
    VersionInfo info;
    ASSERT_TRUE(VersionResource::bRead(resources.OfType(RESOURCE_TYPE_VERSION)[0]->data, &info, &error));
    EXPECT_EQ("Lumen", info.Text("ProductName"));
    EXPECT_EQ("", info.Text("CompanyName"));
    EXPECT_EQ("", info.Text("ProductVersion"));
    // No publisher and no version: setup.exe has nothing to read.
    EXPECT_EQ(1u, resources.OfType(RESOURCE_TYPE_RCDATA).size());
}

TEST(BrandingTest, RefusedInputsNameTheProblemAndWriteNothing)
{
    std::string ico = fixture::IconFileBytes({16, 32});
    std::string outside = ico;
    outside[6 + 16 + 15] = '\x7F';  // the second image's offset points past the end
    std::string neither = ico;
    neither[6 + 2 * 16] = 'Q';  // the first image's header
    struct Case
    {
        const char *szName;
        std::function<void(BrandedProduct &)> change;
        const char *szMessage;
    } cases[] = {
        {"not an icon", [](BrandedProduct &p) { p.dir.Write("brand.ico", "GIF89a"); },
         "brand.ico: not an icon file (no icon directory at its start)"},
        {"no image", [](BrandedProduct &p) { p.dir.Write("brand.ico", std::string("\0\0\1\0\0\0", 6)); },
         "not an icon file (it holds no image)"},
        {"image outside", [&](BrandedProduct &p) { p.dir.Write("brand.ico", outside); },
         "not an icon file (image 2 lies outside the file)"},
        {"unknown image", [&](BrandedProduct &p) { p.dir.Write("brand.ico", neither); },
         "not an icon file (image 1 is neither a bitmap nor a PNG image)"},
        {"missing icon", [](BrandedProduct &p) { p.options.branding.icon = p.dir / "none.ico"; },
         "none.ico: cannot read the icon"},
        {"version word", [](BrandedProduct &p) { p.options.branding.productVersion = "beta 2"; },
         "--product-version: \"beta 2\" does not start with a version number"},
        {"version too large", [](BrandedProduct &p) { p.options.branding.productVersion = "1.65536"; },
         "does not start with a version number"},
        {"control character", [](BrandedProduct &p) { p.options.branding.publisher = "Ardent\nWorks"; },
         "--publisher: the text holds a control character"},
        {"not UTF-8", [](BrandedProduct &p) { p.options.branding.productName = "Lumen \xE9"; },
         "--product-name: the text is not UTF-8"},
        {"too long", [](BrandedProduct &p) { p.options.branding.productName = std::string(257, 'n'); },
         "--product-name: the text is longer than 256 characters"},
    };
    for (const Case &c : cases)
    {
        BrandedProduct p;
        c.change(p);
        std::string error;
        EXPECT_FALSE(p.bBuild(&error)) << c.szName;
        EXPECT_NE(std::string::npos, error.find(c.szMessage)) << c.szName << ": " << error;
        EXPECT_FALSE(fs::exists(p.options.output)) << c.szName;
    }
    const struct
    {
        Shape shape;
        const char *szMessage;
    } launchers[] = {
        {Shape::ResourcesFirst, "the launcher's resources cannot be rebuilt: the executable's resource section is "
                                "not its last section"},
        {Shape::Signed, "the executable is signed"},
        {Shape::DataAfterImage, "the executable has data after its last section"},
    };
    for (const auto &l : launchers)
    {
        BrandedProduct p(l.shape);
        std::string error;
        EXPECT_FALSE(p.bBuild(&error)) << l.szMessage;
        EXPECT_NE(std::string::npos, error.find(l.szMessage)) << error;
    }
}

TEST(BrandingTest, VersionNumbersAtTheStartOfTheText)
{
    const struct
    {
        const char *szText;
        bool bOk;
        std::vector<uint16_t> numbers;
    } cases[] = {
        {"2", true, {2, 0, 0, 0}},
        {"2.1", true, {2, 1, 0, 0}},
        {"2.1.7.300", true, {2, 1, 7, 300}},
        {"2.1.7.300.5", true, {2, 1, 7, 300}},
        {"2.1 beta", true, {2, 1, 0, 0}},
        {"3.0.", true, {3, 0, 0, 0}},
        {"65535.0", true, {65535, 0, 0, 0}},
        {"65536", false, {}},
        {"v2", false, {}},
        {"", false, {}},
    };
    for (const auto &c : cases)
    {
        uint16_t numbers[4];
        EXPECT_EQ(c.bOk, VersionResource::bParseNumbers(c.szText, numbers)) << c.szText;
        if (c.bOk)
        {
            EXPECT_EQ(c.numbers, std::vector<uint16_t>(numbers, numbers + 4)) << c.szText;
        }
    }
}

TEST(BrandingTest, DamagedResourceTreesAreRefused)
{
    PeResources resources;
    resources.Add(Resource(16, 1, "data"));
    ByteVector tree = resources.Build(kResourceRva);
    std::string error;
    ASSERT_TRUE(resources.bParse(tree, kResourceRva, &error)) << error;
    ASSERT_EQ(1u, resources.Entries().size());
    EXPECT_EQ("data", Text(resources.Entries()[0].data));

    ByteVector loop = tree;
    Write32(loop, 16 + 4, 0x80000000u);  // the type's directory is the root
    EXPECT_FALSE(resources.bParse(loop, kResourceRva, &error));
    ByteVector outside = tree;
    Write32(outside, tree.size() - 8 - 16, kResourceRva + 0x10000);  // the datum's address
    EXPECT_FALSE(resources.bParse(outside, kResourceRva, &error));
    EXPECT_EQ("a resource's data lies outside the resource section", error);
    EXPECT_FALSE(resources.bParse(ByteVector(tree.begin(), tree.begin() + 20), kResourceRva, &error));

    // No damage to any one byte of a launcher's tree or headers makes the
    // reading run off the bytes or loop.
    ByteVector executable = Executable(LauncherResources());
    for (size_t i = 0; i < executable.size(); ++i)
        for (uint8_t bFlip : {0x01, 0x80, 0xFF})
        {
            ByteVector damaged = executable;
            damaged[i] ^= bFlip;
            PeImage image;
            PeResources read;
            if (image.bLoad(damaged, &error))
                image.bReadResources(&read, &error);
        }
}

TEST(BrandingTest, MksetupTellsItsVersionAndWarnsOfAnEmptyFolder)
{
    ToolRun version = RunMksetup("--version");
    EXPECT_EQ(0, version.iExitCode);
    EXPECT_EQ(0u, version.output.rfind("mksetup ", 0)) << version.output;

    BrandedProduct p;
    fs::remove(p.dir / "product/readme.txt");
    // A stand-in uninstaller, so that the tool needs no Windows build.
    p.dir.Write("uninstaller.exe", "MZ uninstaller");
    std::string common = " --launcher " + Quoted(p.options.launcher.string()) + " --setup " +
                         Quoted(p.options.setup.string()) + " --uninstaller " + Quoted(p.dir / "uninstaller.exe") +
                         " -o " + Quoted(p.options.output.string());
    ToolRun empty = RunMksetup(Quoted(p.options.productFolder.string()) + common);
    EXPECT_EQ(0, empty.iExitCode) << empty.output;
    EXPECT_NE(std::string::npos, empty.output.find("mksetup: warning: ")) << empty.output;
    EXPECT_NE(std::string::npos, empty.output.find("holds no file: the container installs nothing")) << empty.output;

    p.dir.Write("bad.ico", "not an icon");
    ToolRun bad = RunMksetup(Quoted(p.options.productFolder.string()) + common + " --icon " +
                             Quoted(p.dir / "bad.ico"));
    EXPECT_EQ(1, bad.iExitCode);
    EXPECT_NE(std::string::npos, bad.output.find("bad.ico: not an icon file")) << bad.output;
    // The listing shows what the launcher shows.
    p.dir.Write("product/readme.txt", "Read me.");
    ToolRun branded = RunMksetup(Quoted(p.options.productFolder.string()) + common + " --icon " +
                                 Quoted(p.options.branding.icon.string()) +
                                 " --product-name Lumen --product-version 2.1 --publisher \"Ardent Works\"");
    ASSERT_EQ(0, branded.iExitCode) << branded.output;
    ToolRun list = RunMksetup("--list " + Quoted(p.options.output.string()));
    EXPECT_NE(std::string::npos, list.output.find("launcher: ProductName \"Lumen\", ProductVersion \"2.1\", "
                                                  "CompanyName \"Ardent Works\"; icon 16x16 32-bit, 32x32 32-bit, "
                                                  "48x48 32-bit"))
        << list.output;
    ToolRun blank = RunMksetup(Quoted(p.options.productFolder.string()) + common + " --publisher \"\"");
    EXPECT_EQ(2, blank.iExitCode);
    EXPECT_NE(std::string::npos, blank.output.find("--publisher needs a text")) << blank.output;
}
}
