// One paper put into a layout file: what saving the main program's temporary copy (the chart's
// title block of one paper) as a layout file writes over a file that already holds a layout. The
// paper's section takes the place of the file's section of that paper, or joins the file in
// paper order where it had none; every other line of the file stays as it was, byte for byte:
// the other papers, lines the readers pass over, whatever stands after "[EOS]". In the file
// information only what says what the file now is changes: "LayoutName" becomes the name the
// save asked for, and a file that still carries the hand-off's marks ("MasterFlag" -1 or -2,
// "hWnd_Tembra") becomes an ordinary layout without them.
//
// Sections are found as the readers find them (model/LayoutFile.h): a header is a line beginning
// with "[", a section runs to the next one, its first header counts, and "[EOS]" ends the file.
#pragma once

#include "model/LayoutFile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace marquell {

// Whether the lines hold a layout: the file information or the section of a paper.
bool HoldsLayoutSection(const tembra::LayoutLines& lines);
// Whether the file can be read and holds a layout.
bool IsLayoutFile(const std::filesystem::path& path);

// The file's bytes with section (paper 0..5's lines as the writer formats them, its header
// first, without line ends) in place of that paper's section. info is what the layout is as a
// file of its own: its "LayoutName" goes into the file, and the whole of it heads a file that
// had no file information.
std::string PutPaperIntoLayout(std::string_view file, int paper, const tembra::LayoutLines& section,
                               const tembra::LayoutFileInfo& info);

} // namespace marquell
