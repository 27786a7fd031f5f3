// The file a print to the PDF printer writes: the printer writes the temporary of a replacement
// file beside it, which takes the name only once the print is whole. A print that fails part way
// (a full disk, a file size limit, a folder where the file would go) leaves the file that was
// there, or none, and never half a PDF under the name asked for. A name that is a link stays one:
// the file it points to gets the print, as a saved chart does.
#pragma once

#include <QString>

#include <memory>

class QPrinter;

namespace tembra {

class CReplacementFile;

class CPdfOutputFile {
public:
    // Points a PDF printer at a new file beside the one it names; any other printer is left as it
    // is. Where no file can be made there (a folder that is not there, or not writable) the
    // printer keeps its name, and its print fails to start as it did.
    explicit CPdfOutputFile(QPrinter& printer);
    ~CPdfOutputFile();
    CPdfOutputFile(const CPdfOutputFile&) = delete;
    CPdfOutputFile& operator=(const CPdfOutputFile&) = delete;

    // After the printer's painter has ended: gives the written file the name asked for, if it was
    // written to its end. False when it was not, or the name cannot be taken; the printer names
    // the file asked for again (for the reason to be found), and the written part is removed.
    bool Commit();

private:
    void Discard();

    QPrinter& m_printer;
    QString m_target;
    std::unique_ptr<CReplacementFile> m_part;
};

} // namespace tembra
