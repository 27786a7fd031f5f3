// Why the process engine refused an edit, the chart left as it was. The engine only answers; the
// caller that ran the edit for the user tells them (KouteiRefusalMessage), so that a chart read
// for a print from the command line or a script says it where they listen.
#pragma once

#include "platform/Types.h"

namespace tembra {

enum class KouteiRefusal {
    // The edit went through (or had nothing to do).
    kNone,
    // A relation line cannot be mended after the edit: the edit as a whole is taken back.
    kRelationContradiction,
};

// The string-table id of the message that tells the user of a refusal; 0 for none.
constexpr UINT KouteiRefusalMessage(KouteiRefusal refusal) {
    switch (refusal) {
    case KouteiRefusal::kRelationContradiction:
        return 5039; // "関係線が矛盾する為、今の処理を取り消します"
    case KouteiRefusal::kNone:
        break;
    }
    return 0;
}

} // namespace tembra
