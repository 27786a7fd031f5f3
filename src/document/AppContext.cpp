/*
 * Swaps every shared service in one call, each setter returning the one it replaced into the
 * returned context, so installing that context again restores the process as it was. The flipped-y
 * option has no such setter, so its old value is read first.
 */
#include "document/AppContext.h"

#include "document/AppState.h"
#include "document/daycount/CalendarReturn.h"
#include "document/files/ForeignStreams.h"
#include "model/AppDrawSettings.h"
#include "model/ConfigBase.h"
#include "platform/FontCatalog.h"
#include "platform/Ui.h"
#include "render/DrawSettings.h"

namespace tembra {

AppContext InstallAppContext(AppContext context) {
    AppContext previous;
    previous.config = SetAppConfig(context.config);
    previous.state = SetAppState(context.state);
    previous.ui = SetUiServices(context.ui);
    previous.screenDC = SetScreenDCFactory(std::move(context.screenDC));
    previous.fonts = SetFontCatalog(context.fonts);
    previous.flipY = GetAppFlipY();
    SetAppFlipY(context.flipY);
    previous.foreignStreams = SetForeignStreams(context.foreignStreams);
    previous.calendarReturn = SetCalendarReturn(context.calendarReturn);
    // Runs last so the derived drawing values come from the settings just installed.
    ApplyAppDrawSettings();
    return previous;
}

} // namespace tembra
