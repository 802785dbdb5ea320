// The layout of "Consulta Cotações do Item": the item detail frame, wide enough for
// the prices and additional values, high on the screen and near its left edge.
#include "purchasing/ui/frmCeiQXCCt.h"

#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/FlexGrid.h"

void frmCeiQXCCt::setUpLayout()
{
    resize(QSize(1100, 520));
    PlaceOnScreen(this, 4, 4);
    move(FlexGrid::twipsToPixels(210), y());
}
