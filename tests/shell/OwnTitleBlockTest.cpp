// A title block of the user's own, made on A3 in a copy of the standard layout, through the main
// window: chosen from 設定 > 印刷ヘッダ (書式の選択, then 用紙・書式 in the initial settings) or
// from the initial settings directly, it reaches what the chart prints; once the layout file is
// saved again, the chart prints the copy it took, the preview says so, and 一時編集 asks before
// the file's block replaces the copy.
#include "ShellFixture.h"

#include "dialogs/settings/NafudaDlg.h"
#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "document/menus/CommandIds.h"
#include "exchange/ui/FileOpenDlg.h"
#include "model/ConfigPath.h"
#include "platform/RecordingDC.h"
#include "platform/Sjis.h"
#include "print/LayoutFileChange.h"
#include "print/PrHeader.h"
#include "print/ui/LayoutSelDlg.h"
#include "shell/ChartViewWindow.h"
#include "shell/VrPrint1.h"
#include "shell/VrPrintPage.h"
#include "shell/VrPrintSheet.h"
#include "support/qt/DialogControls.h"
#include "support/qt/WaitUntil.h"
#include "view/PreviewViewEx.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/core/PrintInfo.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::Control;
using test::WhenShown;

constexpr int kA3 = 2;
constexpr const char* kFirstText = "見本建設 A3";
constexpr const char* kLaterText = "第二版";

class OwnTitleBlockTest : public test::ShellFixture {
protected:
    fs::path Folder() const { return ConfigPathToFs(app->Config().GetPath().GetFolder()); }

    // The shipped standard layout saved under another name, no master, with fixed texts added
    // to its A3 title block only (the sections run Ａ４, Ｂ４, Ａ３, …: the third 作成 is A3's).
    void WriteLayout(const std::vector<std::string>& a3Texts) {
        std::ifstream in(fs::path(test::DataDir()) / "MASTER01.LYT", std::ios::binary);
        std::string master((std::istreambuf_iterator<char>(in)), {});
        auto replace = [&master](const std::string& from, const std::string& to) {
            const std::size_t at = master.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            master.replace(at, from.size(), to);
        };
        replace("MasterFlag=1", "MasterFlag=0");
        replace(Sjis::FromUtf8("LayoutName=標準書式"), Sjis::FromUtf8("LayoutName=自社書式"));
        std::size_t at = 0;
        for (int section = 0; section < 3; ++section) {
            at = master.find("MojiData6=", at + 1);
            ASSERT_NE(at, std::string::npos);
        }
        at = master.find("\r\n", at) + 2;
        std::string added;
        int number = 7;
        for (const std::string& text : a3Texts) {
            added += "MojiData" + std::to_string(number++) + "=\"" + Sjis::FromUtf8(text) +
                     "\", 376, 141, 1160, 212, \"" + Sjis::FromUtf8("ＭＳ 明朝") +
                     "\", 24, 12, 1, 1, 0, 0\r\n";
        }
        master.insert(at, added);
        std::ofstream(Folder() / "MY.LYT", std::ios::binary) << master;
    }

    // The initial settings as a user works them: paper Ａ３, 変更 → MY.LYT → 決定, 決定.
    void ChooseA3AndMyLayout() {
        WhenShown<CSyokiSetRekiDlg>([](CSyokiSetRekiDlg& d) {
            Control<QComboBox>(d, CSyokiSetRekiDlg::IDC_PAPER)->setCurrentIndex(kA3);
            WhenShown<CLayoutSelDlg>([](CLayoutSelDlg& s) {
                const auto found =
                    s.List()->findItems(QStringLiteral("MY.LYT"), Qt::MatchStartsWith);
                ASSERT_EQ(found.size(), 1);
                s.List()->setCurrentItem(found.front());
                s.OkButton()->click();
            });
            Control<QPushButton>(d, CSyokiSetRekiDlg::IDC_LAYOUT_CHANGE)->click();
            EXPECT_EQ(Control<QLabel>(d, CSyokiSetRekiDlg::IDC_LAYOUT_NAME)->text(),
                      QString::fromUtf8("自社書式"));
            Control<QPushButton>(d, 1)->click(); // 決定
        });
    }

    // The texts of the first page as the printer (or the preview) gets it.
    std::vector<std::string> PrintedTexts(bool preview) {
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        EXPECT_NE(window, nullptr);
        if (window == nullptr) {
            return {};
        }
        CTembraView& view = window->Frame()->ActivePane()->View();
        CRecordingDC dc(CRecordingDC::Device::Printer);
        CPrintInfo info;
        info.m_bPreview = preview;
        info.m_nCurPage = 1;
        view.OnBeginPrinting();
        view.OnPrint(&dc, info);
        view.OnEndPrinting();
        std::vector<std::string> texts;
        for (const CRecordingDC::Record& r : dc.Records()) {
            if (r.op == DcOp::TextOut) {
                texts.push_back(Sjis::ToUtf8(r.args.text));
            }
        }
        return texts;
    }

    // The preview's notice line, read from the real preview the menu command opens.
    QString PreviewNotice() {
        Choose(ID_FILE_PRINT_PREVIEW);
        auto* preview = dynamic_cast<CPreviewViewEx*>(Frame().Preview());
        EXPECT_NE(preview, nullptr);
        if (preview == nullptr) {
            return QStringLiteral("(no preview)");
        }
        const QString notice =
            preview->Notice()->isVisibleTo(preview) ? preview->Notice()->text() : QString();
        preview->Button(CPreviewViewEx::ID_PREVIEW_CLOSE)->click();
        QApplication::processEvents();
        return notice;
    }
};

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(OwnTitleBlockTest, AnA3BlockChosenEitherWayPrintsAndALaterSaveOfItsFileIsSaid) {
    clock.Set(CTime(2027, 12, 1, 9, 0, 0));
    ASSERT_FALSE(Start());
    for (const char* name : {"NafudaDlg", "SyokiSetRekiDlg", "LayoutSelect"}) {
        RealDialog(name);
    }
    struct Route {
        const char* what;
        bool fromPrintHeader;
    };
    for (const Route route :
         {Route{"設定 > 印刷ヘッダ > 書式の選択", true}, Route{"設定 > 初期設定", false}}) {
        SCOPED_TRACE(route.what);
        WriteLayout({kFirstText});
        CTembraDoc* doc = app->NewDocument();
        ASSERT_NE(doc, nullptr);
        ChooseA3AndMyLayout();
        if (route.fromPrintHeader) {
            WhenShown<CNafudaDlg>([](CNafudaDlg& d) {
                d.findChild<QPushButton*>(QStringLiteral("chooseLayout"))->click();
            });
            Choose(ID_SET_PRINT_HEADER);
        } else {
            Choose(ID_SET_INITIAL);
        }
        test::WaitUntil([doc] {
            return doc->GetState().GetSyokiSet().GetPath().GetLayoutFileName() == "MY.LYT";
        });
        ASSERT_EQ(doc->GetState().GetSyokiSet().GetPath().GetLayoutFileName(), "MY.LYT");
        EXPECT_EQ(doc->GetState().GetSyokiSet().GetPageSetting().GetPaper(), kA3);
        EXPECT_EQ(doc->GetState().GetPrHeader().GetLayoutName(), Sjis::FromUtf8("自社書式"));
        for (bool preview : {true, false}) {
            EXPECT_TRUE(Contains(PrintedTexts(preview), kFirstText)) << "preview " << preview;
        }
        EXPECT_EQ(PreviewNotice(), QString());

        // The layout saved again in the editor: the chart keeps printing the block it took, and
        // the preview says so and where the new one is taken.
        WriteLayout({kFirstText, kLaterText});
        const std::vector<std::string> printed = PrintedTexts(false);
        EXPECT_TRUE(Contains(printed, kFirstText));
        EXPECT_FALSE(Contains(printed, kLaterText));
        EXPECT_EQ(PreviewNotice(), QString::fromUtf8(kLayoutFileChangedNotice));
        doc->SetModifiedFlag(FALSE);
    }
}

// The shipped sample as a newcomer opens it: its paper and its title block agree, so neither the
// print settings sheet nor the preview says that the layout differs.
TEST_F(OwnTitleBlockTest, TheShippedSampleSaysNothingOfItsLayout) {
    clock.Set(CTime(2027, 12, 1, 9, 0, 0));
    ASSERT_FALSE(Start());
    RealDialog("PrintSheet");
    CTembraDoc* doc = app->OpenDocumentFile(test::CopyOfSample(paths.Dir(), "sample.tbr").string());
    ASSERT_NE(doc, nullptr);
    bool said = true;
    WhenShown<CVrPrintSheet>([&said](CVrPrintSheet& sheet) {
        const auto* notice = sheet.Page1()->findChild<QLabel*>(QStringLiteral("layoutNotice"));
        said = notice == nullptr || notice->isVisibleTo(sheet.Page1());
        sheet.reject();
    });
    Choose(ID_FILE_PRINT);
    EXPECT_FALSE(said);
    EXPECT_EQ(PreviewNotice(), QString());
}

// The chart's layout file damaged after the chart was saved (a foreign byte in the x of the A3
// text the chart took): File > Open says the entry and its line, the chart keeps its layout's
// name and prints the block it took, and the preview and the print settings sheet say the damage
// instead of a change read off the damaged file.
TEST_F(OwnTitleBlockTest, ADamagedLayoutFileIsSaidAtTheOpenInThePreviewAndInTheSheet) {
    clock.Set(CTime(2027, 12, 1, 9, 0, 0));
    ASSERT_FALSE(Start());
    for (const char* name : {"SyokiSetRekiDlg", "LayoutSelect", "PrintSheet"}) {
        RealDialog(name);
    }
    WriteLayout({kFirstText});
    CTembraDoc* doc = app->NewDocument();
    ASSERT_NE(doc, nullptr);
    ChooseA3AndMyLayout();
    Choose(ID_SET_INITIAL);
    test::WaitUntil(
        [doc] { return doc->GetState().GetSyokiSet().GetPath().GetLayoutFileName() == "MY.LYT"; });
    ASSERT_EQ(doc->GetState().GetSyokiSet().GetPath().GetLayoutFileName(), "MY.LYT");
    const fs::path chart = paths.Dir().File("site.tbr");
    ASSERT_TRUE(doc->OnSaveDocument(chart.string()));
    ASSERT_TRUE(app->CloseDocument(doc));

    std::string layout;
    {
        std::ifstream in(Folder() / "MY.LYT", std::ios::binary);
        layout.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t entry = layout.find("MojiData7=");
    ASSERT_NE(entry, std::string::npos);
    layout.insert(layout.find(", 376", entry) + 3, "\x9f");
    std::ofstream(Folder() / "MY.LYT", std::ios::binary) << layout;
    const std::string where =
        "[_A3_] MojiData7（" +
        std::to_string(std::count(layout.begin(), layout.begin() + static_cast<long>(entry), '\n') +
                       1) +
        " 行目）";

    ui.ClearRecords();
    WhenShown<CFileOpenDlg>([chart](CFileOpenDlg& dialog) {
        dialog.selectFile(QString::fromStdString(chart.string()));
        dialog.accept();
    });
    Frame().Action(57601)->trigger(); // ファイル > 開く
    ASSERT_EQ(app->Documents().size(), 1u);
    CTembraDoc* opened = app->Documents().front();
    EXPECT_EQ(opened->GetState().GetSyokiSet().GetPath().GetLayoutFileName(), "MY.LYT");
    const std::vector<std::string> told = ui.MessageTexts();
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_NE(told[0].find("MY.LYT は壊れています。"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(where), std::string::npos) << where << "\n" << told[0];

    EXPECT_TRUE(Contains(PrintedTexts(false), kFirstText));
    const QString notice = PreviewNotice();
    EXPECT_TRUE(notice.contains(QString::fromStdString(where))) << notice.toStdString();

    // ファイル > 印刷: the print settings sheet says what the preview says.
    QString sheetSaid;
    WhenShown<CVrPrintSheet>([&sheetSaid](CVrPrintSheet& sheet) {
        const auto* label = sheet.Page1()->findChild<QLabel*>(QStringLiteral("layoutNotice"));
        if (label != nullptr && label->isVisibleTo(sheet.Page1())) {
            sheetSaid = label->text();
        }
        sheet.reject();
    });
    Choose(ID_FILE_PRINT);
    EXPECT_EQ(sheetSaid, notice);
    opened->SetModifiedFlag(FALSE);
}

// The layout file saved again after the chart took its A3 block: 一時編集 in 設定 > 初期設定 would
// start from the file's block and replace the chart's copy, so it asks first; いいえ starts no
// editor and the chart prints the block it took.
TEST_F(OwnTitleBlockTest, ATemporaryEditAsksBeforeTheFilesBlockReplacesTheChartsCopy) {
    clock.Set(CTime(2027, 12, 1, 9, 0, 0));
    ASSERT_FALSE(Start());
    for (const char* name : {"SyokiSetRekiDlg", "LayoutSelect"}) {
        RealDialog(name);
    }
    WriteLayout({kFirstText});
    CTembraDoc* doc = app->NewDocument();
    ASSERT_NE(doc, nullptr);
    ChooseA3AndMyLayout();
    Choose(ID_SET_INITIAL);
    test::WaitUntil(
        [doc] { return doc->GetState().GetSyokiSet().GetPath().GetLayoutFileName() == "MY.LYT"; });
    ASSERT_EQ(doc->GetState().GetSyokiSet().GetPath().GetLayoutFileName(), "MY.LYT");
    WriteLayout({kFirstText, kLaterText});

    ui.ClearRecords();
    ui.QueueAnswer(IDNO);
    bool shown = false;
    WhenShown<CSyokiSetRekiDlg>([&shown](CSyokiSetRekiDlg& d) {
        shown = true;
        Control<QPushButton>(d, CSyokiSetRekiDlg::IDC_LAYOUT_EDIT)->click();
        d.reject();
    });
    Choose(ID_SET_INITIAL);
    test::WaitUntil([&shown] { return shown; });
    const std::vector<std::string> told = ui.MessageTexts();
    ASSERT_EQ(told.size(), 1u) << "一時編集 said nothing";
    EXPECT_NE(told[0].find("書式ファイルのこの用紙の書式と異なります"), std::string::npos)
        << told[0];
    for (const auto& call : ui.Dialogs()) {
        EXPECT_EQ(call.name, "SyokiSetRekiDlg") << "no editor after いいえ";
    }
    const std::vector<std::string> printed = PrintedTexts(false);
    EXPECT_TRUE(Contains(printed, kFirstText));
    EXPECT_FALSE(Contains(printed, kLaterText));
    doc->SetModifiedFlag(FALSE);
}

// The sheet's 印刷ヘッダー opens the print header over the sheet: a layout chosen there would
// change the chart's paper under the sheet, which then printed the A4 chart on the A3 it copied.
TEST_F(OwnTitleBlockTest, FromThePrintSettingsSheetTheLayoutIsChosenOnceTheSheetIsClosed) {
    clock.Set(CTime(2027, 12, 1, 9, 0, 0));
    ASSERT_FALSE(Start());
    RealDialog("NafudaDlg");
    RealDialog("PrintSheet");
    CTembraDoc* doc = app->NewDocument();
    ASSERT_NE(doc, nullptr);
    bool chooseOpen = true;
    WhenShown<CVrPrintSheet>([&chooseOpen](CVrPrintSheet& sheet) {
        WhenShown<CNafudaDlg>([&chooseOpen](CNafudaDlg& d) {
            auto* choose = d.findChild<QPushButton*>(QStringLiteral("chooseLayout"));
            ASSERT_NE(choose, nullptr);
            chooseOpen = choose->isEnabled();
            EXPECT_FALSE(choose->toolTip().isEmpty()) << "says where the layout is chosen";
            QTest::mouseClick(choose, Qt::LeftButton);
            if (d.isVisible()) {
                d.reject();
            }
        });
        Control<QPushButton>(*sheet.Page1(), CVrPrintPage::IDC_PRINT_HEADER)->click();
        test::FlushPosted();
        sheet.reject();
    });
    Choose(ID_FILE_PRINT);
    EXPECT_FALSE(chooseOpen);
    for (const auto& call : ui.Dialogs()) {
        EXPECT_NE(call.name, "SyokiSetRekiDlg") << "the initial settings opened over the sheet";
    }

    // From the menu, with nothing else open, it leads on to the initial settings.
    ui.ClearRecords();
    WhenShown<CNafudaDlg>([&chooseOpen](CNafudaDlg& d) {
        auto* choose = d.findChild<QPushButton*>(QStringLiteral("chooseLayout"));
        ASSERT_NE(choose, nullptr);
        chooseOpen = choose->isEnabled();
        QTest::mouseClick(choose, Qt::LeftButton);
    });
    Choose(ID_SET_PRINT_HEADER);
    test::WaitUntil([this] {
        for (const auto& call : ui.Dialogs()) {
            if (call.name == "SyokiSetRekiDlg") {
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(chooseOpen);
    bool initial = false;
    for (const auto& call : ui.Dialogs()) {
        initial = initial || call.name == "SyokiSetRekiDlg";
    }
    EXPECT_TRUE(initial);
    doc->SetModifiedFlag(FALSE);
}

} // namespace
} // namespace tembra
