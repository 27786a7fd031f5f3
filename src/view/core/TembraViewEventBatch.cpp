// The command of the batch input of events (属性 > 行事 > 一括入力 > 日付指定 and 曜日指定): its
// dialog, then the placing of its sample (CEventBatchGesture).
#include "view/core/EventBatchGesture.h"
#include "view/core/TembraView.h"

namespace tembra {

void CTembraView::OnEventBatch(bool byWeekday) {
    CEventBatchGesture::Run(*this, byWeekday);
}

} // namespace tembra
