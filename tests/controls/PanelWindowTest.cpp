/*
 * Builds images, group boxes, animations and frames from script lines, creates them as real
 * windows and checks what Windows reports about them: class, style, place, id, font, pixels and
 * messages. Most tests parse a control, create it under the fixture's parent window and then
 * compare the control's own fields with the window. Control ids are handed out from a running
 * counter that starts at FIRST_CONTROL_ID, so the order of creation decides the ids expected
 * later. Global group boxes and frames share one window through lists in the engine's global
 * dialog, which their tests empty before the controls go away. The mouse and animation tests
 * depend on real input and real time.
 */
#include "tests/controls/ControlWindowFixture.h"

#include "base/ResultCodes.h"
#include "controls/CNAnimation.h"
#include "controls/CNBitmap.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNGroupBox.h"
#include "controls/CNImage.h"
#include "tests/controls/DialogBodyFixture.h"
#include "tests/controls/TestCanvas.h"
#include "tests/support/TempDir.h"

#include <commctrl.h>

namespace
{
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF MAGENTA = RGB(255, 0, 255);
const COLORREF WHITE = RGB(255, 255, 255);

// The size of the program's IDB_LOGO picture and of the IDA_COPY_FILE clip.
const int LOGO_SIZE = 64;
const int CLIP_WIDTH = 160;
const int CLIP_HEIGHT = 60;

DWORD StyleOf(HWND hWnd)
{
    // The cast makes the value unsigned like the WS_ constants. WS_POPUP is the top bit, so a
    // signed value would turn negative in comparisons.
    return static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
}

SIZE ClientSize(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    // A client rectangle starts at 0,0, so right and bottom are already the width and height.
    SIZE size = {rc.right, rc.bottom};
    return size;
}

// The window's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND hWnd)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    // The count of 2 converts both corners of the rectangle. For an owned top-level window
    // GetParent gives the owner rather than a containing window, so the result is a place inside
    // the parent only for child windows.
    MapWindowPoints(NULL, GetParent(hWnd), reinterpret_cast<POINT *>(&rc), 2);
    return rc;
}
}

// --- images --------------------------------------------------------------------------

TEST_F(ControlWindowTest, ImageResourceWithoutSizeTakesTheBitmapsSize)
{
    // The position is 12,14, and the size 0 0 leaves it to the picture: the window and the
    // control's stored width both have to become 64.
    std::unique_ptr<CNImage> pLogo = Read<CNImage>("IMAGE 'logo' \"IDB_LOGO\" TOOLTIP'Lumvane' 12 14 0 0");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pLogo));
    HWND hLogo = pLogo->m_hWnd;
    ASSERT_NE(nullptr, hLogo);
    EXPECT_EQ(BITMAP_CLASS_NAME, ClassOf(hLogo));
    EXPECT_EQ(FIRST_CONTROL_ID, GetDlgCtrlID(hLogo));
    EXPECT_EQ(LOGO_SIZE, ClientSize(hLogo).cx);
    EXPECT_EQ(LOGO_SIZE, ClientSize(hLogo).cy);
    EXPECT_EQ(LOGO_SIZE, pLogo->Geometry(ControlGeometry::WIDTH));
    RECT rcPlace = PlaceOf(hLogo);
    EXPECT_EQ(12, rcPlace.left);
    EXPECT_EQ(14, rcPlace.top);
    EXPECT_TRUE(IsWindowVisible(hLogo));
    EXPECT_EQ(pLogo.get(), BaseControl::FromWindow(hLogo));
    EXPECT_EQ(1, SendMessageA(m_hToolTip, TTM_GETTOOLCOUNT, 0, 0));

    // The window shows the picture.
    CNBitmap reference;
    ASSERT_EQ(1, reference.LoadFromResource(NULL, "IDB_LOGO"));
    TestCanvas canvas(LOGO_SIZE, LOGO_SIZE, WHITE);
    reference.Draw(canvas.DC(), 0, 0);
    // Samples the diagonal at 8, 24, 40 and 56. The reference is drawn by CNBitmap itself, so the
    // comparison needs no knowledge of the picture's colours.
    for (int i = 8; i < LOGO_SIZE; i += 16)
        EXPECT_EQ(ColourText(canvas.At(i, i)), ColourText(PixelOf(hLogo, i, i))) << i;

    // The control's brush has the parent's class background colour, and is
    // its own: the class keeps its brush.
    LOGBRUSH logBrush;
    // GetObject copies the brush's description, which gives the colour to compare. The handles are
    // then compared separately, because two brushes of equal colour can still be different objects
    // with different owners.
    ASSERT_TRUE(GetObjectA(pLogo->m_hBackgroundBrush, sizeof(logBrush), &logBrush));
    EXPECT_EQ(ColourText(TEST_PARENT_COLOR), ColourText(logBrush.lbColor));
    EXPECT_NE(reinterpret_cast<ULONG_PTR>(pLogo->m_hBackgroundBrush), GetClassLongPtrA(m_hParent, GCLP_HBRBACKGROUND));
}

TEST_F(ControlWindowTest, ImageStretchedTransparentHiddenAndMissing)
{
    TempDir dir;
    // Forward slashes: a caption turns a backslash-r or backslash-n of a
    // folder name into a line break.
    std::string squares = dir / "squares.bmp";
    for (char &c : squares)
        if (c == '\\')
            c = '/';
    // A blue square on magenta.
    WriteBmp(squares, 20, 20, [](int x, int y) { return x >= 5 && x < 15 && y >= 5 && y < 15 ? BLUE : MAGENTA; });

    // The 20 by 20 picture grows five times in width and twice in height. Its blue square, 5 to 14
    // both ways, lands on x 25 to 74 and y 10 to 29, so 50,20 is blue and 10,20 is still magenta.
    std::unique_ptr<CNImage> pStretched = Read<CNImage>("IMAGE 's' \"" + squares + "\" 0 0 100 40,STRETCH");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pStretched));
    EXPECT_EQ(100, ClientSize(pStretched->m_hWnd).cx);
    EXPECT_EQ(40, ClientSize(pStretched->m_hWnd).cy);
    EXPECT_EQ(ColourText(BLUE), ColourText(PixelOf(pStretched->m_hWnd, 50, 20)));
    EXPECT_EQ(ColourText(MAGENTA), ColourText(PixelOf(pStretched->m_hWnd, 10, 20)));

    // Without STRETCH the declared 90 by 90 gives way to the picture's 20 by 20. The magenta at
    // 2,2 matches the transparent colour and lets the parent's background through.
    std::unique_ptr<CNImage> pCutOut =
        Read<CNImage>("IMAGE 't' \"" + squares + "\" 150 0 90 90,TRANSPARENT(255,0,255)");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pCutOut));
    EXPECT_EQ(20, ClientSize(pCutOut->m_hWnd).cx);
    EXPECT_EQ(ColourText(BLUE), ColourText(PixelOf(pCutOut->m_hWnd, 10, 10)));
    EXPECT_EQ(ColourText(TEST_PARENT_COLOR), ColourText(PixelOf(pCutOut->m_hWnd, 2, 2)));

    std::unique_ptr<CNImage> pHidden = Read<CNImage>("IMAGE 'h' \"" + squares + "\" 0 50 0 0,HIDE");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pHidden));
    EXPECT_FALSE(IsWindowVisible(pHidden->m_hWnd));
    pHidden->Show();
    EXPECT_TRUE(IsWindowVisible(pHidden->m_hWnd));

    // A picture that is nowhere: the window keeps its size and shows nothing.
    std::unique_ptr<CNImage> pMissing = Read<CNImage>("IMAGE 'm' \"missing.bmp\" 0 100 40 30");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pMissing));
    EXPECT_EQ(40, ClientSize(pMissing->m_hWnd).cx);
    EXPECT_EQ(nullptr, pMissing->m_pBitmap->Handle());
    // The colour is not checked; the call is here to have the window looked at while its bitmap
    // has no handle.
    PixelOf(pMissing->m_hWnd, 1, 1);
}

TEST_F(ControlWindowTest, CustomImageHasNoWindowAndInvalidatesExactlyItsBitmap)
{
    std::unique_ptr<CNImage> pBanner =
        Read<CNImage>("IMAGE 'banner' \"IDB_LOGO\" 5 7 0 0,CUSTOM,TRANSPARENT(204,204,204)");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pBanner));
    EXPECT_EQ(nullptr, pBanner->m_hWnd);
    EXPECT_EQ(0u, pBanner->m_uId);
    // With no window there is no id to use up, so the counter stays where it was and the next
    // control gets the first id.
    EXPECT_EQ(FIRST_CONTROL_ID, m_iNewIDNum);
    ASSERT_NE(nullptr, pBanner->m_pBitmap);
    ASSERT_EQ(LOGO_SIZE, pBanner->m_pBitmap->Width());
    EXPECT_TRUE(pBanner->IsVisible());

    // The picture is 64 pixels each way, so the area runs from 5,7 to 69,71, with the right and
    // bottom edges excluded.
    const RECT rcBitmap = {5, 7, 5 + LOGO_SIZE, 7 + LOGO_SIZE};
    const struct
    {
        const char *szWhat;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // call. The image starts visible and the rows alternate between hiding and showing, so
        // every call really changes the state.
        void (*pfnCall)(CNImage &);
        int bVisible;
    } calls[] = {
        {"Hide", [](CNImage &image) { image.Hide(); }, 0},
        {"Show", [](CNImage &image) { image.Show(); }, 1},
        {"ShowCmd(SW_HIDE)", [](CNImage &image) { image.ShowCmd(SW_HIDE); }, 0},
        {"ShowCmd(SW_SHOWNA)", [](CNImage &image) { image.ShowCmd(SW_SHOWNA); }, 1},
    };
    for (const auto &call : calls)
    {
        // The parent's pending update area is emptied first; otherwise GetUpdateRect would return
        // the union with older damage and the exact comparison would fail. It returns zero for an
        // empty area, which catches a call that invalidates nothing.
        UpdateWindow(m_hParent);
        ValidateRect(m_hParent, NULL);
        call.pfnCall(*pBanner);
        RECT rcUpdate;
        ASSERT_TRUE(GetUpdateRect(m_hParent, &rcUpdate, FALSE)) << call.szWhat;
        EXPECT_TRUE(EqualRect(&rcBitmap, &rcUpdate))
            << call.szWhat << ": " << rcUpdate.left << "," << rcUpdate.top << "," << rcUpdate.right << ","
            << rcUpdate.bottom;
        EXPECT_EQ(call.bVisible, pBanner->m_bVisible) << call.szWhat;
    }

    // The dialog's painting draws it, with its transparent colour, while it
    // is visible.
    TestCanvas canvas(80, 80, BLUE);
    pBanner->Paint(canvas.DC());
    EXPECT_PIXEL(canvas, 0, 0, BLUE);
    // With the image at 5,7 this is the picture's pixel 1,1, which has the transparent colour, so
    // the canvas blue stays. The count below proves that other pixels were drawn: more than 200 of
    // the 4096 must differ from blue.
    EXPECT_PIXEL(canvas, 6, 8, BLUE);
    int nDrawn = 0;
    for (int y = 7; y < 7 + LOGO_SIZE; ++y)
        for (int x = 5; x < 5 + LOGO_SIZE; ++x)
            if (canvas.At(x, y) != BLUE)
                ++nDrawn;
    EXPECT_GT(nDrawn, 200);

    pBanner->Hide();
    TestCanvas hidden(80, 80, BLUE);
    pBanner->Paint(hidden.DC());
    for (int i = 0; i < 80; i += 4)
        EXPECT_PIXEL(hidden, i, i, BLUE);

    // Painted by the parent, as the frame does.
    pBanner->Show();
    // The parent paints the images in this list. Point 37,39 is the picture's pixel 32,32 and must
    // match the canvas drawn earlier, while 6,8 is transparent and shows the parent's own colour.
    PaintedImages().push_back(pBanner.get());
    EXPECT_EQ(ColourText(canvas.At(37, 39)), ColourText(PixelOf(m_hParent, 37, 39)));
    EXPECT_EQ(ColourText(TEST_PARENT_COLOR), ColourText(PixelOf(m_hParent, 6, 8)));
}

TEST_F(ControlWindowTest, ImageWindowTellsItsParentAboutTheMouse)
{
    std::unique_ptr<CNImage> pLogo = Read<CNImage>("IMAGE 'logo' \"IDB_LOGO\" 10 10 0 0");
    // A window that appears under the cursor gets a mouse move: the cursor is
    // away before the image is made, and the image has seen no mouse when the
    // recording starts.
    MoveMouseAway();
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pLogo));
    HWND hLogo = pLogo->m_hWnd;
    Pump();
    // The flag is cleared on a timer tick, not by a message at the moment the mouse leaves. The
    // limit of 20 ticks keeps a stuck flag from hanging the test. Only after this are the recorded
    // commands cleared, so an early in or out notice cannot count.
    for (int iTick = 0; iTick < 20 && pLogo->m_bMouseInside; ++iTick)
        ASSERT_TRUE(PumpUntilHandled(hLogo, WM_TIMER));
    Pump();
    Commands().clear();
    // The mouse comes over the image; moving on inside tells nothing new.
    MouseTo(hLogo, 10, 10);
    ASSERT_TRUE(PumpUntilHandled(hLogo, WM_MOUSEMOVE));
    // The move must differ from the last position to be a real move. It is handled like the first
    // one, yet the expected list holds a single IMAGE_MOUSE_IN, since the flag is already set.
    MouseTo(hLogo, 11, 10);
    ASSERT_TRUE(PumpUntilHandled(hLogo, WM_MOUSEMOVE));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntilHandled(hLogo, WM_LBUTTONDOWN));
    // Pressing captures the mouse, so the release reaches the image even if the cursor has moved
    // off it. The capture has to be given back on release, or other windows would get no mouse
    // input.
    EXPECT_EQ(hLogo, GetCapture());
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntilHandled(hLogo, WM_LBUTTONUP));
    EXPECT_EQ(nullptr, GetCapture());
    // A tick while the mouse is inside changes nothing; the first tick after
    // it left tells.
    ASSERT_TRUE(PumpUntilHandled(hLogo, WM_TIMER));
    EXPECT_EQ(1, pLogo->m_bMouseInside);
    // Real input reaches the system in its own time: a tick that comes
    // before the move has arrived still sees the mouse inside.
    MoveMouseAway();
    for (int iTick = 0; iTick < 20 && pLogo->m_bMouseInside; ++iTick)
        ASSERT_TRUE(PumpUntilHandled(hLogo, WM_TIMER));
    Pump();

    const WORD aExpected[] = {IMAGE_MOUSE_IN, IMAGE_MOUSE_DOWN, IMAGE_MOUSE_UP, IMAGE_MOUSE_OUT};
    // Stops the test on a wrong count, because the loop below uses the same index for the four
    // expected codes and would read past them.
    ASSERT_EQ(4u, Commands().size());
    for (size_t i = 0; i < Commands().size(); ++i)
    {
        // Same layout as WM_COMMAND: the control id in the low word, the notification code in the
        // high word, and the window handle in the other parameter.
        EXPECT_EQ(static_cast<WPARAM>(MAKEWPARAM(pLogo->m_uId, aExpected[i])), Commands()[i].first) << i;
        EXPECT_EQ(reinterpret_cast<LPARAM>(hLogo), Commands()[i].second) << i;
    }
    EXPECT_EQ(0, pLogo->m_bMouseInside);
}

// --- group boxes -----------------------------------------------------------------------

TEST_F(ControlWindowTest, GroupBoxLendsItsWindowToItsPanelAndPassesTheInnerEventsOn)
{
    ParsedBody body("GROUP_BOX 'g_options' \"Options\" 10 10 200 100,BACKGROUND(0,0,255),TEXT_COLOR(255,0,0)\n"
                    "CHECK_BOX 'quick_launch' \"Quick Launch\" 8 20 150 20 ACTION ()\n"
                    "END_GROUP_BOX\n");
    ASSERT_EQ(1, body.dialog.m_arGroupBoxes.GetSize());
    CNGroupBox *pGroup = body.dialog.m_arGroupBoxes[0];
    ASSERT_NE(nullptr, pGroup->m_pInnerPanel);
    ASSERT_EQ(1, pGroup->m_pInnerPanel->m_arCheckBoxes.GetSize());
    CNCheckBox *pInner = pGroup->m_pInnerPanel->m_arCheckBoxes[0];

    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pGroup));
    HWND hGroup = pGroup->m_hWnd;
    EXPECT_STRCASEEQ("BUTTON", ClassOf(hGroup).c_str());
    // Button types are numbers in the low bits, not separate flags, so the type has to be masked
    // out and compared as a whole.
    EXPECT_EQ(static_cast<DWORD>(BS_GROUPBOX), StyleOf(hGroup) & BS_TYPEMASK);
    EXPECT_EQ(FIRST_CONTROL_ID, GetDlgCtrlID(hGroup));
    EXPECT_TRUE(IsWindowVisible(hGroup));
    // The panel has no window of its own; it borrows the group box's handle, which then serves as
    // the parent for the controls inside it. The group box must therefore be created before its
    // inner controls.
    EXPECT_EQ(hGroup, pGroup->m_pInnerPanel->m_hWnd);
    EXPECT_EQ(m_font.Normal(), reinterpret_cast<HFONT>(SendMessageA(hGroup, WM_GETFONT, 0, 0)));

    // The engine creates the inner controls inside the group box.
    ASSERT_EQ(EVERYTHING_IS_OK, pInner->iCreate(m_iNewIDNum, pGroup->m_pInnerPanel->m_hWnd, m_hToolTip, &m_font,
                                                &m_engine));
    EXPECT_EQ(hGroup, GetParent(pInner->m_hWnd));
    // Measured from the group box, not from the dialog: the check box keeps its declared 8,
    // although the group box itself stands at 10.
    RECT rcInner = PlaceOf(pInner->m_hWnd);
    EXPECT_EQ(8, rcInner.left);
    // A button sends its click to its direct parent, here the group box. It reaches the recorded
    // commands only because the group box hands it on. The id is the second one, as the group box
    // took the first.
    SendMessageA(pInner->m_hWnd, BM_CLICK, 0, 0);
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ(static_cast<WPARAM>(MAKEWPARAM(FIRST_CONTROL_ID + 1, BN_CLICKED)), Commands()[0].first);
    EXPECT_EQ(reinterpret_cast<LPARAM>(pInner->m_hWnd), Commands()[0].second);

    // Colour requests of the inner controls reach the dialog too.
    HDC hDC = GetDC(pInner->m_hWnd);
    // Asks by hand the question a check box asks while painting. The group box would answer with a
    // default brush if it did not pass the request on; the hollow brush shows that the answer
    // comes from the other side.
    LRESULT lBrush = SendMessageA(hGroup, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                  reinterpret_cast<LPARAM>(pInner->m_hWnd));
    ReleaseDC(pInner->m_hWnd, hDC);
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH)), lBrush);

    // Owner-drawn buttons inside it are painted by the dialog.
    std::unique_ptr<CNButton> pRed = Read<CNButton>("BUTTON 'b' \"MMMM\" 20 45 120 40,TEXT_COLOR(255,0,0),BIGBOLD");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pRed));
    // The button is created under the test parent and moved afterwards, so from here on its
    // requests to be drawn go to the group box. Nothing but the text is red, so red pixels prove
    // that the request was passed on and carried out.
    SetParent(pRed->m_hWnd, hGroup);
    PixelOf(pRed->m_hWnd, 0, 0);
    int nRed = 0;
    HDC hButtonDC = GetDC(pRed->m_hWnd);
    for (int y = 8; y < 32; ++y)
        for (int x = 20; x < 100; ++x)
            nRed += GetPixel(hButtonDC, x, y) == RGB(255, 0, 0);
    ReleaseDC(pRed->m_hWnd, hButtonDC);
    EXPECT_GT(nRed, 40);

    // The group box's own colours.
    TestCanvas canvas(4, 4, WHITE);
    // One call has three effects: it returns the background brush, sets the text colour on the
    // given device context and makes the text background transparent. All three are read back.
    EXPECT_EQ(pGroup->m_hBackgroundBrush, pGroup->iSetColor(canvas.DC(), hGroup));
    EXPECT_EQ(ColourText(RGB(255, 0, 0)), ColourText(GetTextColor(canvas.DC())));
    EXPECT_EQ(TRANSPARENT, GetBkMode(canvas.DC()));

    // Lookups go into the inner panel.
    EXPECT_EQ(pInner, pGroup->GetBaseControl("quick_launch"));
    EXPECT_EQ(pInner, pGroup->GetBaseControl(pInner->m_hWnd));
    // The cast selects the lookup by id. Name, handle and id are separate overloads, and each has
    // to find the same inner control.
    EXPECT_EQ(pInner, pGroup->GetBaseControl(static_cast<UINT>(FIRST_CONTROL_ID + 1)));
    EXPECT_EQ(nullptr, pGroup->GetBaseControl("other"));
}

TEST_F(ControlWindowTest, GroupBoxHiddenPlainAndRefusedLookups)
{
    TempDir dir(true);
    // The log starts out empty, so the list compared at the end holds this test's messages only.
    dir.Write("execution.log", "");
    std::unique_ptr<CNGroupBox> pHidden = Read<CNGroupBox>("GROUP_BOX 'g' \"Hidden\" 10 10 100 50,HIDE,BOLD");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pHidden));
    EXPECT_FALSE(IsWindowVisible(pHidden->m_hWnd));
    EXPECT_EQ(m_font.Bold(), reinterpret_cast<HFONT>(SendMessageA(pHidden->m_hWnd, WM_GETFONT, 0, 0)));
    TestCanvas canvas(4, 4, WHITE);
    // A group box without declared colours also returns null, but this is a normal answer and logs
    // nothing. The five refused calls below return null as well, so only the log tells the two
    // cases apart.
    EXPECT_EQ(nullptr, pHidden->iSetColor(canvas.DC(), pHidden->m_hWnd));

    EXPECT_EQ(nullptr, pHidden->GetBaseControl(""));
    EXPECT_EQ(nullptr, pHidden->GetBaseControl(static_cast<HWND>(NULL)));
    EXPECT_EQ(nullptr, pHidden->GetBaseControl(0u));
    EXPECT_EQ(nullptr, pHidden->iSetColor(NULL, pHidden->m_hWnd));
    EXPECT_EQ(nullptr, pHidden->iSetColor(canvas.DC(), NULL));
    std::vector<std::string> expected = {
        "ERROR: CNGroupBox::GetBaseControl-> !szControlName || !*szControlName-> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNGroupBox::GetBaseControl-> hControl -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNGroupBox::GetBaseControl-> iControlId-> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNGroupBox::iSetColor -> !hControlDC -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNGroupBox::iSetColor -> !hControl-> return PRECONDITIONS_NOT_VALID",
    };
    EXPECT_EQ(expected, LoggedMessages());
}

TEST_F(ControlWindowTest, GlobalGroupBoxTakesOverTheWindowOfItsFirstEntry)
{
    std::unique_ptr<CNGroupBox> pFirst = Read<CNGroupBox>("GROUP_BOX 'Global_opts' \"Options\" 10 10 100 50");
    std::unique_ptr<CNGroupBox> pSecond = Read<CNGroupBox>("GROUP_BOX 'Global_opts' \"Options\" 30 40 120 60");
    // The order matters: the first entry of that name is the one whose window is shared, and the
    // second control looks it up there when it is created.
    m_engine.GetGlobalDialog()->m_arGlobalGroupBoxes.Add(pFirst.get());
    m_engine.GetGlobalDialog()->m_arGlobalGroupBoxes.Add(pSecond.get());

    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pFirst));
    HWND hShared = pFirst->m_hWnd;
    // Hidden on purpose, so that the visibility check after the takeover proves the second control
    // showed the window again.
    ShowWindow(hShared, SW_HIDE);
    HWND hOtherParent = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 150, 300, 140, m_hParent, NULL,
                                        NULL, NULL);
    ASSERT_EQ(EVERYTHING_IS_OK, pSecond->iCreate(m_iNewIDNum, hOtherParent, m_hToolTip, &m_font, &m_engine));
    EXPECT_EQ(hShared, pSecond->m_hWnd);
    EXPECT_EQ(hOtherParent, GetParent(hShared));
    EXPECT_EQ(pSecond.get(), BaseControl::FromWindow(hShared));
    EXPECT_TRUE(IsWindowVisible(hShared));
    // The window now belongs to the other parent, so the place is relative to that one and has to
    // equal the second declaration, not the first.
    RECT rc = PlaceOf(hShared);
    EXPECT_EQ(30, rc.left);
    EXPECT_EQ(40, rc.top);
    EXPECT_EQ(120, rc.right - rc.left);

    // Once that window is gone, a new one is made and recorded in the entry.
    DestroyWindow(hShared);
    ASSERT_EQ(EVERYTHING_IS_OK, pSecond->iCreate(m_iNewIDNum, m_hParent, m_hToolTip, &m_font, &m_engine));
    EXPECT_NE(nullptr, pSecond->m_hWnd);
    // The new window is made through the second control, yet the first one's handle changes with
    // it. Without that, the entry would go on naming a destroyed window.
    EXPECT_EQ(pSecond->m_hWnd, pFirst->m_hWnd);
    // The list was given plain pointers to controls that end with this test, so it is emptied
    // while they still exist.
    m_engine.GetGlobalDialog()->m_arGlobalGroupBoxes.RemoveAll();
}

// --- animations ------------------------------------------------------------------------

TEST_F(ControlWindowTest, AnimationOpensTheBuiltInClipAndTakesItsSize)
{
    // The declared size of 300 by 200 is overruled by the clip: the window and the stored geometry
    // both become 160 by 60, while the position is kept.
    std::unique_ptr<CNAnimation> pCopy =
        Read<CNAnimation>("ANIMATION 'copy' \"IDA_COPY_FILE\" TOOLTIP'Copying' 20 30 300 200,CONTINUOUS");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pCopy));
    HWND hCopy = pCopy->m_hWnd;
    ASSERT_NE(nullptr, hCopy);
    EXPECT_EQ(ANIMATE_CLASSA, ClassOf(hCopy));
    EXPECT_EQ(pCopy.get(), BaseControl::FromWindow(hCopy));
    EXPECT_EQ(static_cast<UINT>(FIRST_CONTROL_ID), pCopy->m_uId);
    // The id is held by the control object only; the window itself has none. Code that has just
    // the handle gets to the control with FromWindow, not through the dialog id.
    EXPECT_EQ(0, GetDlgCtrlID(hCopy));
    RECT rc = PlaceOf(hCopy);
    EXPECT_EQ(20, rc.left);
    EXPECT_EQ(30, rc.top);
    EXPECT_EQ(CLIP_WIDTH, rc.right - rc.left);
    EXPECT_EQ(CLIP_HEIGHT, rc.bottom - rc.top);
    EXPECT_EQ(CLIP_WIDTH, pCopy->Geometry(ControlGeometry::WIDTH));
    EXPECT_EQ(CLIP_HEIGHT, pCopy->Geometry(ControlGeometry::HEIGHT));
    EXPECT_EQ(1, SendMessageA(m_hToolTip, TTM_GETTOOLCOUNT, 0, 0));

    // The first frame: both folders, the sheet in the left one.
    SendMessageA(hCopy, ACM_STOP, 0, 0);
    // Plays from frame 0 to frame 0 once, which leaves the first frame standing. The clip was
    // declared as continuous, so without the stop and this call the pixels would depend on the
    // moment of reading.
    SendMessageA(hCopy, ACM_PLAY, 1, MAKELPARAM(0, 0));
    const COLORREF FOLDER = RGB(240, 200, 40);
    const COLORREF FOLDER_LIGHT = RGB(255, 232, 130);
    const COLORREF BACKDROP = RGB(192, 192, 192);
    EXPECT_EQ(ColourText(FOLDER_LIGHT), ColourText(PixelOf(hCopy, 20, 48)));
    EXPECT_EQ(ColourText(FOLDER_LIGHT), ColourText(PixelOf(hCopy, CLIP_WIDTH - 20, 48)));
    EXPECT_EQ(ColourText(FOLDER), ColourText(PixelOf(hCopy, CLIP_WIDTH - 30, 34)));
    EXPECT_EQ(ColourText(BACKDROP), ColourText(PixelOf(hCopy, CLIP_WIDTH / 2, 50)));
}

namespace
{
// How often the flying sheet passes the middle of the clip within the time:
// the white of the sheet is the only white the clip has.
int SheetPassesInTheMiddle(HWND hClip, DWORD dwMilliseconds)
{
    int nPasses = 0;
    bool bSeen = false;
    // The difference of two unsigned tick counts stays right even when the counter wraps to zero
    // in between. The pause sets the sampling step of about 20 ms; a sheet that crossed the middle
    // faster could be missed.
    for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwMilliseconds; Sleep(20))
    {
        HDC hDC = GetDC(hClip);
        bool bWhite = false;
        for (int y = 0; y < CLIP_HEIGHT / 2 && !bWhite; ++y)
            bWhite = GetPixel(hDC, CLIP_WIDTH / 2, y) == WHITE;
        ReleaseDC(hClip, hDC);
        // Counts the change from no white to white, not the samples: seen, seen, gone, seen makes
        // two passes. A sheet that stays in the middle for several samples counts once.
        if (bWhite && !bSeen)
            ++nPasses;
        bSeen = bWhite;
    }
    return nPasses;
}
}

TEST_F(ControlWindowTest, AnimationPlaysOnceOrEndlessly)
{
    // The clip lasts one second.
    std::unique_ptr<CNAnimation> pOnce = Read<CNAnimation>("ANIMATION 'once' \"IDA_COPY_FILE\" 0 0 0 0,PLAY");
    std::unique_ptr<CNAnimation> pEndless =
        Read<CNAnimation>("ANIMATION 'endless' \"IDA_COPY_FILE\" 0 100 0 0,CONTINUOUS");
    std::unique_ptr<CNAnimation> pStill = Read<CNAnimation>("ANIMATION 'still' \"IDA_COPY_FILE\" 200 0 0 0");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pOnce));
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pEndless));
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pStill));
    // Watched first, because the clip has been running since its creation and a later start could
    // miss its only pass. In 2.5 seconds a repeating clip would pass at least twice, so exactly
    // one means it stopped.
    EXPECT_EQ(1, SheetPassesInTheMiddle(pOnce->m_hWnd, 2500));
    // At least two, not an exact number: this clip has been running during the previous watch, so
    // the phase in which the counting starts is not known.
    EXPECT_LE(2, SheetPassesInTheMiddle(pEndless->m_hWnd, 2500));
    EXPECT_EQ(0, SheetPassesInTheMiddle(pStill->m_hWnd, 300));
}

TEST_F(ControlWindowTest, AnimationWithoutItsClipStaysEmpty)
{
    std::unique_ptr<CNAnimation> pMissing = Read<CNAnimation>("ANIMATION 'm' \"nothing.avi\" 5 5 50 40,PLAY,BORDER");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pMissing));
    ASSERT_NE(nullptr, pMissing->m_hWnd);
    EXPECT_TRUE(StyleOf(pMissing->m_hWnd) & WS_BORDER);
    RECT rc = PlaceOf(pMissing->m_hWnd);
    EXPECT_EQ(5, rc.left);
    // The stored size must follow the real window, which need not have the declared 50 by 40. The
    // last check asks for a height below 40, so the declared value was not simply kept.
    EXPECT_EQ(rc.right - rc.left, pMissing->Geometry(ControlGeometry::WIDTH));
    EXPECT_EQ(rc.bottom - rc.top, pMissing->Geometry(ControlGeometry::HEIGHT));
    EXPECT_GT(40, pMissing->Geometry(ControlGeometry::HEIGHT));
}

// --- frames -----------------------------------------------------------------------------

namespace
{
// The panel class as the engine registers it, here only keeping its font.
LRESULT CALLBACK PanelProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const char *const FONT_PROPERTY = "PanelFont";
    switch (uMsg)
    {
    case WM_SETFONT:
        // The default window procedure does not remember a font, so the handle is kept as a
        // property of each window. That lets the tests read back which font a frame was given.
        SetPropA(hWnd, FONT_PROPERTY, reinterpret_cast<HANDLE>(wParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetPropA(hWnd, FONT_PROPERTY));
    case WM_NCDESTROY:
        // A window's properties have to be removed before it is gone, and this is the last message
        // it gets. The message still goes on to the default handling.
        RemovePropA(hWnd, FONT_PROPERTY);
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
}

class FrameWindowTest : public ControlWindowTest
{
protected:
    FrameWindowTest()
    {
        WNDCLASSA windowClass;
        ZeroMemory(&windowClass, sizeof(windowClass));
        // A window class lasts for the whole process, while this constructor runs for every test,
        // so the class is registered only the first time. The structure is zeroed beforehand,
        // which leaves the fields not set here empty.
        if (!GetClassInfoA(GetModuleHandleA(NULL), "FrameWizardClass", &windowClass))
        {
            windowClass.lpfnWndProc = PanelProc;
            windowClass.hInstance = GetModuleHandleA(NULL);
            windowClass.lpszClassName = "FrameWizardClass";
            RegisterClassA(&windowClass);
        }
    }
};

TEST_F(FrameWindowTest, FrameWindowStyleFollowsItsKind)
{
    const struct
    {
        const char *szLine;
        DWORD dwStyle;
        DWORD dwExStyle;
    } cases[] = {
        {"FRAME 'f' \"Panel\" 10 20 100 50", WS_CHILD | WS_VISIBLE | WS_CAPTION, 0},
        {"FRAME WINDOW 'f' \"Panel\" 10 20 100 50", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0},
        {"FRAME DIALOG_SYS 'f' \"Panel\" 10 20 100 50", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0},
        {"FRAME FLAT 'f' \"Panel\" 10 20 100 50", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0},
        {"FRAME FLAT 'f' \"Panel\" 10 20 100 50,HIDE", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0},
        {"FRAME POPUP 'f' \"Panel\" 10 20 100 50", WS_POPUP | WS_VISIBLE, 0},
        {"FRAME FLOATING 'f' \"Panel\" 10 20 100 50,NOT_CHILD", WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW},
    };
    for (const auto &c : cases)
    {
        ParsedBody body(std::string(c.szLine) + "\nEND_FRAME\n");
        ASSERT_EQ(1, body.dialog.m_arFrames.GetSize()) << c.szLine;
        DialogInfo *pFrame = body.dialog.m_arFrames[0];
        // Each row parses its own frame and restarts the ids, so every frame expects the same
        // first id whatever the rows before it did.
        int iNewIDNum = FIRST_CONTROL_ID;
        EXPECT_EQ(EVERYTHING_IS_OK, pFrame->iCreate(iNewIDNum, NULL, m_hParent, &body.engine, &m_font)) << c.szLine;
        HWND hFrame = pFrame->m_hWnd;
        ASSERT_NE(nullptr, hFrame) << c.szLine;
        EXPECT_EQ(static_cast<UINT>(FIRST_CONTROL_ID), pFrame->m_uId) << c.szLine;
        EXPECT_EQ(FIRST_CONTROL_ID + 1, iNewIDNum) << c.szLine;
        EXPECT_EQ("FrameWizardClass", ClassOf(hFrame)) << c.szLine;
        // The mask holds the expected bits plus child, popup and visible. Expected bits must be
        // set, and those three must be clear where a row does not list them: the row with HIDE
        // fails if the window is visible. Other bits that the system adds are ignored.
        EXPECT_EQ(c.dwStyle, StyleOf(hFrame) & (c.dwStyle | WS_CHILD | WS_POPUP | WS_VISIBLE)) << c.szLine;
        EXPECT_EQ(c.dwExStyle, static_cast<DWORD>(GetWindowLongA(hFrame, GWL_EXSTYLE)) & WS_EX_TOOLWINDOW)
            << c.szLine;
        EXPECT_EQ(pFrame, BaseControl::FromWindow(hFrame)) << c.szLine;
        EXPECT_EQ(m_hParent, pFrame->m_hParent) << c.szLine;
        if (c.dwStyle & WS_CHILD)
        {
            EXPECT_EQ(m_hParent, GetParent(hFrame)) << c.szLine;
            EXPECT_EQ(FIRST_CONTROL_ID, GetDlgCtrlID(hFrame)) << c.szLine;
            RECT rc = PlaceOf(hFrame);
            EXPECT_EQ(10, rc.left) << c.szLine;
            EXPECT_EQ(20, rc.top) << c.szLine;
        }
        else
        {
            // A top-level window has an owner instead of a parent. The argument that carries the
            // id of a child window means a menu here, so the id must not be passed on, and the
            // window must have no menu.
            EXPECT_EQ(m_hParent, GetWindow(hFrame, GW_OWNER)) << c.szLine;
            EXPECT_EQ(nullptr, GetMenu(hFrame)) << c.szLine;
        }
        DestroyWindow(hFrame);
    }
}

TEST_F(FrameWindowTest, FrameGetsTheNamedClassAndLogsAWindowItCannotMake)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    ParsedBody body("FRAME FLAT 'f' \"Panel\" 10 20 100 50\nEND_FRAME\n");
    DialogInfo *pFrame = body.dialog.m_arFrames[0];
    int iNewIDNum = FIRST_CONTROL_ID;
    EXPECT_EQ(EVERYTHING_IS_OK, pFrame->iCreate(iNewIDNum, TEST_PARENT_CLASS, m_hParent, &body.engine, NULL));
    EXPECT_EQ(TEST_PARENT_CLASS, ClassOf(pFrame->m_hWnd));
    DestroyWindow(pFrame->m_hWnd);

    // The return value is the success code even though no window was made, so a caller learns of
    // the failure only from the null handle and the log.
    EXPECT_EQ(EVERYTHING_IS_OK, pFrame->iCreate(iNewIDNum, "NoSuchFrameClass", m_hParent, &body.engine, NULL));
    EXPECT_EQ(nullptr, pFrame->m_hWnd);
    std::vector<std::string> messages = LoggedMessages();
    ASSERT_EQ(1u, messages.size());
    // Only the beginning and the end are compared, because the parent's handle printed between
    // them differs from run to run.
    EXPECT_EQ(0u, messages[0].find("ERROR: DialogInfo::iCreate -> !handle -> szClassName = NoSuchFrameClass , pParent = "));
    EXPECT_NE(std::string::npos, messages[0].find(" -> return EVERYTHING_IS_OK"));
}

TEST_F(FrameWindowTest, GlobalFrameTakesOverItsWindowInTheNextDialog)
{
    std::string text = "FRAME FLAT 'global_panel' \"Panel\" 10 20 100 50\nEND_FRAME\n";
    // Reading takes a writable, null-terminated buffer, so each dialog gets its own copy of the
    // text.
    std::vector<char> textA(text.begin(), text.end()), textB(text.begin(), text.end());
    textA.push_back('\0');
    textB.push_back('\0');
    DialogInfo dialogA, dialogB;
    FakeControlHost engine;
    int iIdA = FIRST_CONTROL_ID, iIdB = FIRST_CONTROL_ID, bGroupA = 0, bGroupB = 0;
    DialogInfo::SetupForErrorReport(textA.data(), NULL);
    dialogA.iReadBody(textA.data(), &engine, iIdA, bGroupA);
    dialogB.iReadBody(textB.data(), &engine, iIdB, bGroupB);
    DialogInfo::CloseErrorReport();
    // Both frames enter the global list while they are read, before any window exists. That is how
    // the second one can later find the window of the first.
    ASSERT_EQ(2, engine.GetGlobalDialog()->m_arGlobalFrames.GetSize());
    DialogInfo *pFrameA = dialogA.m_arFrames[0];
    DialogInfo *pFrameB = dialogB.m_arFrames[0];

    int iNewIDNum = FIRST_CONTROL_ID;
    ASSERT_EQ(EVERYTHING_IS_OK, pFrameA->iCreate(iNewIDNum, NULL, m_hParent, &engine, &m_font));
    HWND hShared = pFrameA->m_hWnd;
    ASSERT_NE(nullptr, hShared);
    EXPECT_EQ(m_font.Normal(), reinterpret_cast<HFONT>(SendMessageA(hShared, WM_GETFONT, 0, 0)));
    // The dialog is left: the global window is only hidden.
    ShowWindow(hShared, SW_HIDE);
    // The window taken over carries the id of its new frame.
    iNewIDNum = FIRST_CONTROL_ID + 7;
    ASSERT_EQ(EVERYTHING_IS_OK, pFrameB->iCreate(iNewIDNum, NULL, m_hParent, &engine, &m_font));
    EXPECT_EQ(hShared, pFrameB->m_hWnd);
    EXPECT_EQ(FIRST_CONTROL_ID + 7, GetDlgCtrlID(hShared));
    EXPECT_EQ(static_cast<UINT>(FIRST_CONTROL_ID + 7), pFrameB->m_uId);
    EXPECT_EQ(pFrameB, BaseControl::FromWindow(hShared));
    EXPECT_TRUE(IsWindowVisible(hShared));
    DestroyWindow(hShared);
    // The entries are frames that belong to the two dialogs, so the list is cleared while those
    // dialogs still exist.
    engine.GetGlobalDialog()->m_arGlobalFrames.RemoveAll();
}
