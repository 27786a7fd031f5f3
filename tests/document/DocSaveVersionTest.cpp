// A save in an older file version (Save As of type "Tembra+ V4.0" …, the save version in force)
// asks first what that version cannot hold, read off the write itself: fills, the date labels of
// progress lines, the layers, the sheet rows. No writes nothing; Yes writes the version; a chart
// the version holds whole is saved without a question.
#include "DocFileFixture.h"

#include "chart/Chart.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/LossyWrite.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "document/requests/DocFileRequests.h"
#include "model/KtkmHatch.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "platform/Sjis.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

class DocSaveVersionTest : public test::DocFileFixture {
protected:
    std::unique_ptr<CTembraDoc> Chart() {
        auto doc = NewChart();
        doc->GetState().GetSyokiSet().SetStartDate(CTime(2027, 4, 1));
        doc->GetState().GetSyokiSet().SetEndDate(CTime(2027, 9, 30));
        return doc;
    }
    static void AddFill(CTembraDoc& doc, int day) {
        doc.GetState().GetHatchList()->AddTail(
            CChartHatches::CreateHatch(CKtkmHatch::kDateBand, 203, RGB(255, 0, 0),
                                       CTime(2027, 5, day), CTime(2027, 5, day + 3), 0, 0, 0, 0)
                .release());
    }
    static void AddLabelledLine(CTembraDoc& doc) {
        std::unique_ptr<CShincyoku> line =
            doc.GetProgressLines().CreateShincyoku(CTime(2027, 6, 15));
        line->SetPointDate(2, CTime(2027, 6, 10));
        line->GetLabelAttr().m_dateDisp = 1;
        line->GetLabelAttr().SetText("mm/dd");
        doc.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
    }
    // A chart of every kind of object: processes with terms and resources, an event, a progress
    // line, shapes and texts, a resource chart, item cells.
    std::unique_ptr<CTembraDoc> RichChart() {
        auto doc = Chart();
        doc->GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 4, "daiku"));
        for (int i = 0; i < 3; ++i) {
            CChartPos pos;
            pos.SetStartDate(CTime(2027, 4, 5 + 10 * i));
            pos.SetEndDate(CTime(2027, 4, 12 + 10 * i));
            pos.SetStartRow(static_cast<WORD>(i));
            pos.SetEndRow(static_cast<WORD>(i));
            std::unique_ptr<CKoutei> process =
                doc->GetState().CreateKoutei(&pos, AssignNumber::Yes);
            std::unique_ptr<CYogo> term = doc->GetTerms().CreateYogo();
            term->SetText("p" + std::to_string(i));
            process->AddYogo(term, TRUE);
            process->GetShigen()->AddShigenData(std::make_unique<CShigenData>(1, 2));
            doc->GetState().AddObj(process.release(), FALSE);
        }
        std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
        event->SetStartDate(CTime(2027, 5, 12));
        event->SetStartRow(4);
        event->SetText("e");
        doc->GetState().AddObj(event.release(), FALSE);
        std::unique_ptr<CShincyoku> line =
            doc->GetProgressLines().CreateShincyoku(CTime(2027, 4, 20));
        line->SetPointDate(1, CTime(2027, 4, 18));
        doc->GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        auto box = std::make_unique<CZukeiBox>();
        box->SetAnchors(CTime(2027, 6, 1), 5.0, CTime(2027, 6, 9), 7.0);
        doc->GetShapes().AddZukei(box.release(), FALSE);
        auto text = std::make_unique<CZukeiString>();
        text->SetText("t");
        text->SetAnchors(CTime(2027, 6, 11), 5.0, CTime(2027, 6, 13), 6.0);
        doc->GetShapes().AddZukei(text.release(), FALSE);
        auto framed = std::make_unique<CZukeiString>();
        framed->SetKind(kZukeiFramedString);
        framed->SetFrameKind(kZukeiBox);
        framed->SetText("f");
        framed->SetAnchors(CTime(2027, 6, 15), 8.0, CTime(2027, 6, 18), 9.0);
        doc->GetShapes().AddZukei(framed.release(), FALSE);
        doc->GetState().GetChartList().AddTail(new CChart);
        doc->GetKoumokuCells().CreateKoumokuData(2, 0)->SetText("k");
        return doc;
    }
    // The groups the question names (UTF-8).
    std::set<std::string> Named(CTembraDoc& doc, int version) {
        const std::optional<ChartDifferences> found =
            CLossyWrite(doc).Find(CSaveTarget{files.File("old.tbr").string(), version});
        EXPECT_TRUE(found);
        std::set<std::string> named;
        for (const DifferenceGroup& group : found->Groups()) {
            named.insert(Sjis::ToUtf8(group.what));
        }
        return named;
    }
};

TEST_F(DocSaveVersionTest, WhatAnOlderVersionCannotHoldIsNamed) {
    using Change = std::function<void(CTembraDoc&)>;
    struct Case {
        const char* what;
        Change change;
        int version;
        std::set<std::string> named;
    };
    const Change nothing = [](CTembraDoc&) {};
    const Change fills = [](CTembraDoc& d) {
        AddFill(d, 3);
        AddFill(d, 10);
    };
    const Change labels = [](CTembraDoc& d) { AddLabelledLine(d); };
    const Change layers = [](CTembraDoc& d) { d.GetChartLayers().SetLayerName(2, "B"); };
    const Change sheetRows = [](CTembraDoc& d) { d.GetState().SetSheetRowCount(12); };
    const Change currentLayer = [](CTembraDoc& d) { d.GetState().SetCurrentLayer(5); };
    const std::vector<Case> cases = {
        {"a chart each version holds whole", nothing, 40000, {}},
        {"the same", nothing, 50000, {}},
        {"fills in V4.0", fills, 40000, {"塗り潰し"}},
        {"fills in V4.1", fills, 41001, {"塗り潰し"}},
        {"fills in V5.0", fills, 50000, {"塗り潰し"}},
        {"the date labels of a progress line in V5.0", labels, 50000, {"進捗線の日付の表示"}},
        {"a layer's name in V4.0", layers, 40000, {"レイヤーの名前"}},
        {"a layer's name in V4.1", layers, 41001, {}},
        {"the layer drawn on in V4.0", currentLayer, 40000, {"レイヤー"}},
        {"the sheet rows in V5.0", sheetRows, 50000, {"初期設定"}},
        {"fills in the current version", fills, kCurrentFileVersion, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Chart();
        c.change(*doc);
        EXPECT_EQ(Named(*doc, c.version), c.named);
    }
}

// Through Save As of an older type: the question first (5973, naming the version and the
// fills), No leaves no file and the chart as it is, Yes writes the version and leaves the chart
// marked, as the fills are still unsaved.
TEST_F(DocSaveVersionTest, TheSaveAsksFirstAndNoWritesNothing) {
    for (const int version : {40000, 50000}) {
        SCOPED_TRACE(version);
        auto doc = Chart();
        AddFill(*doc, 3);
        doc->SetModifiedFlag(TRUE);
        const fs::path path = files.File("v" + std::to_string(version) + ".tbr");
        ui->OnDialog("FileDialog", [path, version](DialogRequest& r) {
            auto& ask = static_cast<FileDialogRequest&>(r);
            ask.path = path.string();
            ask.saveVersion = version;
            return IDOK;
        });

        ui->ClearRecords();
        ui->QueueAnswer(IDNO);
        EXPECT_FALSE(doc->DoSave(std::string(), TRUE));
        ASSERT_EQ(Messages(), std::vector<UINT>{5973});
        const std::string question = MessageTexts()[0];
        EXPECT_EQ(question.rfind(version == 40000 ? "Tembra+ V4.0形式" : "Tembra+ V5.0形式", 0), 0u)
            << question;
        EXPECT_NE(question.find("・塗り潰し 1件（残りません）\n　2027/05/03～05/06\n"),
                  std::string::npos)
            << question;
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(doc->GetState().GetHatchList()->GetCount(), 1);
        EXPECT_TRUE(doc->IsModified());

        ui->ClearRecords();
        ui->QueueAnswer(IDYES);
        EXPECT_TRUE(doc->DoSave(std::string(), TRUE));
        EXPECT_EQ(Messages(), std::vector<UINT>{5973});
        EXPECT_NE(ReadBytes(path).find(CTembraDoc::FormatVersion(version)), std::string::npos);
        EXPECT_EQ(doc->GetState().GetHatchList()->GetCount(), 1)
            << "the chart keeps what the file does not";
        EXPECT_TRUE(doc->IsModified());
        doc->SetModifiedFlag(FALSE);
    }
}

// A chart read from a file of an older version and saved back in that version keeps what the
// file held: the layout a drawing gives its texts (which the next drawing makes again) is no
// loss, and nothing is asked. A value the version cannot hold, made after the open, is still
// asked about.
TEST_F(DocSaveVersionTest, AFileSavedBackInItsOwnVersionAsksNothing) {
    using Change = std::function<void(CTembraDoc&)>;
    struct Case {
        const char* what;
        Change change;
        std::set<std::string> named;
    };
    // The framed text as a drawing leaves it: its lines laid out, its edit rectangles fitted.
    const Change drawn = [](CTembraDoc& d) {
        for (POSITION pos = d.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            if (auto* text = dynamic_cast<CZukeiString*>(d.GetState().GetZukeiList().GetNext(pos));
                text != nullptr && text->GetKind() == kZukeiFramedString) {
                text->PutLayout({{"f"}, CRect(10, 10, 90, 40), CRect(0, 0, 300, 120)});
            }
        }
    };
    const std::vector<Case> cases = {
        {"as it was read", [](CTembraDoc&) {}, {}},
        {"with its texts drawn", drawn, {}},
        {"a fill made after the open",
         [drawn](CTembraDoc& d) {
             drawn(d);
             AddFill(d, 3);
         },
         {"塗り潰し"}},
        {"a framed text's frame changed after the open",
         [drawn](CTembraDoc& d) {
             drawn(d);
             for (POSITION pos = d.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
                 if (auto* text =
                         dynamic_cast<CZukeiString*>(d.GetState().GetZukeiList().GetNext(pos));
                     text != nullptr && text->GetKind() == kZukeiFramedString) {
                     text->SetFrameKind(kZukeiEllipse);
                 }
             }
         },
         {"線画のその他の属性"}},
    };
    for (const int version : {40000, 41001, 50000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(version) + ": " + c.what);
            const fs::path path = files.File("v" + std::to_string(version) + ".tbr");
            {
                // The file as that version writes it.
                std::vector<BYTE> bytes;
                ASSERT_EQ(RichChart()->WriteNativeBytes(version, bytes), 0);
                WriteBytes(path, std::string(bytes.begin(), bytes.end()));
            }
            auto opened = std::make_unique<CTembraDoc>();
            ASSERT_TRUE(opened->OnOpenDocument(path.string()));
            ASSERT_EQ(opened->GetState().GetVersion(), version);
            c.change(*opened);
            EXPECT_EQ(Named(*opened, version), c.named);
            opened->OnCloseDocument();
        }
    }
}

} // namespace
} // namespace tembra
