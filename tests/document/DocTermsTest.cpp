// New terms with the term defaults of the chart's settings, and their copies.
#include "DocTestSupport.h"

#include "document/ChartTerms.h"
#include "document/TembraDoc.h"
#include "model/Yogo.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>

namespace tembra {
namespace {

using test::ScopedAppState;

// Members are built in order, so the application and UI states exist before the document. The
// records check, which takes doc, is built after it and destroyed first.
class DocTermsTest : public testing::Test {
protected:
    ScopedAppState app;
    test::ScopedUi ui;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

TEST_F(DocTermsTest, ANewTermTakesTheTermDefaults) {
    CElemAttr& defaults = doc.GetState().GetSyokiSet().GetChart().GetYogoAttr();
    defaults.m_fontHeigh = 2;
    defaults.m_fontWidth = 1;
    defaults.m_form = 4;
    defaults.m_color = RGB(0, 0, 255);
    defaults.m_attrb = kLabelFrame;
    defaults.m_linkWord = kYogoOnEnd;
    defaults.m_linkPosition = 1;
    defaults.m_offsetX = 11;
    defaults.m_offsetY = 12;
    defaults.m_drawerX = 13;
    defaults.m_drawerY = 14;
    // m_stack is set to 1 only to show that it is not taken: the new term's value is 0.
    defaults.m_stack = 1;
    LOGFONT font;
    font.lfHeight = -24;
    defaults.SetLogFont(font);

    std::unique_ptr<CYogo> term = doc.GetTerms().CreateYogo();
    ASSERT_NE(term, nullptr);
    const CElemAttr& attr = term->GetAttr();
    EXPECT_EQ(attr.m_fontHeigh, 2);
    EXPECT_EQ(attr.m_fontWidth, 1);
    EXPECT_EQ(attr.m_form, 4);
    EXPECT_EQ(attr.m_color, RGB(0, 0, 255));
    EXPECT_EQ(attr.m_attrb, kLabelFrame);
    // The defaults' link word comes back as the term's date kind.
    EXPECT_EQ(term->GetDateKind(), kYogoOnEnd);
    EXPECT_EQ(attr.m_linkPosition, 1);
    EXPECT_EQ(attr.m_offsetX, 11);
    EXPECT_EQ(attr.m_offsetY, 12);
    EXPECT_EQ(attr.m_drawerX, 13);
    EXPECT_EQ(attr.m_drawerY, 14);
    EXPECT_EQ(attr.m_stack, 0);
    EXPECT_EQ(term->GetLogFont(), font);
    EXPECT_EQ(term->GetText(), "");

    term->SetText("T");
    // The text is set before copying, so the check shows that text travels with the attributes.
    std::unique_ptr<CYogo> copy = CChartTerms::CopyYogo(*term);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), "T");
    EXPECT_EQ(copy->GetAttr(), term->GetAttr());
}

} // namespace
} // namespace tembra
