// The safety duty roster on paper, made the way a user makes it on the main window: 安全衛生 >
// 週間目標と実施項目の枠を一括入力, then 安全衛生 > 安全当番の枠と作業所当番者を一括入力 with three
// persons typed and the rota's first day typed into the day part of its date, on an A3 chart of 242
// days with 30 and with 90 rows a page; then the page as the printer gets it. The titles print
// whole, and every name prints, each character no wider than a day frame.
#include "ShellFixture.h"
#include "support/SourceTree.h"

#include "document/ChartShapes.h"
#include "document/TembraDoc.h"
#include "model/PrintArea.h"
#include "model/SyokiSet.h"
#include "platform/RecordingDC.h"
#include "platform/Sjis.h"
#include "safety/ui/ManeiToubanP1.h"
#include "safety/ui/ManeiToubanSheet.h"
#include "safety/ui/ToubanListEditor.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiView.h"
#include "shell/ChartViewWindow.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/core/PrintInfo.h"

#include "support/TempDir.h"
#include "support/qt/DialogControls.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

constexpr UINT kWeekTargetFrames = 33137;
constexpr UINT kDutyFrames = 33139;

QPushButton* ButtonNamed(QWidget& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QString::fromUtf8(text)) {
            return button;
        }
    }
    return nullptr;
}

class SafetyRosterPrintTest : public test::ShellFixture {
protected:
    // An A3 chart of 1 April to 28 November 2027 on the shipped layout.
    fs::path Chart(int rows) {
        const fs::path path = files.File("roster" + std::to_string(rows) + ".tbr");
        CTembraDoc doc;
        doc.OnNewDocument();
        CSyokiSet& set = doc.GetSyokiSet();
        set.SetStartDate(CTime(2027, 4, 1));
        set.SetEndDate(CTime(2027, 11, 28));
        set.SetFirstRow(0);
        set.SetLastRow(static_cast<WORD>(rows - 1));
        EXPECT_TRUE(set.GetPageSetting().SetPaper(
            kPaperA3, 0, fs::path(tembra::test::DataDir()) / "MASTER01.LYT", -1));
        EXPECT_TRUE(doc.OnSaveDocument(path.string()));
        doc.OnCloseDocument();
        return path;
    }
    CTembraViewWnd& Pane() {
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        return *window->Frame()->ActivePane();
    }
    // The weekly frames, then the roster of 田中 (head), 鈴木 and 佐々木 from 5 April.
    void BuildTheSheet() {
        test::WhenShown<QDialog>([](QDialog& dialog) { ButtonNamed(dialog, "決定")->click(); });
        Choose(kWeekTargetFrames);
        test::WhenShown<QDialog>([](QDialog& choice) {
            test::WhenShown<CManeiToubanSheet>([](CManeiToubanSheet& sheet) {
                CToubanListEditor& editor = *sheet.WorkSitePage()->Editor();
                for (const char* name : {"田中", "鈴木", "佐々木"}) {
                    editor.NameField()->setText(QString::fromUtf8(name));
                    editor.Button(0)->click();
                }
                // Right of the date's text is its day part.
                QDateEdit* date = sheet.WorkSitePage()->DateField();
                auto* edit = date->findChild<QLineEdit*>();
                QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, 5));
                QTest::keyClicks(date, "05");
                EXPECT_EQ(date->date(), QDate(2027, 4, 5));
                sheet.OkButton()->click();
            });
            ButtonNamed(choice, "作成")->click();
        });
        Choose(kDutyFrames);
    }
    // The first page's texts as the printer gets them, with the character height of each.
    std::vector<std::pair<std::string, LONG>> PrintedTexts() {
        CRecordingDC dc(CRecordingDC::Device::Printer);
        CPrintInfo info;
        info.m_nCurPage = 1;
        CTembraView& view = Pane().View();
        view.OnBeginPrinting();
        view.OnPrint(&dc, info);
        view.OnEndPrinting();
        std::vector<std::pair<std::string, LONG>> texts;
        for (const CRecordingDC::Record& r : dc.Find(DcOp::TextOut)) {
            texts.emplace_back(Sjis::ToUtf8(r.args.text), std::abs(r.font.lfHeight));
        }
        return texts;
    }

    test::TempDir files;
};

TEST_F(SafetyRosterPrintTest, TitlesAndEveryNamePrintWithinTheirFrames) {
    RealDialog("WeekTargetFrameDlg");
    RealDialog("ToubanCreateSelDlg");
    RealDialog("ManeiToubanSheet");
    ASSERT_FALSE(Start());
    for (const int rows : {30, 90}) {
        SCOPED_TRACE(rows);
        ASSERT_NE(app->OpenDocumentFile(Chart(rows).string()), nullptr);
        BuildTheSheet();
        CTembraDoc& doc = *Pane().View().GetDocument();
        // The day frames of the names and the characters they hold.
        const CZukeiLayoutView layout(Pane().View().GetLayout());
        const std::map<std::string, int> persons{{"田", 0}, {"中", 0}, {"鈴", 0},
                                                 {"木", 0}, {"佐", 0}, {"々", 0}};
        std::map<std::string, int> expected = persons;
        LONG narrowest = std::numeric_limits<LONG>::max();
        int days = 0;
        for (POSITION pos = doc.GetShapes().GetHeadZukeiPosition(); pos != nullptr;) {
            const auto* frame = dynamic_cast<CZukeiString*>(doc.GetShapes().GetNextZukei(pos));
            const std::string text = frame != nullptr ? Sjis::ToUtf8(frame->GetText()) : "";
            if (text != "田中" && text != "鈴木" && text != "佐々木") {
                continue;
            }
            ++days;
            narrowest = std::min(narrowest, std::abs(frame->GetDeviceRect(layout).Width()));
            for (std::size_t i = 0; i < text.size(); i += 3) {
                ++expected[text.substr(i, 3)];
            }
        }
        ASSERT_GT(days, 150) << "the working days of 242";

        std::map<std::string, int> printed = persons;
        std::vector<std::string> titles;
        for (const auto& [text, height] : PrintedTexts()) {
            if (persons.count(text) != 0) {
                ++printed[text];
                EXPECT_LE(height, narrowest) << text;
            } else {
                titles.push_back(text);
            }
        }
        EXPECT_EQ(printed, expected) << "every character of every name";
        for (const char* title : {"安全当番", "作業所", "協力会社", "週間目標", "実施項目"}) {
            EXPECT_EQ(std::count(titles.begin(), titles.end(), title), 1) << title;
        }
        doc.SetModifiedFlag(FALSE);
    }
}

} // namespace
} // namespace tembra
