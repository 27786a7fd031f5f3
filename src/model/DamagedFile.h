// A load that meets a value no chart can hold (a count beyond its table, an index outside its
// range) tells the user "ファイルが異常です" and abandons the archive quietly, so that the
// document's load fails without a second message and nothing is read past the damage.
#pragma once

#include "platform/Types.h"

namespace tembra {

constexpr UINT IDS_FILE_DAMAGED = 5008;
// "工程表ファイルではありません": a file that is no chart at all.
constexpr UINT IDS_NOT_A_CHART = 5002;

[[noreturn]] void FailDamagedFile();

} // namespace tembra
