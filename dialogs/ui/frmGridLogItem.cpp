#include "dialogs/ui/frmGridLogItem.h"

#include "common/ui/GridRoutines.h"
#include "common/Format.h"
#include "dialogs/ui/DialogFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmGridLogItem::frmGridLogItem(const QString& title, const QString& sql)
    : ListDialog(QStringLiteral("frmGridLogItem"), QStringLiteral("&Cancelar")), sql_(sql)
{
    BusyPointer busy;
    setWindowTitle(title);
    lblMensagem = new QLabel(QStringLiteral("Clique no campo para ordenação"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    cmdFim->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblMensagem);
    layout->addWidget(cmdFim, 0, Qt::AlignHCenter);
    resize(460, 380);
    PlaceOnScreen(this, 8, 8);
}

QString frmGridLogItem::recordSource() const { return sql_ + QStringLiteral(" ORDER BY 1 DESC, 2 DESC "); }

void frmGridLogItem::prepareGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setCols(6);
    grid->setFormatString(QStringLiteral("<Data|<Hora|<Operação|<Matrícula"));
    grid->setColWidth(4, 0);
    grid->setColWidth(5, 0);
}

namespace {
// The pieces one after another, in a buffer reused from row to row.
QStringView Joined(std::initializer_list<QStringView> pieces)
{
    static QString joined;
    joined.resize(0);
    for (QStringView piece : pieces)
        joined.append(piece);
    return joined;
}
}  // namespace

void frmGridLogItem::writeRecord(const DbReader& record, int n)
{
    if (n == 1) {
        const QStringView names[] = {u"ALOGI_DATA", u"ALOGI_HORA", u"ALOGI_OPERACAO", u"ALOGI_MATRICULA"};
        for (int i = 0; i < 4; ++i)
            columns_[i] = record.col(names[i]);
    }
    // Views of the fetched row: no copy of each text on the way into the grid.
    const QStringView date = record.textView(columns_[0]);
    const QStringView time = record.textView(columns_[1]);
    const QStringView operation = WithoutTrailingBlanksView(record.textView(columns_[2]));
    const QStringView user = WithoutTrailingBlanksView(record.textView(columns_[3]));
    fitCell(n, 0, FlexGrid::AlignLeftCenter, QStringLiteral(" 99/99/9999 "));
    fitCell(n, 1, FlexGrid::AlignLeftCenter, QStringLiteral(" 99:99:99 "));
    fitCell(n, 2, FlexGrid::AlignLeftCenter, QStringLiteral(" W "));
    fitCell(n, 3, FlexGrid::AlignLeftCenter, user);
    FlexGrid* grid = grdconsulta;
    grid->setTextMatrix(n, 0, Joined({date.mid(6, 2), u"/", date.mid(4, 2), u"/", date.left(4)}));
    grid->setTextMatrix(n, 1, Joined({time.left(2), u":", time.mid(2, 2), u":", time.mid(4, 2)}));
    grid->setTextMatrix(n, 2, operation);
    grid->setTextMatrix(n, 3, user);
    grid->setTextMatrix(n, 4, date);
    grid->setTextMatrix(n, 5, time);
}

void frmGridLogItem::widenColumns()
{
    FlexGrid* grid = grdconsulta;
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    const int firstThree = grid->colWidth(0) + grid->colWidth(1) + grid->colWidth(2);
    if (firstThree + grid->colWidth(3) < room)
        grid->setColWidth(3, room - firstThree);
}

frmGridLogItem::SortChoice frmGridLogItem::sortFor(int col, bool toggle) const
{
    switch (col) {
    case 0:
    case 1:  // through the date and time as stored
        return {col + 4, toggle ? FlexGrid::SortNumericDescending : FlexGrid::SortNumericAscending};
    case 2:
    case 3:
        return {col, toggle ? FlexGrid::SortStringNoCaseAscending : FlexGrid::SortStringNoCaseDescending};
    default:
        return {col, FlexGrid::SortNone};
    }
}

void OpenItemLog(const QString& title, const QString& sql)
{
    frmGridLogItem list(title, sql);
    list.exec();
}
