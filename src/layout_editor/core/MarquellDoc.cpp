#include "layout_editor/core/MarquellDoc.h"

#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/EditorRequests.h"
#include "layout_editor/core/EditorTexts.h"
#include "layout_editor/core/LayoutChangeListener.h"
#include "layout_editor/core/LayoutDamage.h"
#include "layout_editor/core/LayoutGeometry.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PaperIntoLayout.h"
#include "layout_editor/core/RecentFileList.h"
#include "model/LayoutFile.h"
#include "platform/FileStamp.h"
#include "platform/ReadableFile.h"
#include "platform/ReplacementFile.h"
#include "platform/SaveLeftovers.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sstream>
#include <system_error>

namespace marquell {

namespace {

namespace fs = std::filesystem;
using tembra::AfxMessageBox;
using tembra::Ui;

// Messages.
constexpr UINT kNameInvalid = 61241;
constexpr UINT kMasterFile = 61242;
constexpr UINT kReturnPrompt = 61244;
constexpr UINT kLayoutNameUsed = 61247;
constexpr UINT kDiskFull = 61252;
constexpr UINT kSaveFileTitle = 61441;
constexpr UINT kSaveCopyTitle = 61442;
constexpr UINT kUntitled = 61443;
constexpr UINT kFailedToOpen = 61697;
constexpr UINT kSaveChanges = 61699;

constexpr int kTemplateId = 128;
constexpr int kExtensionPart = 4;

bool IsReadWritable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), R_OK | W_OK) == 0;
}

// The shift that brings a rectangle inside an area, each axis by itself: one that lies left of
// the area moves right, one that lies right of it moves left (this rule wins when both hold);
// likewise top, then bottom.
CPoint ShiftInto(const CRect& rect, const CRect& area) {
    CPoint shift;
    if (rect.left < area.left) {
        shift.x = area.left - rect.left;
    }
    if (rect.right > area.right) {
        shift.x = area.right - rect.right;
    }
    if (rect.top > area.top) {
        shift.y = area.top - rect.top;
    }
    if (rect.bottom < area.bottom) {
        shift.y = area.bottom - rect.bottom;
    }
    return shift;
}

// One axis of a frame, its ends a and b in either order, brought onto the paper's span from low
// to high: moved by the smallest shift that puts it inside, or, where it is longer than the
// paper, laid across the paper from edge to edge.
void OntoSpan(LONG& a, LONG& b, LONG low, LONG high) {
    LONG& lower = a <= b ? a : b;
    LONG& upper = a <= b ? b : a;
    // Wide arithmetic: a damaged frame may lie anywhere a LONG reaches.
    if (static_cast<long long>(upper) - lower > static_cast<long long>(high) - low) {
        lower = low;
        upper = high;
        return;
    }
    const long long shift = lower < low ? static_cast<long long>(low) - lower
                                        : (upper > high ? static_cast<long long>(high) - upper : 0);
    a = static_cast<LONG>(a + shift);
    b = static_cast<LONG>(b + shift);
}

// A frame brought onto the paper, each axis by itself. The file keeps a point of the paper only
// (y as a distance downward from its top edge), so a frame off it would come back elsewhere.
CRect OntoPaper(CRect frame, const CRect& paperRect) {
    const CRect paper = NormalizedLayoutRect(paperRect);
    if (!LayoutRectHasArea(paper)) {
        return frame;
    }
    OntoSpan(frame.left, frame.right, paper.left, paper.right);
    OntoSpan(frame.bottom, frame.top, paper.bottom, paper.top);
    return frame;
}

} // namespace

fs::path BackupPath() {
    return MakeProgramPath("~BackUp", ".lyt");
}

void RemoveKilledSaveLeftovers(const fs::path& layoutFolder, bool onlyEditor) {
    const fs::path backup = BackupPath();
    if (onlyEditor) {
        tembra::RemoveLeftoverFile(backup);
    }
    tembra::RemoveLeftoverTemporaries(backup.parent_path());
    std::error_code error;
    if (!layoutFolder.empty() && !fs::equivalent(layoutFolder, backup.parent_path(), error)) {
        tembra::RemoveLeftoverTemporaries(layoutFolder);
    }
}

std::string LayoutTemplatePart(int part) {
    const std::string text = tembra::LoadString(kTemplateId);
    std::size_t start = 0;
    for (int i = 0; i < part; ++i) {
        const std::size_t next = text.find('\n', start);
        if (next == std::string::npos) {
            return {};
        }
        start = next + 1;
    }
    return text.substr(start, text.find('\n', start) - start);
}

void CMarquellDoc::COwner::UpdateElement(const CLayoutData& element) {
    m_doc.RedrawElement(&element);
}

void CMarquellDoc::RedrawElement(const CLayoutData* element) {
    TellAllViews([element](tembra::CView& view) {
        if (auto* listener = dynamic_cast<ILayoutChangeListener*>(&view)) {
            listener->OnLayoutChange(element);
        }
    });
}

CMarquellDoc::CMarquellDoc() : m_owner(*this) {}

CMarquellDoc::~CMarquellDoc() {
    // The records refer to elements of the papers: they go first.
    Forget();
}

void CMarquellDoc::SetServices(const CAppSettings* settings, CRecentFileList* recent) {
    m_settings = settings;
    m_recent = recent;
}

fs::path CMarquellDoc::LayoutFolder() const {
    return m_settings != nullptr ? m_settings->layoutFolder : fs::path();
}

// ---- File ---------------------------------------------------------------------------------------

BOOL CMarquellDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return FALSE;
    }
    m_layout.InitNew();
    m_bReadOnly = false;
    m_disk.Forget();
    SetTitle(LayoutTemplatePart(1));
    return TRUE;
}

BOOL CMarquellDoc::OnOpenDocument(const std::string& path) {
    std::error_code error;
    std::optional<std::string> bytes;
    std::optional<tembra::LayoutLines> lines;
    // Taken before the read: a change made while it reads shows as a change at the next save.
    const std::optional<tembra::FileStamp> stamp = tembra::FileStamp::Of(path);
    if (fs::is_regular_file(path, error)) {
        bytes = tembra::ReadLayoutBytes(path);
    }
    if (bytes) {
        lines = tembra::SplitLayoutLines(*bytes);
    }
    // A file that cannot be read, or is no layout (opened as an empty one, a save would write a
    // layout over whatever it holds), leaves the open layout as it was.
    if (!lines || !HoldsLayoutSection(*lines)) {
        std::string text =
            tembra::FormatString(tembra::LoadString(kFailedToOpen), {tembra::Sjis::FromUtf8(path)});
        if (lines) {
            text += tembra::Sjis::FromUtf8("\nレイアウトファイルではありません。");
        } else if (tembra::IsMissingFile(path)) {
            text += "\n" + tembra::Sjis::FromUtf8(tembra::kMissingFileReason);
        }
        Ui().MessageBox(text, tembra::MB_OK | tembra::MB_ICONEXCLAMATION, kFailedToOpen);
        return FALSE;
    }
    // What a killed save of this user left beside the layout goes with its open.
    tembra::RemoveLeftoverTemporaries(fs::path(path).parent_path());
    const tembra::LayoutFileContents contents =
        tembra::ParseLayoutFile(tembra::LayoutFileIndex(*lines));
    DeleteContents();
    m_layout.ReadLayoutFile(contents);
    SetModifiedFlag(FALSE);
    m_disk.Remember(path, stamp);
    // What the file lacks, or had cut, is not written over it by a save: the layout opens
    // read-only, and says why.
    const LayoutDamage damage = FindLayoutDamage(*bytes, contents);
    m_bReadOnly = damage.Any();
    if (m_bReadOnly) {
        AfxMessageBox(damage.Message(path), tembra::MB_OK | tembra::MB_ICONEXCLAMATION);
    }
    return TRUE;
}

void CMarquellDoc::DeleteContents() {
    // The records refer to the elements about to go.
    Forget();
    m_layout.Clear();
}

void CMarquellDoc::SetPathName(const std::string& path, BOOL addToMru) {
    CDocument::SetPathName(path, addToMru);
    if (addToMru && m_recent != nullptr && !IsTemporaryEdit()) {
        m_recent->Add(path);
    }
}

BOOL CMarquellDoc::SaveModified() {
    if (!IsModified()) {
        return TRUE;
    }
    int answer = 0;
    if (IsTemporaryEdit()) {
        answer = AfxMessageBox(kReturnPrompt, tembra::MB_YESNOCANCEL | tembra::MB_ICONQUESTION);
    } else {
        std::string name = tembra::Sjis::FromUtf8(GetPathName());
        if (name.empty()) {
            name = GetTitle();
        }
        if (name.empty()) {
            name = tembra::LoadString(kUntitled);
        }
        const std::string text = tembra::FormatString(tembra::LoadString(kSaveChanges), {name});
        answer = Ui().MessageBox(text, tembra::MB_YESNOCANCEL | tembra::MB_ICONEXCLAMATION,
                                 kSaveChanges);
    }
    if (answer == tembra::IDCANCEL) {
        return FALSE;
    }
    if (answer == tembra::IDNO) {
        return TRUE;
    }
    return OnFileSave();
}

BOOL CMarquellDoc::OnFileSave() {
    const bool own = !m_bReadOnly && IsReadWritable(GetPathName());
    return DoSave(own ? GetPathName() : std::string(), TRUE);
}

BOOL CMarquellDoc::OnFileSaveAs() {
    return DoSave(std::string(), TRUE);
}

BOOL CMarquellDoc::DoSave(const std::string& path, BOOL replace) {
    std::string target = path;
    // The name asked for is the layout's only once the file holds it: a Cancel at the file
    // dialog, or a save that fails, leaves the layout its name.
    std::string name = m_layout.GetLayoutName();
    if (target.empty()) {
        if (!AskLayoutName(name)) {
            return FALSE;
        }
        target = GetPathName();
        if (replace && target.empty()) {
            target = tembra::Sjis::ToUtf8(
                ProposeFileName(GetTitle(), LayoutTemplatePart(kExtensionPart)));
        }
        if (!PromptFileName(target, replace ? kSaveFileTitle : kSaveCopyTitle, false)) {
            return FALSE;
        }
    }
    if (!SaveWithBackup(target, name)) {
        return FALSE;
    }
    if (replace && !IsTemporaryEdit()) {
        SetPathName(target, TRUE);
    }
    if (replace) {
        // The layout is the file it was written to, whole.
        m_bReadOnly = false;
    }
    return TRUE;
}

BOOL CMarquellDoc::AskLayoutName(std::string& name) const {
    std::string proposal = name;
    for (;;) {
        LayoutFormatNameRequest request;
        request.name = proposal;
        if (Ui().RunDialog(request) != tembra::IDOK) {
            return FALSE;
        }
        proposal = request.name;
        if (CheckFormatName(proposal) != 0) {
            AfxMessageBox(kNameInvalid);
            continue;
        }
        if (IsLayoutNameUsed(proposal)) {
            AfxMessageBox(kLayoutNameUsed);
            continue;
        }
        name = proposal;
        return TRUE;
    }
}

BOOL CMarquellDoc::PromptFileName(std::string& path, UINT titleId, bool open) const {
    PromptFileNameRequest request;
    request.path = path;
    request.titleId = titleId;
    request.open = open;
    request.layoutFolder = LayoutFolder();
    if (!open && IsTemporaryEdit()) {
        request.onePaper = m_layout.GetCurrentPaperIndex();
    }
    if (Ui().RunDialog(request) != tembra::IDOK || request.path.empty()) {
        return FALSE;
    }
    path = request.path;
    return TRUE;
}

bool CMarquellDoc::IsLayoutNameUsed(const std::string& name) const {
    std::error_code error;
    fs::directory_iterator it(LayoutFolder().empty() ? fs::path(".") : LayoutFolder(), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& file = it->path();
        // The backup a killed save left holds an old layout's name that no layout uses.
        if (!tembra::Sjis::EqualsNoCase(file.extension().string(), ".lyt") ||
            tembra::Sjis::EqualsNoCase(file.filename().string(),
                                       BackupPath().filename().string()) ||
            !it->is_regular_file(error)) {
            continue;
        }
        if (tembra::ReadLayoutName(file) == name) {
            return true;
        }
    }
    return false;
}

BOOL CMarquellDoc::SaveWithBackup(std::string& path) {
    std::string name = m_layout.GetLayoutName();
    return SaveWithBackup(path, name);
}

BOOL CMarquellDoc::SaveWithBackup(std::string& path, std::string& name) {
    while (IsReadWritable(path) && tembra::ReadLayoutMasterFlag(path) == kMasterLayout) {
        AfxMessageBox(kMasterFile);
        if (!AskLayoutName(name) || !PromptFileName(path, kSaveFileTitle, false)) {
            return FALSE;
        }
    }

    // Someone else's save since this layout was read (another login, a colleague on a shared
    // folder) is not written over unasked.
    if (!m_disk.ConfirmOverwrite(path)) {
        return FALSE;
    }

    const fs::path target(path);
    const auto cannotCreate = [&]() {
        const std::string text = tembra::FormatString(tembra::LoadString(IDS_CANNOT_CREATE),
                                                      {tembra::Sjis::FromUtf8(path)});
        Ui().MessageBox(text, tembra::MB_OK | tembra::MB_ICONEXCLAMATION, IDS_CANNOT_CREATE);
        return FALSE;
    };
    std::error_code error;
    const bool replacing = fs::exists(target, error);
    // The old file while it is replaced; it goes once the new one is in place, so that no copy of
    // an old layout (and its layout name) stays among the layouts of the folder.
    const fs::path backup = BackupPath();
    bool backedUp = false;
    if (replacing && (!fs::is_regular_file(target, error) || ::access(path.c_str(), W_OK) != 0)) {
        return cannotCreate();
    }
    LayoutSaveTarget saveTarget;
    if (!ChooseSaveTarget(path, saveTarget)) {
        return FALSE;
    }
    if (replacing) {
        fs::copy_file(target, backup, fs::copy_options::overwrite_existing, error);
        backedUp = !error;
    }

    tembra::CWaitCursor wait;
    std::ostringstream out;
    if (!WriteLayout(out, name, saveTarget)) {
        AfxMessageBox(kDiskFull);
        return FALSE;
    }
    const std::string bytes = out.str();
    // Written beside the file and renamed over it (through a link, over the file it points to):
    // a failure leaves the old layout.
    tembra::CReplacementFile file(target);
    if (file.Error() != 0) {
        return cannotCreate();
    }
    int committed = 0;
    struct stat placed {};
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        committed = file.Commit(&placed);
    } catch (const tembra::CFileException&) {
        committed = ENOSPC;
    }
    if (committed == ENOSPC || committed == EDQUOT || committed == EFBIG || committed == EIO) {
        AfxMessageBox(kDiskFull);
        return FALSE;
    }
    if (committed != 0) {
        return cannotCreate();
    }
    // A layout file made of the main program's copy is not the document's file.
    if (!saveTarget.asLayout) {
        m_disk.Remember(path, tembra::FileStamp::From(placed));
    }
    if (backedUp) {
        fs::remove(backup, error);
    }
    if (name != m_layout.GetLayoutName()) {
        m_layout.SetLayoutName(name);
        // The title shows the name.
        RedrawElement();
    }
    // A temporary copy stays modified, so that every later save writes "MasterFlag" -2.
    if (!IsTemporaryEdit()) {
        SetModifiedFlag(FALSE);
    }
    return TRUE;
}

BOOL CMarquellDoc::ChooseSaveTarget(const std::string& path, LayoutSaveTarget& target) const {
    target = LayoutSaveTarget();
    if (!IsTemporaryEdit() || tembra::CFileOnDisk::SamePath(path, GetPathName())) {
        return TRUE;
    }
    target.asLayout = true;
    std::error_code error;
    if (fs::exists(path, error)) {
        std::optional<std::string> bytes = tembra::ReadLayoutBytes(path);
        if (!bytes) {
            // Its other papers cannot be kept: nothing is written over it.
            const std::string text =
                tembra::FormatString(tembra::LoadString(kFailedToOpen),
                                     {tembra::Sjis::FromUtf8(path)}) +
                tembra::Sjis::FromUtf8("\nこの書式ファイルのほかの用紙の書式を残せないため、"
                                       "保存しませんでした。");
            Ui().MessageBox(text, tembra::MB_OK | tembra::MB_ICONEXCLAMATION, kFailedToOpen);
            return FALSE;
        }
        if (HoldsLayoutSection(tembra::SplitLayoutLines(*bytes))) {
            target.into = std::move(*bytes);
            return TRUE;
        }
    }
    // A new layout holds the block of the copy's paper alone: the user hears which, before a
    // chart on another paper takes it and prints no block.
    const int paper = m_layout.GetCurrentPaperIndex();
    std::string others;
    for (int other = 0; other < CLayoutFileData::kPaperCount; ++other) {
        if (other != paper) {
            others += (others.empty() ? std::string() : tembra::Sjis::FromUtf8("、")) +
                      PaperListName(other);
        }
    }
    const std::string text =
        tembra::FormatString(tembra::LoadString(IDS_ONE_PAPER_LAYOUT),
                             {tembra::Sjis::FromUtf8(path), PaperListName(paper), others});
    return Ui().MessageBox(text, tembra::MB_YESNO | tembra::MB_ICONQUESTION,
                           IDS_ONE_PAPER_LAYOUT) == tembra::IDYES;
}

BOOL CMarquellDoc::WriteLayout(std::ostream& out, const std::string& layoutName,
                               const LayoutSaveTarget& target) {
    if (!target.asLayout) {
        return m_layout.WriteLayoutFile(out, IsModified() != FALSE, &layoutName);
    }
    if (!target.into) {
        return m_layout.WriteOrdinaryLayoutFile(out, layoutName);
    }
    const int paper = m_layout.GetCurrentPaperIndex();
    out << PutPaperIntoLayout(*target.into, paper, m_layout.PaperSectionLines(paper),
                              m_layout.OrdinaryFileInfo(layoutName));
    return out.good() ? TRUE : FALSE;
}

// ---- The current paper and area -----------------------------------------------------------------

CRect CMarquellDoc::GetPaperRect() const {
    return m_layout.GetPaper(m_layout.GetCurrentPaperIndex())
        .GetSize()
        .GetArea(tembra::kLayoutPaperArea);
}

CRect CMarquellDoc::GetCurrentAreaRect() const {
    const CPHeadSizeData& size = m_layout.GetPaper(m_layout.GetCurrentPaperIndex()).GetSize();
    return size.GetAreaRect(size.GetCurrentArea());
}

void CMarquellDoc::GetPartitions(int& vertical, int& horizontal) const {
    const CPHeadSizeData& size = m_layout.GetPaper(m_layout.GetCurrentPaperIndex()).GetSize();
    size.GetPartitions(size.GetCurrentArea(), vertical, horizontal);
}

void CMarquellDoc::SetPartitions(int vertical, int horizontal) {
    CPHeadSizeData& size = GetCurrentPaper().GetSize();
    size.SetPartitions(size.GetCurrentArea(), vertical, horizontal);
}

// ---- Copy buffer --------------------------------------------------------------------------------

void CMarquellDoc::CopySelected() {
    // A copy changes nothing, but what was done before it can no longer be undone.
    { const CLayoutEditStep step(*this); }
    m_copyBuffer.clear();
    for (const auto& element : GetCurrentPaper().GetElements()) {
        if (element->IsSelected()) {
            if (auto copy = element->Clone()) {
                m_copyBuffer.push_back(std::move(copy));
            }
        }
    }
}

void CMarquellDoc::CutSelected() {
    CopySelected();
    GetCurrentPaper().DeleteSelected(m_owner);
}

void CMarquellDoc::Paste() {
    const CLayoutEditStep step(*this);
    CPaperData& paper = GetCurrentPaper();
    // An area with no room (the footer of a paper that has none) cannot hold what is pasted:
    // the paper does, so that nothing lands off it where no file can keep its place.
    CRect area = GetCurrentAreaRect();
    if (area.left == area.right || area.top == area.bottom) {
        area = GetPaperRect();
    }
    const int areaCode = paper.GetSize().GetCurrentArea();
    bool added = false;
    for (const auto& source : m_copyBuffer) {
        std::unique_ptr<CLayoutData> copy = source->Clone();
        if (!copy) {
            continue;
        }
        copy->Move(ShiftInto(NormalizedLayoutRect(copy->GetFrameRect()), area));
        // An element larger than the area is left partly outside it by that shift, perhaps off
        // the paper (one copied on a larger paper): it is brought onto the paper.
        copy->SetFrameRect(OntoPaper(copy->GetFrameRect(), GetPaperRect()));
        if (auto* input = dynamic_cast<CPHeadInputArea*>(copy.get())) {
            paper.MakeUniqueName(*input);
            if (input->GetBaseIndex() != 0) {
                input->SetBaseIndex(0);
            }
        }
        copy->SetArea(areaCode);
        copy->SetSelected(true);
        paper.GetElements().push_back(std::move(copy));
        CLayoutData& pasted = *paper.GetElements().back();
        m_owner.UpdateElement(pasted);
        AddNew(&pasted);
        added = true;
    }
    if (added) {
        SetModifiedFlag(TRUE);
    }
}

// ---- Element edits ------------------------------------------------------------------------------

void CMarquellDoc::RecordChange(std::unique_ptr<CLayoutData> old, CLayoutData& element) {
    m_owner.UpdateElement(*old);
    m_owner.UpdateElement(element);
    CLayoutData* raw = old.release();
    if (AddChange(raw, &element) == 0) {
        delete raw;
    }
}

void CMarquellDoc::SetCentringOfSelected(bool vertical, int value) {
    const CLayoutEditStep step(*this);
    bool changed = false;
    for (const auto& element : GetCurrentPaper().GetElements()) {
        auto* text = dynamic_cast<CPHeadMojiData*>(element.get());
        if (text == nullptr || !text->IsSelected()) {
            continue;
        }
        std::unique_ptr<CLayoutData> old = text->Clone();
        if (!old) {
            continue;
        }
        if (vertical) {
            text->SetVCenter(value);
        } else {
            text->SetHCenter(value);
        }
        RecordChange(std::move(old), *text);
        changed = true;
    }
    if (changed) {
        SetModifiedFlag(TRUE);
    }
}

void CMarquellDoc::SetFontHeightOfSelected(int height) {
    const CLayoutEditStep step(*this);
    bool changed = false;
    for (const auto& element : GetCurrentPaper().GetElements()) {
        auto* text = dynamic_cast<CPHeadMojiData*>(element.get());
        if (text == nullptr || !text->IsSelected()) {
            continue;
        }
        std::unique_ptr<CLayoutData> old = text->Clone();
        if (!old) {
            continue;
        }
        LOGFONT font = text->GetFont();
        font.lfHeight = -height;
        font.lfWidth = height / 2;
        text->SetFont(font);
        RecordChange(std::move(old), *text);
        changed = true;
    }
    if (changed) {
        SetModifiedFlag(TRUE);
    }
}

void CMarquellDoc::MoveAreaElements(int area, const CRect& from, const CRect& to) {
    // The elements move together, and no farther than the layout file's numbers reach (its
    // reader would cut a coordinate beyond them and so change the element).
    long long lowX = LLONG_MIN;
    long long highX = LLONG_MAX;
    long long lowY = LLONG_MIN;
    long long highY = LLONG_MAX;
    constexpr long long kLimit = tembra::kLayoutNumberLimit;
    for (const auto& element : GetCurrentPaper().GetElements()) {
        if (element->GetArea() == area) {
            const CRect& r = element->GetFrameRect();
            lowX = std::max(lowX, -kLimit - std::min<long long>(r.left, r.right));
            highX = std::min(highX, kLimit - std::max<long long>(r.left, r.right));
            lowY = std::max(lowY, -kLimit - std::min<long long>(r.top, r.bottom));
            highY = std::min(highY, kLimit - std::max<long long>(r.top, r.bottom));
        }
    }
    const auto keep = [](long long wanted, long long low, long long high) {
        return static_cast<LONG>(low > high ? 0 : std::clamp(wanted, low, high));
    };
    const CPoint shift(keep(static_cast<long long>(to.left) - from.left, lowX, highX),
                       keep(static_cast<long long>(to.top) - from.top, lowY, highY));
    if (shift.x == 0 && shift.y == 0) {
        return;
    }
    // The records of the last edit hold the elements where they stood before.
    const CLayoutEditStep step(*this);
    for (const auto& element : GetCurrentPaper().GetElements()) {
        if (element->GetArea() == area) {
            element->Move(shift);
        }
    }
    SetModifiedFlag(TRUE);
}

int CMarquellDoc::UndoRestor(CLayoutData* found, CLayoutData* replacement, CElementPlace* place) {
    const int result = GetCurrentPaper().RestoreElement(found, replacement, place);
    if (result != 0) {
        for (CLayoutData* element : {found, replacement}) {
            if (element != nullptr) {
                m_owner.UpdateElement(*element);
            }
        }
        SetModifiedFlag(TRUE);
    }
    return result;
}

} // namespace marquell
