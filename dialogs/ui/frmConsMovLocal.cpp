#include "dialogs/ui/frmConsMovLocal.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/Screen.h"
#include "common/ui/SessionLiterals.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "dialogs/ui/DialogFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmConsMovLocal::frmConsMovLocal() : ListDialog(QStringLiteral("frmConsMovLocal"), QStringLiteral("&Voltar"))
{
    BusyPointer busy;
    setWindowTitle(Screen::sessionCaption(LookupTitle, Screen::CaptionCompany::First15OfName));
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

QString frmConsMovLocal::recordSource() const { return LookupSql; }

void frmConsMovLocal::prepareGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setCols(6);
    if (grid->formatString().isEmpty())
        grid->setFormatString(QStringLiteral("<Data|<Documento|<Número|>Quantidade"));
    grid->setColWidth(4, 0);
    grid->setColWidth(5, 0);
}

void frmConsMovLocal::writeRecord(const DbReader& record, int n)
{
    if (n == 1) {
        const QStringView names[] = {u"DATAMOV", u"Documento", u"NUMERO", u"QTDE", u"DATAMOVO"};
        for (int i = 0; i < 5; ++i)
            columns_[i] = record.col(names[i]);
    }
    // Views of the fetched row: no copy of each text on the way into the grid.
    const QStringView moment = record.textView(columns_[0]);
    const QStringView document = record.textView(columns_[1]);
    const QStringView number = record.textView(columns_[2]);
    const Decimal quantity = DecimalOfDbText(record.textView(columns_[3]));
    // Both texts of the quantity go into one buffer kept from row to row: no allocation per row.
    static const QString kShownPattern = QStringLiteral("###,###,##0.000");
    static const QString kSortPattern = QStringLiteral("########0.000");
    numbers_.resize(0);
    AppendFormattedNumber(numbers_, quantity, kShownPattern);
    const qsizetype shownEnd = numbers_.size();
    AppendFormattedNumber(numbers_, quantity, kSortPattern);
    const QStringView shown = QStringView(numbers_).left(shownEnd);
    const QStringView plain = QStringView(numbers_).mid(shownEnd);
    fitCell(n, 0, FlexGrid::AlignLeftCenter, moment);
    fitCell(n, 1, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(document));
    fitCell(n, 2, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(number));
    fitCell(n, 3, FlexGrid::AlignRightCenter, shown);
    GridData& grid = grdconsulta->editData();
    grid.setTextMatrix(n, 0, moment);
    grid.setTextMatrix(n, 1, document);
    grid.setTextMatrix(n, 2, number);
    grid.setTextMatrix(n, 3, shown);
    grid.setTextMatrix(n, 4, record.textView(columns_[4]));
    grid.setTextMatrix(n, 5, plain);
}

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

void OpenLotMovements(const QString& remainingQuantity)
{
    frmConsMovLocal list;
    list.txtQtdeRestante->setText(remainingQuantity);
    list.exec();
}
