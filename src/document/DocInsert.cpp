// File > Insert: parts of another chart file taken into this one.
//
// The file is read whole into a document of its own first; only when that succeeded are the
// chosen parts taken over, so a file that breaks off or is refused changes nothing here.
#include "document/AppState.h"
#include "document/CalendarUpdate.h"
#include "document/ChartClipboard.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/TembraDoc.h"
#include "document/files/DocFileFormat.h"
#include "document/requests/DocFileRequests.h"
#include "document/state/EditTransaction.h"
#include "document/state/RecordUndo.h"
#include "model/RecordCast.h"
#include "shapes/Zukei.h"

namespace tembra {

using namespace DocFile;

namespace {

// OnFileInsert shows this message when the chosen mask holds exactly one of kInsertSettings and
// kInsertHeader. It then returns before a file is asked for.
constexpr UINT IDS_SETTINGS_WITH_HEADER = 5091;
// ApplyInsert shows this message when the header is asked for without the settings and SamePaper
// finds the papers differ. This chart's header is then left as it was.
constexpr UINT IDS_HEADER_ON_OTHER_PAPER = 5035;
// Title of the open-file dialog that OnFileInsert runs for the file to insert.
constexpr UINT IDS_OPEN_TITLE = 61440;

// ApplyInsert takes every object when both of these bits are set. With only one bit set, it keeps
// objects of that kind and deletes the rest.
constexpr int kObjectBits = kInsertProcesses | kInsertEvents;
// The parts whose objects dialog 291 asks about.
constexpr int kAskedBits = kInsertProcesses | kInsertEmbedded | kInsertEvents | kInsertShapes;

// The placement codes of inserted shapes (the document's insert mode while they go in).
constexpr int kPlaceWithSettings = -1;
// ApplyInsert stores one of these in m_nZukeiPlacement while the shapes go in. Keeping places
// gives 1 on the same paper and 2 on another paper; otherwise it gives -1 with the file's settings
// or 3 without them. The value goes back to 0 at the end.
constexpr int kPlaceKept = 1;
constexpr int kPlaceKeptOtherPaper = 2;
constexpr int kPlaceFitted = 3;

// Two settings count as one paper when GetPaper and GetMuki of their page settings both agree; no
// other page value is compared.
bool SamePaper(const CSyokiSet& a, const CSyokiSet& b) {
    return a.GetPageSetting().GetPaper() == b.GetPageSetting().GetPaper() &&
           a.GetPageSetting().GetMuki() == b.GetPageSetting().GetMuki();
}

} // namespace

// The flow is: the part dialog gives the mask, the rules on it are checked, the keep-place
// question may be asked, a file is chosen, and InsertFile does the work.
void CTembraDoc::OnFileInsert() {
    InsertSelectRequest select;
    // Cancelling the part dialog gives mask 0, which passes both checks below and ends at the mask
    // == 0 test.
    int mask = Ui().RunDialog(select) == IDOK ? select.mask : 0;
    const int pair = mask & (kInsertSettings | kInsertHeader);
    // For example, settings without header gives pair == kInsertSettings and is refused. Both or
    // neither pass.
    if (pair == kInsertSettings || pair == kInsertHeader) {
        AfxMessageBox(IDS_SETTINGS_WITH_HEADER, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The question is asked only when the chart is not IsElapsed, its settings are kept, and some
    // placed part (objects or shapes) was chosen.
    if (!m_state.m_syokiSet.IsElapsed() && (mask & kInsertSettings) == 0 &&
        (mask & kAskedBits) != 0) {
        InsertConfirmRequest confirm;
        if (Ui().RunDialog(confirm) != IDOK) {
            return;
        }
        if (!confirm.adjust) {
            // kInsertKeepPlace later makes InsertHeldBlocks pass an empty target and an empty base
            // date. It also picks placement 1 or 2 for the shapes.
            mask |= kInsertKeepPlace;
        }
    }
    if (mask == 0) {
        return;
    }
    FileDialogRequest file;
    file.titleId = IDS_OPEN_TITLE;
    file.open = true;
    // A cancelled dialog or an empty path ends the command with nothing read.
    if (Ui().RunDialog(file) != IDOK || file.path.empty()) {
        return;
    }
    // The layer dialog is offered only when the user asked for it and something with layers
    // (objects or shapes) is inserted.
    InsertFile(file.path, mask,
               select.chooseLayer && (mask & (kObjectBits | kInsertShapes)) != 0
                   ? InsertLayers::Ask
                   : InsertLayers::AsRead);
}

// When ReadDocumentFile gives no document, nothing in this one has been touched yet and FALSE is
// returned.
BOOL CTembraDoc::InsertFile(const std::string& path, int mask, InsertLayers layers) {
    std::unique_ptr<CTembraDoc> file = ReadDocumentFile(path, mask, this);
    if (!file) {
        return FALSE;
    }
    if (GetStreamKind(path) == StreamKind::Dos) {
        // A DOS document's layers always come with what is taken from it.
        mask |= kInsertLayers;
    }
    CWaitCursor wait;
    // This transaction lives until InsertFile returns, so every change of ApplyInsert and the
    // notices after it fall inside one ChartChange::Objects edit.
    const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
    m_state.UnselectAll(TRUE);
    // Both flags are raised only around ApplyInsert and lowered straight after it, before the read
    // document is destroyed.
    m_state.m_bAskTargetLayer = layers == InsertLayers::Ask ? TRUE : FALSE;
    m_state.m_bInserting = TRUE;
    ApplyInsert(*file, mask, layers);
    m_state.m_bInserting = FALSE;
    m_state.m_bAskTargetLayer = FALSE;
    // The read document is destroyed here, before the notices. Its objects and shapes have already
    // been moved out or deleted, and its layer list swapped.
    file.reset();
    m_state.m_notifier.Tell(ChartChange::Whole);
    SetTitle();
    // SetModifiedFlag(TRUE) also runs RedrawStaleCharts, so the resource charts are redrawn when
    // the objects' change count has moved.
    SetModifiedFlag(TRUE);
    m_state.SetChangedFlag(TRUE);
    return TRUE;
}

// Parts go in this order: calendar, settings and header, layers, items, objects, shapes, then the
// optional layer choice. Objects and shapes pass through the application's clipboards into
// InsertHeldBlocks.
void CTembraDoc::ApplyInsert(CTembraDoc& file, int mask, InsertLayers layers) {
    const bool chooseLayer = layers == InsertLayers::Ask;
    CAppState* app = GetAppState();
    const int v = file.GetState().GetVersion();
    const CSyokiSet& fileSettings = file.GetState().GetSyokiSet();

    if ((mask & kInsertCalendar) != 0) {
        // The file's calendar is copied whole when automatic holidays are off or the chart has no
        // object, selected or not. Otherwise it is merged through m_calendarUpdate.
        if (m_state.m_operation.GetHolidayAuto() == 0 ||
            m_state.GetObjCount() + m_state.GetSelCount() == 0) {
            file.GetState().GetWorkCalendar().CopyTo(&m_state.m_calendar);
        } else {
            m_calendarUpdate->UpdateCalendar(file.GetState().GetWorkCalendar());
        }
    }
    // Whether the file's settings come in or not, its sheet rows are its row span.
    const bool samePaper = SamePaper(m_state.m_syokiSet, fileSettings);
    // The sheet row count follows the file's row span even when its settings are not taken,
    // narrowed to WORD.
    m_state.m_nSheetRows = static_cast<WORD>(fileSettings.GetRowSpan());
    // samePaper was taken just before this assignment. After it, the two settings would always
    // compare equal, so the shape placement below still sees the chart's own paper.
    if ((mask & kInsertSettings) != 0) {
        m_state.m_syokiSet = fileSettings;
        m_state.m_syokiSet.SetDocument(this);
    }
    if ((mask & kInsertHeader) != 0) {
        // With the settings taken, the header always comes too. Without them, it comes only on the
        // same paper.
        if ((mask & kInsertSettings) != 0 || SamePaper(m_state.m_syokiSet, fileSettings)) {
            m_state.m_prHeader.RemoveAllElements();
            m_state.m_prHeader.CopyFrom(file.GetState().GetPrHeader());
            m_state.m_prHeader.SetDocument(this);
        } else {
            AfxMessageBox(IDS_HEADER_ON_OTHER_PAPER, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    // Layers come only from files of version kLayersVersion or later. Swapping hands the file
    // document, which is destroyed in InsertFile, what this list held after DeleteLayers.
    if ((mask & kInsertLayers) != 0 && v >= kLayersVersion) {
        GetChartLayers().DeleteLayers();
        m_state.GetLayers().swap(file.GetState().GetLayers());
        m_state.SetCurrentLayer(file.GetState().GetCurrentLayer());
    }
    if ((mask & kInsertItems) != 0) {
        // Items are replaced wholly: all of this chart's are freed before the file's are taken.
        m_state.FreeAllKoumoku();
        TakeKoumoku(file);
    }

    // The objects wait in the application's clipboard, which holds only them.
    app->ClearObjectClipboard();
    // The resource-name clipboard is emptied too, since newer files' names are swapped into it
    // below.
    app->ClearShigenNameClipboard();
    // The link records of the processes measure their working time on the file's calendar, which
    // is this chart's when the calendar came in.
    CCalendar inserted;
    inserted.Clear();
    // linkCalendar may refer to the local inserted, so it stays valid for every InsertHeldBlocks
    // call made in this function.
    const CCalendar& linkCalendar =
        (mask & kInsertCalendar) != 0 ? inserted : file.GetState().GetWorkCalendar();
    if ((mask & kObjectBits) != 0) {
        // Resource names exist only in files of version kResourcesVersion or later.
        if (v >= kResourcesVersion) {
            app->GetShigenNameClipboard().swap(file.GetState().GetShigenNames());
        }
        // For example, with only kInsertProcesses set, all is false: processes go to the clipboard
        // and events are deleted.
        const bool all = (mask & kObjectBits) == kObjectBits;
        for (auto* list : {&file.GetState().GetObjList(), &file.GetState().GetSelList()}) {
            while (!list->IsEmpty()) {
                // Each removed object is owned here and either goes to the object clipboard or is
                // deleted, so both of the file's lists end empty.
                CDataHeader* object = list->RemoveHead();
                const bool wanted = all || ((mask & kInsertProcesses) != 0 && AsKoutei(object)) ||
                                    ((mask & kInsertEvents) != 0 && AsEvent(object));
                if (wanted) {
                    app->GetObjectClipboard().AddTail(object);
                } else {
                    delete object;
                }
            }
        }
        // Without a layer choice the objects go in now. With one, they wait in the clipboard for
        // the dialog below.
        if (!chooseLayer) {
            InsertHeldBlocks(mask, linkCalendar, LinkHeldProcesses::Yes);
        }
    }
    if ((mask & kInsertShapes) != 0 && v >= kShapesVersion) {
        // For example, keep place on another paper gives kPlaceKeptOtherPaper. With no keep place
        // and no settings taken, it gives kPlaceFitted.
        m_state.m_nZukeiPlacement =
            (mask & kInsertKeepPlace) != 0
                ? (samePaper ? kPlaceKept : kPlaceKeptOtherPaper)
                : ((mask & kInsertSettings) != 0 ? kPlaceWithSettings : kPlaceFitted);
        OwnedObList<CDataHeader>& shapes = file.GetState().GetZukeiList();
        while (!shapes.IsEmpty()) {
            // Drawn first stays first.
            app->GetZukeiClipboard().AddTail(shapes.RemoveHead());
        }
        if (!chooseLayer) {
            // No links are built here. By this point the object clipboard is empty: it was cleared
            // above, or emptied by the call for the objects.
            InsertHeldBlocks(mask, linkCalendar, LinkHeldProcesses::No);
        }
    }
    // Objects and shapes both wait for this dialog. Cancelling it skips only the remap; the held
    // blocks still go in once, with links.
    if (chooseLayer) {
        OutputLayerRequest layers;
        layers.chartLayers = &GetChartLayers();
        // The map starts as identity, so layer i goes to layer i for each of the kLayerCount
        // layers.
        for (int i = 0; i < CLayerSet::kLayerCount; ++i) {
            layers.map[static_cast<std::size_t>(i)] = i;
        }
        if (Ui().RunDialog(layers) == IDOK) {
            ApplyOutputLayers(layers.map);
        }
        InsertHeldBlocks(mask, linkCalendar, LinkHeldProcesses::Yes);
    }
    // The placement code goes back to 0 once the shapes are in; ApplyInsert has no earlier return.
    m_state.m_nZukeiPlacement = 0;
}

void CTembraDoc::InsertHeldBlocks(int mask, const CCalendar& linkCalendar, LinkHeldProcesses link) {
    CAppState* app = GetAppState();
    // With both clipboards empty, nothing is inserted and the selection is left as it is.
    if (app->GetObjectClipboard().IsEmpty() && app->GetZukeiClipboard().IsEmpty()) {
        return;
    }
    if (link == LinkHeldProcesses::Yes) {
        // Links are built before the insert, on the calendar that ApplyInsert chose.
        m_clipboard->BuildKouteiLinks(linkCalendar);
    }
    CChartPos target;
    // When keeping places, target stays default-constructed; otherwise it spans the chart's dates
    // and rows from the settings.
    if ((mask & kInsertKeepPlace) == 0) {
        target.SetStartDate(m_state.m_syokiSet.GetStartDate());
        target.SetEndDate(m_state.m_syokiSet.GetEndDate());
        target.SetStartRow(m_state.m_syokiSet.GetFirstRow());
        target.SetEndRow(m_state.m_syokiSet.GetLastRow());
    }
    // RecordUndo::No, since InsertFile already holds a CEditTransaction on m_undo around the whole
    // insert.
    InsertKouteiBlock(
        target, (mask & kInsertKeepPlace) == 0 ? m_state.m_syokiSet.GetNobeBaseDate() : CTime(),
        RecordUndo::No);
    // The clipboards are emptied and the selection cleared, so nothing inserted stays held or
    // selected afterwards.
    app->ClearShigenNameClipboard();
    app->ClearObjectClipboard();
    m_state.UnselectAll(TRUE);
    m_shapes->DeselectAllZukei();
}

// Remaps the layers of what the clipboards hold by map, where map[i] is the layer chosen for layer
// i.
void CTembraDoc::ApplyOutputLayers(const CChartLayers::LayerMap& map) {
    GetChartLayers().RemapClipboardLayers(map, nullptr);
}

} // namespace tembra
