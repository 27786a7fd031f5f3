/*
 * Maps each option menu command to the dialog it opens and the configuration parts it writes, and
 * runs one. FindOptionCommand looks an id up in the table. RunOptionCommand shows the dialog on
 * the shared configuration, writes the command's parts on OK and returns what the caller must
 * refresh. RunAutoSaveCommand does the same for the auto-save interval alone.
 */
#include "shell/core/OptionCommands.h"

#include "document/menus/CommandIds.h"
#include "model/ConfigBase.h"

namespace tembra {

namespace {

// Each entry holds the command id, the name given to the dialog request, and the mask passed to
// config.Write after OK. The initial-state command writes both the base and the path parts.
constexpr OptionCommand kCommands[] = {
    {ID_OPTION_INITIAL_STATE, "InitialState", kConfigBase | kConfigPath},
    {ID_OPTION_SYSTEM, "SystemSettings", kConfigSystem},
    {ID_OPTION_KOUTEI_ATTR, "KouteiAttributes", kConfigKoutei},
    {ID_OPTION_KOUMOKU_ATTR, "KoumokuAttributes", kConfigKoumoku},
    {ID_OPTION_YOGO_ATTR, "YogoAttributes", kConfigYogo},
    {ID_OPTION_EVENT_ATTR, "EventAttributes", kConfigEvent},
    {ID_OPTION_SHINCYOKU_ATTR, "ShincyokuAttributes", kConfigShin},
    {ID_OPTION_ZUKEI_ATTR, "ZukeiAttributes", kConfigZukei},
    {ID_OPTION_DRAW_CONDITIONS, "DrawEditConditions", kConfigOperation},
    {ID_OPTION_COLORS, "ColorSettings", kConfigColor},
    {ID_OPTION_FONTS, "FontSettings", kConfigFont},
    {ID_FLOAT_SETTINGS, "FloatWndSettings", kConfigFloat},
};

} // namespace

std::span<const OptionCommand> OptionCommands() {
    return kCommands;
}

const OptionCommand* FindOptionCommand(UINT id) {
    for (const OptionCommand& c : kCommands) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

std::optional<unsigned> RunOptionCommand(const OptionCommand& command, CConfigBase& config) {
    // Read before the dialog can change the configuration, so the system case can tell whether the
    // tool-bar setting changed.
    const WORD toolBar = config.GetToolBar();
    OptionDialogRequest request(command.dialog, &config);
    if (Ui().RunDialog(request) != IDOK) {
        return std::nullopt;
    }
    config.Write(command.mask);
    switch (command.id) {
    case ID_OPTION_INITIAL_STATE:
    case ID_OPTION_FONTS:
        // These two read the configuration back after writing it.
        config.Read(TRUE);
        return kAfterReread;
    case ID_OPTION_SYSTEM:
        // A changed tool-bar value adds the bar rebuild to the repaint: 1 before and 0 after gives
        // kAfterRepaint | kAfterRecreateBars.
        return kAfterRepaint | (config.GetToolBar() != toolBar ? kAfterRecreateBars : 0u);
    case ID_OPTION_COLORS:
        return kAfterRepaint;
    default:
        return kAfterNothing;
    }
}

BOOL RunAutoSaveCommand(CConfigBase& config, CTime& lastAutoSave) {
    AutoSaveRequest request;
    request.interval = config.GetAutoSaveTime();
    const LONG old = request.interval;
    if (Ui().RunDialog(request) != IDOK) {
        return FALSE;
    }
    // Only a switch from a negative interval to one of at least 1 restarts the last auto-save time
    // at now. -1 to 10 sets it; 5 to 10 leaves it.
    if (old < 0 && request.interval >= 1) {
        lastAutoSave = CTime::GetCurrentTime();
    }
    config.SetAutoSaveTime(request.interval);
    config.Write(kConfigAutoSave);
    return TRUE;
}

} // namespace tembra
