// What the editor writes after an edit it reads back whole: the standard layout (an ordinary copy
// of it) with elements deleted and the delete undone, saved between the two or not, gives back
// the bytes it had; and random layouts made by random edits (deletes and their undo, cuts,
// pastes, copies, moves, changes of paper, saves and reopens between them), saved and opened
// again, open writable without a word, hold the values the editor held, and save back byte for
// byte. What is pasted lies on the paper, also where it was copied on a larger one.
//
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "layout_editor/core/MarquellDoc.h"

#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/LayoutGeometry.h"
#include "layout_editor/core/PHeadBoxData.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadLineData.h"
#include "layout_editor/core/PHeadMojiData.h"
#include "layout_editor/core/RecentFileList.h"

#include "EditorTestSupport.h"
#include "platform/RegKey.h"
#include "support/PropertySeeds.h"
#include "support/ScriptedUi.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace marquell {
namespace {

namespace fs = std::filesystem;
using tembra::test::Below;
using tembra::test::Between;
using tembra::test::Chance;
using tembra::test::TempDir;
using test::J;

class LayoutRoundTrip : public testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(tembra::test::DataDir()) / tembra::AppRegKeyDefaultPath().filename(),
                      tembra::AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
        fs::create_directories(folder);
        app.layoutFolder = folder;
        ui->FailOnUnqueued(false);
        // A user's own copy of the standard layout, as the editor writes it (never a master).
        own = TempDir::Read(fs::path(tembra::test::DataDir()) / "MASTER01.LYT");
        own.replace(own.find("MasterFlag=1"), 12, "MasterFlag=0");
        own.erase(own.find("hWnd_Tembra=0\r\n"), 15);
    }
    // A document with services, the file opened: no message, writable.
    std::unique_ptr<CMarquellDoc> Open(const fs::path& file) {
        auto doc = std::make_unique<CMarquellDoc>();
        doc->SetServices(&app, &recent);
        ui->ClearRecords();
        EXPECT_TRUE(doc->OnOpenDocument(file.string()));
        doc->SetPathName(file.string(), FALSE);
        EXPECT_EQ(ui->MessageBoxes().size(), 0u)
            << (ui->MessageBoxes().empty() ? "" : ui->MessageBoxes()[0].text);
        EXPECT_FALSE(doc->IsReadOnly());
        return doc;
    }
    static std::string Save(CMarquellDoc& doc, const fs::path& file) {
        std::string path = file.string();
        EXPECT_TRUE(doc.SaveWithBackup(path));
        return TempDir::Read(file);
    }

    tembra::test::ScopedPaths paths;
    tembra::test::ScopedUi ui;
    fs::path folder = paths.Dir().File("layouts");
    CAppSettings app;
    CRecentFileList recent;
    std::string own;
};

// The elements of the current paper that a case picks: an input area by name, a fixed text by
// its text, a line by its place among the lines (1-based).
struct Pick {
    int type = kTypeInput;
    const char* text = "";
    int line = 0;
};

bool Picked(const CLayoutData& element, const std::vector<Pick>& picks, int lineNumber) {
    return std::any_of(picks.begin(), picks.end(), [&](const Pick& pick) {
        if (pick.type != element.GetType()) {
            return false;
        }
        if (pick.type == kTypeLine) {
            return pick.line == lineNumber;
        }
        return static_cast<const CPHeadMojiData&>(element).GetText() == J(pick.text);
    });
}

// Deleted (or cut) and undone, the standard layout's elements are where they stood: the save
// gives the layout's bytes back, and a save between the delete and its undo opens without a word
// (a deleted base input area is written where the reader puts it) and leaves no second area of
// the name behind.
TEST_F(LayoutRoundTrip, AnUndoneDeleteGivesTheLayoutsBytesBack) {
    struct Case {
        const char* what;
        std::vector<Pick> picks;
        bool cut;
        bool saveBetween;
    };
    const Case cases[] = {
        {"the title's input area", {{kTypeInput, "工事名称"}}, false, false},
        {"the title's input area, saved before the undo", {{kTypeInput, "工事名称"}}, false, true},
        {"period and date, saved before the undo",
         {{kTypeInput, "期間"}, {kTypeInput, "作成日"}},
         false,
         true},
        {"an input area of no base", {{kTypeInput, "部署名"}}, false, true},
        {"a fixed text among others", {{kTypeText, "承認"}}, false, false},
        {"texts, lines and an area apart from each other",
         {{kTypeText, "工事名"},
          {kTypeText, "照査"},
          {kTypeLine, "", 2},
          {kTypeLine, "", 9},
          {kTypeInput, "期間"}},
         false,
         true},
        {"cut, saved before the undo",
         {{kTypeInput, "工事名称"}, {kTypeText, "部署"}, {kTypeLine, "", 5}},
         true,
         true},
    };
    const fs::path file = paths.Dir().Write("layouts/own.lyt", own);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paths.Dir().Write("layouts/own.lyt", own);
        std::unique_ptr<CMarquellDoc> doc = Open(file);
        CPaperData& paper = doc->GetCurrentPaper();
        const std::vector<CLayoutData*> before = [&] {
            std::vector<CLayoutData*> elements;
            int lines = 0;
            for (const auto& element : paper.GetElements()) {
                lines += element->GetType() == kTypeLine ? 1 : 0;
                element->SetSelected(Picked(*element, c.picks, lines));
                elements.push_back(element.get());
            }
            return elements;
        }();
        ASSERT_EQ(paper.CountSelected(), static_cast<int>(c.picks.size()));
        if (c.cut) {
            doc->CutSelected();
        } else {
            paper.DeleteSelected(doc->GetOwner());
        }
        ASSERT_EQ(paper.CountElements(), static_cast<int>(before.size() - c.picks.size()));
        if (c.saveBetween) {
            const fs::path between = folder / "between.lyt";
            const std::string bytes = Save(*doc, between);
            EXPECT_EQ(Save(*Open(between), folder / "again.lyt"), bytes);
        }
        ASSERT_TRUE(doc->CanUndo());
        doc->Undo();
        std::vector<CLayoutData*> after;
        for (const auto& element : paper.GetElements()) {
            after.push_back(element.get());
        }
        EXPECT_EQ(after, before) << "each element where it stood, and no other";
        EXPECT_EQ(Save(*doc, folder / "undone.lyt"), own);
    }
}

// ---- Random edits -------------------------------------------------------------------------------

// What the file holds of a layout, read off the editor's elements by rules of this test: each
// paper's fixed texts in list order, its input areas by name (the first of each; a base input
// area the list has none of as an empty rectangle), its lines in list order followed by the four
// sides of each box. The file keeps a font's height (its width is half of it) and a base index of
// 4 for an area of no base.
struct PaperValues {
    std::vector<std::string> texts;
    std::map<std::string, std::string> inputs;
    std::vector<std::string> lines;
    bool operator==(const PaperValues&) const = default;
};

void PrintTo(const PaperValues& values, std::ostream* out) {
    *out << "texts:";
    for (const std::string& text : values.texts) {
        *out << "\n  " << text;
    }
    *out << "\ninputs:";
    for (const auto& [name, text] : values.inputs) {
        *out << "\n  " << name << ": " << text;
    }
    *out << "\nlines:";
    for (const std::string& line : values.lines) {
        *out << "\n  " << line;
    }
}

std::string RectText(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

std::string TextValues(const CPHeadMojiData& text) {
    std::ostringstream out;
    out << RectText(text.GetFrameRect()) << " '" << text.GetText() << "' "
        << text.GetFont().FaceName() << " " << std::abs(text.GetFont().lfHeight) << " "
        << text.GetVCenter() << text.GetHCenter() << " " << text.GetColor() << " area "
        << text.GetArea();
    return out.str();
}

std::string LineValues(const CPHeadLineData& line, const CRect& ends) {
    return RectText(ends) + " style " + std::to_string(line.GetStyle()) + " width " +
           std::to_string(line.GetWidth()) + " colour " + std::to_string(line.GetColor()) +
           " area " + std::to_string(line.GetArea());
}

std::vector<PaperValues> LayoutValues(const CLayoutFileData& layout) {
    std::vector<PaperValues> papers;
    for (int index = 0; index < CLayoutFileData::kPaperCount; ++index) {
        const CPaperData& paper = layout.GetPaper(index);
        PaperValues values;
        std::vector<std::string> boxes;
        for (const auto& element : paper.GetElements()) {
            switch (element->GetType()) {
            case kTypeText:
                values.texts.push_back(TextValues(static_cast<const CPHeadMojiData&>(*element)));
                break;
            case kTypeInput: {
                const auto& input = static_cast<const CPHeadInputArea&>(*element);
                const int kind = input.GetBaseFlag() == 0 ? 4 : input.GetBaseIndex();
                values.inputs.emplace(input.GetName(), TextValues(input) + " default '" +
                                                           input.GetDefaultText() + "' kind " +
                                                           std::to_string(kind));
                break;
            }
            case kTypeLine: {
                const auto& line = static_cast<const CPHeadLineData&>(*element);
                values.lines.push_back(LineValues(line, line.GetFrameRect()));
                break;
            }
            case kTypeBox: {
                const auto& box = static_cast<const CPHeadLineData&>(*element);
                const CRect& r = box.GetFrameRect();
                for (const CRect& side : {CRect(r.left, r.top, r.right, r.top),
                                          CRect(r.right, r.top, r.right, r.bottom),
                                          CRect(r.left, r.bottom, r.right, r.bottom),
                                          CRect(r.left, r.top, r.left, r.bottom)}) {
                    boxes.push_back(LineValues(box, side));
                }
                break;
            }
            default:
                break;
            }
        }
        values.lines.insert(values.lines.end(), boxes.begin(), boxes.end());
        for (const auto& base : paper.GetBaseInputAreas()) {
            if (!values.inputs.contains(base->GetName())) {
                CPHeadInputArea placeholder(*base);
                placeholder.SetFrameRect(CRect());
                values.inputs.emplace(base->GetName(), TextValues(placeholder) + " default '" +
                                                           placeholder.GetDefaultText() +
                                                           "' kind " +
                                                           std::to_string(base->GetBaseIndex()));
            }
        }
        papers.push_back(std::move(values));
    }
    return papers;
}

// The edits a user makes on one paper, drawn from a seed: elements drawn into the current area,
// a selection, and the editor's operations on it.
class RandomEditor {
public:
    RandomEditor(std::mt19937& random, CMarquellDoc& doc) : m_random(random), m_doc(&doc) {}
    void SetDoc(CMarquellDoc& doc) { m_doc = &doc; }
    std::string log;

    void AddSomething() {
        CPaperData& paper = m_doc->GetCurrentPaper();
        const CRect r = RandomRect();
        std::unique_ptr<CLayoutData> element;
        switch (Below(m_random, 4)) {
        case 0: {
            auto text = std::make_unique<CPHeadMojiData>();
            SetTextFields(*text);
            text->SetText(RandomText());
            element = std::move(text);
            log += " text";
            break;
        }
        case 1: {
            auto input = std::make_unique<CPHeadInputArea>();
            SetTextFields(*input);
            const char* names[] = {"工事名称", "期間", "作成日", "会社名", "欄", "X"};
            input->SetName(J(names[Below(m_random, 6)]));
            paper.MakeUniqueName(*input);
            input->SetDefaultText(Chance(m_random, 50) ? RandomText() : "");
            element = std::move(input);
            log += " input";
            break;
        }
        default: {
            std::unique_ptr<CPHeadLineData> line;
            if (Chance(m_random, 50)) {
                line = std::make_unique<CPHeadBoxData>();
                log += " box";
            } else {
                line = std::make_unique<CPHeadLineData>();
                log += " line";
            }
            line->SetStyle(Below(m_random, 5));
            line->SetWidth(Between(m_random, 1, 12));
            line->SetColor(static_cast<COLORREF>(Below(m_random, 0x1000000)));
            element = std::move(line);
            break;
        }
        }
        element->SetFrameRect(r);
        element->SetArea(m_doc->GetCurrentPaper().GetSize().GetCurrentArea());
        paper.AddElement(m_doc->GetOwner(), std::move(element));
    }

    // A few elements selected; a base input area more often than the others.
    void SelectSome() {
        for (const auto& element : m_doc->GetCurrentPaper().GetElements()) {
            const auto* input = dynamic_cast<const CPHeadInputArea*>(element.get());
            const bool base = input != nullptr && input->GetBaseIndex() != 0;
            element->SetSelected(Chance(m_random, base ? 35 : 15));
        }
    }

    void Edit() {
        CPaperData& paper = m_doc->GetCurrentPaper();
        switch (Below(m_random, 14)) {
        case 0:
        case 1:
            AddSomething();
            break;
        case 2:
        case 3:
            SelectSome();
            paper.DeleteSelected(m_doc->GetOwner());
            log += " delete";
            break;
        case 4:
        case 5:
            m_doc->Undo();
            log += " undo";
            break;
        case 6:
            m_doc->Redo();
            log += " redo";
            break;
        case 7:
            SelectSome();
            m_doc->CutSelected();
            log += " cut";
            break;
        case 8:
        case 12: {
            const std::size_t before = paper.GetElements().size();
            m_doc->Paste();
            log += " paste";
            // The file keeps a point of the paper only: what is pasted lies on it.
            const CRect sheet = m_doc->GetPaperRect();
            for (std::size_t i = before; i < paper.GetElements().size(); ++i) {
                const CRect frame = NormalizedLayoutRect(paper.GetElements()[i]->GetFrameRect());
                EXPECT_TRUE(LayoutRectHolds(sheet, frame))
                    << RectText(frame) << " on the paper " << RectText(sheet) << log;
            }
            break;
        }
        case 13:
            // Another paper and area as the view chooses them (the selection dropped, the undo
            // history with it), the copy buffer kept: a paste lands on a paper other than the
            // one it was copied on.
            paper.DeselectAll(m_doc->GetOwner());
            m_doc->GetLayout().SetCurrentPaperIndex(Below(m_random, CLayoutFileData::kPaperCount));
            m_doc->Forget();
            m_doc->GetCurrentPaper().GetSize().SetCurrentArea(Below(m_random, 4));
            log += " paper " + std::to_string(m_doc->GetLayout().GetCurrentPaperIndex()) + "/" +
                   std::to_string(m_doc->GetCurrentPaper().GetSize().GetCurrentArea());
            break;
        case 9: {
            SelectSome();
            const CPoint offset(Between(m_random, -40, 40), Between(m_random, -40, 40));
            if (StaysOnThePaper(offset)) {
                if (Chance(m_random, 50)) {
                    paper.MoveSelectedBy(m_doc->GetOwner(), offset);
                    log += " move";
                } else {
                    paper.CopySelectedBy(m_doc->GetOwner(), offset);
                    log += " copy";
                }
            }
            break;
        }
        case 10:
            SelectSome();
            if (Chance(m_random, 50)) {
                m_doc->SetFontHeightOfSelected(Between(m_random, 10, 80));
                log += " height";
            } else {
                m_doc->SetCentringOfSelected(Chance(m_random, 50), Below(m_random, 2));
                log += " centring";
            }
            break;
        default:
            SelectSome();
            m_doc->CopySelected();
            log += " copy-buffer";
            break;
        }
    }

private:
    CRect RandomRect() {
        const CRect area = m_doc->GetCurrentAreaRect();
        const int width = std::max(2, static_cast<int>(area.right - area.left) - 400);
        const int height = std::max(2, static_cast<int>(area.top - area.bottom) - 200);
        const int left = static_cast<int>(area.left) + 100 + Below(m_random, width - 1);
        const int top = static_cast<int>(area.top) - 50 - Below(m_random, height - 1);
        return CRect(left, top, left + Between(m_random, 1, 300), top - Between(m_random, 1, 150));
    }
    std::string RandomText() {
        const char* pieces[] = {"A", "工事", "\r\n", "x1", "備考", " ", "第", "ｶﾅ"};
        std::string text;
        const int count = Between(m_random, 1, 5);
        for (int i = 0; i < count; ++i) {
            text += J(pieces[Below(m_random, 8)]);
        }
        return text;
    }
    void SetTextFields(CPHeadMojiData& text) {
        LOGFONT font;
        font.SetFaceName(J("ＭＳ 明朝"));
        const int height = Between(m_random, 10, 80);
        font.lfHeight = -height;
        font.lfWidth = height / 2;
        text.SetFont(font);
        text.SetVCenter(Below(m_random, 2));
        text.SetHCenter(Below(m_random, 2));
        text.SetColor(static_cast<COLORREF>(Below(m_random, 0x1000000)));
    }
    // The file holds a point of the paper, y downward: a move keeps the selection on it.
    bool StaysOnThePaper(const CPoint& offset) const {
        for (const auto& element : m_doc->GetCurrentPaper().GetElements()) {
            if (!element->IsSelected()) {
                continue;
            }
            const CRect& r = element->GetFrameRect();
            for (const long y : {r.top, r.bottom}) {
                if (y + offset.y > 0) {
                    return false;
                }
            }
            for (const long x : {r.left, r.right}) {
                if (x + offset.x < 0) {
                    return false;
                }
            }
        }
        return true;
    }

    std::mt19937& m_random;
    CMarquellDoc* m_doc;
};

// The standard layout's elements of a larger paper, its frame and its long lines among them,
// copied and pasted on a smaller paper: each lies on that paper, and the file gives back what
// the editor shows.
TEST_F(LayoutRoundTrip, AGroupCopiedOnALargerPaperIsPastedOntoTheSmallerOne) {
    struct Case {
        const char* what;
        int from;
        int to;
        int area;
    };
    // Papers 0 A4, 2 A3, 3 A3 upright, 5 A1; the header has room, the footer none.
    const Case cases[] = {
        {"A3 to the header of A4", 2, 0, kAreaHeader},
        {"A3 to the footer of A4", 2, 0, kAreaFooter},
        {"A3 upright to the header of A4", 3, 0, kAreaHeader},
        {"A1 to the header of A3", 5, 2, kAreaHeader},
    };
    const fs::path file = paths.Dir().Write("layouts/own.lyt", own);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CMarquellDoc> doc = Open(file);
        doc->GetLayout().SetCurrentPaperIndex(c.from);
        ASSERT_GT(doc->GetCurrentPaper().CountElements(), 0);
        for (const auto& element : doc->GetCurrentPaper().GetElements()) {
            element->SetSelected(true);
        }
        doc->CopySelected();
        doc->GetLayout().SetCurrentPaperIndex(c.to);
        doc->GetCurrentPaper().GetSize().SetCurrentArea(c.area);
        const std::size_t before = doc->GetCurrentPaper().GetElements().size();
        doc->Paste();
        const auto& elements = doc->GetCurrentPaper().GetElements();
        ASSERT_EQ(elements.size(), before + doc->GetCopyCount());
        const CRect sheet = doc->GetPaperRect();
        for (std::size_t i = before; i < elements.size(); ++i) {
            const CRect frame = NormalizedLayoutRect(elements[i]->GetFrameRect());
            EXPECT_TRUE(LayoutRectHolds(sheet, frame))
                << RectText(frame) << " on the paper " << RectText(sheet);
        }
        Save(*doc, folder / "pasted.lyt");
        const std::vector<PaperValues> read =
            LayoutValues(Open(folder / "pasted.lyt")->GetLayout());
        EXPECT_EQ(read[static_cast<std::size_t>(c.to)],
                  LayoutValues(doc->GetLayout())[static_cast<std::size_t>(c.to)]);
    }
}

TEST_F(LayoutRoundTrip, ARandomlyEditedLayoutSavedAndOpenedAgainIsTheLayoutItWas) {
    const fs::path file = folder / "edited.lyt";
    const tembra::test::SeedRange seeds = tembra::test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        std::mt19937 random(seed);
        auto doc = std::make_unique<CMarquellDoc>();
        doc->SetServices(&app, &recent);
        if (Chance(random, 70)) {
            paths.Dir().Write("layouts/edited.lyt", own);
            doc = Open(file);
        } else {
            ASSERT_TRUE(doc->OnNewDocument());
            doc->GetLayout().SetLayoutName("new");
        }
        doc->GetLayout().SetCurrentPaperIndex(Below(random, CLayoutFileData::kPaperCount));
        // Any area, those of no size among them: a paste lands on the paper wherever it goes.
        doc->GetCurrentPaper().GetSize().SetCurrentArea(Below(random, 4));
        RandomEditor editor(random, *doc);
        const int edits = Between(random, 1, 14);
        for (int i = 0; i < edits; ++i) {
            // A save between the edits, the layout sometimes opened again from it.
            if (Chance(random, 12)) {
                Save(*doc, file);
                editor.log += " save";
                if (Chance(random, 50)) {
                    const int paper = doc->GetLayout().GetCurrentPaperIndex();
                    const int area = doc->GetCurrentPaper().GetSize().GetCurrentArea();
                    doc = Open(file);
                    doc->GetLayout().SetCurrentPaperIndex(paper);
                    doc->GetCurrentPaper().GetSize().SetCurrentArea(area);
                    editor.SetDoc(*doc);
                    editor.log += "+open";
                }
            }
            editor.Edit();
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ":" + editor.log);

        const std::string saved = Save(*doc, file);
        std::unique_ptr<CMarquellDoc> again = Open(file);
        ASSERT_FALSE(HasFailure()) << "the layout opens writable without a word";
        const std::vector<PaperValues> read = LayoutValues(again->GetLayout());
        const std::vector<PaperValues> held = LayoutValues(doc->GetLayout());
        for (std::size_t paper = 0; paper < held.size(); ++paper) {
            ASSERT_EQ(read[paper], held[paper]) << "paper " << paper;
        }
        ASSERT_EQ(again->GetLayout().GetLayoutName(), doc->GetLayout().GetLayoutName());
        ASSERT_EQ(again->GetLayout().GetCurrentPaperIndex(),
                  doc->GetLayout().GetCurrentPaperIndex());
        ASSERT_EQ(Save(*again, folder / "again.lyt"), saved)
            << "a save with no edit gives the same bytes";
    }
}

} // namespace
} // namespace marquell
