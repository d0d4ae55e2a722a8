// The lines of rebars, toolbars and pagers: what their blocks read, the
// lines they write back, their syntax errors, and where a dialog keeps and
// finds them.
#include "controls/CNButton.h"
#include "controls/CNCombo.h"
#include "controls/CNHeader.h"
#include "controls/CNPager.h"
#include "controls/CNRebar.h"
#include "controls/CNToolbar.h"
#include "controls/CNListView.h"
#include "controls/CNStatic.h"
#include "controls/CNToolbarItem.h"

#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "tests/controls/DialogBodyFixture.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Turns a null Ptr() into "", because building a std::string from a null pointer is undefined. A
// string that was never set therefore compares equal to an empty one.
std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

// The tests address parts of this body by position: toolbar 0 is 'edit' with the items redo,
// separator, combo and print at 0 to 3, and toolbar 1 is 'own' with its single item. Moving or
// adding a line shifts these indexes. BUTTON 'inside' stands between the toolbars, and BUTTON
// 'after' shows whether reading goes on past END_REBAR.
const char *const REBAR_BODY =
    "REBAR 'bar' \"tools at the bottom\"\n"
    "  TOOLBAR 'edit' 7 \"Standard\" RGB(10,20,30) 'band.bmp' LABEL 'Edit' minWidth='120' ,LARGE\n"
    "    STD_REDOW 'redo' \"Redo\" TOOLTIP 'Redo the last step' ,CHECKED ACTION: Redo (all)\n"
    "    // a note, not an item\n"
    "    SEPARATOR\n"
    "    COMBO 'zoom' \"100%\" \"200%\" 0 0 80 20\n"
    "    STD_PRINT 'print' \"\" ,DISABLE ACTION: Print\n"
    "  END_TOOLBAR\n"
    "  BUTTON 'inside'\n"
    "  TOOLBAR 'own' \"strip.bmp\" 16 15\n"
    "    CSM3 'third' \"Third\" TOOLTIP 'The third picture' ACTION: Third\n"
    "  END_TOOLBAR\n"
    "END_REBAR\n"
    "BUTTON 'after'\n";

// Flattens the items into one comparable list in their order. Separators have no name to compare,
// so they become "|", and a combo gets a prefix so that it can't pass for a button of the same
// name. An item of another type adds nothing, which makes the list shorter than the array.
Names ItemNames(const CNToolbar &toolbar)
{
    Names names;
    for (int i = 0; i < toolbar.m_arItems.GetSize(); ++i)
    {
        const CNToolbarItem *pItem = toolbar.m_arItems[i];
        switch (pItem->m_eType)
        {
        case CNToolbarItem::ITEM_BUTTON:
            names.push_back(Text(pItem->m_csName));
            break;
        case CNToolbarItem::ITEM_SEPARATOR:
            names.push_back("|");
            break;
        case CNToolbarItem::ITEM_COMBO:
            names.push_back("combo " + Text(pItem->m_pCombo->m_csName));
            break;
        }
    }
    return names;
}
}

TEST(BarsLineTest, RebarReadsItsToolbarsAndTheirItems)
{
    ParsedBody body(REBAR_BODY);
    const DialogInfo &d = body.dialog;
    // 'inside' must not turn up here: a button line within the rebar block doesn't reach the
    // dialog, while the line after END_REBAR does.
    EXPECT_EQ(Names{"after"}, ParsedBody::Names(d.m_arButtons));
    ASSERT_EQ(1, d.m_arRebars.GetSize());
    const CNRebar *pRebar = d.m_arRebars[0];
    EXPECT_EQ(KIND_REBAR, pRebar->m_iKind);
    EXPECT_TRUE(pRebar->bAtBottom());
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER |
                                 RBS_VARHEIGHT | CCS_BOTTOM),
              pRebar->m_dwStyle);
    EXPECT_EQ(static_cast<DWORD>(WS_EX_TOOLWINDOW), pRebar->m_dwExStyle);
    // The sum is 1 only when Find returns 0, so the rebar has to be the first entry of
    // m_arTestable. The cast is needed because pRebar points to const.
    EXPECT_EQ(1, d.m_arTestable.Find(const_cast<CNRebar *>(pRebar)) + 1);
    ASSERT_EQ((Names{"edit", "own"}), ParsedBody::Names(pRebar->m_arToolbars));

    const CNToolbar *pEdit = pRebar->m_arToolbars[0];
    EXPECT_TRUE(pEdit->bStandardImages());
    EXPECT_EQ(7, pEdit->m_iBandId);
    EXPECT_EQ(RGB(10, 20, 30), pEdit->m_crBand);
    // The body names just 'band.bmp', so the reader has put the pict folder in front. Searching
    // for a part of the path leaves whatever precedes that folder open.
    EXPECT_NE(std::string::npos, Text(pEdit->m_csBackground).find("pict\\band.bmp"));
    EXPECT_EQ("Edit", Text(pEdit->m_csLabel));
    EXPECT_EQ(120, pEdit->m_iMinWidth);
    EXPECT_TRUE(pEdit->HasStyle("LARGE"));
    // Four entries from five lines: the "//" line within the toolbar makes no item.
    EXPECT_EQ((Names{"redo", "|", "combo zoom", "print"}), ItemNames(*pEdit));
    const CNToolbarItem *pRedo = pEdit->m_arItems[0];
    EXPECT_EQ(KIND_TOOLBAR_ITEM, pRedo->m_iKind);
    EXPECT_EQ(STD_REDOW, pRedo->ImageIndex());
    EXPECT_EQ("Redo", Text(pRedo->m_csCaption));
    EXPECT_EQ("Redo the last step", Text(pRedo->m_csToolTip));
    EXPECT_TRUE(pRedo->HasStyle("CHECKED"));
    // The blank after "ACTION:" belongs to the stored action, hence the leading space in the
    // expected text.
    EXPECT_EQ(" Redo (all)", Text(pRedo->m_csAction));
    EXPECT_EQ(STD_PRINT, pEdit->m_arItems[3]->ImageIndex());
    // The combo's line ends in 0 0 80 20, and the third of these numbers is the width.
    EXPECT_EQ(80, pEdit->m_arItems[2]->m_pCombo->Geometry(ControlGeometry::WIDTH));

    const CNToolbar *pOwn = pRebar->m_arToolbars[1];
    EXPECT_FALSE(pOwn->bStandardImages());
    EXPECT_EQ(16, pOwn->m_iButtonWidth);
    EXPECT_EQ(15, pOwn->m_iButtonHeight);
    // 'own' gives neither minWidth nor RGB, so both members must hold the NOT_GIVEN mark. For the
    // colour the mark is cast to COLORREF, which is unsigned.
    EXPECT_EQ(CNToolbar::NOT_GIVEN, pOwn->m_iMinWidth);
    EXPECT_EQ(static_cast<COLORREF>(CNToolbar::NOT_GIVEN), pOwn->m_crBand);
    ASSERT_EQ(Names{"third"}, ItemNames(*pOwn));
    // The digit in CSM3 is the image index as it stands; it isn't lowered by one.
    EXPECT_EQ(3, pOwn->m_arItems[0]->ImageIndex());
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST(BarsLineTest, ToolbarCombosAreBoundAndFoundLikeTheDialogsOwn)
{
    ParsedBody body(REBAR_BODY);
    // The variable is set after the body has been read, so the new value shows up below only if
    // the combo points at the engine's own entry and not at a value taken during reading.
    body.engine.iSetVariable("zoom", "200%");
    CNCombo *pZoom = body.dialog.m_arRebars[0]->m_arToolbars[0]->m_arItems[2]->m_pCombo.get();
    ASSERT_NE(nullptr, pZoom->m_pVarInfo);
    EXPECT_EQ("200%", Text(pZoom->m_pVarInfo->csValue));
    // The lookup has to descend through the rebar: the combo sits in an item of a toolbar of the
    // rebar, two levels deeper than the toolbar looked up next.
    EXPECT_EQ(pZoom, body.dialog.GetBaseControl("zoom"));
    EXPECT_EQ(body.dialog.m_arRebars[0]->m_arToolbars[1], body.dialog.GetBaseControl("own"));
    EXPECT_EQ(body.dialog.m_arRebars[0]->m_arToolbars[1]->m_arItems[0], body.dialog.GetBaseControl("third"));
}

// Writes a block, reads that text and writes it again; the two texts must match. Something lost in
// the first writing would be missing from both, so the comparison alone proves too little. The
// item names and one written line are therefore checked against fixed values as well.
TEST(BarsLineTest, WrittenBlocksReadBackToTheSameBlocks)
{
    ParsedBody body(REBAR_BODY);
    CNString csWritten;
    body.dialog.m_arRebars[0]->iWriteScript(csWritten);
    ParsedBody again(Text(csWritten) + "\n");
    ASSERT_EQ(1, again.dialog.m_arRebars.GetSize());
    CNString csAgain;
    again.dialog.m_arRebars[0]->iWriteScript(csAgain);
    EXPECT_EQ(Text(csWritten), Text(csAgain));
    EXPECT_EQ((Names{"redo", "|", "combo zoom", "print"}), ItemNames(*again.dialog.m_arRebars[0]->m_arToolbars[0]));
    // The writer sets no blank between TOOLTIP and its apostrophe although the body has one, so
    // written text can't be compared with REBAR_BODY directly.
    EXPECT_NE(std::string::npos, Text(csWritten).find("STD_REDOW 'redo' \"Redo\" TOOLTIP'Redo the last step'"));

    ParsedBody pager("PAGER 'p' 1 2 150 24 ,VERTICAL\nHEADER 'h' \"Name\" '120' \"Size\" '60' 0 0 180 20\n");
    CNString csPager;
    pager.dialog.m_arPagers[0]->iWriteScript(csPager);
    ParsedBody pagerAgain(Text(csPager));
    ASSERT_EQ(1, pagerAgain.dialog.m_arPagers.GetSize());
    // The second body consists only of what the pager wrote, so a child here means that the pager
    // writes its HEADER line along with its own.
    ASSERT_NE(nullptr, pagerAgain.dialog.m_arPagers[0]->m_pChild);
    CNString csPagerAgain;
    pagerAgain.dialog.m_arPagers[0]->iWriteScript(csPagerAgain);
    EXPECT_EQ(Text(csPager), Text(csPagerAgain));
}

// The line after PAGER is the candidate for its child. A HEADER is kept, indented or not; another
// control is used up and dropped. So 'child' appears nowhere, and a LISTVIEW goes with its whole
// block up to END_LISTVIEW, while reading resumes at 'after'. The last case has no next line at
// all.
TEST(BarsLineTest, PagerKeepsAHeaderChildAndNothingElseOfItsNextLine)
{
    struct Case
    {
        const char *szBody;
        bool bChild;
        Names buttons;
    };
    const Case cases[] = {
        {"PAGER 'p' 0 0 100 24\nHEADER 'h' \"A\" '300' 0 0 50 20\nBUTTON 'after'\n", true, {"after"}},
        {"PAGER 'p' 0 0 100 24\n   HEADER 'h' \"A\" '300'\nBUTTON 'after'\n", true, {"after"}},
        {"PAGER 'p' 0 0 100 24\nTEXT_FIELD 't' \"x\"\nBUTTON 'after'\n", false, {"after"}},
        {"PAGER 'p' 0 0 100 24\nBUTTON 'child'\nBUTTON 'after'\n", false, {"after"}},
        {"PAGER 'p' 0 0 100 24\nLISTVIEW 'l' \"c\" '10'\nROW \"x\"\nEND_LISTVIEW\nBUTTON 'after'\n", false, {"after"}},
        {"PAGER 'p' 0 0 100 24", false, {}},
    };
    for (const Case &c : cases)
    {
        ParsedBody body(c.szBody);
        const DialogInfo &d = body.dialog;
        ASSERT_EQ(1, d.m_arPagers.GetSize()) << c.szBody;
        const CNPager *pPager = d.m_arPagers[0];
        EXPECT_EQ(c.bChild, pPager->m_pChild != nullptr) << c.szBody;
        EXPECT_EQ(c.buttons, ParsedBody::Names(d.m_arButtons)) << c.szBody;
        // Counts can't be negative, so a sum of 0 means that each array is empty. This includes
        // m_arHeaders: the header kept as a child belongs to the pager and isn't listed in the
        // dialog too.
        EXPECT_EQ(0, d.m_arStatics.GetSize() + d.m_arHeaders.GetSize() + d.m_arListViews.GetSize()) << c.szBody;
        EXPECT_TRUE(boxanswers::Shown().empty()) << c.szBody;
    }
    ParsedBody body(cases[0].szBody);
    const CNPager *pPager = body.dialog.m_arPagers[0];
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE | PGS_HORZ), pPager->m_dwStyle);
    EXPECT_EQ(static_cast<DWORD>(WS_EX_CONTROLPARENT), pPager->m_dwExStyle);
    // The width comes from the column ('300') and not from the 50 in the header's geometry 0 0 50
    // 20; the height of 20 does come from that geometry.
    EXPECT_EQ(300, pPager->ChildSize().cx);
    EXPECT_EQ(20, pPager->ChildSize().cy);
    EXPECT_EQ(pPager->m_pChild.get(), body.dialog.GetBaseControl("h"));
    ParsedBody vertical("PAGER 'p' 0 0 100 24 ,VERTICAL,HIDE\n");
    // HIDE takes WS_VISIBLE away. VERTICAL leaves no bit to see, since PGS_VERT is 0 and only
    // PGS_HORZ has a value, so WS_CHILD alone remains.
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD), vertical.dialog.m_arPagers[0]->m_dwStyle);
}

TEST(BarsLineTest, SyntaxErrorsShowTheirBoxAndKeepWhatWasRead)
{
    struct Case
    {
        std::string body;
        const char *szText;     // a text the one box holds
        const char *szCaption;
        int iToolbars;          // of the one rebar
        Names items;            // of its first toolbar
        Names buttons;          // of the dialog
    };
    // How much survives depends on where the error is. Without END_REBAR the rebar stays but has
    // no toolbars. An open RGB parenthesis keeps the toolbar without its items. An open item name
    // loses that item only, so 'copy' is still read. An open LABEL or TOOLTIP loses no item. A
    // missing END_TOOLBAR shows no box when END_REBAR follows.
    const Case cases[] = {
        {"REBAR 'r' \"\"\nTOOLBAR 't' \"Standard\"\nSTD_CUT 'cut'\nEND_TOOLBAR\nBUTTON 'after'\n",
         "nedostaje END_REBAR!", "syntax error", 0, {}, {"after"}},
        {"REBAR 'r' \"\"\nTOOLBAR 't' \"Standard\" RGB(1,2,3 ,LARGE\nSTD_CUT 'cut'\nEND_TOOLBAR\nEND_REBAR\n"
         "BUTTON 'after'\n",
         "nedostaje zagrada!", "syntax error", 1, {}, {"after"}},
        {"REBAR 'r' \"\"\nTOOLBAR 't' \"Standard\"\nSTD_CUT 'cut \"Cut\"\nSTD_COPY 'copy'\nEND_TOOLBAR\nEND_REBAR\n"
         "BUTTON 'after'\n",
         "Missing ' in Toolbar Item", "Syntax Error", 1, {"copy"}, {"after"}},
        {"REBAR 'r' \"\"\nTOOLBAR 't' \"Standard\" LABEL 'Edit\nSTD_CUT 'cut'\nEND_TOOLBAR\nEND_REBAR\n",
         "nedostaje apostrof!", "syntax error", 1, {"cut"}, {}},
        {"REBAR 'r' \"\"\nTOOLBAR 't' \"Standard\"\nSTD_CUT 'cut' TOOLTIP 'never closed\nEND_TOOLBAR\nEND_REBAR\n",
         "nedostaje apostrof!", "syntax error", 1, {"cut"}, {}},
        {"REBAR 'r' \"\"\nTOOLBAR 't' \"Standard\"\nSTD_CUT 'cut'\nEND_REBAR\nBUTTON 'after'\n", NULL, NULL, 1,
         {"cut"}, {"after"}},
    };
    for (const Case &c : cases)
    {
        // The shown boxes are recorded outside the body, so those of the previous case would
        // otherwise be counted in this one.
        boxanswers::Clear();
        ParsedBody body(c.body);
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        if (c.szText)
        {
            // Stops the test unless there is exactly one box, because the next lines read
            // boxes[0].
            ASSERT_EQ(1u, boxes.size()) << c.body;
            EXPECT_NE(std::string::npos, boxes[0].text.find(c.szText)) << boxes[0].text;
            EXPECT_EQ(c.szCaption, boxes[0].caption) << c.body;
        }
        else
            EXPECT_TRUE(boxes.empty()) << c.body;
        ASSERT_EQ(1, body.dialog.m_arRebars.GetSize()) << c.body;
        const CNRebar *pRebar = body.dialog.m_arRebars[0];
        ASSERT_EQ(c.iToolbars, pRebar->m_arToolbars.GetSize()) << c.body;
        // A rebar without toolbars has no element 0 to read, so the items are compared only when a
        // toolbar was kept.
        if (c.iToolbars > 0)
        {
            EXPECT_EQ(c.items, ItemNames(*pRebar->m_arToolbars[0])) << c.body;
        }
        EXPECT_EQ(c.buttons, ParsedBody::Names(body.dialog.m_arButtons)) << c.body;
    }
}

TEST(BarsLineTest, ReadersAndAddersWithoutTheirLineLogIt)
{
    TempDir dir(true);
    // The log starts empty, so the lines searched for below can only have been written during this
    // test.
    dir.Write("execution.log", "");
    char *szNext = NULL;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNRebar().iReadScript(NULL, szNext));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNToolbar().iReadScript(NULL, szNext));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNPager().iReadScript(NULL, szNext));
    DialogInfo dialog;
    char szLine[] = "REBAR 'r'";
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddRebar(NULL, &szNext, NULL));
    // The text is valid here, so the call gets past the check for it and must fail on the missing
    // end pointer, which has a log line of its own.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddRebar(szLine, NULL, NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddPager(NULL, &szNext));
    // A refused call must not leave a half-made control behind in the dialog.
    EXPECT_EQ(0, dialog.m_arRebars.GetSize() + dialog.m_arPagers.GetSize());
    // A band colour without its closing parenthesis ends the toolbar's reader.
    ParsedBody body("REBAR 'r' \"\"\nTOOLBAR 't' \"Standard\" RGB(1,2\nEND_REBAR\n");
    std::string log = ReadExecutionLog();
    EXPECT_NE(std::string::npos, log.find("] EXIT: CNToolbar::iReadScript -> return FUNCTION_ERROR"));
    // One line for each of the six refused calls above. The readers log under their class name
    // alone, the adders under the method and the argument that was null.
    for (const char *szExpected : {"] ERROR: CNRebar -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                                   "] ERROR: CNToolbar -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                                   "] ERROR: CNPager -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                                   "] ERROR: DialogInfo::AddRebar -> !text -> return PRECONDITIONS_NOT_VALID",
                                   "] ERROR: DialogInfo::AddRebar -> !end -> return PRECONDITIONS_NOT_VALID",
                                   "] ERROR: DialogInfo::AddPager -> !szLine -> return PRECONDITIONS_NOT_VALID"})
        EXPECT_NE(std::string::npos, log.find(szExpected)) << szExpected;
}

TEST(BarsLineTest, CustomStripsCountTheirImagesByTheButtonWidth)
{
    // The count is the whole quotient plus one: 160 / 16 gives 10 + 1 = 11, 150 / 16 gives 9 + 1 =
    // 10, and an empty strip still gives 0 + 1 = 1. A button width of 0 or less can't be used as a
    // divisor and yields DEFAULT_CUSTOM_IMAGES.
    const struct { int iStripWidth, iButtonWidth, iImages; } cases[] = {
        {160, 16, 11}, {150, 16, 10}, {160, 0, CNToolbar::DEFAULT_CUSTOM_IMAGES},
        {160, -16, CNToolbar::DEFAULT_CUSTOM_IMAGES}, {0, 16, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.iImages, CNToolbar::iCustomImageCount(c.iStripWidth, c.iButtonWidth))
            << c.iStripWidth << "/" << c.iButtonWidth;
}
