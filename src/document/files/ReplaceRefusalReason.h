// Why a file may not be replaced by this user, in the words both its open (which reads it
// read-only) and its save (which is refused) tell the user.
#pragma once

#include "platform/ReplaceRefusal.h"

#include <string>

namespace tembra {

// The sentence that says whose the file under name is and why it may not be written (CP932);
// empty when it may be.
std::string ReplaceRefusalReason(const std::string& name, const ReplaceRefusal& refusal);

} // namespace tembra
