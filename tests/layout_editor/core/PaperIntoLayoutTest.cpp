// One paper put into a layout file's bytes: the paper's section in place of the file's, or in
// paper order where the file had none; every other byte as it was; the file information named
// and freed of the hand-off's marks.
#include "layout_editor/core/PaperIntoLayout.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace marquell {
namespace {

using test::J;

// The paper index handed to PutPaperIntoLayout. Its section is headed [_A3_], and it comes back as
// CurrentPaper=2 only where the file had no information section.
constexpr int kA3 = 2;

TEST(PaperIntoLayout, ThePaperTakesItsPlaceAndEveryOtherByteStays) {
    // The section is given as whole lines without line ends. Every expected result joins them with
    // \r\n and ends the last with \r\n, even where the file's own lines end with a bare \n or not
    // at all.
    const tembra::LayoutLines section = {"[_A3_]", "PaperArea= 0, 0, 4200, 2970",
                                         "LineData1= 1, 2, 3, 4, 0, 3, 0, 0"};
    // Where the file already has its information, only layoutName shows. Version and currentPaper
    // appear only in the last case, as the Vertion= and CurrentPaper= lines of a new section.
    tembra::LayoutFileInfo info;
    info.version = 10000;
    info.currentPaper = kA3;
    info.layoutName = J("新書式");
    const std::string name = J("LayoutName=新書式");
    const std::string infoHeader = J("[ファイル情報]");
    struct Case {
        const char* what;
        std::string file;
        std::string expected;
    };
    // In these cases hWnd_Tembra=77 goes while hWnd_Tembra=0 stays, and MasterFlag=-2 becomes 0.
    // Only the first LayoutName line is replaced. A missing [_A3_] goes after [_A4_] and before
    // [_A2_] or [EOS], with an empty line before it and another after it wherever something
    // follows.
    const Case cases[] = {
        {"the paper's section replaced, the empty line after it kept",
         infoHeader +
             "\r\nMasterFlag=0\r\nLayoutName=old\r\nhWnd_Tembra=0\r\n\r\n[_A4_]\r\nA=1\r\n\r\n"
             "[_A3_]\r\nPaperArea= 9, 9, 9, 9\r\nMojiData1=\"x\"\r\n\r\n[_A1_]\r\nB=2\r\n\r\n"
             "[EOS]\r\n",
         infoHeader + "\r\nMasterFlag=0\r\n" + name +
             "\r\nhWnd_Tembra=0\r\n\r\n[_A4_]\r\nA=1\r\n\r\n[_A3_]\r\nPaperArea= 0, 0, 4200, "
             "2970\r\nLineData1= 1, 2, 3, 4, 0, 3, 0, 0\r\n\r\n[_A1_]\r\nB=2\r\n\r\n[EOS]\r\n"},
        {"a copy's marks taken off; lines of no key, repeats and line ends kept",
         infoHeader +
             "\r\nVertion=10000\r\nMasterFlag=-2\r\nhWnd_Tembra=77\nfoo\r\nLayoutName=a\r\n"
             "LayoutName=b\r\n\r\n[_A3_]\r\nX=1",
         infoHeader + "\r\nVertion=10000\r\nMasterFlag=0\r\nfoo\r\n" + name +
             "\r\nLayoutName=b\r\n\r\n[_A3_]\r\nPaperArea= 0, 0, 4200, 2970\r\nLineData1= 1, 2, 3, "
             "4, 0, 3, 0, 0\r\n"},
        {"a paper the file lacks joins before the next paper",
         infoHeader + "\r\nLayoutName=a\r\n\r\n[_A4_]\r\nA=1\r\n\r\n[_A2_]\r\nB=2\n",
         infoHeader + "\r\n" + name +
             "\r\n\r\n[_A4_]\r\nA=1\r\n\r\n[_A3_]\r\nPaperArea= 0, 0, 4200, 2970\r\nLineData1= 1, "
             "2, 3, 4, 0, 3, 0, 0\r\n\r\n[_A2_]\r\nB=2\n"},
        {"before [EOS], and what follows [EOS] stays as it is",
         infoHeader + "\r\nLayoutName=a\r\n\r\n[_A4_]\r\nA=1\r\n\r\n[EOS]\r\n[_A3_]\r\nZ=1\r\n",
         infoHeader + "\r\n" + name +
             "\r\n\r\n[_A4_]\r\nA=1\r\n\r\n[_A3_]\r\nPaperArea= 0, 0, 4200, 2970\r\nLineData1= 1, "
             "2, 3, 4, 0, 3, 0, 0\r\n\r\n[EOS]\r\n[_A3_]\r\nZ=1\r\n"},
        {"at the end of a file cut within its last line",
         infoHeader + "\r\nLayoutName=a\r\n\r\n[_A4_]\r\nA=1",
         infoHeader + "\r\n" + name +
             "\r\n\r\n[_A4_]\r\nA=1\r\n\r\n[_A3_]\r\nPaperArea= 0, 0, 4200, 2970\r\nLineData1= 1, "
             "2, 3, 4, 0, 3, 0, 0\r\n"},
        {"a name missing from the information goes before its empty lines",
         infoHeader + "\r\nMasterFlag=0\r\n\r\n[_A3_]\r\n",
         infoHeader + "\r\nMasterFlag=0\r\n" + name +
             "\r\n\r\n[_A3_]\r\nPaperArea= 0, 0, 4200, 2970\r\nLineData1= 1, 2, 3, 4, 0, 3, 0, "
             "0\r\n"},
        {"a file without the information gets it before its first section",
         "junk\r\n[_A4_]\r\nA=1\r\n",
         "junk\r\n" + infoHeader + "\r\nVertion=10000\r\nMasterFlag=0\r\nCurrentPaper=2\r\n" +
             name +
             "\r\nLayoutDiscernmentFlag=0\r\n\r\n[_A4_]\r\nA=1\r\n\r\n[_A3_]\r\nPaperArea= 0, 0, "
             "4200, 2970\r\nLineData1= 1, 2, 3, 4, 0, 3, 0, 0\r\n"},
    };
    // SCOPED_TRACE tags a failure with the case's description, since every case shares one
    // EXPECT_EQ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole result is compared byte for byte, so a changed line end or empty line anywhere
        // fails the case.
        EXPECT_EQ(PutPaperIntoLayout(c.file, kA3, section, info), c.expected);
    }
}

} // namespace
} // namespace marquell
