/*
 * Holds the two folders the build names as function-local statics, made on first call and returned
 * by reference.
 */
#include "support/SourceTree.h"

namespace tembra::test {

const std::filesystem::path& SourceDir() {
    static const std::filesystem::path dir = TEMBRA_SOURCE_DIR;
    return dir;
}

const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = TEMBRA_DATA_DIR;
    return dir;
}

} // namespace tembra::test
