/*
 * Checks how a CYogo term is written to and read from an archive under a test document whose
 * version and elapsed-day mode decide which fields appear. SampleTerm, SampleYogoHead and
 * FontBytes describe one term twice, as an object and as its expected bytes, so Store output can
 * be compared byte for byte. Round-trip cases Store and then Load, and check what survives at each
 * version. Other cases cover rewriting the date macro for older versions, cutting texts to 128
 * bytes on character boundaries, CopyFrom, a document without the label interface, and truncated
 * input.
 */
#include "model/Yogo.h"

#include "RepeatedText.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Bytes;
using test::ByteWriter;
using test::Load;
using test::Store;

// "$実$", "($日時{d}$)" and "($日時{dd}$)" in CP932.
const std::string kOld = "$\x8e\xc0$";
const std::string kNew = "($\x93\xfa\x8e\x9e{d}$)";
const std::string kNewDD = "($\x93\xfa\x8e\x9e{dd}$)";

// Gives the archive a file version through VersionDocument and the label defaults through
// ILabelDocument. A loaded term without its own font takes m_yogoFont. A nonzero nobeMode makes
// IsElapsed true, which the date-macro cases use to turn off macro rewriting.
class YogoLabelDocument : public test::VersionDocument, public ILabelDocument {
public:
    explicit YogoLabelDocument(int version, int nobeMode = 0)
        : VersionDocument(version), m_nobe(nobeMode) {
        // This font differs from SampleTermFont in height and face, so a test can tell which of
        // the two a loaded term ended up with.
        m_yogoFont.lfHeight = -40;
        m_yogoFont.SetFaceName("YogoFace");
    }
    LOGFONT GetYogoFont() const override { return m_yogoFont; }
    LOGFONT GetShigenFont() const override { return {}; }
    bool IsElapsed() const override { return m_nobe != 0; }

    LOGFONT m_yogoFont;

private:
    int m_nobe;
};

using test::Repeat;

// Bold weight and a non-default charset give FontBytes nonzero weight and flag fields to compare.
LOGFONT SampleTermFont() {
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWidth = 6;
    lf.lfWeight = 700;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.SetFaceName("Gothic");
    return lf;
}

// The 46-byte head of SampleTerm, written out from the head layout.
ByteWriter& SampleYogoHead(ByteWriter& w, WORD ownFont) {
    // The field order follows SampleTerm's setters. The negative offsets go out as
    // two's-complement DWORDs. The sizes add up as 3 words, 1 dword, 2 words, 4 dwords and 3 words
    // (36 bytes), plus 10 trailing zeros, for 46 bytes.
    return w.Word(1)
        .Word(2) // size factors
        .Word(3) // form
        .Dword(RGB(255, 0, 0))
        .Word(kLabelVertical)
        .Word(kYogoOnStart) // date kind
        .Dword(5)           // offset X
        .Dword(0xFFFFFFFD)  // offset Y -3
        .Dword(7)           // leader X
        .Dword(0xFFFFFFF8)  // leader Y -8
        .Word(1)            // link position
        .Word(ownFont)
        .Word(1) // stack
        .Zeros(10);
}

// This is the object-side twin of SampleYogoHead. With ownFont 1, Store writes the font record
// after the head, and with 0 it leaves the record out.
CYogo SampleTerm(short ownFont) {
    CYogo term;
    CElemAttr& attr = term.GetAttr();
    attr.m_fontHeigh = 1;
    attr.m_fontWidth = 2;
    attr.m_form = 3;
    attr.m_color = RGB(255, 0, 0);
    attr.m_attrb = kLabelVertical;
    term.SetDateKind(kYogoOnStart);
    attr.SetOffset(5);
    attr.SetOffsetY(-3);
    attr.SetDrawerX(7);
    attr.SetDrawerY(-8);
    attr.m_linkPosition = 1;
    attr.m_ownFont = ownFont;
    attr.m_stack = 1;
    term.SetLogFont(SampleTermFont());
    term.SetText("A");
    term.SetHyperlink("http://x");
    return term;
}

// Escapement and orientation are always written as zero, and the charset is the fourth of the
// eight flag bytes. The face name takes its full LF_FACESIZE, so the record is 10 + 8 + 32 = 50
// bytes.
Bytes FontBytes(const LOGFONT& lf) {
    ByteWriter w;
    w.Word(static_cast<WORD>(lf.lfHeight)).Word(static_cast<WORD>(lf.lfWidth)).Word(0).Word(0);
    w.Word(static_cast<WORD>(lf.lfWeight));
    const BYTE flags[8] = {0, 0, 0, lf.lfCharSet, 0, 0, 0, 0};
    w.Raw(std::string_view(reinterpret_cast<const char*>(flags), 8));
    w.Raw(std::string_view(lf.lfFaceName, LF_FACESIZE));
    return w.Get();
}

TEST(YogoTest, Construction) {
    CYogo term;
    // These are the defaults that a freshly constructed term must report before any load.
    EXPECT_EQ(term.GetType(), kTypeKoutei);
    EXPECT_EQ(term.GetKind(), kKindYogo);
    EXPECT_EQ(term.GetWord6(), 1000);
    EXPECT_TRUE(term.GetText().empty());
    EXPECT_TRUE(term.GetHyperlink().empty());
    EXPECT_EQ(term.GetAttr(), CElemAttr());
}

TEST(YogoTest, LabelBlockHeadKeepsTheBytesWithoutAField) {
    // Every byte of the head distinct: read and written back unchanged.
    BYTE head[kElemAttrHeadSize];
    // The pattern i*5+1 stays distinct and below 256 for all 46 bytes, with byte 45 becoming 226,
    // so a misplaced byte shows up.
    for (std::size_t i = 0; i < kElemAttrHeadSize; ++i) {
        head[i] = static_cast<BYTE>(i * 5 + 1);
    }
    CElemAttr attr;
    ElemAttrTail tail{};
    ElemAttrFromHead(head, attr, tail);
    // Both lambdas read little-endian: the low byte or low word comes first, matching ByteWriter's
    // Word and Dword.
    auto word = [&](std::size_t at) { return static_cast<WORD>(head[at] | (head[at + 1] << 8)); };
    auto dword = [&](std::size_t at) { return MAKELONG(word(at), word(at + 2)); };
    EXPECT_EQ(attr.m_fontHeigh, word(0));
    EXPECT_EQ(attr.m_fontWidth, word(2));
    EXPECT_EQ(attr.m_form, word(4));
    EXPECT_EQ(attr.m_color, dword(6));
    EXPECT_EQ(attr.m_attrb, word(10));
    // Byte 12 is read as m_linkWord, the same word that the date-macro cases fill with the date
    // kind.
    EXPECT_EQ(attr.m_linkWord, word(12));
    // The cast to LONG lets a DWORD with its high bit set compare as a negative offset.
    EXPECT_EQ(attr.GetOffset(), static_cast<LONG>(dword(14)));
    EXPECT_EQ(attr.GetOffsetY(), static_cast<LONG>(dword(18)));
    EXPECT_EQ(attr.GetDrawerX(), static_cast<LONG>(dword(22)));
    EXPECT_EQ(attr.GetDrawerY(), static_cast<LONG>(dword(26)));
    EXPECT_EQ(attr.m_linkPosition, static_cast<short>(word(30)));
    EXPECT_EQ(attr.m_ownFont, static_cast<short>(word(32)));
    EXPECT_EQ(attr.m_stack, word(34));
    // Bytes 36 to 45 belong to no field and travel only through the tail, which is why the
    // write-back can reproduce the head exactly.
    EXPECT_EQ(tail[0], head[36]);
    EXPECT_EQ(tail[9], head[45]);
    BYTE back[kElemAttrHeadSize];
    ElemAttrToHead(attr, tail, back);
    EXPECT_EQ(std::vector<BYTE>(back, back + kElemAttrHeadSize),
              std::vector<BYTE>(head, head + kElemAttrHeadSize));
}

TEST(YogoTest, GoldenBytesAtCurrentVersion) {
    // 58000 is the newest version these cases use, at which every field is written.
    YogoLabelDocument doc(58000);
    CYogo plain = SampleTerm(0);
    ByteWriter expected;
    expected.Header(1, 4);
    // After the head come the text, sixteen zero bytes and the hyperlink string; with own font 0
    // no font record is written.
    SampleYogoHead(expected, 0).String("A").Zeros(16).String("http://x");
    EXPECT_EQ(Store(plain, doc), expected.Get());

    // With its own font the 50-byte font record follows the head.
    CYogo own = SampleTerm(1);
    ByteWriter withFont;
    withFont.Header(1, 4);
    SampleYogoHead(withFont, 1);
    const Bytes font = FontBytes(SampleTermFont());
    Bytes bytes = withFont.Get();
    bytes.insert(bytes.end(), font.begin(), font.end());
    ByteWriter tail;
    tail.String("A").Zeros(16).String("http://x");
    bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());
    EXPECT_EQ(Store(own, doc), bytes);
}

TEST(YogoTest, RoundTripsByVersion) {
    struct Case {
        int version;
        short ownFont;
        bool fontKept; // the term's own font comes back
        bool hyperlinkKept;
    };
    // At 31000 the own font is not kept even with ownFont 1. From 32000 it comes back whenever
    // ownFont is 1. The hyperlink survives only at 56000 and later.
    const std::vector<Case> cases = {
        {31000, 1, false, false}, {32000, 1, true, false}, {32000, 0, false, false},
        {56000, 1, true, true},   {58000, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        YogoLabelDocument doc(c.version);
        CYogo term = SampleTerm(c.ownFont);
        const Bytes bytes = Store(term, doc);
        CYogo back;
        Load(bytes, back, doc);
        EXPECT_EQ(back.GetText(), "A");
        EXPECT_EQ(back.GetAttr().GetOffsetY(), -3);
        EXPECT_EQ(back.GetAttr().GetDrawerY(), -8);
        EXPECT_EQ(back.GetAttr().m_color, RGB(255, 0, 0));
        EXPECT_EQ(back.GetAttr().m_ownFont, c.fontKept ? 1 : 0);
        // When the own font is not kept, the loaded term takes the document's label font instead.
        EXPECT_EQ(back.GetLogFont(), c.fontKept ? SampleTermFont() : doc.m_yogoFont);
        EXPECT_EQ(back.GetHyperlink(), c.hyperlinkKept ? "http://x" : "");
    }
}

// Read as 0 (above), and written back as read while the term stays above; a term put below is
// written below.
TEST(YogoTest, LinkPositionOutsideZeroAndOneIsReadAsZeroAndWrittenBackAsRead) {
    // The values 2 and -1 lie outside 0 and 1 and must still round-trip unchanged.
    for (short stored : {0, 1, 2, -1}) {
        YogoLabelDocument doc(58000);
        CYogo term = SampleTerm(0);
        term.GetAttr().m_linkPosition = stored;
        const auto bytes = Store(term, doc);
        CYogo back;
        Load(bytes, back, doc);
        // The getter reports any value other than 1 as 0, yet the stored value is kept, so writing
        // again gives identical bytes.
        EXPECT_EQ(back.GetAttr().GetLinkPosition(), stored == 1 ? 1 : 0) << stored;
        CYogo copy;
        copy.CopyFrom(back);
        EXPECT_EQ(Store(copy, doc), bytes) << stored;
        // Once the position is set to 1, the term is written as 1 and loads with
        // GetLinkPositionAsRead false.
        copy.GetAttr().m_linkPosition = 1;
        CYogo below;
        Load(Store(copy, doc), below, doc);
        EXPECT_EQ(below.GetAttr().GetLinkPosition(), 1) << stored;
        EXPECT_FALSE(below.GetLinkPositionAsRead()) << stored;
    }
}

TEST(YogoTest, DateMacroOfOlderVersionsOnStore) {
    struct Case {
        int version;
        int nobeMode;
        WORD dateKind;
        std::string text;
        std::string written;
    };
    // Before 58000, a term dated on start or end in a non-elapsed chart has its new-style macros
    // written in the old form. When the text holds the {dd} form, only that form is turned back.
    const std::vector<Case> cases = {
        {57000, 0, kYogoOnStart, "a" + kNewDD + "b", "a" + kOld + "b"},
        {57000, 0, kYogoOnEnd, kNew + kNew, kOld + kOld},
        // "{dd}" wins: a text holding both keeps its "{d}".
        {57000, 0, kYogoOnEnd, kNewDD + kNew, kOld + kNew},
        {57000, 1, kYogoOnStart, kNewDD, kNewDD}, // elapsed-day chart
        {57000, 0, kYogoOnLine, kNewDD, kNewDD},  // not on a node
        {58000, 0, kYogoOnStart, kNewDD, kNewDD}, // the current form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        YogoLabelDocument doc(c.version, c.nobeMode);
        CYogo term;
        term.SetDateKind(c.dateKind);
        term.SetText(c.text);
        const Bytes bytes = Store(term, doc);
        // Only the written bytes change, and the object's text stays as it was set.
        EXPECT_EQ(term.GetText(), c.text) << "the term keeps its own text";

        ByteWriter expected;
        // A default term's head is zero except the date kind at byte 12: 12 + 2 + 32 = 46 bytes.
        expected.Header(1, 4).Zeros(12).Word(c.dateKind).Zeros(32);
        expected.String(c.written).Zeros(16);
        // The hyperlink string is present only from version 56000 on, even when it is empty.
        if (c.version >= 56000) {
            expected.String("");
        }
        EXPECT_EQ(bytes, expected.Get());
    }
}

TEST(YogoTest, DateMacroOfOlderFilesOnLoad) {
    struct Case {
        int version;
        int nobeMode;
        WORD dateKind;
        std::string stored;
        std::string loaded;
    };
    // Each old macro in the text becomes the {d} form, but only below 58000, for node date kinds
    // and outside elapsed mode.
    const std::vector<Case> cases = {
        {57000, 0, kYogoOnStart, "x" + kOld + "y" + kOld, "x" + kNew + "y" + kNew},
        {31000, 0, kYogoOnEnd, kOld, kNew},
        {57000, 1, kYogoOnStart, kOld, kOld},
        {57000, 0, kYogoOnLine, kOld, kOld},
        {58000, 0, kYogoOnStart, kOld, kOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CYogo term;
        term.SetDateKind(c.dateKind);
        term.SetText(c.stored);
        // The term as a file of c.version holds it (written in elapsed-day mode, which leaves
        // its text as it is).
        YogoLabelDocument writer(c.version, 1);
        const Bytes bytes = Store(term, writer);
        YogoLabelDocument reader(c.version, c.nobeMode);
        CYogo back;
        Load(bytes, back, reader);
        EXPECT_EQ(back.GetText(), c.loaded);
    }
}

TEST(YogoTest, TextsAreCutToTheirFieldOnCharacterBoundaries) {
    // 127 single bytes and a double-byte character: the character would end at byte 129.
    const std::string straddling = std::string(127, 'a') + "\x8d\x48";
    struct Case {
        std::string stored;
        std::string loaded;
    };
    const std::vector<Case> cases = {
        {std::string(300, 'b'), std::string(128, 'b')},
        {straddling, std::string(127, 'a')},
        {std::string("ab\0cd", 5), "ab"},
        // 30 macros of 4 bytes grow to 11 bytes each; the text is cut at 128 bytes, here
        // inside the twelfth macro but on a character boundary.
        {Repeat(kOld, 30), Repeat(kNew, 11) + kNew.substr(0, 7)},
    };
    // The last case stores 30 × 4 = 120 bytes. On load these expand to 11 × 11 = 121 bytes, plus
    // the first 7 bytes of a twelfth macro, giving 128.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ByteWriter file;
        file.Header(1, 4).Zeros(12).Word(kYogoOnStart).Zeros(32);
        Bytes bytes = file.Get();
        // A long string needs the archive's 0xFF + WORD length form.
        const std::string& s = cases[i].stored;
        // 300 is written as 0xFF, then 0x2C and 0x01.
        if (s.size() < 255) {
            bytes.push_back(static_cast<BYTE>(s.size()));
        } else {
            bytes.push_back(0xFF);
            bytes.push_back(static_cast<BYTE>(s.size() & 0xFF));
            bytes.push_back(static_cast<BYTE>(s.size() >> 8));
        }
        bytes.insert(bytes.end(), s.begin(), s.end());
        // The sixteen zeros after the text end the term, since version 55000 has no hyperlink.
        bytes.insert(bytes.end(), 16, 0);

        // 55000 is below 58000, so the old macros in the last case are rewritten while loading.
        YogoLabelDocument doc(55000);
        CYogo term;
        Load(bytes, term, doc);
        EXPECT_EQ(term.GetText(), cases[i].loaded);
    }

    CYogo term;
    term.SetText(straddling);
    // SetText cuts the text on the same character boundary as Load.
    EXPECT_EQ(term.GetText(), std::string(127, 'a'));
}

TEST(YogoTest, CopyFromTakesEveryField) {
    CYogo source = SampleTerm(1);
    // Layer and selection are included so that CopyFrom is shown to take more than the attributes
    // and texts.
    source.SetLayer(7);
    source.Select();
    CYogo copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetLayer(), 7);
    EXPECT_EQ(copy.IsSelected(), 1);
    EXPECT_EQ(copy.GetAttr(), source.GetAttr());
    EXPECT_EQ(copy.GetText(), "A");
    EXPECT_EQ(copy.GetLogFont(), SampleTermFont());
    EXPECT_EQ(copy.GetHyperlink(), "http://x");
    // Copying a term onto itself must leave its text intact.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetText(), "A");
}

TEST(YogoTest, WithoutALabelDocumentNothingIsTakenFromIt) {
    // A bare document: the font stays as the term had it and no macro is rewritten.
    CYogo term;
    term.SetDateKind(kYogoOnStart);
    term.SetText(kNewDD);
    // A plain CDocument has no ILabelDocument, so neither the default font nor the macro rewrite
    // applies.
    CDocument bare;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &bare;
        term.Serialize(ar);
    }
    CYogo back;
    back.SetLogFont(SampleTermFont());
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = &bare;
    back.Serialize(ar);
    EXPECT_EQ(back.GetText(), kNewDD);
    EXPECT_EQ(back.GetLogFont(), SampleTermFont());
}

TEST(YogoTest, TruncatedTermFailsWithEndOfFile) {
    YogoLabelDocument doc(58000);
    CYogo term = SampleTerm(1);
    Bytes bytes = Store(term, doc);
    // Dropping the last three bytes leaves the hyperlink string short, so the read must run off
    // the end of the data.
    bytes.resize(bytes.size() - 3);
    CYogo back;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    try {
        back.Serialize(ar);
        FAIL() << "a short term loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

} // namespace
} // namespace tembra
