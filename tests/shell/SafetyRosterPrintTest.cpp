// The safety duty roster on paper, made the way a user makes it on the main window: 安全衛生 >
// 週間目標と実施項目の枠を一括入力, then 安全衛生 > 安全当番の枠と作業所当番者を一括入力 with three
// persons typed and the rota's first day typed into the day part of its date, on an A3 chart of 242
// days with 30 and with 90 rows a page; then the page as the printer gets it. The titles print
// whole, and every name prints, each character at least the readable height and no wider than a
// day frame: whole, or where its frame holds it only below that height (佐々木 in the two rows of
// a band at 90 rows a page) its first character and the mark. The road job's sheet,
// made on A2 and then set to A3, A4, A1 and back to A2 in 初期設定, each printed into a PDF: its
// titles and the completion on the period's last day lie whole within the page and the sheet.
#include "ShellFixture.h"
#include "support/SourceTree.h"

#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "document/ChartEvents.h"
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "model/Event.h"
#include "model/PrintArea.h"
#include "model/SyokiSet.h"
#include "platform/RecordingDC.h"
#include "platform/Sjis.h"
#include "render/TextFit.h"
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
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

constexpr UINT kWeekTargetFrames = 33137;
constexpr UINT kDutyFrames = 33139;
constexpr UINT kInitialSettings = 32948;

// A word of a PDF page as poppler's pdftotext places it, in points.
struct PdfWord {
    std::string text;
    double left, top, right, bottom;
};

// The left and right lines of the sheet's frame on the PDF's first page, in points: the outermost
// columns of pixels that are dark over half the page's height (rendered at 144 dpi).
std::pair<double, double> FrameOf(const std::string& pdf) {
    const std::string prefix = pdf + ".frame";
    QProcess tool;
    tool.start("pdftoppm", {"-r", "144", "-gray", "-singlefile", "-f", "1", "-l", "1",
                            QString::fromStdString(pdf), QString::fromStdString(prefix)});
    EXPECT_TRUE(tool.waitForFinished(60000));
    const QImage image(QString::fromStdString(prefix + ".pgm"));
    EXPECT_FALSE(image.isNull());
    double left = 0.0;
    double right = -1.0;
    bool found = false;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        }
        if (dark * 2 > image.height()) {
            left = found ? left : x / 2.0;
            right = (x + 1) / 2.0;
            found = true;
        }
    }
    return {left, right};
}

std::vector<PdfWord> PdfWords(const std::string& pdf) {
    QProcess tool;
    tool.start("pdftotext",
               {"-bbox", "-enc", "UTF-8", "-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(tool.waitForFinished(60000));
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5).toStdString(), m.captured(1).toDouble(),
                         m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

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
    // A chart of 1 April to 28 November 2027 (or of the period given) on a shipped layout (the
    // standard one unless named) of the paper, with an event on its last day when it is given a
    // text, its item column as wide as given (0: the paper's default).
    fs::path Chart(int rows, int paper = kPaperA3, CTime first = CTime(2027, 4, 1),
                   CTime last = CTime(2027, 11, 28), const char* lastDayEvent = nullptr,
                   const char* layout = "MASTER01.LYT", int itemWidth = 0) {
        const fs::path path =
            files.File("roster" + std::to_string(rows) + "on" + std::to_string(paper) + ".tbr");
        CTembraDoc doc;
        doc.OnNewDocument();
        CSyokiSet& set = doc.GetState().GetSyokiSet();
        set.SetStartDate(first);
        set.SetEndDate(last);
        set.SetFirstRow(0);
        set.SetLastRow(static_cast<WORD>(rows - 1));
        EXPECT_TRUE(set.GetPageSetting().SetPaper(paper, 0,
                                                  fs::path(tembra::test::DataDir()) / layout, -1));
        if (itemWidth != 0) {
            set.GetPageSetting().SetLeftWidth(itemWidth);
        }
        if (lastDayEvent != nullptr) {
            std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
            event->SetStartDate(last);
            event->SetStartRow(3);
            event->SetText(Sjis::FromUtf8(lastDayEvent));
            doc.GetState().AddObj(event.release(), FALSE);
        }
        EXPECT_TRUE(doc.OnSaveDocument(path.string()));
        doc.OnCloseDocument();
        return path;
    }
    CTembraViewWnd& Pane() {
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        return *window->Frame()->ActivePane();
    }
    // The weekly frames, then the roster of 田中 (head), 鈴木 and 佐々木 from the 5th of the
    // chart's first month (5 April).
    void BuildTheSheet(const QDate& fifth = QDate(2027, 4, 5)) {
        test::WhenShown<QDialog>([](QDialog& dialog) { ButtonNamed(dialog, "決定")->click(); });
        Choose(kWeekTargetFrames);
        test::WhenShown<QDialog>([fifth](QDialog& choice) {
            test::WhenShown<CManeiToubanSheet>([fifth](CManeiToubanSheet& sheet) {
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
                EXPECT_EQ(date->date(), fifth);
                sheet.OkButton()->click();
            });
            ButtonNamed(choice, "作成")->click();
        });
        Choose(kDutyFrames);
    }
    // 初期設定: another paper, 決定.
    void ChoosePaper(int paper) {
        test::WhenShown<CSyokiSetRekiDlg>([paper](CSyokiSetRekiDlg& dialog) {
            auto* papers = test::Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_PAPER);
            papers->setCurrentIndex(paper);
            emit papers->activated(paper);
            dialog.accept();
        });
        Choose(kInitialSettings);
    }
    // The first page's texts as the printer gets them, with the font of each.
    std::vector<std::pair<std::string, LOGFONT>> PrintedTexts() {
        CRecordingDC dc(CRecordingDC::Device::Printer);
        CPrintInfo info;
        info.m_nCurPage = 1;
        CTembraView& view = Pane().View();
        view.OnBeginPrinting();
        view.OnPrint(&dc, info);
        view.OnEndPrinting();
        std::vector<std::pair<std::string, LOGFONT>> texts;
        for (const CRecordingDC::Record& r : dc.Find(DcOp::TextOut)) {
            texts.emplace_back(Sjis::ToUtf8(r.args.text), r.font);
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
    struct Case {
        int rows;
        // The name shortened, and what of it prints.
        const char* shortened;
        const char* shortenedTo;
    };
    for (const Case& c : {Case{30, "", ""}, Case{90, "佐々木", "佐…"}}) {
        SCOPED_TRACE(c.rows);
        ASSERT_NE(app->OpenDocumentFile(Chart(c.rows).string()), nullptr);
        BuildTheSheet();
        CTembraDoc& doc = *Pane().View().GetDocument();
        // The day frames of the names and the characters they hold.
        const CZukeiLayoutView layout(Pane().View().GetLayout());
        const std::map<std::string, int> persons{{"田", 0}, {"中", 0}, {"鈴", 0}, {"木", 0},
                                                 {"佐", 0}, {"々", 0}, {"…", 0}};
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
            const std::string shown = text == c.shortened ? c.shortenedTo : text;
            for (std::size_t i = 0; i < shown.size(); i += 3) {
                ++expected[shown.substr(i, 3)];
            }
        }
        ASSERT_GT(days, 150) << "the working days of 242";

        std::map<std::string, int> printed = persons;
        std::vector<std::string> titles;
        for (const auto& [text, font] : PrintedTexts()) {
            if (persons.count(text) != 0) {
                ++printed[text];
                const LONG height = std::abs(font.lfHeight);
                const LONG width = font.lfWidth != 0 ? 2 * std::abs(font.lfWidth) : height;
                EXPECT_GE(height, kReadableTextHeight) << text;
                EXPECT_LE(width, narrowest) << text;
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

// The road job of 2029-30 as a plan sheet made on A2, with its completion on the period's last
// day, set to A3, A4, A1 and A2 again in 初期設定 and each time printed into a PDF: 週間目標,
// 実施項目 and 安全当番 print whole within the sheet's item column, and 完成 within the sheet's
// chart area, all on the page. (The titles stay on the item column whatever its width; the event's
// text is moved in from the sheet's edge.)
TEST_F(SafetyRosterPrintTest, ThePlanSheetsTitlesAndItsLastDayPrintWholeOnEveryPaper) {
    RealDialog("WeekTargetFrameDlg");
    RealDialog("ToubanCreateSelDlg");
    RealDialog("ManeiToubanSheet");
    RealDialog("SyokiSetRekiDlg");
    ASSERT_FALSE(Start());
    ASSERT_NE(app->OpenDocumentFile(
                  Chart(30, kPaperA2, CTime(2029, 11, 1), CTime(2030, 6, 30), "完成").string()),
              nullptr);
    BuildTheSheet(QDate(2029, 11, 5));
    CTembraDoc& doc = *Pane().View().GetDocument();
    for (const int paper : {kPaperA3, kPaperA4, kPaperA1, kPaperA2}) {
        SCOPED_TRACE(paper);
        ChoosePaper(paper);
        ASSERT_EQ(doc.GetState().GetSyokiSet().GetPageSetting().GetPaper(), paper);
        const std::string pdf = files.File("sheet" + std::to_string(paper) + ".pdf").string();
        ASSERT_TRUE(Pane().PrintDirect("", pdf));

        // The sheet's frame on the page: its outermost lines that run down most of the page.
        const auto [sheetLeft, sheetRight] = FrameOf(pdf);
        ASSERT_LT(sheetLeft, sheetRight);
        const std::vector<PdfWord> words = PdfWords(pdf);
        ASSERT_FALSE(words.empty());
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(pdf)});
        ASSERT_TRUE(info.waitForFinished(60000));
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+)"))
                .match(QString::fromUtf8(info.readAllStandardOutput()));
        ASSERT_TRUE(size.hasMatch());
        const double pageWidth = size.captured(1).toDouble();
        const double pageHeight = size.captured(2).toDouble();

        // Each text, from the words within its bounds that are parts of it, in reading order.
        const auto printedWithin = [&](const std::string& text, double left, double right) {
            std::vector<const PdfWord*> parts;
            for (const PdfWord& w : words) {
                if (!w.text.empty() && text.find(w.text) != std::string::npos &&
                    w.left >= left - 0.5 && w.right <= right + 0.5 && w.left >= 0.0 &&
                    w.right <= pageWidth && w.top >= 0.0 && w.bottom <= pageHeight) {
                    parts.push_back(&w);
                }
            }
            std::sort(parts.begin(), parts.end(), [](const PdfWord* a, const PdfWord* b) {
                return std::tie(a->top, a->left) < std::tie(b->top, b->left);
            });
            std::string joined;
            for (const PdfWord* w : parts) {
                joined += w->text;
            }
            return joined;
        };
        for (const std::string title : {"週間目標", "実施項目", "安全当番", "完成"}) {
            EXPECT_EQ(printedWithin(title, sheetLeft, sheetRight), title);
        }
    }
    doc.SetModifiedFlag(FALSE);
}

// The plan of a 40-row chart of 242 days, its item column 18 mm wide with 区画線工・後 in it, with
// the weekly frames and the roster at the dialogs' default rows (協力会社 on rows 38 to 40),
// printed into a PDF on A3 where it was made, then set to A1 and to A4 in 初期設定, and made anew
// on A1 as the change left it: one page each; the names of the roster readable on every paper,
// larger on A1 than on A3, the same whether the plan was made there or moved there; the item name
// whole within its column.
TEST_F(SafetyRosterPrintTest, ThePlanPrintsOnePageItsNamesLargerOnLargerPaper) {
    RealDialog("WeekTargetFrameDlg");
    RealDialog("ToubanCreateSelDlg");
    RealDialog("ManeiToubanSheet");
    RealDialog("SyokiSetRekiDlg");
    ASSERT_FALSE(Start());
    const std::string itemName = "区画線工・後";
    constexpr int kItemWidth = 180;
    // The height in points the names print at on the page, each name's characters counted.
    const auto print = [&](CTembraDoc& doc, const std::string& name) {
        const std::string pdf = files.File(name + ".pdf").string();
        EXPECT_TRUE(Pane().PrintDirect("", pdf));
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(pdf)});
        EXPECT_TRUE(info.waitForFinished(60000));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(QStringLiteral("Pages: +1\n"))))
            << "one page";
        const std::set<std::string> characters{"田", "中", "鈴", "木", "佐", "々"};
        double smallest = HUGE_VAL;
        double largest = 0.0;
        int printed = 0;
        bool item = false;
        const double column =
            doc.GetState().GetSyokiSet().GetPageSetting().GetLeftWidth() / 10.0 / 25.4 * 72.0;
        for (const PdfWord& word : PdfWords(pdf)) {
            if (characters.count(word.text) != 0) {
                smallest = std::min(smallest, word.bottom - word.top);
                largest = std::max(largest, word.bottom - word.top);
                ++printed;
            } else if (word.text == itemName) {
                item = true;
                EXPECT_LE(word.right - word.left, column) << "within its column";
            }
        }
        EXPECT_TRUE(item) << "the item name whole";
        EXPECT_GT(printed, 300) << "every name of the 242 days";
        EXPECT_LT(largest - smallest, 0.5) << "the names at one size";
        return smallest;
    };
    const double readable = kReadableTextHeight / 10.0 / 25.4 * 72.0;
    const auto chart = [&](int paper, int itemWidth) {
        const fs::path path = Chart(40, paper, CTime(2027, 4, 1), CTime(2027, 11, 28), nullptr,
                                    "MASTER01.LYT", itemWidth);
        EXPECT_NE(app->OpenDocumentFile(path.string()), nullptr);
        CTembraDoc& doc = *Pane().View().GetDocument();
        doc.GetKoumokuCells().CreateKoumokuData(5, 0)->SetText(Sjis::FromUtf8(itemName));
        BuildTheSheet();
        return &doc;
    };

    CTembraDoc& doc = *chart(kPaperA3, kItemWidth);
    std::map<int, double> heights{{kPaperA3, print(doc, "a3")}};
    int a1ItemWidth = 0;
    for (const int paper : {kPaperA1, kPaperA4}) {
        SCOPED_TRACE(paper);
        ChoosePaper(paper);
        ASSERT_EQ(doc.GetState().GetSyokiSet().GetPageSetting().GetPaper(), paper);
        heights[paper] = print(doc, "changed" + std::to_string(paper));
        if (paper == kPaperA1) {
            a1ItemWidth = doc.GetState().GetSyokiSet().GetPageSetting().GetLeftWidth();
        }
    }
    doc.SetModifiedFlag(FALSE);
    for (const auto& [paper, height] : heights) {
        EXPECT_GE(height, readable) << paper;
    }
    EXPECT_GT(heights[kPaperA1], heights[kPaperA3] + 1.0);

    CTembraDoc& madeOnA1 = *chart(kPaperA1, a1ItemWidth);
    EXPECT_NEAR(print(madeOnA1, "a1"), heights[kPaperA1], 0.1);
    madeOnA1.SetModifiedFlag(FALSE);
}

} // namespace
} // namespace tembra
