/*
 * Moves documents between this program and two foreign forms: a DOS pair, which is a header read
 * or written through the caller's archive plus a data file beside it, and a text data stream.
 * Loading reads the header through ReadDosHeader, which can re-initialise the document, and then
 * opens the data file and hands it to CDosConvert::DosToWin. Saving goes through WriteDosPair,
 * which builds the data records in memory and then writes the header into the archive.
 * StoreDosDocument then puts those records on disk, and ReadBackDosDocument reads them back from
 * memory into a new document.
 */
#include "exchange/ExchangeStreams.h"

#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/files/SaveFailure.h"
#include "exchange/DosConvert.h"
#include "exchange/ExchangeSupport.h"
#include "exchange/TextDataReader.h"
#include "platform/Archive.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/QuietUi.h"
#include "platform/ReplaceFile.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tembra {

namespace {

constexpr UINT IDS_EXT_DATA = 107;
// Buffer size for the archives over the data records, both on disk and in memory.
constexpr int kArchiveBuffer = 4096;

} // namespace

CExchangeStreams& ExchangeStreams() {
    // A function-local static, built on the first call, so every caller shares this one object.
    static CExchangeStreams streams;
    return streams;
}

std::filesystem::path CExchangeStreams::DataFilePath(const std::filesystem::path& headerPath) {
    std::string ext = LoadString(IDS_EXT_DATA);
    const std::string headerExt = headerPath.extension().string();
    // Upper when the extension has something after its dot and none of it is lower case. ".PHD"
    // gives upper and ".Phd" does not. A bare "." or no extension keeps the string-table case.
    const bool upper =
        headerExt.size() > 1 && std::none_of(headerExt.begin() + 1, headerExt.end(), [](char c) {
            return std::islower(static_cast<unsigned char>(c)) != 0;
        });
    if (upper) {
        ext = Sjis::ToUpperAscii(ext);
    }
    std::filesystem::path path = headerPath;
    path.replace_extension(ext);
    return path;
}

BOOL CExchangeStreams::LoadDosDocument(CTembraDoc& document, CArchive& ar) {
    CDosConvert convert;
    // The header goes first because it sets the convert's chart mode and can re-initialise the
    // document before any data record arrives.
    if (!ReadDosHeader(document, convert, ar)) {
        return FALSE;
    }
    const std::filesystem::path data = DataFilePath(document.GetState().GetFilePath());
    CFile file;
    if (!file.Open(data, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        AfxMessageBox(Exchange::J("ファイルを開けませんでした。\n") + Sjis::FromUtf8(data.string()),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CArchive dataArchive(&file, CArchive::load | CArchive::bNoFlushOnDelete, kArchiveBuffer);
    dataArchive.m_pDocument = &document;
    dataArchive.m_strFileName = data.string();
    // Both the archive and the file are closed whatever the conversion returned.
    const BOOL converted = convert.DosToWin(dataArchive);
    dataArchive.Close();
    file.Close();
    return converted;
}

BOOL CExchangeStreams::ReadDosHeader(CTembraDoc& document, CDosConvert& convert, CArchive& ar) {
    // The insert mask reaches the converter before the header is read.
    convert.m_nSelect = static_cast<DWORD>(document.GetState().GetInsertMask());
    try {
        if (!convert.ReadHeader(ar)) {
            return FALSE;
        }
    } catch (const CException&) {
        return FALSE;
    }
    // Only a whole-document insert re-initialises, with mode 1 when the header's chart mode is
    // nonzero and 0 otherwise; any other mask leaves the document as it stands.
    if (document.GetState().GetInsertMask() == kInsertMaskAll) {
        document.InitNewDocument(convert.m_nChartMode != 0 ? 1 : 0);
    }
    return TRUE;
}

BOOL CExchangeStreams::WriteDosPair(CTembraDoc& document, CArchive& ar, std::vector<BYTE>& data) {
    // The whole chart is in the object list, as a save of the document's own form leaves it.
    document.GetState().UnselectAll(TRUE);
    document.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    CDosConvert convert;
    CMemFile records;
    {
        CArchive dataArchive(&records, CArchive::store, kArchiveBuffer);
        dataArchive.m_pDocument = &document;
        if (!convert.WinToDosData(dataArchive, document.GetState(), document.GetProgressLines(),
                                  document.GetShapes(), document.GetKoumokuCells())) {
            return FALSE;
        }
        dataArchive.Close();
    }
    // The header is written only after the data records were built without failing.
    if (!convert.WinToDos(ar, document.GetState(), document.GetChartLayers())) {
        return FALSE;
    }
    data = records.Detach();
    return TRUE;
}

BOOL CExchangeStreams::StoreDosDocument(CTembraDoc& document, CArchive& ar,
                                        const std::string& path) {
    // What the DOS form cannot carry was asked about before the save began (LossyWrite.h).
    std::vector<BYTE> records;
    if (!WriteDosPair(document, ar, records)) {
        return FALSE;
    }
    // Flushing puts the header's bytes into its file before the data file is put beside it.
    ar.Flush();
    const std::filesystem::path data = DataFilePath(path);
    const auto write = [&records](CFile& file) {
        file.Write(records.data(), static_cast<UINT>(records.size()));
    };
    // The header and its data file change together: written beside the header file, the data
    // file is put in place with it, and stays the old one when the header cannot be.
    auto* header = dynamic_cast<CReplacementFile*>(ar.GetFile());
    // A replacement header file takes the data file as a companion and moves both into place
    // together. Any other file has the data file replaced on its own. Nonzero is the failure code.
    const int error =
        header != nullptr ? header->AddCompanion(data, write) : ReplaceFile(data, write);
    if (error != 0) {
        ReportSaveFailure(error);
        return FALSE;
    }
    return TRUE;
}

std::unique_ptr<CTembraDoc> CExchangeStreams::ReadBackDosDocument(CTembraDoc& document) {
    // The pair is written from a copy: the write deselects what it writes, and the chart asked
    // about keeps its selection.
    const std::unique_ptr<CTembraDoc> copy = document.CopyAsItStands();
    if (copy == nullptr) {
        return nullptr;
    }
    CMemFile header;
    std::vector<BYTE> data;
    try {
        // bNoFlushOnDelete: if an exception leaves this scope, the archive is not flushed into the
        // header buffer.
        CArchive ar(&header, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = copy.get();
        if (!WriteDosPair(*copy, ar, data)) {
            return nullptr;
        }
        ar.Close();
    } catch (const CException&) {
        // A chart the DOS version cannot hold: its message was shown.
        return nullptr;
    }
    // Read back as an open reads the pair, without a word: the status bar names the export.
    const CQuietUi quiet;
    auto pair = std::make_unique<CTembraDoc>();
    CDosConvert convert;
    try {
        // Writing left the position at the end; the read starts from the first byte.
        header.Seek(0, CFile::begin);
        CArchive headerArchive(&header, CArchive::load | CArchive::bNoFlushOnDelete);
        headerArchive.m_pDocument = pair.get();
        if (!ReadDosHeader(*pair, convert, headerArchive)) {
            return nullptr;
        }
        CMemFile records(std::move(data));
        CArchive dataArchive(&records, CArchive::load | CArchive::bNoFlushOnDelete, kArchiveBuffer);
        dataArchive.m_pDocument = pair.get();
        if (!convert.DosToWin(dataArchive)) {
            return nullptr;
        }
    } catch (const CException&) {
        return nullptr;
    }
    return pair;
}

BOOL CExchangeStreams::LoadTextData(CTembraDoc& document, CArchive& ar) {
    CTextDataReader reader(ar);
    try {
        if (!reader.ReadHeader()) {
            return FALSE;
        }
    } catch (const CException&) {
        return FALSE;
    }
    // -1 is the mode passed for a text import, unlike the 0 or 1 a DOS header gives.
    document.InitNewDocument(-1);
    try {
        return reader.ReadBody();
    } catch (const CUserException&) {
        return FALSE;
    }
}

} // namespace tembra
