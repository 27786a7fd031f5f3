// The link records of a move of calendar-day processes together with working-day ones: one for
// each calendar-day process, in the order of their end dates (CKouteiEngine::AdjustKoutei).
#pragma once

#include "model/Koutei.h"

#include <memory>
#include <vector>

namespace tembra {

using KouteiLinkList = std::vector<std::unique_ptr<CKouteiLink>>;

} // namespace tembra
