/*
 * Reads tab control and property sheet blocks out of script text and checks which controls end up
 * in which page. ParsedBody parses the text into a dialog; the tests then walk from the dialog's
 * arrays to the tab or sheet, on to its pages and down to the controls inside them. boxanswers
 * records the message boxes shown, so an empty record means that the text was read without a
 * syntax error. The later tests write the blocks back, clone them and call the readers and iResize
 * with arguments they must refuse.
 */
#include "controls/CNProperty.h"
#include "controls/CNTab.h"

#include "base/ResultCodes.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNEdit.h"
#include "controls/CNStatic.h"
#include "tests/controls/DialogBodyFixture.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// A std::string must not be built from a null pointer, so a null Ptr() counts as an empty string.
std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

TEST(TabBlockTest, PagesTakeTheirLinesAndLinesBetweenPagesArePassedOver)
{
    ParsedBody body("BUTTON 'before'\n"
                    "TAB_CONTROL 'tabs' \"strip.bmp\" '16' '3' 10 20 300 200, BUTTON\n"
                    "  TAB 'first' \"One\" 2\n"
                    "    EDIT_FIELD 'name' \"x\" 5 5 100 20\n"
                    "    BUTTON 'go' \"Go\" 5 30 60 20\n"
                    "  END_TAB\n"
                    "  BUTTON 'between' \"never read\"\n"
                    "  TAB 'second' \"Two\" , DISABLE\n"
                    "    TEXT_FIELD 'label' \"L\"\n"
                    "  END_TAB\n"
                    "  TAB 'third' \"Three\"\n"
                    "  END_TAB\n"
                    "END_TAB_CONTROL\n"
                    "BUTTON 'after'\n");
    // 'between' stands after END_TAB and before the next TAB, so it belongs to no page and must
    // not slip into the dialog either. 'after' shows that reading goes on behind END_TAB_CONTROL.
    EXPECT_EQ((Names{"before", "after"}), ParsedBody::Names(body.dialog.m_arButtons));
    ASSERT_EQ(1, body.dialog.m_arTabs.GetSize());
    CNTab *pTab = body.dialog.m_arTabs[0];
    EXPECT_EQ(KIND_TAB, pTab->m_iKind);
    EXPECT_EQ("tabs", Text(pTab->m_csName));
    // The quoted text of a tab control names its image strip, which is kept as a path into the
    // pict folder.
    EXPECT_NE(std::string::npos, Text(pTab->m_csCaption).find("\\pict\\strip.bmp"));
    EXPECT_EQ(16, pTab->m_iImageSize);
    EXPECT_EQ(3, pTab->m_iImageCount);
    EXPECT_EQ(300, pTab->Geometry(ControlGeometry::WIDTH));
    EXPECT_TRUE(pTab->m_dwStyle & TCS_BUTTONS);
    EXPECT_TRUE(pTab->m_dwStyle & WS_VISIBLE);

    ASSERT_EQ(3, pTab->m_arPages.GetSize());
    EXPECT_EQ((Names{"first", "second", "third"}), ParsedBody::Names(pTab->m_arPages));
    EXPECT_EQ("Two", Text(pTab->m_arPages[1]->m_csCaption));
    // The image numbers run parallel to m_arPages. Page 'first' has a 2 after its caption, the
    // other two give no number and get -1.
    EXPECT_EQ((std::vector<int>{2, -1, -1}), pTab->m_aiPageImage);
    EXPECT_EQ(1, pTab->m_arPages[0]->m_bEnabled);
    EXPECT_EQ(0, pTab->m_arPages[1]->m_bEnabled);
    EXPECT_EQ(Names{"go"}, ParsedBody::Names(pTab->m_arPages[0]->m_arButtons));
    EXPECT_EQ(Names{"name"}, ParsedBody::Names(pTab->m_arPages[0]->m_arEdits));
    EXPECT_EQ(Names{"label"}, ParsedBody::Names(pTab->m_arPages[1]->m_arStatics));

    // The lookups find the pages and what they hold.
    EXPECT_EQ(pTab, body.dialog.GetBaseControl("tabs"));
    EXPECT_EQ(pTab->m_arPages[2], body.dialog.GetBaseControl("third"));
    EXPECT_EQ(pTab->m_arPages[1]->m_arStatics[0], body.dialog.GetBaseControl("label"));
    // The line gives no ID word, so the id comes from the numbering done while reading. The test
    // takes it from the control instead of assuming a value.
    UINT uGoId = pTab->m_arPages[0]->m_arButtons[0]->m_uId;
    EXPECT_EQ(pTab->m_arPages[0]->m_arButtons[0], body.dialog.GetBaseControl(uGoId));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST(TabBlockTest, OwnerDrawnWhenColouredAndHiddenWhenAsked)
{
    ParsedBody body("TAB_CONTROL 'a' \"\" 0 0 10 10, BACKGROUND(1,2,3)\nEND_TAB_CONTROL\n"
                    "TAB_CONTROL 'b' \"\" 0 0 10 10, TEXT_COLOR(1,2,3) HIDE\nEND_TAB_CONTROL\n"
                    "TAB_CONTROL 'c' \"\"\nEND_TAB_CONTROL\n");
    ASSERT_EQ(3, body.dialog.m_arTabs.GetSize());
    // Either colour word is enough for owner drawing: 'a' has just BACKGROUND and 'b' just
    // TEXT_COLOR. 'c' has neither and must stay a plain tab control.
    EXPECT_TRUE(body.dialog.m_arTabs[0]->m_dwStyle & TCS_OWNERDRAWFIXED);
    EXPECT_NE(nullptr, body.dialog.m_arTabs[0]->m_hBackgroundBrush);
    EXPECT_TRUE(body.dialog.m_arTabs[1]->m_dwStyle & TCS_OWNERDRAWFIXED);
    EXPECT_FALSE(body.dialog.m_arTabs[1]->m_dwStyle & WS_VISIBLE);
    EXPECT_FALSE(body.dialog.m_arTabs[2]->m_dwStyle & (TCS_OWNERDRAWFIXED | TCS_BUTTONS));
    EXPECT_EQ("", Text(body.dialog.m_arTabs[2]->m_csCaption));
}

TEST(SheetBlockTest, SheetsTakeTheirLinesAndTheIconComesFromThePictureFolder)
{
    ParsedBody body("PROPERTY_SHEET 'props' \"Settings\" 'gear.ico' 0 0 250 150, SHOW MODAL\n"
                    "  SHEET \"General\"\n"
                    "    EDIT_FIELD 'user' \"\" 5 5 100 20\n"
                    "  END_SHEET\n"
                    "  TEXT_FIELD 'stray' \"never read\"\n"
                    "  SHEET \"Advanced\"\n"
                    "    CHECK_BOX 'fast' \"Fast\"\n"
                    "  END_SHE\n"
                    "END_PROPERTY_SHEET\n"
                    "TEXT_FIELD 'after'\n");
    // 'stray' lies between two sheets and is dropped. The second sheet is closed by END_SHE, and
    // the block still ends at END_PROPERTY_SHEET, as 'after' is back in the dialog.
    EXPECT_EQ(Names{"after"}, ParsedBody::Names(body.dialog.m_arStatics));
    ASSERT_EQ(1, body.dialog.m_arProperties.GetSize());
    CNProperty *pSheet = body.dialog.m_arProperties[0];
    EXPECT_EQ(KIND_PROPERTY, pSheet->m_iKind);
    EXPECT_EQ("Settings", Text(pSheet->m_csCaption));
    EXPECT_NE(std::string::npos, Text(pSheet->m_csIcon).find("\\pict\\gear.ico"));
    EXPECT_TRUE(pSheet->bModal());
    EXPECT_TRUE(pSheet->HasStyle("SHOW"));
    ASSERT_EQ(2, pSheet->m_arSheets.GetSize());
    EXPECT_EQ("General", Text(pSheet->m_arSheets[0]->m_csCaption));
    EXPECT_EQ("Advanced", Text(pSheet->m_arSheets[1]->m_csCaption));
    EXPECT_EQ(Names{"user"}, ParsedBody::Names(pSheet->m_arSheets[0]->m_arEdits));
    EXPECT_EQ(Names{"fast"}, ParsedBody::Names(pSheet->m_arSheets[1]->m_arCheckBoxes));
    EXPECT_EQ(pSheet->m_arSheets[1]->m_arCheckBoxes[0], body.dialog.GetBaseControl("fast"));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

// Tab pages are panels: their nesting counts against the panel depth, so a
// script of tab controls inside tab pages without end is read without
// exhausting the stack.
TEST(TabBlockTest, DeeplyNestedPagesStopAtThePanelDepth)
{
    std::string text;
    // Each round opens a tab control and a page and closes neither, so the nesting goes four times
    // as deep as MAX_PANEL_DEPTH.
    for (int i = 0; i < 4 * MAX_PANEL_DEPTH; ++i)
        text += "TAB_CONTROL 't' \"\"\nTAB 'p' \"P\"\n";
    text += "BUTTON 'deep'\n";
    ParsedBody body(text);
    EXPECT_EQ(EVERYTHING_IS_OK, body.iResult);
    // The dialog holds just the outermost tab control, because the others nest inside its page.
    ASSERT_EQ(1, body.dialog.m_arTabs.GetSize());
}

TEST(ContainerWriteTest, LinesAreWrittenBackAndClonesKeepTheLineWithoutPages)
{
    ParsedBody body("TAB_CONTROL 'tabs' \"strip.bmp\" '16' '3' 10 20 300 200, BUTTON\nTAB 'p' \"P\"\nEND_TAB\n"
                    "END_TAB_CONTROL\n"
                    "PROPERTY_SHEET 'props' \"Settings\" 'gear.ico' 0 0 250 150, SHOW\nEND_PROPERTY_SHEET\n");
    ASSERT_EQ(1, body.dialog.m_arTabs.GetSize());
    ASSERT_EQ(1, body.dialog.m_arProperties.GetSize());
    CNString csTab, csSheet;
    body.dialog.m_arTabs[0]->iWriteScript(csTab);
    body.dialog.m_arProperties[0]->iWriteScript(csSheet);
    // The picture folder is the reader's: the file name is written as read.
    EXPECT_EQ(0u, Text(csTab).find("TAB_CONTROL 'tabs' \"strip.bmp\" '16' '3' 10 20 300 200"));
    EXPECT_NE(std::string::npos, Text(csTab).find("BUTTON"));
    EXPECT_EQ(0u, Text(csSheet).find("PROPERTY_SHEET 'props' \"Settings\" 'gear.ico' 0 0 250 150"));

    // Clone returns an object the caller has to delete, hence the unique_ptr.
    std::unique_ptr<BaseControl> pTabCopy(body.dialog.m_arTabs[0]->Clone());
    CNTab *pTab = dynamic_cast<CNTab *>(pTabCopy.get());
    ASSERT_NE(nullptr, pTab);
    EXPECT_EQ(16, pTab->m_iImageSize);
    // The original has one page, 'p'. The copy takes over the values of the line, such as the
    // image size 16, but starts with no pages, so pages have to be supplied to a clone separately.
    EXPECT_EQ(0, pTab->m_arPages.GetSize());
    std::unique_ptr<BaseControl> pSheetCopy(body.dialog.m_arProperties[0]->Clone());
    CNProperty *pSheet = dynamic_cast<CNProperty *>(pSheetCopy.get());
    ASSERT_NE(nullptr, pSheet);
    EXPECT_EQ(Text(body.dialog.m_arProperties[0]->m_csIcon), Text(pSheet->m_csIcon));
    EXPECT_EQ(0, pSheet->m_arSheets.GetSize());
}

TEST(ContainerReadTest, ReadersWithoutTheirLinesLogIt)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    char *szNext = NULL;
    // The other arguments are NULL as well, and the log has to name the class line as the reason
    // for the refusal.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNTab().iReadScript(NULL, szNext, NULL, NULL, NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNProperty().iReadScript(NULL, szNext, NULL, NULL, NULL));
    std::string log = ReadExecutionLog();
    EXPECT_NE(std::string::npos, log.find("] ERROR: CNTab-> !szClassLines -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_NE(std::string::npos, log.find("] ERROR: CNProperty-> !szClassLines -> return PRECONDITIONS_NOT_VALID"));
}

TEST(ContainerReadTest, ResizeRefusesAnIndexThatIsNoPage)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    ParsedBody body("TAB_CONTROL 't' \"\"\nTAB 'a' \"A\"\nEND_TAB\nTAB 'b' \"B\"\nEND_TAB\nEND_TAB_CONTROL\n");
    ASSERT_EQ(1, body.dialog.m_arTabs.GetSize());
    CNTab *pTab = body.dialog.m_arTabs[0];
    EXPECT_EQ(EVERYTHING_IS_OK, pTab->iResize(1));
    // With two pages the indices are 0 and 1. Index 2, equal to the page count, is refused too,
    // although the logged condition reads Page.Size()<iTabIndex.
    for (int iIndex : {-1, 2, 3})
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, pTab->iResize(iIndex)) << iIndex;
    std::string log = ReadExecutionLog();
    size_t nLines = 0;
    const std::string line = "ERROR: CNTab::iResize-> (iTabIndex<0 || Page.Size()<iTabIndex) return PRECONDITIONS_NOT_VALID";
    // Restarting the search one character behind each hit counts the lines: one for each of the
    // three refused indices, and none for iResize(1).
    for (size_t pos = log.find(line); pos != std::string::npos; pos = log.find(line, pos + 1))
        ++nLines;
    EXPECT_EQ(3u, nLines);
}
}
