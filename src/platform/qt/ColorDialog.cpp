/*
 * Runs a non-native QColorDialog that starts at the request's color. If accepted, it writes the
 * chosen color back into the request and returns IDOK; otherwise it leaves the request unchanged
 * and returns IDCANCEL.
 */
#include "platform/qt/ColorDialog.h"

#include "platform/ColorRequest.h"
#include "platform/qt/QtColors.h"

#include <QColorDialog>

namespace tembra {

int RunColorDialog(DialogRequest& request, QWidget* parent) {
    auto& asked = static_cast<ColorRequest&>(request);
    QColorDialog dialog(ToQColor(asked.color), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return IDCANCEL;
    }
    const QColor chosen = dialog.selectedColor();
    asked.color = ToColorRef(chosen);
    return IDOK;
}

} // namespace tembra
