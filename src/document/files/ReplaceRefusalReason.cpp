/*
 * Builds the CP932 sentence telling the user why a file may not be replaced. Each refusal kind
 * fills its own message with the file name, its owner and, where it applies, the folder and the
 * system's error text, each converted from UTF-8 first.
 */
#include "document/files/ReplaceRefusalReason.h"

#include "document/files/LockFiles.h"
#include "platform/SavePath.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"

#include <cstring>

namespace tembra {

std::string ReplaceRefusalReason(const std::string& name, const ReplaceRefusal& refusal) {
    const std::string file = Sjis::FromUtf8(name);
    // A refusal that names no owner shows kUnknownLockHolder, the same word shown for a lock that
    // cannot be read.
    const std::string owner =
        Sjis::FromUtf8(refusal.owner ? UserName(*refusal.owner) : std::string(kUnknownLockHolder));
    const std::string folder = Sjis::FromUtf8(refusal.folder.string());
    const std::string reason = Sjis::FromUtf8(std::strerror(refusal.error));
    switch (refusal.why) {
    case ReplaceRefusal::Why::File:
        return FormatString(
            Sjis::FromUtf8("「%1」はユーザー「%2」のファイルで、書込禁止です（%3）。"),
            {file, owner, reason});
    case ReplaceRefusal::Why::Folder:
        return FormatString(
            Sjis::FromUtf8("「%1」（ユーザー「%2」のファイル）のフォルダー「%3」に書き込め"
                           "ないため、書込禁止です（%4）。"),
            {file, owner, folder, reason});
    // Only the file, owner and folder appear here; this message carries no error text.
    case ReplaceRefusal::Why::Sticky:
        return FormatString(
            Sjis::FromUtf8("「%1」はユーザー「%2」のファイルです。フォルダー「%3」は持ち主の"
                           "ほかにはファイルを置き換えられないフォルダー（スティッキービット"
                           "付き）のため、書込禁止です。"),
            {file, owner, folder});
    case ReplaceRefusal::Why::None:
        break;
    }
    // None, and any value the switch does not match, gives the empty string that means the file
    // may be written.
    return {};
}

} // namespace tembra
