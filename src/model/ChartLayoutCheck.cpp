#include "model/ChartLayoutCheck.h"

#include "model/ConfigPath.h"
#include "model/LayoutFileCheck.h"
#include "model/SyokiSet.h"
#include "platform/Paths.h"
#include "platform/Sjis.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace tembra {

namespace {

using Sjis::FromUtf8;

// Whether the name names a file within the layout folder: no folder part, no "." or "..".
bool IsPlainFileName(const std::string& name) {
    const std::filesystem::path file = ConfigPathToFs(name);
    return !name.empty() && file == file.filename() && file != "." && file != "..";
}

ChartLayoutCheck Check(const CConfigPath& path, bool takenOnLoad) {
    const std::string& name = path.GetLayoutFileName();
    ChartLayoutCheck check;
    if (!IsPlainFileName(name)) {
        check.state = ChartLayoutState::kNotAName;
        check.readOnly = true;
        check.message = FromUtf8("この図表の書式ファイル名「") + name +
                        FromUtf8("」は、書式フォルダのファイル名ではありません。\n"
                                 "標準の書式ファイルを使い、書込禁止モードで開きます。");
        return check;
    }
    // The layouts the program ships are part of the layout folder as they are of an
    // installation's program folder.
    Paths::GetExeDirFile(ConfigPathToFs(name).string());
    const std::filesystem::path file = ConfigPathToFs(path.GetLayoutFilePath());
    std::error_code error;
    // Only a regular file is read: a FIFO there would hold the open.
    const std::optional<std::string> bytes =
        std::filesystem::is_regular_file(file, error) ? ReadLayoutBytes(file) : std::nullopt;
    if (!bytes) {
        check.state = ChartLayoutState::kMissing;
        check.message = FromUtf8("この図表の書式ファイル「") + name +
                        FromUtf8("」が書式フォルダ（") + path.GetFolder() +
                        FromUtf8("）にないか、読めません。\n"
                                 "図表は書式ファイル名をそのまま保持し、"
                                 "印刷には図表に保存された書式を使います。");
        return check;
    }
    const std::vector<LayoutValueDamage> damage = FindLayoutValueDamage(SplitLayoutLines(*bytes));
    if (!damage.empty()) {
        check.state = ChartLayoutState::kDamaged;
        // A chart that read its page areas and title block from the file while it loaded holds
        // what was misread: a save would write it without a word.
        check.readOnly = takenOnLoad;
        check.message = FromUtf8("この図表の書式ファイル ") + Sjis::FromUtf8(file.string()) +
                        FromUtf8(takenOnLoad ? " は壊れています。この図表は古い版のため、開くときに"
                                               "この書式ファイルから用紙の領域と印刷ヘッダーを"
                                               "読み込みました。書込禁止モードで開きます。"
                                             : " は壊れています。印刷には図表に保存された書式を"
                                               "使います。") +
                        DescribeLayoutValueDamage(damage);
    }
    return check;
}

} // namespace

ChartLayoutCheck ChartLayoutCheck::Of(const CConfigPath& path) {
    return Check(path, false);
}

ChartLayoutCheck ChartLayoutCheck::Of(const CSyokiSet& settings) {
    return Check(settings.GetPath(), settings.TookPageFromLayoutFile());
}

} // namespace tembra
