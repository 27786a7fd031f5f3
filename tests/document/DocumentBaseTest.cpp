/*
 * Tests the base document through a subclass whose whole contents are one string. The tests cover:
 * views joining, leaving and moving between documents; notices sent while views vanish; files
 * opened and saved through the archive; the save-changes prompt; new documents; and clipboard
 * format numbering. The subclass counts its Serialize and DeleteContents calls, so a test can tell
 * whether a read happened and whether contents were cleared. ScopedUi answers the dialogs from
 * handlers each test installs.
 */
#include "platform/Document.h"

#include "document_state/StateTestSupport.h"
#include "platform/Archive.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::RecordingView;
using test::ScopedUi;
using test::TempDir;

// A document whose contents are one string.
class TextDocument : public CDocument {
public:
    // With failSerialize set, a store writes a partial value and then throws, so the save fails
    // with a half-written stream behind it. A load throws before reading anything.
    void Serialize(CArchive& ar) override {
        ++serializeCalls;
        if (failSerialize) {
            if (ar.IsStoring()) {
                ar << std::string("half");
            }
            AfxThrowArchiveException(CArchiveException::generic);
        }
        if (ar.IsStoring()) {
            ar << text;
        } else {
            ar >> text;
        }
    }
    // The counter lets the open test see how often contents were cleared, including the extra
    // clear after a failed read.
    void DeleteContents() override {
        ++deleteCalls;
        text.clear();
    }

    std::string text;
    bool failSerialize = false;
    int serializeCalls = 0;
    int deleteCalls = 0;
};

// A notice of the test's: every view of the document hears the object as the one named.
void TellObject(CDocument& doc, CObject& object) {
    // The notice names just the one object. The reference dynamic_cast throws std::bad_cast if any
    // attached view is not an IChartChangeListener.
    ChartChangeNotice notice;
    notice.objects.push_back(&object);
    doc.TellAllViews([&notice](CView& view) {
        dynamic_cast<IChartChangeListener&>(view).OnChartChange(notice);
    });
}

TEST(DocumentBaseTest, ANoticeReachesEveryViewOnce) {
    TextDocument doc;
    RecordingView a;
    RecordingView b;
    doc.AddView(&a);
    doc.AddView(&b);
    // Adding a view that is already attached must not list it twice, so the count stays at two.
    doc.AddView(&a); // once only
    ASSERT_EQ(doc.GetViews().size(), 2u);

    struct Changed : CObject {
    } changed;
    // The count is taken first, so that one TellAllViews call can be shown to add exactly one
    // update, not one per view.
    const std::uint64_t updates = doc.GetUpdateCount();
    TellObject(doc, changed);
    EXPECT_EQ(doc.GetUpdateCount(), updates + 1) << "one update, however many views";
    for (const RecordingView* view : {&a, &b}) {
        ASSERT_EQ(view->notices.size(), 1u);
        EXPECT_EQ(view->notices[0].objects, (std::vector<const CObject*>{&changed}));
    }

    // A view that goes away leaves the document; a view attached elsewhere moves.
    {
        // The view's destructor runs at the end of the block. The document must drop it there, or
        // the next count would be three.
        RecordingView gone;
        doc.AddView(&gone);
        EXPECT_EQ(gone.GetDocument(), &doc);
    }
    EXPECT_EQ(doc.GetViews().size(), 2u);
    TextDocument other;
    // Attaching b to another document takes it out of doc, leaving only a there.
    other.AddView(&b);
    EXPECT_EQ(b.GetDocument(), &other);
    EXPECT_EQ(doc.GetViews().size(), 1u);
}

TEST(DocumentBaseTest, AViewRemovedDuringAnUpdateIsNotToldAnyMore) {
    TextDocument doc;
    // While first is being told, it takes second out of the document. So second must hear nothing
    // and end up with no document.
    struct Remover : RecordingView {
        CView* victim = nullptr;
        void OnChartChange(const ChartChangeNotice& notice) override {
            RecordingView::OnChartChange(notice);
            if (victim != nullptr) {
                GetDocument()->RemoveView(victim);
            }
        }
    } first;
    RecordingView second;
    first.victim = &second;
    doc.AddView(&first);
    doc.AddView(&second);
    struct Changed : CObject {
    } changed;
    TellObject(doc, changed);
    EXPECT_EQ(first.notices.size(), 1u);
    EXPECT_TRUE(second.notices.empty());
    EXPECT_EQ(second.GetDocument(), nullptr);
}

// A view may close another view (a frame closing its second pane) while it is told of a change:
// the one that is gone must not be touched again.
TEST(DocumentBaseTest, AViewDestroyedDuringAnUpdateIsNotTouched) {
    TextDocument doc;
    struct Closer : RecordingView {
        std::unique_ptr<RecordingView> victim;
        void OnChartChange(const ChartChangeNotice& notice) override {
            RecordingView::OnChartChange(notice);
            victim.reset();
        }
    } first;
    // The victim belongs to first and is destroyed inside first's notice. Its removal must drop
    // the view count to two, and the loop must still reach third.
    first.victim = std::make_unique<RecordingView>();
    RecordingView third;
    doc.AddView(&first);
    doc.AddView(first.victim.get());
    doc.AddView(&third);
    struct Changed : CObject {
    } changed;
    TellObject(doc, changed);
    EXPECT_EQ(first.victim, nullptr);
    EXPECT_EQ(doc.GetViews().size(), 2u);
    ASSERT_EQ(third.notices.size(), 1u) << "the views after it are still told";
    EXPECT_EQ(third.notices[0].objects, (std::vector<const CObject*>{&changed}));
}

TEST(DocumentBaseTest, ADocumentThatGoesLeavesItsViewsWithout) {
    RecordingView view;
    {
        TextDocument doc;
        doc.AddView(&view);
    }
    EXPECT_EQ(view.GetDocument(), nullptr);
}

TEST(DocumentBaseTest, OpenReadsTheFileAndFailsCleanly) {
    TempDir dir;
    TextDocument writer;
    writer.text = "contents";
    const std::string path = dir.File("chart.tbr").string();
    // A file written by one document gives the next one something known to read back.
    ASSERT_TRUE(writer.OnSaveDocument(path));

    TextDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.text, "contents");
    EXPECT_FALSE(doc.IsModified());

    // An empty file gives an empty document without reading.
    const std::string empty = dir.Write("empty.tbr", "").string();
    TextDocument blank;
    ASSERT_TRUE(blank.OnOpenDocument(empty));
    EXPECT_EQ(blank.serializeCalls, 0);

    // A damaged file: the contents are deleted again.
    const std::string damaged = dir.Write("damaged.tbr", std::string("\x20", 1)).string();
    TextDocument broken;
    EXPECT_FALSE(broken.OnOpenDocument(damaged));
    EXPECT_EQ(broken.deleteCalls, 2);
    EXPECT_FALSE(broken.IsModified());
    // A path that does not exist is a plain failure, with no exception escaping.
    EXPECT_FALSE(broken.OnOpenDocument(dir.File("missing.tbr").string()));
}

TEST(DocumentBaseTest, AFailedSaveLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.Write("chart.tbr", "old bytes").string();
    TextDocument doc;
    // The document is marked modified so that a failed save can be seen to leave the flag set.
    doc.SetModifiedFlag(TRUE);
    doc.failSerialize = true;
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(TempDir::Read(path), "old bytes");
    EXPECT_TRUE(doc.IsModified());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        files.push_back(entry.path().filename());
    }
    // Only the original file may remain, so whatever the failed save wrote must have been removed.
    EXPECT_EQ(files, std::vector<std::filesystem::path>{"chart.tbr"}) << "no temporary left";

    doc.failSerialize = false;
    doc.text = "new";
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    TextDocument reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.text, "new");
}

TEST(DocumentBaseTest, AModifiedDocumentAsksBeforeItGoes) {
    TempDir dir;
    ScopedUi ui;
    struct Case {
        const char* what;
        int dialogResult;
        int answer;
        bool hasPath;
        BOOL mayClose;
        bool saved;
    };
    // dialogResult is what the SaveChanges dialog returns, and answer is the button stored in its
    // request. A cancelled dialog keeps the document open even when the answer is IDYES. Without a
    // path, the SaveAs handler supplies the file.
    const std::vector<Case> cases = {
        {"discard", IDOK, IDNO, true, TRUE, false},
        {"keep open", IDOK, IDCANCEL, true, FALSE, false},
        {"dialog cancelled", IDCANCEL, IDYES, true, FALSE, false},
        {"save to its file", IDOK, IDYES, true, TRUE, true},
        {"save under a new name", IDOK, IDYES, false, TRUE, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file, so the existence check sees only that case's save.
        const std::filesystem::path file = dir.File("doc" + std::to_string(n++) + ".tbr");
        // The handlers are installed again on every pass because they capture the current case and
        // file by reference.
        ui->OnDialog("SaveChanges", [&c](DialogRequest& request) {
            static_cast<SaveChangesRequest&>(request).answer = c.answer;
            return c.dialogResult;
        });
        ui->OnDialog("SaveAs", [&file](DialogRequest& request) {
            static_cast<SaveAsRequest&>(request).path = file.string();
            return IDOK;
        });
        TextDocument doc;
        if (c.hasPath) {
            doc.SetPathName(file.string());
        }
        doc.text = "text";
        doc.SetModifiedFlag(TRUE);
        EXPECT_EQ(doc.SaveModified(), c.mayClose) << c.what;
        EXPECT_EQ(std::filesystem::exists(file), c.saved) << c.what;
        if (c.saved) {
            EXPECT_EQ(doc.GetPathName(), file.string()) << c.what;
            EXPECT_EQ(doc.GetTitle(), file.filename().string()) << c.what;
            EXPECT_FALSE(doc.IsModified()) << c.what;
        }
    }

    // Earlier dialogs are cleared from the records, so the check shows that an unmodified document
    // closes without asking anything.
    TextDocument unchanged;
    ui->ClearRecords();
    EXPECT_TRUE(unchanged.SaveModified());
    EXPECT_TRUE(ui->Dialogs().empty()) << "nothing to ask";
}

TEST(DocumentBaseTest, ANewDocumentHasNoFile) {
    TextDocument doc;
    doc.SetPathName("/tmp/some/chart.tbr");
    doc.text = "x";
    doc.SetModifiedFlag(TRUE);
    // The path, the contents and the modified flag, all set just above, must all be reset by a new
    // document.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_TRUE(doc.text.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST(DocumentBaseTest, ClipboardFormatsAreNumberedOncePerName) {
    const UINT a = RegisterClipboardFormat("Document test A");
    const UINT b = RegisterClipboardFormat("Document test B");
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterClipboardFormat("Document test A"), a);
    // Named formats are expected at 0xC000 and above, as Win32 numbers them. Registering the same
    // name again gives back the same number.
    EXPECT_GE(a, 0xC000u);
}

} // namespace
} // namespace tembra
