/*
 * Shows one exclamation-mark message box for a failed save, chosen by the errno value: a fixed
 * text for a full disk, otherwise a general failure text whose %1 is filled from std::strerror.
 */
#include "document/files/SaveFailure.h"

#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <cerrno>
#include <cstring>

namespace tembra {

void ReportSaveFailure(int error) {
    if (error < 0) {
        return;
    }
    // An exhausted quota (EDQUOT) gets the same full-disk text as ENOSPC.
    if (error == ENOSPC || error == EDQUOT) {
        AfxMessageBox(
            Sjis::FromUtf8("ディスクの空き容量が不足しているため保存に失敗しました。\n"
                           "保存先のドライブを変更するか、もしくはＦＤを入れ替えて保存し直"
                           "して下さい。\n"),
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    AfxMessageBox(FormatString(Sjis::FromUtf8("保存に失敗しました。\n%1"),
                               {Sjis::FromUtf8(std::strerror(error))}),
                  MB_OK | MB_ICONEXCLAMATION);
}

} // namespace tembra
