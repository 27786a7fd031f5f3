/*
 * The layer move dialog unchanged except for its title, which is set after the base constructor
 * has built every row.
 */
#include "dialogs/attributes/LayerOutputDlg.h"

namespace tembra {

CLayerOutputDlg::CLayerOutputDlg(const CChartLayers& layers, Table* table, QWidget* parent)
    : CLayerMoveDlg(layers, table, parent) {
    setWindowTitle(QString::fromUtf8("出力レイヤー指定"));
}

} // namespace tembra
