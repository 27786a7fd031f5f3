// Settings > initial settings and Settings > the switch between calendar days and elapsed days:
// the dialogs of the current counting, and the conversion of every process and event of the
// chart to the other one.
#include "document/DayCountingChange.h"

#include "document/AppState.h"
#include "document/ChartShapes.h"
#include "document/SettingsOk.h"
#include "document/TembraDoc.h"
#include "document/requests/ModeChangeRequests.h"
#include "document/state/ChartNotifier.h"
#include "document/state/ChartUndo.h"
#include "document/state/EditTransaction.h"
#include "document/state/UndoExchange.h"
#include "model/ConfigPath.h"
#include "platform/Ui.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace tembra {

namespace {

// "すでに初期設定ダイアログが表示されています。..."
constexpr UINT IDS_SYOKI_DLG_OPEN = 5132;
// "休日だけに掛かる工程 %1 件を、次の稼働日から１日の工程にして残しました。"

// An initial-settings dialog is open somewhere: the user is told and nothing runs.
bool RefusedWhileSyokiDlgOpen() {
    const CAppState* app = GetAppState();
    if (app == nullptr || app->GetSyokiDlgCount() <= 0) {
        return false;
    }
    AfxMessageBox(IDS_SYOKI_DLG_OPEN, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// The values a run remembers before the dialogs change the settings.
struct Before {
    short paper = 0;
    std::string layoutPath;
    CTime nobeBase;
};

// One initial-settings dialog on a copy of results; OK hands the edited copy back.
template <class Request>
bool RunSettingsRequest(CTembraDoc& doc, const DayConversion* conversion,
                        SyokiSetResults& results) {
    Request request;
    request.document = &doc;
    request.conversion = conversion;
    request.results = results;
    if (Ui().RunDialog(request) != IDOK) {
        return false;
    }
    results = request.results;
    return true;
}

// Runs the initial-settings dialog of the counting; the copy it edits starts as the chart's
// settings in that counting.
bool RunSettingsDialog(CTembraDoc& doc, bool elapsed, const DayConversion* conversion,
                       SyokiSetResults& results) {
    const CSyokiSet& current = doc.GetState().GetSyokiSet();
    results.settings = current;
    results.layoutNumber = doc.GetState().GetPrHeader().GetLocalLayout();
    if (elapsed && !current.IsElapsed()) {
        results.settings.SetNobeMode(1);
    } else if (!elapsed) {
        results.settings.SetNobeMode(0);
    }
    return elapsed ? RunSettingsRequest<SyokiSetNobeDlgRequest>(doc, conversion, results)
                   : RunSettingsRequest<SyokiSetRekiDlgRequest>(doc, conversion, results);
}

// The conversion dialog of one direction, on the chart's settings; false when it was cancelled.
template <class Request>
bool RunConversionDialog(Request& request, CSyokiSet& settings, DayConversion& conversion) {
    request.settings = &settings;
    if (Ui().RunDialog(request) != IDOK) {
        return false;
    }
    conversion = request.conversion;
    return true;
}

} // namespace

double DayConversion::Factor(bool toElapsed) const {
    const int from = std::max(toElapsed ? calendarRatio : elapsedRatio, 1);
    const int to = std::max(toElapsed ? elapsedRatio : calendarRatio, 1);
    const double factor = static_cast<double>(to) / from;
    // Negative: the spans keep their times of day. Equal parts change no span, so nothing is
    // rounded to whole days then either.
    return round && from != to ? factor : -factor;
}

// ---- Commands -----------------------------------------------------------------------------------

void CDayCountingChange::OnChangeNobeReki() {
    if (RefusedWhileSyokiDlgOpen()) {
        return;
    }
    const bool calendarDays = !m_settings.IsElapsed();
    if (m_doc.HoldsNothing()) {
        // Nothing to convert: a new chart of the other counting, then its settings.
        m_doc.InitNewDocument(calendarDays ? 1 : 0);
        m_notifier.Tell(ChartChange::Settings | ChartChange::Calendar | ChartChange::Whole);
        OnSyokiSet();
        return;
    }
    if (calendarDays) {
        SyokiSetNobe();
    } else {
        SyokiSetReki();
    }
}

void CDayCountingChange::OnSyokiSet() {
    if (RefusedWhileSyokiDlgOpen()) {
        return;
    }
    if (m_settings.IsElapsed()) {
        SyokiSetNobe();
    } else {
        SyokiSetReki();
    }
}

void CDayCountingChange::SyokiSetReki() {
    RunSyokiSet(false);
}

void CDayCountingChange::SyokiSetNobe() {
    RunSyokiSet(true);
}

// ---- One run of the initial settings ------------------------------------------------------------

namespace {

// What a change of the day counting replaces besides the objects and the calendar, as it was
// before: the undo of the change exchanges it with the chart's.
class DayCountingImage : public CUndoExchange {
public:
    DayCountingImage(CDayCountingChange& change, const CSyokiSet& settings, const CPrHeader& header,
                     const CCalendar* ownCalendar,
                     std::shared_ptr<const DayCountingReturn> returnDates)
        : m_change(change), m_settings(settings), m_returnDates(std::move(returnDates)) {
        if (ownCalendar != nullptr) {
            m_ownCalendar = std::make_unique<CCalendar>();
            const_cast<CCalendar*>(ownCalendar)->CopyTo(m_ownCalendar.get());
        }
        m_header.CopyFrom(header);
    }
    // The header stays out of the exchange (it was not built again).
    void LeaveHeader() { m_withHeader = false; }

    ChartChange GetChange() const override {
        return ChartChange::Settings | ChartChange::Calendar |
               (m_withHeader ? ChartChange::Header : ChartChange::None);
    }

    int Exchange() override {
        m_change.ExchangeDayCountingState(m_settings, m_ownCalendar, m_returnDates,
                                          m_withHeader ? &m_header : nullptr);
        return 1;
    }

private:
    CDayCountingChange& m_change;
    CSyokiSet m_settings;
    std::unique_ptr<CCalendar> m_ownCalendar;
    std::shared_ptr<const DayCountingReturn> m_returnDates;
    CPrHeader m_header;
    bool m_withHeader = true;
};

// Records the image as the change's last record; without room for it the step cannot be undone
// whole, and the history is emptied.
void RecordImage(CChartUndo& undo, std::unique_ptr<DayCountingImage> image) {
    if (undo.AddOther(image.get()) != 0) {
        image.release();
    } else {
        undo.ClearUndo();
    }
}

} // namespace

void CDayCountingChange::RunSyokiSet(bool elapsed) {
    Before before;
    before.paper = m_settings.GetPageSetting().GetPaper();
    before.layoutPath = m_settings.GetPath().GetLayoutFilePath();
    before.nobeBase = m_settings.GetNobeBaseDate();
    const bool converting = m_settings.IsElapsed() != elapsed;

    DayConversion conversion;
    if (converting) {
        bool chosen = false;
        if (elapsed) {
            CalDateToDayDlgRequest request;
            chosen = RunConversionDialog(request, m_settings, conversion);
        } else {
            // The way back proposes the way the chart came.
            DayToCalDateDlgRequest request;
            request.wayBack = m_conversion.KeptWayBack();
            chosen = RunConversionDialog(request, m_settings, conversion);
        }
        if (!chosen) {
            return;
        }
    }
    SyokiSetResults results;
    if (!RunSettingsDialog(m_doc, elapsed, converting ? &conversion : nullptr, results)) {
        return;
    }
    if (!converting && !results.temporaryLayout && !results.rebuildHeader &&
        m_header.GetLocalLayout() == results.layoutNumber) {
        CSyokiSet was = m_settings;
        if (!SettingsOkChanged(m_doc, was, results.settings)) {
            return;
        }
    }

    CWaitCursor wait;
    std::string widened;
    {
        // One undo step: the new settings alone leave nothing to undo, a conversion re-dates
        // the objects too.
        CEditTransaction edit(m_undo, m_notifier, ChartChange::Settings);
        const auto store = [this, &results] {
            m_settings = results.settings;
            m_settings.SetDocument(&m_doc);
        };
        std::unique_ptr<DayCountingImage> image;
        // The plan sheet's titles and margins stay on the page's areas, whatever the new paper,
        // item width or period; undone with the conversion, which alone can be.
        if (!converting) {
            m_shapes.KeepPlanFramesOnAreas(store, false);
        } else {
            edit.Add(ChartChange::Objects);
            image = std::make_unique<DayCountingImage>(*this, m_settings, m_header,
                                                       m_conversion.GetOwnCalendar(),
                                                       m_conversion.GetReturnDates());
            m_shapes.KeepPlanFramesOnAreas(
                [&] {
                    widened = m_conversion.Convert(elapsed, conversion, before.nobeBase, store);
                },
                true);
        }

        m_shapes.InvalidateTextZukei();
        m_notifier.MarkChanged();
        const BOOL renewed = RenewPrintHeader(before.paper, before.layoutPath, results);
        if (renewed) {
            edit.Add(ChartChange::Header);
        }
        if (image != nullptr) {
            if (!renewed) {
                image->LeaveHeader();
            }
            RecordImage(m_undo, std::move(image));
        }
    }
    m_doc.SetTitle();
    if (!widened.empty()) {
        AfxMessageBox(widened, MB_OK | MB_ICONINFORMATION);
    }
}

BOOL CDayCountingChange::RenewPrintHeader(short oldPaper, const std::string& oldLayoutPath,
                                          const SyokiSetResults& results) {
    const short paper = m_settings.GetPageSetting().GetPaper();
    const CConfigPath& path = m_settings.GetPath();
    if (results.temporaryLayout) {
        m_header.InitFromSettings(&m_doc, paper, ConfigPathToFs(path.GetLayoutTempPath()), FALSE);
        m_header.SetLocalLayout(1);
        return TRUE;
    }
    const bool same = paper == oldPaper && path.GetLayoutFilePath() == oldLayoutPath &&
                      m_header.GetLocalLayout() == results.layoutNumber;
    if (same && !results.rebuildHeader) {
        return FALSE;
    }
    // The header's inputs (the chart's title ...) go over to the rebuilt header.
    m_header.InitFromSettings(&m_doc, paper, ConfigPathToFs(path.GetLayoutFilePath()), TRUE);
    return TRUE;
}

void CDayCountingChange::ConvertChartToCalendar(const DayConversion& conversion,
                                                const std::function<void()>& store) {
    CEditTransaction edit(m_undo, m_notifier, ChartChange::Settings | ChartChange::Objects);
    auto image = std::make_unique<DayCountingImage>(
        *this, m_settings, m_header, m_conversion.GetOwnCalendar(), m_conversion.GetReturnDates());
    image->LeaveHeader();
    m_conversion.Convert(false, conversion, m_settings.GetNobeBaseDate(), store);
    RecordImage(m_undo, std::move(image));
}

void CDayCountingChange::ExchangeDayCountingState(
    CSyokiSet& settings, std::unique_ptr<CCalendar>& ownCalendar,
    std::shared_ptr<const DayCountingReturn>& returnDates, CPrHeader* header) {
    std::swap(m_settings, settings);
    m_settings.SetDocument(&m_doc);
    m_conversion.ExchangeReturnState(ownCalendar, returnDates);
    if (header != nullptr) {
        CPrHeader current;
        current.CopyFrom(m_header);
        m_header.CopyFrom(*header);
        m_header.SetDocument(&m_doc);
        header->CopyFrom(current);
    }
    // Undone or redone, the chart no longer is what was saved.
    m_notifier.MarkChanged();
    m_doc.SetTitle();
}

} // namespace tembra
