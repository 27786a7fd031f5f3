/*
 * Implements the document base and a process-wide clipboard-format registry. Each attached view
 * holds a back pointer to its document, and AddView, RemoveView and the destructor keep that
 * pointer matching m_views. Opening reads the file through a load archive into Serialize. Saving
 * hands ReplaceFile a callback that builds a store archive over the file it is given. SaveModified
 * and DoSave put their questions to the user as dialog requests through Ui(), and the modified
 * flag decides whether a close has to ask at all.
 */
#include "platform/Document.h"

#include "platform/Archive.h"
#include "platform/ReplaceFile.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <new>
#include <system_error>

namespace tembra {

// ---- CDocument --------------------------------------------------------------------------------

CDocument::~CDocument() {
    // Only the back pointers are cleared; m_views itself is not touched, so OnChangedViewList is
    // not called here.
    for (CView* view : m_views) {
        view->m_pDocument = nullptr;
    }
}

void CDocument::SetPathName(const std::string& path, BOOL addToMru) {
    static_cast<void>(addToMru); // the recent-file list belongs to the shell
    m_strPathName = path;
    // Paths are UTF-8 on this system; titles are CP932 like every other text of a document.
    SetTitle(Sjis::FromUtf8(std::filesystem::path(path).filename().string()));
}

void CDocument::SetTitle(const std::string& title) {
    m_strTitle = title;
}

void CDocument::AddView(CView* view) {
    // A view already attached here returns early, so m_views never holds a view twice and no
    // change notice goes out.
    if (view == nullptr || view->m_pDocument == this) {
        return;
    }
    if (view->m_pDocument != nullptr) {
        // Leaving the old document first keeps each view in at most one document's list; that
        // document gets its own OnChangedViewList.
        view->m_pDocument->RemoveView(view);
    }
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
    // A view that is not in the list is ignored, and its back pointer is left as it was.
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) {
        return;
    }
    m_views.erase(it);
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::EndGestures() {
    // The loop runs over a copy, so a view removed during EndGesture does not invalidate the
    // iteration.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        // A view that an earlier one's cancel closed is asked no more.
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) {
            view->EndGesture();
        }
    }
}

void CDocument::Serialize(CArchive& ar) {
    // The base class reads and writes nothing; a derived document supplies its records by
    // overriding this.
    static_cast<void>(ar);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        return FALSE;
    }
    DeleteContents();
    // Dirty while the records come in, as a half-read document is not the file.
    SetModifiedFlag(TRUE);
    try {
        // A zero-length file builds no archive at all, so the document stays as DeleteContents
        // left it.
        if (file.GetLength() != 0) {
            CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
            // The archive carries the document and file name, so records can reach the document's
            // version and seams while they load.
            ar.m_pDocument = this;
            ar.m_strFileName = path;
            Serialize(ar);
            ar.Close();
        }
        file.Close();
    } catch (const CException&) {
        // Abort rather than Close, so an error while closing cannot throw out of the handler; the
        // partly read contents are then dropped.
        file.Abort();
        DeleteContents();
        SetModifiedFlag(FALSE);
        return FALSE;
    } catch (const std::bad_alloc&) {
        file.Abort();
        DeleteContents();
        SetModifiedFlag(FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& path) {
    int error = 0;
    try {
        // ReplaceFile returns an error number, with 0 meaning success, and passes the file it
        // opened to the callback.
        error = ReplaceFile(path, [&](CFile& file) {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            ar.m_strFileName = path;
            Serialize(ar);
            ar.Close();
        });
    } catch (const CException&) {
        // A failed save returns before SetModifiedFlag(FALSE), so the changes still count as
        // unsaved.
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    if (error != 0) {
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Only the contents go; the path, title and views stay until the owner destroys them.
    DeleteContents();
}

BOOL CDocument::SaveModified() {
    if (!IsModified()) {
        return TRUE;
    }
    SaveChangesRequest request;
    request.title = m_strTitle;
    // A dialog closed other than with IDOK keeps the document open.
    if (Ui().RunDialog(request) != IDOK) {
        return FALSE;
    }
    switch (request.answer) {
    case IDNO:
        return TRUE;
    case IDYES:
        return DoFileSave();
    // Any answer besides IDNO or IDYES, such as cancel, keeps the document open.
    default:
        return FALSE;
    }
}

BOOL CDocument::DoSave(const std::string& path, BOOL replace) {
    std::string name = path;
    if (name.empty()) {
        SaveAsRequest request;
        // The proposed name is the title, converted back from CP932 to UTF-8.
        request.path = Sjis::ToUtf8(m_strTitle);
        request.replace = replace != FALSE;
        // An empty chosen path counts as a cancel.
        if (Ui().RunDialog(request) != IDOK || request.path.empty()) {
            return FALSE;
        }
        name = request.path;
    }
    if (!OnSaveDocument(name)) {
        return FALSE;
    }
    // Without replace, as when saving a copy, the document keeps its own path and title.
    if (replace) {
        SetPathName(name);
    }
    return TRUE;
}

// ---- Clipboard formats ------------------------------------------------------------------------

namespace {

struct ClipboardFormats {
    // The std::less<> comparator lets find look up a string_view without building a std::string.
    std::map<std::string, UINT, std::less<>> numbers;
    std::size_t registrations = 0;
};

ClipboardFormats& Formats() {
    static ClipboardFormats formats;
    return formats;
}

} // namespace

UINT RegisterClipboardFormat(std::string_view name) {
    ClipboardFormats& formats = Formats();
    // Counted before the lookup, so repeated names add to the count too.
    ++formats.registrations;
    const auto found = formats.numbers.find(name);
    if (found != formats.numbers.end()) {
        return found->second;
    }
    // The number comes from the map's size before insertion: the first name gets 0xC000 and the
    // second 0xC001. A repeated name returns earlier and does not grow the map.
    const UINT number = 0xC000u + static_cast<UINT>(formats.numbers.size());
    formats.numbers.emplace(std::string(name), number);
    return number;
}

std::size_t GetClipboardFormatRegistrationCount() {
    return Formats().registrations;
}

} // namespace tembra
