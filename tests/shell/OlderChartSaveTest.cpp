// Charts of older file versions as the user opens and saves them in the main window: what their
// version's load reads by its rule (an object's layer word above the last layer, put on the last
// layer) opens writable and goes back into the file as it came while the user leaves it; Ctrl+S
// of a chart whose older form cannot hold what it now holds offers the current form first, and
// the chart is marked changed after a save only when the save left something out.
#include "ShellFixture.h"

#include "document/ChartEvents.h"
#include "document/ChartShapes.h"
#include "document/menus/CommandIds.h"
#include "document/requests/HyperLinkRequest.h"
#include "document/state/DocumentState.h"
#include "model/ChartPos.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/SyokiSet.h"
#include "platform/SaveRequests.h"
#include "platform/Sjis.h"
#include "shapes/ZukeiBox.h"
#include "shell/ChartViewWindow.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

constexpr WORD kWideLayer = 20;

// The chart's one event, wherever it stands (the selection after a select-all).
CEvent* TheEvent(CTembraDoc& doc) {
    for (const ObList<CDataHeader>* list :
         {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            if (CEvent* event = AsEvent(list->GetNext(pos))) {
                return event;
            }
        }
    }
    return nullptr;
}

class OlderChartSaveTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(Start());
        Frame().resize(1400, 900);
        Frame().show();
        Frame().activateWindow();
        ui.OnDialog("SaveChanges", [this](DialogRequest& r) {
            ++closeQuestions;
            static_cast<SaveChangesRequest&>(r).answer = IDNO;
            return IDOK;
        });
    }

    // A chart as an older program kept it: a process on layer 2, an event on layer 20 (the
    // versions before the layer table knew no bound) and a box on layer 16.
    static void OldChart(CTembraDoc& made) {
        const CTime start = made.GetState().GetSyokiSet().GetStartDate();
        CChartPos pos;
        pos.SetStartDate(start + CTimeSpan(2, 0, 0, 0));
        pos.SetEndDate(start + CTimeSpan(6, 0, 0, 0));
        pos.SetStartRow(1);
        pos.SetEndRow(1);
        std::unique_ptr<CKoutei> process = made.GetState().CreateKoutei(&pos);
        process->SetLayer(2);
        made.GetState().AddObj(process.release(), FALSE);
        std::unique_ptr<CEvent> event = made.GetEvents().CreateEvent();
        event->SetStartDate(start + CTimeSpan(3, 0, 0, 0));
        event->SetStartRow(3);
        event->SetText(Sjis::FromUtf8("上棟"));
        event->SetLayer(kWideLayer);
        made.GetState().AddObj(event.release(), FALSE);
        auto box = std::make_unique<CZukeiBox>();
        box->SetAnchors(start + CTimeSpan(8, 0, 0, 0), 4.0, start + CTimeSpan(12, 0, 0, 0), 6.0);
        box->SetLayer(16);
        made.GetShapes().AddZukei(box.release(), FALSE);
    }

    // The bytes a save in the version writes of a chart made new and given its objects.
    std::string Written(int version, const std::function<void(CTembraDoc&)>& make) {
        CTembraDoc* made = app->NewDocument();
        EXPECT_NE(made, nullptr);
        make(*made);
        std::vector<BYTE> bytes;
        EXPECT_EQ(made->WriteNativeBytes(version, bytes), 0);
        made->SetModifiedFlag(FALSE);
        EXPECT_TRUE(app->CloseDocument(made));
        return std::string(bytes.begin(), bytes.end());
    }

    CTembraDoc* OpenFile(const fs::path& path) {
        CTembraDoc* opened = app->OpenDocumentFile(path.string());
        EXPECT_NE(opened, nullptr);
        return opened;
    }

    // 上書き保存 (Ctrl+S) on the active chart's window, as its menu item runs it. Each of the
    // program's own boxes the save shows is answered by answer(its text): a button of the box, or
    // none for Enter, the box's default. The texts of the boxes, in order, and whether the default
    // button of each was Yes.
    struct SeenBox {
        QString text;
        bool yesIsDefault = false;
    };
    using Answer = std::function<std::optional<QMessageBox::StandardButton>(const QString&)>;
    std::vector<SeenBox> CtrlS(const Answer& answer = {}) {
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        EXPECT_NE(window, nullptr);
        if (window == nullptr) {
            return {};
        }
        std::vector<SeenBox> seen;
        ui.realBoxes = true;
        QMessageBox* answered = nullptr;
        QTimer look;
        look.setInterval(10);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible() || box == answered) {
                return;
            }
            answered = box;
            seen.push_back(
                {box->text(), box->defaultButton() != nullptr &&
                                  box->defaultButton() == box->button(QMessageBox::Yes)});
            const std::optional<QMessageBox::StandardButton> button =
                answer ? answer(box->text()) : std::nullopt;
            if (button) {
                QTest::mouseClick(box->button(*button), Qt::LeftButton);
            } else {
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        look.start();
        app->UpdateCommandStates();
        Frame().Action(ID_FILE_SAVE)->trigger();
        QApplication::processEvents();
        look.stop();
        ui.realBoxes = false;
        return seen;
    }

    // The window's modified mark, as the title shows it.
    bool Marked() {
        app->UpdateCommandStates();
        QMdiSubWindow* window = Frame().MdiArea()->activeSubWindow();
        return window != nullptr && window->isWindowModified();
    }

    static std::unique_ptr<CTembraDoc> ReadBack(const fs::path& path) {
        return CTembraDoc::ReadDocumentFile(path.string(), kInsertMaskAll);
    }

    test::TempDir files;
    int closeQuestions = 0;
};

bool StartsWith(const QString& text, const char* head) {
    return text.startsWith(QString::fromUtf8(head));
}

// A chart of V3.5 or V4.0 whose event, process or box lies above the last layer (as those
// versions wrote them) opens writable without a word, the objects on layer 15, and Ctrl+S writes
// it back byte for byte in its own version, asking nothing but the overwrite and leaving the
// chart unmarked. A value no rule of its version reads (a current layer past the last in a file
// of the layer table's versions) still opens read-only with its reason, and Ctrl+S does not
// write over it.
TEST_F(OlderChartSaveTest, LayerWordsTheOldVersionsReadOpenWritableAndSaveBackAsTheyCame) {
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        const char* told; // null: writable and silent
    };
    const Case cases[] = {
        {"V3.5", [this] { return Written(35000, OldChart); }, nullptr},
        {"V4.0", [this] { return Written(40000, OldChart); }, nullptr},
        {"a current layer past the last",
         [] {
             // The shipped sample (58000) with the high byte of its current layer raised.
             std::string sample = test::TempDir::Read(test::DataDir() / "sample.tbr");
             constexpr std::size_t kCurrentLayerHigh = 17512;
             sample[kCurrentLayerHigh] = 1;
             return sample;
         },
         "レイヤー15を超える作図レイヤー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = files.Write("older.tbr", c.bytes());
        const std::string before = test::TempDir::Read(path);
        ui.ClearRecords();
        CTembraDoc* opened = OpenFile(path);
        ASSERT_NE(opened, nullptr);
        if (c.told != nullptr) {
            EXPECT_TRUE(opened->GetState().IsReadOnly());
            ASSERT_EQ(ui.MessageTexts().size(), 1u);
            EXPECT_NE(ui.MessageTexts()[0].find(c.told), std::string::npos) << ui.MessageTexts()[0];
            // Ctrl+S says why not and offers another name, which the user declines.
            const std::vector<SeenBox> seen = CtrlS();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_TRUE(StartsWith(seen[0].text, "書込み禁止モードです。"))
                << seen[0].text.toStdString();
            EXPECT_TRUE(test::TempDir::Read(path) == before);
        } else {
            EXPECT_FALSE(opened->GetState().IsReadOnly());
            EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts()[0];
            ASSERT_NE(TheEvent(*opened), nullptr);
            EXPECT_EQ(TheEvent(*opened)->GetLayer(), 15);
            const std::vector<SeenBox> seen = CtrlS();
            ASSERT_EQ(seen.size(), 1u) << "only the overwrite question";
            EXPECT_EQ(seen[0].text, QString::fromUtf8("上書きしますか？"));
            EXPECT_TRUE(test::TempDir::Read(path) == before) << "written back as it came";
            EXPECT_FALSE(opened->IsModified());
            EXPECT_FALSE(Marked());
        }
        closeQuestions = 0;
        ASSERT_TRUE(app->CloseDocument(opened));
        EXPECT_EQ(closeQuestions, 0) << "closing asks nothing";
    }
}

// An edit of such a chart changes in the file only what was edited: the event made bold keeps
// its layer word as it came. The file the save writes is the chart's file as the older program,
// given the same change, writes it.
TEST_F(OlderChartSaveTest, AnEditOfAnOlderChartChangesOnlyWhatWasEdited) {
    struct Edit {
        const char* what;
        std::function<void()> run;
        // The same change on the event of the chart as the older program holds it, given the
        // style the edit left the event.
        std::function<void(CEvent& made, WORD style)> same;
    };
    const Edit edits[] = {
        {"the event made bold",
         [this] {
             Choose(ID_MODE_EVENT);
             Choose(ID_SELECT_ALL);
             Choose(ID_EVENT_DECOR_BOLD);
         },
         [](CEvent& made, WORD style) { made.SetStyle(style); }},
    };
    for (const int version : {35000, 40000}) {
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::to_string(version) + " " + edit.what);
            const std::string before = Written(version, OldChart);
            const fs::path path = files.Write("edited.tbr", before);
            CTembraDoc* opened = OpenFile(path);
            ASSERT_NE(opened, nullptr);
            ASSERT_FALSE(opened->GetState().IsReadOnly());
            edit.run();
            ASSERT_TRUE(opened->IsModified()) << "the edit was made";
            const WORD style = TheEvent(*opened)->GetStyle();

            const std::vector<SeenBox> seen = CtrlS();
            EXPECT_EQ(seen.size(), 1u) << "only the overwrite question";
            const std::string saved = test::TempDir::Read(path);
            const std::string expected = Written(version, [&](CTembraDoc& made) {
                OldChart(made);
                edit.same(*TheEvent(made), style);
            });
            EXPECT_FALSE(saved == before) << "the edit is in the file";
            EXPECT_TRUE(saved == expected) << "and nothing else changed";
            EXPECT_FALSE(Marked());
            closeQuestions = 0;
            ASSERT_TRUE(app->CloseDocument(opened));
            EXPECT_EQ(closeQuestions, 0);
        }
    }
}

// Ctrl+S of a V4.0 chart given a hyperlink, which V4.0 cannot hold: the question names what V4.0
// leaves out and offers the current form first. Enter, the habitual answer, writes the current
// form with the hyperlink, and the chart keeps that form for its later saves; いいえ writes V4.0
// without it and leaves the chart marked, as what it left out is still unsaved; キャンセル writes
// nothing. A chart whose form holds what it holds, older or current, is asked nothing but the
// overwrite and stays unmarked.
TEST_F(OlderChartSaveTest, CtrlSOffersTheCurrentFormWhereTheOlderCannotHoldTheChart) {
    struct Case {
        const char* what;
        int version;
        bool link;
        std::optional<QMessageBox::StandardButton> answer; // to the form's question; none: Enter
        bool asked;
        int written;    // the version of the file after the save (0: the file as it was)
        bool linkThere; // the hyperlink in the file
        bool marked;
    };
    const Case cases[] = {
        {"a link, Enter", 40000, true, std::nullopt, true, kCurrentFileVersion, true, false},
        {"a link, the older form", 40000, true, QMessageBox::No, true, 40000, false, true},
        {"a link, cancel", 40000, true, QMessageBox::Cancel, true, 0, false, true},
        {"a text its form holds", 40000, false, std::nullopt, false, 40000, false, false},
        {"a link in the current form", kCurrentFileVersion, true, std::nullopt, false,
         kCurrentFileVersion, true, false},
    };
    const std::string link = "https://example.com/site";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Written(c.version, [](CTembraDoc& made) {
            OldChart(made);
            TheEvent(made)->SetLayer(5);
        });
        const fs::path path = files.Write("link.tbr", before);
        CTembraDoc* opened = OpenFile(path);
        ASSERT_NE(opened, nullptr);
        ASSERT_FALSE(opened->GetState().IsReadOnly());
        Choose(ID_MODE_EVENT);
        Choose(ID_SELECT_ALL);
        if (c.link) {
            ui.OnDialog("HyperLink", [&link](DialogRequest& r) {
                static_cast<HyperLinkRequest&>(r).address = link;
                return IDOK;
            });
            Choose(ID_EVENT_LINK_INSERT);
            ASSERT_EQ(TheEvent(*opened)->GetHyperlink(), link);
        } else {
            Choose(ID_EVENT_DECOR_BOLD);
        }
        ASSERT_TRUE(opened->IsModified());

        const std::vector<SeenBox> seen = CtrlS([&c](const QString& text) {
            return StartsWith(text, "上書きしますか") ? std::nullopt : c.answer;
        });
        ASSERT_EQ(seen.size(), c.asked ? 2u : 1u);
        if (c.asked) {
            const QString& question = seen[1].text;
            EXPECT_TRUE(StartsWith(question, "Tembra+ V4.0形式では次の内容は保存されません。"))
                << question.toStdString();
            EXPECT_TRUE(question.contains(QString::fromUtf8("ハイパーリンク")))
                << question.toStdString();
            EXPECT_TRUE(question.contains(QString::fromUtf8(
                "Tembra+ V5.8形式で保存する時は「はい」を、\nTembra+ V4.0形式で保存する時は"
                "「いいえ」を選択してください。")))
                << question.toStdString();
            EXPECT_TRUE(seen[1].yesIsDefault) << "the current form is the default";
        }
        if (c.written == 0) {
            EXPECT_TRUE(test::TempDir::Read(path) == before);
        } else {
            const std::unique_ptr<CTembraDoc> back = ReadBack(path);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->GetState().GetVersion(), c.written);
            ASSERT_NE(TheEvent(*back), nullptr);
            EXPECT_EQ(TheEvent(*back)->GetHyperlink(), c.linkThere ? link : std::string());
            EXPECT_EQ(opened->GetState().GetSaveVersion(), c.written) << "the chart's form now";
        }
        EXPECT_EQ(TheEvent(*opened)->GetHyperlink(), c.link ? link : std::string())
            << "the chart keeps it";
        EXPECT_EQ(opened->IsModified() != FALSE, c.marked);
        EXPECT_EQ(Marked(), c.marked);
        if (c.written == kCurrentFileVersion) {
            // The next Ctrl+S is of a chart of the current form: nothing new is asked.
            const std::vector<SeenBox> again = CtrlS();
            EXPECT_EQ(again.size(), 1u);
        }
        closeQuestions = 0;
        ASSERT_TRUE(app->CloseDocument(opened));
        EXPECT_EQ(closeQuestions, c.marked ? 1 : 0);
    }
}

} // namespace
} // namespace tembra
