/*
 * Fills a CNImageList with small computed bitmaps, draws its pictures onto a TestCanvas of known
 * colour and compares single pixels with what masks, backgrounds, blends and overlays must give.
 * Create fixes the picture size and the flags, Add appends pictures, Params prepares a record, and
 * the static DrawIndirect draws it and returns 1, or 0 on refusal. BlueSquare and the two blend
 * patterns are shared, since expected pixels are computed from the same data that was drawn or
 * blended.
 */
#include "controls/CNImageList.h"

#include "tests/controls/GdiReserve.h"
#include "tests/controls/TestCanvas.h"

#include <gtest/gtest.h>

namespace
{
const COLORREF RED = RGB(255, 0, 0);
const COLORREF GREEN = RGB(0, 255, 0);
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF YELLOW = RGB(255, 255, 0);
const COLORREF MAGENTA = RGB(255, 0, 255);
const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF BLACK = RGB(0, 0, 0);

// One byte per row of an 8x8 tile, read by PatternBit; a set bit marks a pixel that takes the
// blend colour.
const BYTE BLEND25[8] = {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};
const BYTE BLEND50[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

bool PatternBit(const BYTE *pPattern, int x, int y)
{
    // The leftmost pixel is the high bit and the tile repeats every 8 pixels. For 0x55 in row 0, x
    // = 0 shifts by 7 and gives 0, while x = 1 shifts by 6 and gives 1.
    return (pPattern[y % 8] >> (7 - x % 8)) & 1;
}

CNImageListDrawParams Params(CNImageList *pList, int i, HDC hDC, UINT fStyle,
                             COLORREF rgbBk = CLR_DEFAULT, COLORREF rgbFg = CLR_DEFAULT)
{
    // Zeroing matters: cx and cy left at 0 draw the whole picture, and x, y, xBitmap and yBitmap
    // start at the origin unless a test sets them.
    CNImageListDrawParams params = {};
    // DrawIndirect refuses a record whose size field is too small, so this has to be set before
    // each draw.
    params.cbSize = sizeof(params);
    params.pList = pList;
    params.i = i;
    params.hdcDst = hDC;
    params.rgbBk = rgbBk;
    params.rgbFg = rgbFg;
    params.fStyle = fStyle;
    return params;
}

// Adds a bitmap made by colourAt and releases it.
int AddPicture(CNImageList &list, int iWidth, int iHeight, const std::function<COLORREF(int, int)> &colourAt,
               HBITMAP hMask = NULL)
{
    HBITMAP hBitmap = MakeBitmap(iWidth, iHeight, colourAt);
    int iFirst = list.Add(hBitmap, hMask);
    // The pictures are drawn long after this, so the list has to hold its own copy of the pixels.
    // A mask passed in stays with the caller, who deletes it.
    DeleteObject(hBitmap);
    return iFirst;
}

// A blue square (1..2, 1..2) on magenta.
COLORREF BlueSquare(int x, int y)
{
    // The x % 4 repeats the square every four columns, so an 8 pixel wide bitmap yields two equal
    // pictures. Pixel (0, 0) is magenta, which makes magenta the colour that a masked list leaves
    // out.
    return x % 4 >= 1 && x % 4 <= 2 && y >= 1 && y <= 2 ? BLUE : MAGENTA;
}

TEST(CNImageListTest, AddingGrowsTheStripsAndKeepsThePictures)
{
    CNImageList list;
    // Room for one picture with growth by one, so the three pictures of the first Add already
    // overflow the strip.
    ASSERT_EQ(1, list.Create(4, 4, ILC_COLOR24, 1, 1));
    const COLORREF aColours[] = {RED, GREEN, BLUE, WHITE, YELLOW};
    EXPECT_EQ(0, AddPicture(list, 12, 4, [&](int x, int) { return aColours[x / 4]; }));
    EXPECT_EQ(3, list.GetImageCount());
    // Nine columns hold two whole pictures and the ninth column is dropped. The % 2 keeps that
    // column inside the array: x = 8 gives index 3 and not 5.
    EXPECT_EQ(3, AddPicture(list, 9, 4, [&](int x, int) { return aColours[3 + x / 4 % 2]; }));
    EXPECT_EQ(5, list.GetImageCount());
    // Three columns do not make one picture. A failed Add returns -1 and leaves the count as it
    // was.
    EXPECT_EQ(-1, AddPicture(list, 3, 4, [](int, int) { return RED; }));
    EXPECT_EQ(-1, list.Add(NULL, NULL));
    EXPECT_EQ(5, list.GetImageCount());

    TestCanvas canvas(20, 4, BLACK);
    for (int i = 0; i < 5; ++i)
    {
        CNImageListDrawParams params = Params(&list, i, canvas.DC(), ILD_NORMAL);
        params.x = i * 4;
        ASSERT_EQ(1, CNImageList::DrawIndirect(&params)) << i;
        // Opposite corners are compared, so a picture shifted by one column while the strip grew
        // would show up.
        EXPECT_PIXEL(canvas, i * 4, 0, aColours[i]);
        EXPECT_PIXEL(canvas, i * 4 + 3, 3, aColours[i]);
    }
}

TEST(CNImageListTest, DrawRefusesShortRecordsMissingListsAndOutsideIndexes)
{
    CNImageList list;
    ASSERT_EQ(1, list.Create(4, 4, ILC_COLOR24, 2, 0));
    ASSERT_EQ(0, AddPicture(list, 8, 4, [](int, int) { return RED; }));
    CNImageList uncreated;
    TestCanvas canvas(4, 4, GREEN);

    CNImageListDrawParams shortRecord = Params(&list, 0, canvas.DC(), ILD_NORMAL);
    // Only the size field differs from a drawable record, so the refusal can come from nothing
    // else.
    shortRecord.cbSize = 56;
    // The list holds pictures 0 and 1, which makes -1 and 2 the nearest indexes outside it.
    const CNImageListDrawParams aRefused[] = {
        shortRecord,
        Params(NULL, 0, canvas.DC(), ILD_NORMAL),
        Params(&uncreated, 0, canvas.DC(), ILD_NORMAL),
        Params(&list, -1, canvas.DC(), ILD_NORMAL),
        Params(&list, 2, canvas.DC(), ILD_NORMAL),
    };
    for (const CNImageListDrawParams &params : aRefused)
        EXPECT_EQ(0, CNImageList::DrawIndirect(&params)) << "picture " << params.i;
    EXPECT_EQ(0, CNImageList::DrawIndirect(NULL));
    // The canvas keeps its fill colour, so the refusals happened before anything was drawn.
    EXPECT_PIXEL(canvas, 1, 1, GREEN);
    EXPECT_EQ(0, list.Create(0, 4, ILC_COLOR24, 1, 1));
}

TEST(CNImageListTest, PartOfAPicture)
{
    CNImageList list;
    ASSERT_EQ(1, list.Create(4, 4, ILC_COLOR24, 1, 0));
    ASSERT_EQ(0, AddPicture(list, 4, 4, BlueSquare));
    TestCanvas canvas(4, 4, GREEN);
    CNImageListDrawParams params = Params(&list, 0, canvas.DC(), ILD_NORMAL);
    // Source pixels (1..2, 1..2), the blue ones, land at (0..1, 0..1). Pixel (2, 2) lies outside
    // the 2x2 part and stays green.
    params.cx = params.cy = 2;
    params.xBitmap = params.yBitmap = 1;
    ASSERT_EQ(1, CNImageList::DrawIndirect(&params));
    EXPECT_PIXEL(canvas, 0, 0, BLUE);
    EXPECT_PIXEL(canvas, 1, 1, BLUE);
    EXPECT_PIXEL(canvas, 2, 2, GREEN);
}

TEST(CNImageListTest, MaskLeavesOutTheTopLeftColour)
{
    // One row per way to choose the background. A given rgbBk wins over the list colour,
    // CLR_DEFAULT falls back to the list colour, and CLR_NONE or ILD_TRANSPARENT lets the green
    // canvas show.
    struct Case
    {
        const char *szWhat;
        UINT uFlags;
        UINT fStyle;
        COLORREF crListBk;
        COLORREF rgbBk;
        // Expected at (0, 0) and (3, 2), where the picture is magenta.
        COLORREF crAround;
        // Expected at (1, 1) and (2, 2), inside the blue square.
        COLORREF crInside;
    } aCases[] = {
        {"no background colour", ILC_MASK, ILD_NORMAL, CLR_NONE, CLR_DEFAULT, GREEN, BLUE},
        {"list background", ILC_MASK, ILD_NORMAL, RED, CLR_DEFAULT, RED, BLUE},
        {"given background", ILC_MASK, ILD_NORMAL, RED, WHITE, WHITE, BLUE},
        {"given none", ILC_MASK, ILD_NORMAL, RED, CLR_NONE, GREEN, BLUE},
        {"transparent", ILC_MASK, ILD_TRANSPARENT, RED, CLR_DEFAULT, GREEN, BLUE},
        {"mask", ILC_MASK, ILD_MASK, RED, CLR_DEFAULT, WHITE, BLACK},
        {"transparent mask", ILC_MASK, ILD_MASK | ILD_TRANSPARENT, RED, CLR_DEFAULT, GREEN, BLACK},
        {"no mask strip", ILC_COLOR24, ILD_TRANSPARENT, CLR_NONE, CLR_DEFAULT, MAGENTA, BLUE},
        {"mask flag without a mask strip", ILC_COLOR24, ILD_MASK, CLR_NONE, CLR_DEFAULT, MAGENTA, BLUE},
    };
    for (const Case &c : aCases)
    {
        CNImageList list;
        ASSERT_EQ(1, list.Create(4, 4, c.uFlags, 1, 1));
        // No mask bitmap is given, so a list with ILC_MASK derives its mask from the top left
        // colour.
        ASSERT_EQ(0, AddPicture(list, 4, 4, BlueSquare));
        list.SetBkColor(c.crListBk);
        TestCanvas canvas(4, 4, GREEN);
        CNImageListDrawParams params = Params(&list, 0, canvas.DC(), c.fStyle, c.rgbBk);
        ASSERT_EQ(1, CNImageList::DrawIndirect(&params)) << c.szWhat;
        SCOPED_TRACE(c.szWhat);
        EXPECT_PIXEL(canvas, 0, 0, c.crAround);
        EXPECT_PIXEL(canvas, 3, 2, c.crAround);
        EXPECT_PIXEL(canvas, 1, 1, c.crInside);
        EXPECT_PIXEL(canvas, 2, 2, c.crInside);
    }
}

TEST(CNImageListTest, GivenMaskBitmapIsUsed)
{
    CNImageList list;
    ASSERT_EQ(1, list.Create(4, 4, ILC_MASK, 1, 1));
    // CreateBitmap takes rows padded to 16 bits. The low byte comes first in memory, so the two
    // high bits of 0xC0 are columns 0 and 1.
    const WORD aRows[4] = {0xC0, 0xC0, 0xC0, 0xC0};  // the two left columns transparent
    HBITMAP hMask = CreateBitmap(4, 4, 1, 1, aRows);
    // The picture is blue throughout. A mask derived from its top left colour would hide all of
    // it, so blue at (2, 0) proves that the given mask was used.
    ASSERT_EQ(0, AddPicture(list, 4, 4, [](int, int) { return BLUE; }, hMask));
    DeleteObject(hMask);
    TestCanvas canvas(4, 4, GREEN);
    CNImageListDrawParams params = Params(&list, 0, canvas.DC(), ILD_TRANSPARENT);
    ASSERT_EQ(1, CNImageList::DrawIndirect(&params));
    EXPECT_PIXEL(canvas, 0, 0, GREEN);
    EXPECT_PIXEL(canvas, 1, 3, GREEN);
    EXPECT_PIXEL(canvas, 2, 0, BLUE);
    EXPECT_PIXEL(canvas, 3, 3, BLUE);
}

// The picture-button list: screen depth, no mask strip, room for 1 + 5, a
// blue background colour; the whole picture is blended.
TEST(CNImageListTest, BlendPatternsWithoutMask)
{
    CNImageList list;
    ASSERT_EQ(1, list.Create(8, 8, ILC_COLORDDB, 1, 5));
    ASSERT_EQ(0, AddPicture(list, 8, 8, [](int, int) { return YELLOW; }));
    // A COLORREF keeps blue in its high byte, hence 0xFF0000. Without a mask strip the picture
    // covers this colour completely.
    list.SetBkColor(0xFF0000);
    struct
    {
        UINT fStyle;
        const BYTE *pPattern;
    } aBlends[] = {{ILD_BLEND25, BLEND25}, {ILD_BLEND50, BLEND50}};
    for (const auto &blend : aBlends)
    {
        TestCanvas canvas(8, 8, GREEN);
        CNImageListDrawParams params = Params(&list, 0, canvas.DC(), blend.fStyle, CLR_DEFAULT, RED);
        ASSERT_EQ(1, CNImageList::DrawIndirect(&params));
        int nRed = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // A set bit takes the blend colour whole and a clear bit keeps the picture; no
                // colours are mixed within a pixel.
                EXPECT_PIXEL(canvas, x, y, PatternBit(blend.pPattern, x, y) ? RED : YELLOW);
                nRed += canvas.At(x, y) == RED;
            }
        // 16 of 64 pixels are a quarter and 32 are a half.
        EXPECT_EQ(blend.fStyle == ILD_BLEND25 ? 16 : 32, nRed);
    }
}

TEST(CNImageListTest, BlendWithMaskTouchesOnlyThePicture)
{
    CNImageList list;
    ASSERT_EQ(1, list.Create(8, 8, ILC_MASK, 1, 0));
    auto square = [](int x, int y) { return x >= 2 && x <= 5 && y >= 2 && y <= 5 ? BLUE : MAGENTA; };
    ASSERT_EQ(0, AddPicture(list, 8, 8, square));
    TestCanvas canvas(8, 8, GREEN);
    CNImageListDrawParams params = Params(&list, 0, canvas.DC(), ILD_TRANSPARENT | ILD_BLEND50, CLR_DEFAULT, RED);
    ASSERT_EQ(1, CNImageList::DrawIndirect(&params));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // The mask is asked before the pattern. Pixel (1, 0) has its bit set but lies outside
            // the square and stays green; inside, (3, 2) turns red and (2, 2) stays blue.
            COLORREF crExpected = square(x, y) == MAGENTA ? GREEN : PatternBit(BLEND50, x, y) ? RED : BLUE;
            EXPECT_PIXEL(canvas, x, y, crExpected);
        }
}

TEST(CNImageListTest, BlendColourDefaultIsHighlightAndNoneIsTheTarget)
{
    CNImageList list;
    ASSERT_EQ(1, list.Create(8, 8, ILC_COLORDDB, 1, 5));
    ASSERT_EQ(0, AddPicture(list, 8, 8, [](int, int) { return YELLOW; }));
    TestCanvas canvas(16, 8, GREEN);
    CNImageListDrawParams highlight = Params(&list, 0, canvas.DC(), ILD_BLEND50, CLR_DEFAULT, CLR_DEFAULT);
    CNImageListDrawParams target = Params(&list, 0, canvas.DC(), ILD_BLEND50, CLR_DEFAULT, CLR_NONE);
    // Eight columns are one full tile, so the second picture meets the same pattern bits as the
    // first.
    target.x = 8;
    ASSERT_EQ(1, CNImageList::DrawIndirect(&highlight));
    ASSERT_EQ(1, CNImageList::DrawIndirect(&target));
    EXPECT_PIXEL(canvas, 1, 0, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_PIXEL(canvas, 0, 0, YELLOW);
    EXPECT_PIXEL(canvas, 9, 0, GREEN);
    EXPECT_PIXEL(canvas, 8, 0, YELLOW);
    EXPECT_PIXEL(canvas, 8, 1, GREEN);
}

TEST(CNImageListTest, OverlayIsLaidOverThePicture)
{
    CNImageList list;
    ASSERT_EQ(1, list.Create(4, 4, ILC_MASK, 2, 0));
    // Picture 0: the blue square; picture 1: white dots at (2, 2) and (3, 3).
    ASSERT_EQ(0, AddPicture(list, 8, 4, [](int x, int y) {
        if (x < 4)
            return BlueSquare(x, y);
        // Columns 4..7 belong to picture 1, so x = 6 is its column 2 and x = 7 its column 3.
        return (x == 6 && y == 2) || (x == 7 && y == 3) ? WHITE : MAGENTA;
    }));
    // The second argument is the overlay slot: 0 and 16 are refused. The third call fails because
    // picture 2 does not exist.
    EXPECT_EQ(0, list.SetOverlayImage(1, 0));
    EXPECT_EQ(0, list.SetOverlayImage(1, 16));
    EXPECT_EQ(0, list.SetOverlayImage(2, 1));
    ASSERT_EQ(1, list.SetOverlayImage(1, 1));

    TestCanvas canvas(8, 4, GREEN);
    CNImageListDrawParams masked = Params(&list, 0, canvas.DC(), ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1));
    CNImageListDrawParams image = Params(&list, 0, canvas.DC(), ILD_TRANSPARENT | ILD_IMAGE | INDEXTOOVERLAYMASK(1));
    image.x = 4;
    ASSERT_EQ(1, CNImageList::DrawIndirect(&masked));
    ASSERT_EQ(1, CNImageList::DrawIndirect(&image));
    EXPECT_PIXEL(canvas, 0, 0, GREEN);
    EXPECT_PIXEL(canvas, 1, 1, BLUE);
    // The dot at (2, 2) covers blue, while the one at (3, 3) shows where picture 0 itself is
    // transparent.
    EXPECT_PIXEL(canvas, 2, 2, WHITE);
    EXPECT_PIXEL(canvas, 3, 3, WHITE);
    // ILD_IMAGE: the overlay's own pixels are added without its mask.
    EXPECT_PIXEL(canvas, 4, 0, WHITE);
    // Blue joined with the overlay's magenta stays magenta. At (4, 0) the same magenta meets the
    // green target, and the channels fill up to white.
    EXPECT_PIXEL(canvas, 5, 1, MAGENTA);
    EXPECT_PIXEL(canvas, 6, 2, WHITE);

    // An empty overlay slot draws the picture alone.
    CNImageListDrawParams empty = Params(&list, 0, canvas.DC(), ILD_TRANSPARENT | INDEXTOOVERLAYMASK(2));
    ASSERT_EQ(1, CNImageList::DrawIndirect(&empty));
    // This pixel was white from the first draw, so blue proves that the picture was drawn again
    // without a dot.
    EXPECT_PIXEL(canvas, 2, 2, BLUE);
}

TEST(CNImageListTest, DrawingAndGrowingReleaseWhatTheyCreate)
{
    HBITMAP hPictures = MakeBitmap(8, 4, BlueSquare);
    TestCanvas canvas(4, 4, GREEN);
    GdiReserve reserve(40);
    // Objects left behind in one round would pile up over a hundred rounds until a call fails; the
    // message then names the round.
    for (int i = 0; i < 100; ++i)
    {
        CNImageList list;
        ASSERT_EQ(1, list.Create(4, 4, ILC_MASK, 1, 1)) << i;
        ASSERT_EQ(0, list.Add(hPictures, NULL)) << i;
        // Two more pictures follow 0 and 1, so the strips grow again while they already hold
        // pictures.
        ASSERT_EQ(2, list.Add(hPictures, NULL)) << i;
        ASSERT_EQ(1, list.SetOverlayImage(3, 1));
        // The styles lead through plain, masked, blended and overlay drawing, each of which may
        // need its own temporary objects.
        const UINT aStyles[] = {ILD_NORMAL, ILD_TRANSPARENT | ILD_BLEND25 | INDEXTOOVERLAYMASK(1),
                                ILD_BLEND50 | ILD_IMAGE | INDEXTOOVERLAYMASK(1), ILD_MASK | INDEXTOOVERLAYMASK(1)};
        for (UINT fStyle : aStyles)
        {
            // CLR_NONE as blend colour also takes the way that blends with the target.
            CNImageListDrawParams params = Params(&list, 2, canvas.DC(), fStyle, CLR_DEFAULT, CLR_NONE);
            ASSERT_EQ(1, CNImageList::DrawIndirect(&params)) << i << " style " << fStyle;
        }
    }
    DeleteObject(hPictures);
}
}
