/*
 * Loads pictures through CNBitmap from files, from resources and by copying, draws them on
 * canvases of a known colour and compares single pixels. The base fixture writes small BMP files
 * whose colour at each coordinate is known, and the derived one adds a dark shape for the disabled
 * look. Pictures are tried both plain and loaded for a device, since GDI lets a bitmap be selected
 * into only one context at a time and the two must be drawn in different ways. One shared check,
 * ExpectEmbossed, holds these ways to the same result. The last test repeats the drawing calls
 * many times to catch GDI objects that aren't released.
 */
#include "controls/CNBitmap.h"

#include "tests/controls/GdiReserve.h"
#include "tests/controls/TestCanvas.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const COLORREF RED = RGB(255, 0, 0);
const COLORREF GREEN = RGB(0, 255, 0);
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF MAGENTA = RGB(255, 0, 255);
const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF BLACK = RGB(0, 0, 0);
// Dark, but neither black nor a system colour by definition, and its three channels differ, so an
// exact comparison would also notice red and blue being swapped.
const COLORREF GREY = RGB(50, 60, 70);

// A 6 x 4 picture: a blue square (2..3, 1..2) on magenta, a red top-left pixel.
COLORREF Squares(int x, int y)
{
    // The blue square lies in the middle of the 6 x 4 picture and looks the same when mirrored or
    // turned upside down. Only this corner pixel shows a wrong orientation.
    if (x == 0 && y == 0)
        return RED;
    return x >= 2 && x <= 3 && y >= 1 && y <= 2 ? BLUE : MAGENTA;
}

class CNBitmapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_squares = m_dir / "squares.bmp";
        WriteBmp(m_squares, 6, 4, Squares);
        m_white = m_dir / "white.bmp";
        // Its size differs from that of squares.bmp, so a width of 6 after a refused load proves
        // that the first picture is still there.
        WriteBmp(m_white, 8, 8, [](int, int) { return WHITE; });
    }

    TempDir m_dir;
    std::string m_squares;
    std::string m_white;
};

TEST_F(CNBitmapTest, FileLoadsAsSectionAtItsSizeAndDrawsOneToOne)
{
    CNBitmap bitmap(m_squares.c_str());
    EXPECT_EQ(6, bitmap.Width());
    EXPECT_EQ(4, bitmap.Height());
    DIBSECTION section;
    // GetObject returns the size of a DIBSECTION only for a bitmap made as a DIB section; for a
    // device-dependent one it fills in just the smaller BITMAP.
    EXPECT_EQ(static_cast<int>(sizeof(section)), GetObjectA(bitmap.Handle(), sizeof(section), &section));

    TestCanvas canvas(12, 10, GREEN);
    // Selecting again gives up the earlier memory context first.
    ASSERT_EQ(1, bitmap.SelectIntoDC(canvas.DC()));
    ASSERT_EQ(1, bitmap.SelectIntoDC(canvas.DC()));
    ASSERT_EQ(1, bitmap.Draw(canvas.DC(), 3, 2));
    // Drawn at (3, 2), the picture covers x 3 to 8 and y 2 to 5. Canvas (5, 3) is thus picture (2,
    // 1), in the blue square, while (9, 5), (3, 6) and (2, 2) lie one pixel outside and keep the
    // canvas colour.
    EXPECT_PIXEL(canvas, 3, 2, RED);
    EXPECT_PIXEL(canvas, 4, 2, MAGENTA);
    EXPECT_PIXEL(canvas, 5, 3, BLUE);
    EXPECT_PIXEL(canvas, 8, 5, MAGENTA);
    EXPECT_PIXEL(canvas, 9, 5, GREEN);
    EXPECT_PIXEL(canvas, 3, 6, GREEN);
    EXPECT_PIXEL(canvas, 2, 2, GREEN);
}

TEST_F(CNBitmapTest, TransparentColourIsLeftUnpainted)
{
    CNBitmap bitmap(m_squares.c_str());
    TestCanvas canvas(6, 4, GREEN);
    ASSERT_EQ(1, bitmap.Draw(canvas.DC(), 0, 0, true, MAGENTA));
    EXPECT_PIXEL(canvas, 0, 0, RED);
    // Picture pixels (1, 0) and (5, 3) are magenta, the colour passed as transparent, so the green
    // canvas must show through there.
    EXPECT_PIXEL(canvas, 1, 0, GREEN);
    EXPECT_PIXEL(canvas, 5, 3, GREEN);
    EXPECT_PIXEL(canvas, 2, 1, BLUE);
    EXPECT_PIXEL(canvas, 3, 2, BLUE);
}

TEST_F(CNBitmapTest, SecondLoadIsRefusedAndKeepsTheFirstPicture)
{
    CNBitmap bitmap;
    ASSERT_EQ(1, bitmap.CreateNotSelected(m_squares.c_str()));
    TestCanvas canvas(8, 8, GREEN);
    // Each of the three ways to load must refuse once a picture is held, whichever way the first
    // one came in.
    EXPECT_EQ(0, bitmap.CreateNotSelected(m_white.c_str()));
    EXPECT_EQ(0, bitmap.Create(m_white.c_str(), canvas.DC()));
    EXPECT_EQ(0, bitmap.LoadFromResource(NULL, "IDB_LOGO"));
    EXPECT_EQ(6, bitmap.Width());
    ASSERT_EQ(1, bitmap.Draw(canvas.DC(), 0, 0));
    EXPECT_PIXEL(canvas, 0, 0, RED);
    EXPECT_PIXEL(canvas, 2, 1, BLUE);
}

TEST_F(CNBitmapTest, MissingFileIsLoggedAndDrawsNothing)
{
    TempDir logDir(true);
    logDir.Write("execution.log", "");
    CNBitmap bitmap("missing.bmp");
    EXPECT_EQ(0, bitmap.Width());
    EXPECT_EQ(0, bitmap.Height());
    TestCanvas canvas(4, 4, GREEN);
    EXPECT_EQ(0, bitmap.Draw(canvas.DC(), 0, 0));
    EXPECT_EQ(0, bitmap.DrawStretched(canvas.DC(), 0, 0, 4, 4));
    // Nothing is returned to compare here, so the untouched green pixel below is the evidence that
    // it painted nothing.
    bitmap.DrawDisabled(canvas.DC(), 0, 0, 4, 4);
    EXPECT_PIXEL(canvas, 1, 1, GREEN);
    const std::string line = "] ERROR: CNBitmap::CreateNotSelected -> LoadImage-> FileName = missing.bmp";
    EXPECT_NE(std::string::npos, ReadExecutionLog().find(line));

    // Loading for a device fails without a line of its own.
    CNBitmap forDevice("missing.bmp", canvas.DC());
    EXPECT_EQ(0, forDevice.Draw(canvas.DC(), 0, 0));
    std::string log = ReadExecutionLog();
    // The first and the last find agree only if the line occurs once, so the second bitmap has
    // added none. Both would also agree on npos, but the check before has ruled that out.
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

TEST_F(CNBitmapTest, ResourceIsNamedByThePartAfterTheLastBackslash)
{
    struct Case
    {
        const char *szName;
        int iWidth;
        int iHeight;
    } aCases[] = {
        {"pict\\IDB_LOGO", 64, 64},
        {"C:\\x\\pict\\IDB_LUMVANE", 164, 314},
        {"IDB_MENU_CHECKED", 13, 13},
        {"\\IDB_MENU_CHECKED_SEL", 13, 13},
    };
    for (const Case &c : aCases)
    {
        CNBitmap bitmap;
        EXPECT_EQ(1, bitmap.LoadFromResource(NULL, c.szName)) << c.szName;
        EXPECT_EQ(c.iWidth, bitmap.Width()) << c.szName;
        EXPECT_EQ(c.iHeight, bitmap.Height()) << c.szName;
    }
    CNBitmap logo;
    ASSERT_EQ(1, logo.LoadFromResource(NULL, "pict\\IDB_LOGO"));
    TestCanvas canvas(64, 64, GREEN);
    ASSERT_EQ(1, logo.Draw(canvas.DC(), 0, 0));
    // Sizes alone could match a blank bitmap; a pixel of the expected grey on a green canvas shows
    // that the picture's content arrived.
    EXPECT_PIXEL(canvas, 0, 0, RGB(204, 204, 204));

    CNBitmap missing;
    // An unknown name and a null name both fail with 0, and the object stays empty with a width of
    // 0.
    EXPECT_EQ(0, missing.LoadFromResource(NULL, "pict\\IDB_NONE"));
    EXPECT_EQ(0, missing.LoadFromResource(NULL, NULL));
    EXPECT_EQ(0, missing.Width());
}

TEST_F(CNBitmapTest, CopyDrawsTheSamePictureAfterTheSourceIsGone)
{
    TestCanvas canvas(6, 4, GREEN);
    auto source = std::make_unique<CNBitmap>(m_squares.c_str(), canvas.DC());
    ASSERT_EQ(1, source->Draw(canvas.DC(), 0, 0));
    CNBitmap copy(*source);
    // The copy needs a bitmap of its own. With a shared handle, destroying the source below would
    // take the picture away from the copy.
    EXPECT_NE(source->Handle(), copy.Handle());
    source.reset();
    EXPECT_EQ(6, copy.Width());

    TestCanvas target(6, 4, GREEN);
    ASSERT_EQ(1, copy.Draw(target.DC(), 0, 0));
    EXPECT_PIXEL(target, 0, 0, RED);
    EXPECT_PIXEL(target, 2, 1, BLUE);
    EXPECT_PIXEL(target, 5, 3, MAGENTA);
}

TEST_F(CNBitmapTest, CopyOfAResourcePictureLoadsTheResourceAgain)
{
    auto source = std::make_unique<CNBitmap>();
    ASSERT_EQ(1, source->LoadFromResource(NULL, "IDB_LOGO"));
    CNBitmap copy(*source);
    // The source goes before the copy is first drawn, so the copy can't lean on the source's
    // bitmap or context.
    source.reset();
    TestCanvas canvas(64, 64, GREEN);
    EXPECT_EQ(64, copy.Width());
    ASSERT_EQ(1, copy.Draw(canvas.DC(), 0, 0));
    EXPECT_PIXEL(canvas, 0, 0, RGB(204, 204, 204));
}

TEST_F(CNBitmapTest, StretchedPictureFillsTheRectangle)
{
    std::string path = m_dir / "quarters.bmp";
    // Each pixel has its own colour: red and green in the top row, white and blue below.
    WriteBmp(path, 2, 2, [](int x, int y) { return x ? (y ? BLUE : GREEN) : (y ? WHITE : RED); });
    CNBitmap bitmap(path.c_str());
    TestCanvas canvas(10, 10, BLACK);
    // Stretching 2 x 2 to 8 x 8 turns each pixel into a 4 x 4 block: red covers 1 to 4 both ways
    // and green starts at x = 5. Pure red at (4, 4) also shows that colours aren't blended at the
    // block edges. Rows and columns 0 and 9 stay black.
    ASSERT_EQ(1, bitmap.DrawStretched(canvas.DC(), 1, 1, 8, 8));
    EXPECT_PIXEL(canvas, 1, 1, RED);
    EXPECT_PIXEL(canvas, 4, 4, RED);
    EXPECT_PIXEL(canvas, 5, 1, GREEN);
    EXPECT_PIXEL(canvas, 1, 8, WHITE);
    EXPECT_PIXEL(canvas, 8, 8, BLUE);
    EXPECT_PIXEL(canvas, 0, 0, BLACK);
    EXPECT_PIXEL(canvas, 9, 9, BLACK);
}

// An 8 x 8 picture on white with a dark square at (2..4, 2..4).
class CNBitmapDisabledTest : public CNBitmapTest
{
protected:
    void SetUp() override
    {
        CNBitmapTest::SetUp();
        m_shape = m_dir / "shape.bmp";
        WriteBmp(m_shape, 8, 8, [](int x, int y) { return x >= 2 && x <= 4 && y >= 2 && y <= 4 ? GREY : WHITE; });
    }

    // Draws at (1, 1) on a red canvas and checks the embossed look.
    void ExpectEmbossed(CNBitmap &bitmap)
    {
        TestCanvas canvas(11, 11, RED);
        bitmap.DrawDisabled(canvas.DC(), 1, 1, 8, 8);
        // These colours depend on the user's Windows settings, so they are read at run time
        // instead of being written down as constants.
        COLORREF crFace = GetSysColor(COLOR_BTNFACE);
        COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
        COLORREF crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        EXPECT_PIXEL(canvas, 0, 0, RED);
        EXPECT_PIXEL(canvas, 1, 1, crFace);
        EXPECT_PIXEL(canvas, 8, 8, crFace);
        EXPECT_PIXEL(canvas, 9, 9, RED);
        // The square at (3..5, 3..5) in shadow, its highlight copy at (4..6, 4..6).
        EXPECT_PIXEL(canvas, 3, 3, crShadow);
        EXPECT_PIXEL(canvas, 5, 5, crShadow);
        // The shadow lies over the highlight copy, which is shifted by one pixel. Of its square
        // only column 6 and row 6 stay visible.
        EXPECT_PIXEL(canvas, 6, 6, crHighlight);
        EXPECT_PIXEL(canvas, 6, 4, crHighlight);
        EXPECT_PIXEL(canvas, 4, 6, crHighlight);
        // Column 6 is still face at row 3, because the highlight copy starts at row 4. The other
        // two points lie just left of the shadow and just past the highlight's corner.
        EXPECT_PIXEL(canvas, 6, 3, crFace);
        EXPECT_PIXEL(canvas, 2, 3, crFace);
        EXPECT_PIXEL(canvas, 7, 7, crFace);
    }

    std::string m_shape;
};

TEST_F(CNBitmapDisabledTest, DarkShapesInShadowWithAHighlightEdge)
{
    CNBitmap bitmap(m_shape.c_str());
    ExpectEmbossed(bitmap);
}

TEST_F(CNBitmapDisabledTest, PictureSelectedIntoItsOwnContextIsDrawnFromAFreshCopy)
{
    TestCanvas canvas(8, 8, GREEN);
    // Passing a DC leaves the picture selected into a memory context of its own, so DrawDisabled
    // can't simply select the same handle into another one.
    CNBitmap bitmap(m_shape.c_str(), canvas.DC());
    ExpectEmbossed(bitmap);
    // The picture itself stays usable in its own context.
    ASSERT_EQ(1, bitmap.Draw(canvas.DC(), 0, 0));
    EXPECT_PIXEL(canvas, 3, 3, GREY);
}

TEST_F(CNBitmapDisabledTest, SelectedPictureWhoseFileIsGoneIsDrawnFromItsOwnContext)
{
    TestCanvas canvas(8, 8, GREEN);
    CNBitmap bitmap(m_shape.c_str(), canvas.DC());
    // With the file gone a fresh copy can't be loaded from it. Should the deletion fail, the test
    // would silently take the same path as the one before, hence the assertion.
    ASSERT_TRUE(DeleteFileA(m_shape.c_str()));
    ExpectEmbossed(bitmap);
}

TEST_F(CNBitmapDisabledTest, SelectedResourcePicture)
{
    CNBitmap bitmap;
    ASSERT_EQ(1, bitmap.LoadFromResource(NULL, "IDB_MENU_CHECKED"));
    TestCanvas canvas(15, 15, RED);
    ASSERT_EQ(1, bitmap.Draw(canvas.DC(), 0, 0));
    bitmap.DrawDisabled(canvas.DC(), 1, 1, 13, 13);
    // The check mark's pixel (5, 9) is black; the white around it is face.
    EXPECT_PIXEL(canvas, 6, 10, GetSysColor(COLOR_BTNSHADOW));
    // Canvas (2, 2) is picture (1, 1), as the picture is drawn at offset 1. The plain picture
    // drawn before already covers this spot, so the face colour must come from DrawDisabled.
    EXPECT_PIXEL(canvas, 2, 2, GetSysColor(COLOR_BTNFACE));
}

TEST_F(CNBitmapDisabledTest, DrawingReleasesWhatItCreates)
{
    TestCanvas canvas(11, 11, RED);
    CNBitmap selected(m_shape.c_str(), canvas.DC());
    CNBitmap unselected(m_shape.c_str());
    GdiReserve reserve(40);
    for (int i = 0; i < 200; ++i)
    {
        // Both kinds take part because they are drawn in different ways, and each way could leave
        // its own objects behind.
        for (CNBitmap *pBitmap : {&selected, &unselected})
        {
            // Blackens the canvas first, or the shadow pixel of an earlier pass would satisfy the
            // check even if this call drew nothing.
            PatBlt(canvas.DC(), 0, 0, 11, 11, BLACKNESS);
            pBitmap->DrawDisabled(canvas.DC(), 1, 1, 8, 8);
            ASSERT_EQ(ColourText(GetSysColor(COLOR_BTNSHADOW)), ColourText(canvas.At(3, 3))) << i;
        }
        // Assertions end the test at the first failing round, and the printed i tells how many
        // rounds went well before it.
        ASSERT_EQ(1, selected.Draw(canvas.DC(), 0, 0, true, WHITE)) << i;
        ASSERT_EQ(1, selected.DrawStretched(canvas.DC(), 0, 0, 11, 11)) << i;
        ASSERT_EQ(1, selected.SelectIntoDC(canvas.DC())) << i;
        // Made and destroyed in each round, so the copy constructor and the destructor are tested
        // for leftovers as well.
        CNBitmap copy(selected);
        ASSERT_EQ(1, copy.Draw(canvas.DC(), 0, 0)) << i;
    }
}
}
