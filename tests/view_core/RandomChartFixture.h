// Random charts edited at random as the user's commands edit them, for the property tests of what
// a window keeps from change to change: selections, moves and copies, deletions, inserted and
// deleted rows, a process added, undo and redo. Each test makes its own processes and adds the
// edits its own keeping must follow.
#pragma once

#include "ViewFixture.h"
#include "engine/KouteiEngine.h"
#include "model/Koutei.h"
#include "model/KouteiMoveCaller.h"
#include "model/RecordCast.h"
#include "support/PropertySeeds.h"

#include <random>
#include <string>
#include <vector>

namespace tembra::test {

class RandomChartFixture : public ViewFixture {
protected:
    using Random = std::mt19937;

    // An empty chart with no history.
    void Clear() {
        doc.GetState().GetUndoHistory().Forget();
        doc.GetState().UnselectAll(FALSE);
        doc.GetState().FreeAllObjects();
        doc.GetState().GetUndoHistory().Forget();
    }

    // A process of the test's own making added to the chart.
    virtual void AddProcess(Random& random, BOOL redraw) = 0;
    // The number of the test's own edits, and one of them (0 up to that number); its name.
    virtual int OwnEdits() const = 0;
    virtual std::string OwnEdit(Random& random, int which) = 0;

    std::vector<CDataHeader*> Listed(const ObList<CDataHeader>& list) const {
        std::vector<CDataHeader*> objects;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            objects.push_back(list.GetNext(pos));
        }
        return objects;
    }
    CDataHeader* AnyOf(Random& random, const ObList<CDataHeader>& list) const {
        const std::vector<CDataHeader*> objects = Listed(list);
        return objects.empty() ? nullptr
                               : objects[static_cast<std::size_t>(
                                     Between(random, 0, static_cast<int>(objects.size()) - 1))];
    }
    // An unselected object selected as a click takes it: a process whole.
    void SelectOne(Random& random) {
        CDataHeader* object = AnyOf(random, doc.GetState().GetObjList());
        if (object == nullptr) {
            return;
        }
        if (CKoutei* process = AsKoutei(object)) {
            process->Select();
        } else {
            object->Select();
        }
        doc.GetState().SelectAt(doc.GetState().FindObj(object));
    }

    // One edit of the user's, the shared ones or the test's own; its name.
    std::string Step(Random& random) {
        switch (const int which = Between(random, 0, kSharedEdits + OwnEdits() - 1)) {
        case 0:
        case 1:
            SelectOne(random);
            return "select one";
        case 2:
            doc.GetState().UnselectAll(TRUE);
            return "unselect all";
        case 3:
            doc.SelectAll(COperationState::kModeKoutei);
            return "select all";
        case 4:
        case 5: {
            const int operation = OneIn(random, 3) ? 1 : 0;
            InStep([&] {
                doc.GetProcessEngine().MoveKoutei(CTimeSpan(Between(random, -3, 3), 0, 0, 0),
                                                  Between(random, -2, 2), operation, nullptr, FALSE,
                                                  KouteiMoveCaller::Drag);
            });
            return operation == 0 ? "move" : "copy";
        }
        case 6:
            InStep([&] { doc.DeleteSelection(); });
            return "delete";
        case 7: {
            const int row = Between(random, 0, 20);
            if (OneIn(random, 2)) {
                InStep([&] { doc.InsertRows(row, row + Between(random, 0, 2)); });
                return "insert rows";
            }
            InStep([&] { doc.DeleteRows(row, row + Between(random, 0, 1)); });
            return "delete rows";
        }
        case 8:
            doc.GetState().GetUndoHistory().Undo();
            return "undo";
        case 9:
            doc.GetState().GetUndoHistory().Redo();
            return "redo";
        case 10:
            InStep([&] { AddProcess(random, TRUE); });
            return "add a process";
        default:
            return OwnEdit(random, which - kSharedEdits);
        }
    }

private:
    static constexpr int kSharedEdits = 11;
};

} // namespace tembra::test
