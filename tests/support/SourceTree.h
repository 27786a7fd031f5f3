// Where the tests find the source tree they were built from: its fixtures and the shipped files
// of its data/ folder, wherever the build folder lies.
//
// The build names the source tree for one file of the test support only (SourceTree.cpp), so
// that no other test file's compile line holds an absolute path: a clone in another folder then
// reuses the compiler cache of the last build.
#pragma once

#include <filesystem>

namespace tembra::test {

// The source tree's root folder.
const std::filesystem::path& SourceDir();
// Its data/ folder: the files the program ships.
const std::filesystem::path& DataDir();

} // namespace tembra::test
