/*
 * Builds chart records for the schedule document: CreateObjectByKind maps a type code and a 16-bit
 * sub-kind to an empty record, and the process creators build on it. CreateKoutei and CopyKoutei
 * take a process from it, stamp or copy its content, then number it through the shared counter
 * m_seqNumbers. Each failure returns null; the message box here is shown only when the process
 * itself cannot be made or copied.
 */
#include "document/state/ObjectFactory.h"

#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/Shincyoku.h"
#include "model/Yogo.h"
#include "platform/Ui.h"

#include <new>

namespace tembra {

namespace {

// The node styles that the bar forms give their nodes: such a node is not drawn.
constexpr WORD kHiddenLandStyle = 15;

// Only the low byte is compared: 0x1280 and 0x0040 are bar forms, while 0x00C0 is not.
bool IsBarFormStyle(WORD style) {
    const WORD low = style & 0xFF;
    return low == 0x80 || low == 0x40;
}

} // namespace

std::unique_ptr<CDataHeader> CObjectFactory::CreateObjectByKind(int type, UINT subKindValue) {
    // Codes outside 1 to 6 return null without entering the switch.
    if (type < 1 || type > 6) {
        return nullptr;
    }
    // Only the low 16 bits count: 0x10001 is taken as sub-kind 1.
    const WORD subKind = static_cast<WORD>(subKindValue);
    // A bad_alloc from any of the constructions below becomes a null result instead of an
    // exception.
    try {
        switch (type) {
        case kTypeKoutei:
            switch (subKind) {
            case kKindKoutei: {
                auto process = std::make_unique<CKoutei>();
                // A process without its line set or either node is no process.
                if (process->GetLines() == nullptr || process->GetStartLand() == nullptr ||
                    process->GetEndLand() == nullptr) {
                    return nullptr;
                }
                return process;
            }
            case kKindKouteiLines:
                return std::make_unique<CKouteiLines>();
            case kKindLand:
                return std::make_unique<CLand>();
            case kKindYogo:
                return std::make_unique<CYogo>();
            default:
                return nullptr;
            }
        case kTypeKoumoku:
            if (subKind == kKindKoumokuData) {
                return std::make_unique<CKoumokuData>();
            }
            return nullptr;
        case kTypeShincyoku:
            if (subKind == 1) {
                return std::make_unique<CShincyoku>();
            }
            return nullptr;
        case kTypeEvent:
            if (subKind == kKindEvent) {
                return std::make_unique<CEvent>();
            }
            return nullptr;
        default:
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL CObjectFactory::AssignSeqNumber(CKoutei* process) {
    return process != nullptr ? process->AssignSeqNumber(m_seqNumbers) : FALSE;
}

std::unique_ptr<CKoutei> CObjectFactory::CreateKoutei(const CChartPos* source,
                                                      AssignNumber number) {
    std::unique_ptr<CDataHeader> made = CreateObjectByKind(kTypeKoutei, kKindKoutei);
    if (made == nullptr) {
        // Null here means memory ran out or the line set or a node was missing.
        AfxMessageBox(IDS_KOUTEI_CREATE_FAILED);
        return nullptr;
    }
    std::unique_ptr<CKoutei> process(static_cast<CKoutei*>(made.release()));
    // The layer is set before numbering; if numbering fails, the unique_ptr deletes the process
    // and no further message is shown here.
    process->SetLayer(static_cast<WORD>(m_nCurrentLayer));
    if (number == AssignNumber::Yes && !AssignSeqNumber(process.get())) {
        return nullptr;
    }
    const CConfigChart& chart = m_settings.GetChart();
    // The keyless word that follows the process defaults in the settings.
    process->SetRelationLine(chart.GetKouteiSpare());
    if (source != nullptr) {
        process->SetStartDate(source->GetStartDate());
        process->SetEndDate(source->GetEndDate());
        process->SetStartRow(source->GetStartRow());
        process->SetEndRow(source->GetEndRow());
    }
    CKouteiLines* lines = process->GetLines();
    lines->SetAttr(chart.GetKouteiAttr());
    lines->SetBendOffset(0);
    for (CLand* land : {process->GetStartLand(), process->GetEndLand()}) {
        land->SetAttr(chart.GetLandAttr());
        // A node whose shape reads 0x0080 after SetAttr is switched to kHiddenLandStyle; a node
        // whose shape reads 0x0001 keeps it.
        if (IsBarFormStyle(land->GetShape())) {
            land->SetShape(kHiddenLandStyle);
        }
    }
    process->SetSpareDays(CTimeSpan());
    process->SetStartOffset(CTimeSpan());
    process->SetDuration(CTimeSpan());
    process->SetYogoCount(0);
    return process;
}

std::unique_ptr<CKoutei> CObjectFactory::CopyKoutei(const CKoutei* source, KeepNumber keep) {
    if (source == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CDataHeader> made = CreateObjectByKind(kTypeKoutei, kKindKoutei);
    // made may be null; the cast of a released null stays null, and the check below handles it.
    std::unique_ptr<CKoutei> process(static_cast<CKoutei*>(made.release()));
    if (process != nullptr) {
        try {
            // A bad_alloc during the copy discards the half-copied process, so it reaches the same
            // message as a failed construction.
            process->CopyFrom(*source);
        } catch (const std::bad_alloc&) {
            process.reset();
        }
    }
    if (process == nullptr) {
        AfxMessageBox(IDS_KOUTEI_COPY_FAILED);
        return nullptr;
    }
    // With KeepNumber::Yes the counter is not touched.
    if (keep == KeepNumber::No && !AssignSeqNumber(process.get())) {
        return nullptr;
    }
    return process;
}

} // namespace tembra
