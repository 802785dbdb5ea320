/*
 * Lists the movements a caller's statement returns in a sortable grid, above a read-only quantity.
 * OpenLotMovements builds the dialog, sets the quantity and runs it modally; the grid work sits in
 * three overrides of ListDialog. Those three share one column plan: columns 0 to 3 are shown,
 * while 4 and 5 are hidden and carry the sort keys for 0 and 3. Moving a column means changing all
 * three.
 */
#include "dialogs/ui/frmConsMovLocal.h"

#include "common/Format.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/Screen.h"
#include "common/SessionValues.h"
#include "common/ui/SessionLiterals.h"
#include "dialogs/ListRows.h"
#include "dialogs/ui/DialogFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmConsMovLocal::frmConsMovLocal(const QString& title, const QString& sql)
    : ListDialog(QStringLiteral("frmConsMovLocal"), QStringLiteral("&Voltar")), sql_(sql)
{
    BusyPointer busy;
    setWindowTitle(Screen::sessionCaption(title, Screen::CaptionCompany::First15OfName));
    lblAntecipa = new QLabel(QStringLiteral("Qtde. Restante"), this);
    lblAntecipa->setObjectName(QStringLiteral("lblAntecipa"));
    txtQtdeRestante = new QLineEdit(QStringLiteral("0"), this);
    txtQtdeRestante->setObjectName(QStringLiteral("txtQtdeRestante"));
    txtQtdeRestante->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtQtdeRestante->setReadOnly(true);
    // Neither default nor cancel: Enter closes the list only from the button itself.
    cmdFim->setAutoDefault(false);
    OnEnter(cmdFim, [this] { cmdFim->click(); });
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    lblComentario->hide();
    auto* layout = new QGridLayout(this);
    layout->addWidget(grdconsulta, 0, 0, 1, 3);
    layout->addWidget(lblAntecipa, 1, 0);
    layout->addWidget(txtQtdeRestante, 1, 1);
    layout->addWidget(cmdFim, 1, 2);
    layout->setColumnStretch(0, 1);
    resize(560, 380);
    PlaceOnScreen(this, 2, 16);
}

void frmConsMovLocal::prepareGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setCols(6);
    // The headings are set only while the grid has none, so a repeated call leaves existing ones
    // alone. They name four columns; the other two come from setCols.
    if (grid->formatString().isEmpty())
        grid->setFormatString(QStringLiteral("<Data|<Documento|<Número|>Quantidade"));
    grid->setColWidth(4, 0);
    grid->setColWidth(5, 0);
}

// The reader calls the lambda for each row, and nextRow must be called exactly once in it, since
// its result is the row that every cell below is written to.
bool frmConsMovLocal::readRows(DbConnection& source, const std::function<int()>& nextRow)
{
    GridData& grid = grdconsulta->editData();
    return ReadLotMovements(source, sql_, DbDecimalSeparator, [&](const LotMovementRow& m) {
        const int n = nextRow();
        fitCell(n, 0, FlexGrid::AlignLeftCenter, m.moment);
        // Only the measured text loses its trailing blanks, so that padding does not widen the
        // column; the cell itself keeps the text as read.
        fitCell(n, 1, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(m.document));
        fitCell(n, 2, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(m.number));
        fitCell(n, 3, FlexGrid::AlignRightCenter, m.quantityShown);
        grid.setTextMatrix(n, 0, m.moment);
        grid.setTextMatrix(n, 1, m.document);
        grid.setTextMatrix(n, 2, m.number);
        grid.setTextMatrix(n, 3, m.quantityShown);
        grid.setTextMatrix(n, 4, m.momentKey);
        grid.setTextMatrix(n, 5, m.quantityKey);
    });
}

// Picks the column and order to sort by when column col is chosen; toggle asks for descending.
// Dates go through their key, where 20240131235959 is below 20240201000000, so numeric order is
// time order. A column outside 0 to 3 is not sorted.
frmConsMovLocal::SortChoice frmConsMovLocal::sortFor(int col, bool toggle) const
{
    const FlexGrid::SortMode numeric = toggle ? FlexGrid::SortNumericDescending : FlexGrid::SortNumericAscending;
    switch (col) {
    case 0:  // through the moment as "YYYYMMDDhhmmss"
        return {4, numeric};
    case 1:
    case 2:
        return {col, toggle ? FlexGrid::SortStringNoCaseDescending : FlexGrid::SortStringNoCaseAscending};
    case 3:  // through the plain number
        return {5, numeric};
    default:
        return {col, FlexGrid::SortNone};
    }
}

void OpenLotMovements(const QString& title, const QString& sql, const QString& remainingQuantity)
{
    frmConsMovLocal list(title, sql);
    // Replaces the "0" the constructor puts there, and has to come before exec(), which blocks
    // until the list closes.
    list.txtQtdeRestante->setText(remainingQuantity);
    list.exec();
}
