#include "platform/qt/PdfOutputFile.h"

#include "platform/ReplacementFile.h"

#include <QFile>
#include <QPrinter>

#include <filesystem>

namespace tembra {

namespace {

std::filesystem::path PathOf(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString NameOf(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Qt's PDF writer ends a file with its end-of-file mark and a line end; a write that failed on
// the way (the system's error is not passed on) leaves the file without it.
bool EndsWithPdfEndMark(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    constexpr qint64 kTail = 32;
    if (file.size() > kTail && !file.seek(file.size() - kTail)) {
        return false;
    }
    return file.readAll().contains("%%EOF");
}

} // namespace

CPdfOutputFile::CPdfOutputFile(QPrinter& printer) : m_printer(printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        return;
    }
    m_target = printer.outputFileName();
    auto part = std::make_unique<CReplacementFile>(PathOf(m_target));
    if (part->Error() != 0) {
        return;
    }
    // The printer opens the temporary by its name and writes it through a descriptor of its own;
    // the replacement's own stays open, unwritten, until the commit puts the file on the disk.
    printer.setOutputFileName(NameOf(part->Temporary()));
    m_part = std::move(part);
}

CPdfOutputFile::~CPdfOutputFile() {
    Discard();
}

bool CPdfOutputFile::Commit() {
    if (!m_part) {
        return true;
    }
    if (!EndsWithPdfEndMark(NameOf(m_part->Temporary())) || m_part->Commit() != 0) {
        Discard();
        return false;
    }
    m_part.reset();
    m_printer.setOutputFileName(m_target);
    return true;
}

void CPdfOutputFile::Discard() {
    if (!m_part) {
        return;
    }
    m_part.reset(); // removes the temporary
    m_printer.setOutputFileName(m_target);
}

} // namespace tembra
