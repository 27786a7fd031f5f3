#include "view/PdfOutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

namespace tembra {

namespace {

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

// The permissions a file made by the printer would have had: those of the file it replaces, or
// the usual ones less the user's mask.
QFileDevice::Permissions PermissionsFor(const QString& target) {
    const QFileInfo existing(target);
    if (existing.isFile()) {
        return existing.permissions();
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QFileDevice::Permissions permissions;
    const struct {
        mode_t bit;
        QFileDevice::Permissions permission;
    } kBits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther},
    };
    for (const auto& bit : kBits) {
        if ((bit.bit & ~mask) != 0) {
            permissions |= bit.permission;
        }
    }
    return permissions;
}

} // namespace

CPdfOutputFile::CPdfOutputFile(QPrinter& printer) : m_printer(printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        return;
    }
    m_target = printer.outputFileName();
    const QFileInfo target(m_target);
    auto part = std::make_unique<QTemporaryFile>(
        target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
    part->setAutoRemove(false);
    if (!part->open()) {
        return;
    }
    part->close();
    m_part = std::move(part);
    printer.setOutputFileName(m_part->fileName());
}

CPdfOutputFile::~CPdfOutputFile() {
    Discard();
}

bool CPdfOutputFile::Commit() {
    if (!m_part) {
        return true;
    }
    const QString written = m_part->fileName();
    if (!EndsWithPdfEndMark(written)) {
        Discard();
        return false;
    }
    QFile::setPermissions(written, PermissionsFor(m_target));
    // Replaces a file of the name in one step; a folder of the name stays, and the print fails.
    if (std::rename(QFile::encodeName(written).constData(),
                    QFile::encodeName(m_target).constData()) != 0) {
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
    QFile::remove(m_part->fileName());
    m_part.reset();
    m_printer.setOutputFileName(m_target);
}

} // namespace tembra
