#include "document/state/NewChart.h"

#include "document/state/DocumentState.h"
#include "model/ConfigBase.h"
#include "model/ConfigPath.h"
#include "platform/Sjis.h"
#include "platform/Ui.h"

namespace tembra {

BOOL InitNewChart(CDocumentState& state, int mode) {
    state.SetVersion(kCurrentFileVersion);
    state.SetSaveVersion(kCurrentFileVersion);
    state.GetSeqNumberCtrl().Reset();
    state.SetReadOnly(FALSE);
    state.GetOperation().InitMode();

    const CConfigBase& app = *GetAppConfig();
    const int dayMode = mode < 0 ? static_cast<int>(app.GetNobeMode()) : mode;
    Ui().SetStatusText(Sjis::FromUtf8("カレンダー初期化中..."));
    // The chart keeps the rules it is made with (a change of the rules reaches the charts made
    // after it); one counting elapsed days has no holidays.
    CCalendar& calendar = state.GetWorkCalendar();
    calendar.MakeHolidays(nullptr, TRUE, TRUE);
    calendar.TakeRules();
    if (dayMode != 0) {
        calendar.Clear();
    }
    Ui().SetStatusText(Sjis::FromUtf8("初期設定中..."));
    // The settings and the header keep the framework document that holds the state.
    CDocument* document = &state.GetDocument();
    CSyokiSet& settings = state.GetSyokiSet();
    const BOOL made = settings.SetDefault(document, mode);
    if (made) {
        Ui().SetStatusText(Sjis::FromUtf8("印刷ヘッダー初期化中..."));
        state.GetPrHeader().InitFromSettings(document, settings.GetPageSetting().GetPaper(),
                                             ConfigPathToFs(settings.GetPath().GetLayoutFilePath()),
                                             FALSE);
    }
    state.GetScratchCalendar().Clear();
    if (state.GetLayers().empty()) {
        state.GetChartObjects().CreateLayers();
    }
    state.SetCurrentLayer(0);
    state.GetKoumoku()->SetLevelCount(settings.GetChart().GetAreaNameSet().GetKoumokuColumnCount());
    return made;
}

} // namespace tembra
