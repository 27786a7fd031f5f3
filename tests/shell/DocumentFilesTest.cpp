// The program's part of the document files: Save and Save As on the active chart, a DOS pair
// saved and opened again beside the chart it was made of, the auto-save tick with the
// application state's own hooks, the recovery at the next start after a crash, and the backup
// log set aside at start and purged at exit by the user's one program.
#include "ShellFixture.h"
#include "document/ChartEvents.h"
#include "support/SourceTree.h"
#include "support/qt/DialogControls.h"
#include "support/qt/WaitUntil.h"

#include "document/AppState.h"
#include "document/ChartShapes.h"
#include "document/LossyWrite.h"
#include "document/files/LockFiles.h"
#include "document/parts/ChartHatches.h"
#include "document/requests/DocFileRequests.h"
#include "exchange/ui/FileOpenDlg.h"
#include "model/Calendar.h"
#include "model/ConfigPath.h"
#include "model/Koutei.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/SyokiSet.h"
#include "model/Yogo.h"
#include "platform/ReplaceFile.h"
#include "platform/SaveRequests.h"
#include "platform/Sjis.h"
#include "platform/Ui.h"
#include "print/PrNewText.h"
#include "shapes/ZukeiString.h"
#include "shell/ChartViewWindow.h"
#include "shell/MainStatusBar.h"
#include "support/FileSizeLimit.h"
#include "support/SpecialFiles.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

class DocumentFilesTest : public test::ShellFixture {
protected:
    void ChooseFile(const fs::path& path) {
        ui.OnDialog("FileDialog", [path](DialogRequest& r) {
            static_cast<FileDialogRequest&>(r).path = path.string();
            return IDOK;
        });
    }
    fs::path Control() const { return paths.Writable() / "AUTOCTRL.FNM"; }
    fs::path BackupFolder() const { return paths.Writable() / "BackUp"; }

    // Where the program's own question box stood on the screen, and its text.
    struct SeenBox {
        QRect box;
        QRect yes;
        QRect no;
        QRect available;
        QString text;
    };
    // Runs ask with the program's own boxes, looks for the question while it waits, and answers
    // No as a user would.
    std::optional<SeenBox> AnswerNo(const std::function<void()>& ask) {
        ui.realBoxes = true;
        std::optional<SeenBox> seen;
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible() || seen) {
                return;
            }
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QAbstractButton* no = box->button(QMessageBox::No);
            if (yes == nullptr || no == nullptr) {
                return;
            }
            seen = SeenBox{box->frameGeometry(), QRect(yes->mapToGlobal(QPoint(0, 0)), yes->size()),
                           QRect(no->mapToGlobal(QPoint(0, 0)), no->size()),
                           box->screen()->availableGeometry(), box->text()};
            QTest::mouseClick(no, Qt::LeftButton);
        });
        look.start();
        ask();
        look.stop();
        ui.realBoxes = false;
        return seen;
    }
    void ExpectOnTheScreen(const SeenBox& seen) {
        EXPECT_TRUE(seen.available.contains(seen.box)) << "the box is on the screen";
        EXPECT_TRUE(seen.available.contains(seen.yes)) << "Yes is on the screen";
        EXPECT_TRUE(seen.available.contains(seen.no)) << "No is on the screen";
    }
    test::TempDir files;
};

TEST_F(DocumentFilesTest, SaveAndSaveAsRunOnTheActiveChart) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    app->UpdateCommandStates();
    EXPECT_TRUE(Frame().Action(57603)->isEnabled());
    EXPECT_TRUE(Frame().Action(57604)->isEnabled());

    const fs::path first = files.File("first.tbr");
    ChooseFile(first);
    app->Router().Execute(57603);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(document->GetPathName(), first.string());
    app->UpdateCommandStates();
    const QString title = Frame().MdiArea()->subWindowList().front()->windowTitle();
    EXPECT_TRUE(title.startsWith(QStringLiteral("first.tbr"))) << title.toStdString();

    const fs::path second = files.File("second.tbr");
    ChooseFile(second);
    app->Router().Execute(57604);
    EXPECT_TRUE(fs::exists(second));
    EXPECT_EQ(document->GetPathName(), second.string());
    EXPECT_FALSE(fs::exists(files.File("first.$$$"))) << "the old name's lock went";
    EXPECT_TRUE(fs::exists(files.File("second.$$$")));
    // Both names are among the recent files, the last one first, as an open would list them.
    app->UpdateCommandStates();
    EXPECT_EQ(app->RecentFiles().Paths(),
              (std::vector<std::string>{second.string(), first.string()}));
}

TEST_F(DocumentFilesTest, AChangedChartShowsTheDesktopsModifiedMark) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    QMdiSubWindow* window = Frame().MdiArea()->subWindowList().front();
    app->UpdateCommandStates();
    EXPECT_FALSE(window->isWindowModified());
    document->GetState().GetSyokiSet().SetLastRow(66);
    document->SetModifiedFlag(TRUE);
    app->UpdateCommandStates();
    EXPECT_TRUE(window->isWindowModified());
    // The mark stands where the title leaves room for it; the title is the chart's.
    EXPECT_EQ(window->windowTitle(),
              QString::fromStdString(Sjis::ToUtf8(document->GetTitle())) + "[*]");

    ChooseFile(files.File("saved.tbr"));
    app->Router().Execute(57603);
    app->UpdateCommandStates();
    EXPECT_FALSE(window->isWindowModified());
}

// The DOS form keeps none of a safety plan's title block texts, hundreds of them: the program's
// own box asks before Save As writes the pair, within the screen, its buttons on it; No writes
// nothing. CTest runs it again on a screen 1,000 pixels tall, as a common laptop's
// (TEMBRA_TEST_SCREEN_HEIGHT names the height that run gives the screen).
TEST_F(DocumentFilesTest, TheDosQuestionOfAPlanFitsTheScreen) {
    ASSERT_FALSE(Start());
    if (const char* height = std::getenv("TEMBRA_TEST_SCREEN_HEIGHT")) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().height(), std::atoi(height))
            << "the screen of the run";
    }
    CTembraDoc* document = app->NewDocument();
    for (int i = 0; i < 200; ++i) {
        document->GetState().GetPrHeader().AddElement(
            std::make_unique<CPrNewText>(kPrKindInput, 0, CRect(0, 0, 400, -50), LOGFONT{},
                                         RGB(0, 0, 0), Sjis::FromUtf8("欄" + std::to_string(i)),
                                         Sjis::FromUtf8("値" + std::to_string(i)), 0, 0));
    }
    const std::optional<SeenBox> seen = AnswerNo([this] {
        ChooseFile(files.File("PLAN.phd"));
        app->Router().Execute(57604);
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->text.contains(QString::fromUtf8("・印刷ヘッダー 200件：")))
        << seen->text.toStdString();
    ExpectOnTheScreen(*seen);
    EXPECT_FALSE(fs::exists(files.File("PLAN.phd")));
    EXPECT_FALSE(fs::exists(files.File("PLAN.pdt")));
}

// What a question names is counted after its first few of a kind, so the plan's question above
// is short; one with many kinds is taller than the screen, and the program's box scrolls its text
// with the buttons on the screen. CTest runs it on the screen 1,000 pixels tall as well.
TEST_F(DocumentFilesTest, AQuestionTallerThanTheScreenKeepsItsButtonsOnIt) {
    ASSERT_FALSE(Start());
    std::string lines;
    for (int i = 0; i < 120; ++i) {
        lines += Sjis::FromUtf8("・種類" + std::to_string(i) + " 5件\n");
    }
    const std::optional<SeenBox> seen =
        AnswerNo([&lines] { EXPECT_EQ(AfxMessageBox(lines, MB_YESNO | MB_ICONQUESTION), IDNO); });
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->text.contains(QString::fromUtf8("・種類119 5件"))) << "the whole text";
    ExpectOnTheScreen(*seen);
}

// A chart of an older version with texts, opened in a window (which lays its texts out) and
// saved back in its version: the lines of the layout are the next drawing's to make again, no
// loss, and nothing is asked. A fill made after the open is asked about (the form's question of
// Ctrl+S).
TEST_F(DocumentFilesTest, AnOlderVersionSavedBackAfterItsTextsAreDrawnAsksNothing) {
    ASSERT_FALSE(Start());
    Frame().resize(1400, 900);
    Frame().show();
    struct Case {
        const char* what;
        bool fill;
        bool asked;
    };
    const Case cases[] = {
        {"as it was read", false, false},
        {"a fill made after the open", true, true},
    };
    for (const int version : {40000, 41001, 50000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(version) + ": " + c.what);
            const fs::path path = files.File("old" + std::to_string(version) + ".tbr");
            {
                CTembraDoc* made = app->NewDocument();
                made->GetState().GetSyokiSet().SetStartDate(CTime(2027, 4, 1));
                made->GetState().GetSyokiSet().SetEndDate(CTime(2027, 9, 30));
                auto text = std::make_unique<CZukeiString>();
                text->SetText(Sjis::FromUtf8("基礎工事の注意"));
                text->SetAnchors(CTime(2027, 4, 11), 2.0, CTime(2027, 4, 13), 3.0);
                made->GetShapes().AddZukei(text.release(), FALSE);
                auto framed = std::make_unique<CZukeiString>();
                framed->SetKind(kZukeiFramedString);
                framed->SetFrameKind(kZukeiBox);
                framed->SetText(Sjis::FromUtf8("枠付きの長い説明文"));
                framed->SetAnchors(CTime(2027, 4, 15), 4.0, CTime(2027, 4, 20), 6.0);
                made->GetShapes().AddZukei(framed.release(), FALSE);
                std::vector<BYTE> bytes;
                ASSERT_EQ(made->WriteNativeBytes(version, bytes), 0);
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
                made->SetModifiedFlag(FALSE);
                ASSERT_TRUE(app->CloseDocument(made));
            }
            CTembraDoc* opened = app->OpenDocumentFile(path.string());
            ASSERT_NE(opened, nullptr);
            ASSERT_EQ(opened->GetState().GetVersion(), version);
            Frame().MdiArea()->activeSubWindow()->showMaximized();
            // The window draws the framed text: its lines are laid out.
            const auto laidOut = [opened] {
                const OwnedObList<CDataHeader>& shapes = opened->GetState().GetZukeiList();
                for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
                    const auto* text = dynamic_cast<const CZukeiString*>(shapes.GetNext(pos));
                    if (text != nullptr && text->GetKind() == kZukeiFramedString &&
                        text->GetLines().empty()) {
                        return false;
                    }
                }
                return true;
            };
            test::WaitUntil(laidOut);
            ASSERT_TRUE(laidOut());
            if (c.fill) {
                opened->GetState().GetHatchList()->AddTail(
                    CChartHatches::CreateHatch(CKtkmHatch::kDateBand, 203, RGB(255, 0, 0),
                                               CTime(2027, 5, 3), CTime(2027, 5, 6), 0, 0, 0, 0)
                        .release());
                opened->SetModifiedFlag(TRUE);
            }
            ui.ClearRecords();
            opened->GetState().SetSaveVersion(version);
            Frame().Action(57603)->trigger();
            const std::vector<UINT> shown = ui.MessageIds();
            EXPECT_EQ(std::count(shown.begin(), shown.end(), kFormChoiceQuestionId),
                      c.asked ? 1 : 0)
                << ::testing::PrintToString(ui.MessageTexts());
            opened->SetModifiedFlag(FALSE);
            ASSERT_TRUE(app->CloseDocument(opened));
        }
    }
}

TEST_F(DocumentFilesTest, ADosPairSavedAndOpenedAgainTakesNoOthersFile) {
    const fs::path site = test::CopyOfSample(files, "site.tbr");
    ASSERT_FALSE(Start());
    Frame().resize(1400, 900);
    Frame().show();
    Frame().activateWindow();
    CTembraDoc* document = app->OpenDocumentFile(site.string());
    ASSERT_NE(document, nullptr);
    std::unique_ptr<CEvent> event = document->GetEvents().CreateEvent();
    event->SetStartDate(document->GetState().GetSyokiSet().GetStartDate() + CTimeSpan(3, 0, 0, 0));
    event->SetStartRow(3);
    event->SetText(Sjis::FromUtf8("縦書き行事"));
    event->SetStyle(kEventVertical);
    document->GetState().AddObj(event.release(), FALSE);
    document->SetModifiedFlag(TRUE);
    const std::string chart = test::TempDir::Read(site);

    // File > Save As, the DOS pair beside the chart: the chart's own lock is no one else's.
    ui.ClearRecords();
    ChooseFile(files.File("site.phd"));
    Frame().Action(57604)->trigger();
    // Only the question about what the DOS form cannot keep (answered Yes), no word of a lock.
    const std::vector<std::string> told = ui.MessageTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].starts_with("DOS形式では次の内容は保存されません。")) << told[0];
    EXPECT_TRUE(fs::exists(files.File("site.pdt")));
    EXPECT_TRUE(fs::exists(files.File("site.$$$")));
    ui.OnDialog("SaveChanges", [](DialogRequest& r) {
        static_cast<SaveChangesRequest&>(r).answer = IDNO;
        return IDOK;
    });
    ASSERT_TRUE(app->CloseDocument(document));
    EXPECT_FALSE(fs::exists(files.File("site.$$$")));

    // The pair opened again: its window bears the name site.tbr, which is the other chart's.
    CTembraDoc* opened = app->OpenDocumentFile(files.File("site.phd").string());
    ASSERT_NE(opened, nullptr);
    auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
    ASSERT_NE(window, nullptr);
    const QString title = Frame().MdiArea()->activeSubWindow()->windowTitle();
    EXPECT_TRUE(title.startsWith(QStringLiteral("site.tbr"))) << title.toStdString();
    std::vector<std::string> proposed;
    ui.OnDialog("FileDialog", [&proposed](DialogRequest& r) {
        proposed.push_back(static_cast<FileDialogRequest&>(r).path);
        return IDCANCEL;
    });
    ui.ClearRecords();
    CTembraViewWnd* pane = window->Frame()->ActivePane();
    pane->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
    test::WaitUntil([&proposed] { return !proposed.empty(); }, 30000);
    EXPECT_EQ(proposed, std::vector<std::string>{site.string()});
    EXPECT_TRUE(test::Messages(ui).empty()) << "no question to write over it";
    EXPECT_TRUE(test::TempDir::Read(site) == chart) << "the other chart is left as it was";

    // What the pair holds came back: the vertical event among them.
    bool vertical = false;
    for (POSITION pos = opened->GetState().GetHeadObjPosition(); pos != nullptr;) {
        if (const CEvent* e = AsEvent(opened->GetState().GetNextObj(pos))) {
            vertical =
                vertical || (e->GetText() == Sjis::FromUtf8("縦書き行事") && e->IsVertical());
        }
    }
    EXPECT_TRUE(vertical);
}

// A DOS export is no save of the chart: File > Save As to a DOS pair, answered Yes, leaves the
// window's modified mark as it was, whether the chart was saved before or not; the question
// names the days changed in the calendar.
TEST_F(DocumentFilesTest, ADosExportLeavesTheModifiedMarkAsItWas) {
    clock.Set(CTime(2027, 4, 1, 9, 0, 0));
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_GE(document->GetState().GetSyokiSet().GetStartDate().GetYear(), 2027);
    for (int day = 13; day <= 14; ++day) {
        document->GetState().GetWorkCalendar().ToggleDayFlag(2027, 8, day, CCalendar::kUserToggle);
    }
    const fs::path road = files.File("road.tbr");
    ChooseFile(road);
    app->Router().Execute(57603);
    ASSERT_TRUE(fs::exists(road));
    QMdiSubWindow* window = Frame().MdiArea()->subWindowList().front();
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "changed since" : "saved");
        document->SetModifiedFlag(modified ? TRUE : FALSE);
        app->UpdateCommandStates();
        ASSERT_EQ(window->isWindowModified(), modified);
        ui.ClearRecords();
        ui.QueueAnswer(IDYES);
        ChooseFile(files.File("road.phd"));
        Frame().Action(57604)->trigger();
        ASSERT_TRUE(fs::exists(files.File("road.pdt")));
        const std::vector<std::string> told = ui.MessageTexts();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("カレンダーの休工日 2日：2027/08/13、2027/08/14"), std::string::npos)
            << told[0];
        app->UpdateCommandStates();
        EXPECT_EQ(document->IsModified() != FALSE, modified);
        EXPECT_EQ(window->isWindowModified(), modified);
        EXPECT_EQ(document->GetPathName(), road.string());
    }
    document->SetModifiedFlag(FALSE);
}

// File > Open of a chart whose lock someone holds: its window opens read-only after the in-use
// message, and the lock stays whoever holds it, also when that window closes. The holder may be
// this program itself (its open chart, whose DOS pair is opened) or someone whose lock cannot be
// read.
TEST_F(DocumentFilesTest, AChartWhoseLockIsHeldOpensReadOnlyAndLeavesTheLock) {
    const fs::path site = test::CopyOfSample(files, "site.tbr");
    const fs::path lock = LockFilePath(site);
    ASSERT_FALSE(Start());
    Frame().resize(1400, 900);
    Frame().show();
    const std::string me = Sjis::ToUtf8(GetAppState()->GetLockOwnerId());
    struct Case {
        const char* name;
        std::function<CTembraDoc*()> hold; // the chart left open, if any
        const char* opened;
        std::string holder;
        // What the message says beyond who holds it.
        std::string said;
    };
    const Case cases[] = {
        {"the DOS pair of the open chart",
         [&]() -> CTembraDoc* {
             CTembraDoc* open = app->OpenDocumentFile(site.string());
             // File > Save As, the DOS pair beside it (going on past what the DOS form cannot
             // keep); the chart stays site.tbr.
             ChooseFile(files.File("site.phd"));
             Frame().Action(57604)->trigger();
             return open;
         },
         "site.phd", me, ""},
        {"a lock that cannot be read",
         [&]() -> CTembraDoc* {
             fs::create_directory(lock);
             return nullptr;
         },
         "site.tbr", "不明",
         "\nロックファイルの場所にあるのは、通常のファイルではなくフォルダーです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTembraDoc* held = c.hold();
        ASSERT_TRUE(fs::exists(lock));
        ui.ClearRecords();
        const fs::path path = files.File(c.opened);
        test::WhenShown<CFileOpenDlg>([path](CFileOpenDlg& dialog) {
            dialog.selectFile(QString::fromStdString(path.string()));
            dialog.accept();
        });
        Frame().Action(57601)->trigger();
        CTembraDoc* opened = app->ActiveDocument();
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened, held);
        EXPECT_EQ(test::Messages(ui), (std::vector<UINT>{5086, 5085}));
        const std::vector<std::string> texts = ui.MessageTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "選択ファイルは「" + c.holder + "」が使用中です。" + c.said);
        EXPECT_TRUE(opened->GetState().IsReadOnly());
        ui.OnDialog("SaveChanges", [](DialogRequest& r) {
            static_cast<SaveChangesRequest&>(r).answer = IDNO;
            return IDOK;
        });
        if (opened->IsModified()) {
            ui.QueueAnswer(IDNO); // a read-only chart marked modified asks whether to save it
        }
        ASSERT_TRUE(app->CloseDocument(opened));
        EXPECT_TRUE(fs::exists(lock)) << "the holder's lock stays";
        if (held != nullptr) {
            ASSERT_TRUE(app->CloseDocument(held));
            EXPECT_FALSE(fs::exists(lock)) << "its own chart gives it up";
        } else {
            fs::remove(lock);
        }
    }
}

// One chart reached under two names, each opened with ファイル > 開く in a window of its own: a
// symbolic link and the file it names (either first), and two hard links of one file. The second
// window is told the file is in use and gets it read-only; the first keeps it, and its lock goes
// when it closes.
TEST_F(DocumentFilesTest, OneChartUnderTwoNamesIsWritableInOneWindowOnly) {
    const fs::path site = test::CopyOfSample(files, "site2.tbr");
    const fs::path latest = files.File("latest.tbr");
    fs::create_symlink(site, latest);
    const fs::path twin = files.File("twin.tbr");
    fs::create_hard_link(site, twin);
    ASSERT_FALSE(Start());
    Frame().resize(1400, 900);
    Frame().show();
    const std::string me = Sjis::ToUtf8(GetAppState()->GetLockOwnerId());
    const auto open = [this](const fs::path& path) {
        test::WhenShown<CFileOpenDlg>([path](CFileOpenDlg& dialog) {
            dialog.selectFile(QString::fromStdString(path.string()));
            dialog.accept();
        });
        Frame().Action(57601)->trigger();
        return app->ActiveDocument();
    };
    const struct {
        const char* name;
        fs::path first;
        fs::path second;
    } cases[] = {
        {"the link first", latest, site},
        {"the file first", site, latest},
        {"two hard links", site, twin},
    };
    const std::string mark = Sjis::FromUtf8(" －書込禁止－");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearRecords();
        CTembraDoc* first = open(c.first);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(ui.MessageBoxes().empty());
        EXPECT_FALSE(first->GetState().IsReadOnly());
        CTembraDoc* second = open(c.second);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(second, first);
        EXPECT_EQ(test::Messages(ui), (std::vector<UINT>{5086, 5085}));
        ASSERT_FALSE(ui.MessageTexts().empty());
        EXPECT_EQ(ui.MessageTexts()[0], "選択ファイルは「" + me + "」が使用中です。");
        EXPECT_TRUE(second->GetState().IsReadOnly());
        EXPECT_TRUE(second->GetTitle().ends_with(mark));
        EXPECT_FALSE(fs::exists(files.File("latest.$$$")));
        EXPECT_FALSE(fs::exists(files.File("twin.$$$")));
        ASSERT_TRUE(app->CloseDocument(second));
        EXPECT_TRUE(fs::exists(files.File("site2.$$$"))) << "the first window's lock stays";
        ASSERT_TRUE(app->CloseDocument(first));
        EXPECT_FALSE(fs::exists(files.File("site2.$$$")));
    }
}

// The chart's file changed on disk while its window had it open: replaced by another user's save,
// or (two names of one file) saved over under its other name. 上書き保存 asks, after its own
// question, before it writes over it: No keeps the file on disk as it was and the chart modified;
// Yes writes.
TEST_F(DocumentFilesTest, SaveAsksBeforeWritingOverAFileThatChangedOnDisk) {
    ASSERT_FALSE(Start());
    const std::string theirs =
        test::TempDir::Read(fs::path(tembra::test::DataDir()) / "sample.tbr") + "x";
    const auto saveTheirs = [&theirs](const fs::path& path) {
        ASSERT_EQ(ReplaceFile(path,
                              [&theirs](CFile& file) {
                                  file.Write(theirs.data(), static_cast<UINT>(theirs.size()));
                              }),
                  0);
    };
    const struct {
        const char* name;
        bool twinSaved; // the other name saved over, not the chart's own
    } cases[] = {{"another user's save", false}, {"a save under its other name", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string number = std::to_string(++n);
        const fs::path chart = test::CopyOfSample(files, "chart" + number + ".tbr");
        const fs::path twin = files.File("twin" + number + ".tbr");
        fs::create_hard_link(chart, twin);
        CTembraDoc* document = app->OpenDocumentFile(chart.string());
        ASSERT_NE(document, nullptr);
        document->GetState().GetSyokiSet().SetLastRow(77);
        document->SetModifiedFlag(TRUE);
        saveTheirs(c.twinSaved ? twin : chart);
        const std::string onDisk = test::TempDir::Read(chart);
        ui.ClearRecords();
        ui.QueueAnswer(IDYES); // 上書きしますか？
        ui.QueueAnswer(IDNO);  // changed on disk: write over it?
        Choose(57603);
        ASSERT_EQ(ui.MessageTexts().size(), 2u);
        EXPECT_EQ(ui.MessageTexts()[0], "上書きしますか？");
        EXPECT_NE(ui.MessageTexts()[1].find("ほかで変更されています"), std::string::npos)
            << ui.MessageTexts()[1];
        EXPECT_EQ(test::TempDir::Read(chart), onDisk) << "No keeps the file as it was";
        EXPECT_TRUE(document->IsModified());

        ui.QueueAnswer(IDYES);
        ui.QueueAnswer(IDYES);
        Choose(57603);
        EXPECT_FALSE(document->IsModified());
        EXPECT_NE(test::TempDir::Read(chart), onDisk);
        ASSERT_TRUE(app->CloseDocument(document));
    }
}

// ファイル > 開く given a FIFO nobody writes to, a socket or a device refuses it at once with the
// open's failure message and its reason; the dialog's preview of it waits for nothing either,
// and the program goes on.
TEST_F(DocumentFilesTest, TheOpenDialogRefusesWhatIsNoFileAtOnce) {
    ASSERT_FALSE(Start());
    Frame().show();
    const std::vector<test::SpecialFile> special =
        test::MakeSpecialFiles(files.Path(), "site", ".tbr");
    ASSERT_EQ(special.size(), 3u);
    test::FifoWatchdog watchdog(special.front().path);
    for (const test::SpecialFile& c : special) {
        SCOPED_TRACE(c.kind);
        ui.ClearRecords();
        const fs::path path = c.path;
        test::WhenShown<CFileOpenDlg>([path](CFileOpenDlg& dialog) {
            dialog.selectFile(QString::fromStdString(path.string()));
            dialog.accept();
        });
        Frame().Action(57601)->trigger();
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"ファイルを開けませんでした。\n" +
                                                              path.string() + "\n" + c.reason});
        EXPECT_TRUE(app->Documents().empty());
    }
    EXPECT_FALSE(watchdog.Released()) << "the open waited for a writer of the FIFO";
}

TEST_F(DocumentFilesTest, TheTickWritesTheCopiesAndANormalExitRemovesThem) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    document->GetState().SetChangedFlag(TRUE);
    app->Config().SetAutoSaveTime(1);
    const CTime start(2000, 5, 1, 10, 0, 0);
    app->SetLastAutoSave(start);
    clock.Set(start + CTimeSpan(61));
    app->OnAutoSaveTimer();
    EXPECT_TRUE(fs::exists(Control()));
    EXPECT_TRUE(fs::exists(paths.Writable() / "TBRT0001.T_P"));
    EXPECT_EQ(GetPrivateProfileString("AutoSave", "TBRT0001", "", 256, Control()), "無題1._p$");

    app->ExitInstance();
    EXPECT_FALSE(fs::exists(Control()));
    EXPECT_FALSE(fs::exists(paths.Writable() / "TBRT0001.T_P"));
}

// An auto-save that cannot write its copy (a full disk in small: no file of the process may grow
// past a few hundred bytes) says so in the status bar and, once for the spell, in a box the user
// may leave open and work on beside; each tick tries again, and no new box comes while the spell
// lasts, whether the user closed the first or not. The first run that writes clears the text and
// the box, and its copy is listed for the next start.
TEST_F(DocumentFilesTest, AnAutoSaveThatCannotWriteSaysSoOnceAndTriesAgain) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    document->GetState().SetChangedFlag(TRUE);
    app->Config().SetAutoSaveTime(1);
    CTime now(2000, 5, 1, 10, 0, 0);
    app->SetLastAutoSave(now);
    const auto tick = [&] {
        now += CTimeSpan(61);
        clock.Set(now);
        app->OnAutoSaveTimer();
    };
    const auto status = [&] { return Frame().StatusBar()->Pane(0)->text(); };
    const auto boxes = [&] {
        std::vector<QMessageBox*> shown;
        for (QMessageBox* box : Frame().findChildren<QMessageBox*>()) {
            if (box->isVisible()) {
                shown.push_back(box);
            }
        }
        return shown;
    };
    const QString failed =
        QStringLiteral("自動保存できませんでした。次の間隔で、もう一度自動保存します。");
    {
        const test::ScopedFileSizeLimit full(512);
        ASSERT_TRUE(full.Set());
        tick();
        EXPECT_EQ(status(), failed);
        ASSERT_EQ(boxes().size(), 1u);
        QMessageBox* box = boxes().front();
        EXPECT_TRUE(box->text().startsWith(failed)) << box->text().toStdString();
        EXPECT_TRUE(box->text().contains(QStringLiteral("「無題1」：")))
            << box->text().toStdString();
        EXPECT_TRUE(box->text().contains(QStringLiteral("ログアウト")))
            << box->text().toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing waits on the box";

        tick();
        EXPECT_EQ(status(), failed);
        EXPECT_EQ(boxes().size(), 1u) << "one box for the spell";
        box->close();
        QApplication::processEvents();
        tick();
        EXPECT_EQ(status(), failed) << "the next run failed too";
        EXPECT_TRUE(boxes().empty()) << "the user closed the spell's box";
        EXPECT_FALSE(fs::exists(paths.Writable() / "TBRT0001.T_P"));
    }
    tick();
    EXPECT_EQ(status(), QString());
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(fs::exists(paths.Writable() / "TBRT0001.T_P"));
    EXPECT_EQ(GetPrivateProfileString("AutoSave", "TBRT0001", "", 256, Control()), "無題1._p$");

    // A new spell has its box again, which a success takes away.
    document->GetState().SetChangedFlag(TRUE);
    {
        const test::ScopedFileSizeLimit full(512);
        tick();
    }
    EXPECT_EQ(boxes().size(), 1u);
    tick();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(status(), QString());
}

TEST_F(DocumentFilesTest, TheNextStartRecoversWhatACrashLeft) {
    ASSERT_FALSE(Start());
    CTembraDoc* document = app->NewDocument();
    document->GetState().GetSyokiSet().SetLastRow(66);
    document->GetState().SetChangedFlag(TRUE);
    app->Hooks().autoSave();
    // The crash: the program ends without closing its charts. What they left is kept aside
    // while the test's own application object goes.
    const fs::path kept = files.File("kept");
    fs::create_directories(kept);
    for (const char* name : {"AUTOCTRL.FNM", "TBRT0001.T_P"}) {
        fs::copy_file(paths.Writable() / name, kept / name);
    }
    EndApp();
    for (const char* name : {"AUTOCTRL.FNM", "TBRT0001.T_P"}) {
        fs::copy_file(kept / name, paths.Writable() / name, fs::copy_options::overwrite_existing);
    }

    ui.ClearRecords();
    ASSERT_FALSE(Start());
    EXPECT_EQ(test::Messages(ui), std::vector<UINT>{5102});
    ASSERT_EQ(app->Documents().size(), 1u);
    CTembraDoc* recovered = app->Documents().front();
    EXPECT_TRUE(recovered->GetPathName().empty());
    EXPECT_TRUE(recovered->GetTitle().starts_with(Sjis::FromUtf8("無題1")));
    EXPECT_TRUE(recovered->IsModified());
    EXPECT_EQ(recovered->GetState().GetSyokiSet().GetLastRow(), 66);
    EXPECT_TRUE(app->RecentFiles().Paths().empty()) << "a copy is no recent file";
}

TEST_F(DocumentFilesTest, OnlyTheUsersOneProgramKeepsTheBackupLog) {
    struct Case {
        std::vector<std::string> args;
        bool owner;
    };
    const std::vector<Case> cases = {{{"-dde"}, true}, {{"/Automation"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        fs::remove_all(BackupFolder());
        fs::create_directories(BackupFolder());
        std::ofstream(BackupFolder() / "Backlog.lst") << "BackUp File<N>=~0a.tbr|/d/a.tbr\r\n";
        std::ofstream(BackupFolder() / "~0a.tbr") << "copy";
        ASSERT_FALSE(Start(c.args));
        // Set aside at start: what the last run made is "Backlog.old" now.
        EXPECT_EQ(fs::exists(BackupFolder() / "Backlog.old"), c.owner);
        app->ExitInstance();
        // Not made again in this run: deleted at its exit.
        EXPECT_EQ(fs::exists(BackupFolder() / "~0a.tbr"), !c.owner);
    }
}

// An older chart opened and saved with Ctrl+S in its own version is written back as it came,
// also where what it held was not taken as it stands: a layout file the layout folder lacks,
// bytes after an area name's zero; in a file before 31000 the date words the load thinned for
// the layout's narrower process area, and a node term's "$実$" the load spelled anew.
TEST_F(DocumentFilesTest, AnOlderChartSavedWithoutAnEditKeepsItsBytes) {
    struct Case {
        int version;
        std::function<void(CTembraDoc&)> make;
        std::function<void(const CTembraDoc&, std::string&)> patch;
        bool silent = false; // opens without a message
    };
    const Case cases[] = {
        {50000,
         [](CTembraDoc& made) {
             made.GetState().GetSyokiSet().GetPath().SetLayoutFileName("GONE.LYT");
             made.GetState().GetSyokiSet().GetChart().GetAreaNameSet().SetKoumokuName("KOUSYU");
         },
         [](const CTembraDoc&, std::string& bytes) {
             const std::size_t name = bytes.find(std::string("KOUSYU\0", 7));
             ASSERT_NE(name, std::string::npos);
             bytes[name + 10] = '\x55';
         }},
        {30000,
         [](CTembraDoc& made) {
             made.GetState().GetSyokiSet().SetOption1(kUnitYear);
             made.GetState().GetSyokiSet().SetOption2(1);
             CChartPos pos;
             pos.SetStartDate(made.GetState().GetSyokiSet().GetStartDate() + CTimeSpan(2, 0, 0, 0));
             pos.SetEndDate(made.GetState().GetSyokiSet().GetStartDate() + CTimeSpan(6, 0, 0, 0));
             pos.SetStartRow(1);
             pos.SetEndRow(1);
             std::unique_ptr<CKoutei> process = made.GetState().CreateKoutei(&pos);
             auto term = std::make_unique<CYogo>();
             term->SetDateKind(kYogoOnStart);
             term->SetText("$\x8e\xc0$"); // "$実$"
             ASSERT_TRUE(process->AddYogo(term, TRUE));
             made.GetState().AddObj(process.release(), FALSE);
         },
         [](const CTembraDoc& made, std::string& bytes) {
             // The process area's right edge in the page block, found by the item and process
             // areas as stored, made wider than the layout's.
             const CPrintArea& page = made.GetState().GetSyokiSet().GetPageSetting();
             std::string areas;
             for (const CRect& r : {page.GetKoumokuRect(), page.GetKouteiRect()}) {
                 for (const LONG v : {r.left, r.top, r.right, r.bottom}) {
                     const auto w = static_cast<WORD>(v);
                     areas += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
                 }
             }
             const std::size_t at = bytes.find(areas);
             ASSERT_NE(at, std::string::npos);
             bytes[at + 12] = static_cast<char>(9000 & 0xFF);
             bytes[at + 13] = static_cast<char>(9000 >> 8);
         }},
        // An end-node term whose link position is neither above nor below, as files made by
        // hand hold it: read as above, and written back as read.
        {40000,
         [](CTembraDoc& made) {
             CChartPos pos;
             pos.SetStartDate(made.GetState().GetSyokiSet().GetStartDate() + CTimeSpan(2, 0, 0, 0));
             pos.SetEndDate(made.GetState().GetSyokiSet().GetStartDate() + CTimeSpan(6, 0, 0, 0));
             pos.SetStartRow(1);
             pos.SetEndRow(1);
             std::unique_ptr<CKoutei> process = made.GetState().CreateKoutei(&pos);
             auto term = std::make_unique<CYogo>();
             term->SetDateKind(kYogoOnEnd);
             term->SetText("LINKTERM");
             ASSERT_TRUE(process->AddYogo(term, TRUE));
             made.GetState().AddObj(process.release(), FALSE);
         },
         [](const CTembraDoc&, std::string& bytes) {
             // The term's 46-byte label block, without a font of its own, ends where its text
             // starts; its link position is the word at 30.
             const std::size_t text = bytes.find("\x08LINKTERM");
             ASSERT_NE(text, std::string::npos);
             const std::size_t link = text - 46 + 30;
             ASSERT_EQ(bytes.substr(link, 4), std::string(4, '\0'));
             bytes[link] = 2;
         },
         true},
    };
    ASSERT_FALSE(Start());
    Frame().resize(1400, 900);
    Frame().show();
    Frame().activateWindow();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const fs::path path = files.File("older-" + std::to_string(c.version) + ".tbr");
        {
            CTembraDoc* made = app->NewDocument();
            ASSERT_NE(made, nullptr);
            c.make(*made);
            std::vector<BYTE> written;
            ASSERT_EQ(made->WriteNativeBytes(c.version, written), 0);
            std::string bytes(written.begin(), written.end());
            c.patch(*made, bytes);
            files.Write(path.filename().string(), bytes);
            made->SetModifiedFlag(FALSE);
            ASSERT_TRUE(app->CloseDocument(made));
        }
        const std::string before = test::TempDir::Read(path);
        // An old time on the file shows when the save has written it.
        const fs::file_time_type old = fs::last_write_time(path) - std::chrono::hours(48);
        fs::last_write_time(path, old);

        ui.ClearRecords();
        CTembraDoc* opened = app->OpenDocumentFile(path.string());
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(opened->GetState().GetVersion(), c.version);
        EXPECT_FALSE(opened->GetState().IsReadOnly());
        if (c.silent) {
            EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts()[0];
        }
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        ASSERT_NE(window, nullptr);
        // Nothing chooses the form: the chart keeps the one of its file.
        CTembraViewWnd* pane = window->Frame()->ActivePane();
        pane->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
        test::WaitUntil([&] { return fs::last_write_time(path) != old; });
        ASSERT_NE(fs::last_write_time(path), old) << "Ctrl+S wrote the chart";
        EXPECT_TRUE(test::TempDir::Read(path) == before);
        opened->SetModifiedFlag(FALSE);
        ASSERT_TRUE(app->CloseDocument(opened));
    }
}

} // namespace
} // namespace tembra
