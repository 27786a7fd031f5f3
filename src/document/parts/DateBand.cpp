/*
 * Gives CDateBand the framework's runtime type information, with CObject as its base.
 */
#include "document/parts/DateBand.h"

namespace tembra {

IMPLEMENT_DYNAMIC(CDateBand, CObject)

} // namespace tembra
