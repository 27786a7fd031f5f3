/*
 * Runs one replacement. If the temporary cannot be made, its errno returns before write runs;
 * otherwise write fills it and Commit places it.
 */
#include "platform/ReplaceFile.h"

namespace tembra {

int ReplaceFile(const std::filesystem::path& target, const std::function<void(CFile&)>& write,
                struct stat* written, ReplaceMode mode) {
    CReplacementFile file(target, mode);
    if (file.Error() != 0) {
        return file.Error();
    }
    write(file);
    return file.Commit(written);
}

} // namespace tembra
