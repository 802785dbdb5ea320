#include "stockparams/ui/StockScreenParts.h"

#include "common/SessionValues.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "stockparams/StockParameters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

const QString kChangeParametersHint = QStringLiteral("Alterar parâmetros de estoque de um Item no cadastro");

QLineEdit* ItemCodeBox(QWidget* screen)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(QStringLiteral("txtCódigoItem"));
    box->setMaxLength(kItemCodeWidth);
    return box;
}

QHBoxLayout* ItemRow(QWidget* screen, QLineEdit* code, QLabel* description, QLabel* procedencia,
                     QLabel* unitOfMeasure)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Código do Item"), screen));
    row->addWidget(code);
    row->addWidget(description, 1);
    row->addWidget(new QLabel(QStringLiteral("Procedência"), screen));
    row->addWidget(procedencia);
    row->addWidget(new QLabel(QStringLiteral("Unid. Medida"), screen));
    row->addWidget(unitOfMeasure);
    return row;
}

void ChooseItem(QWidget* field)
{
    LookupTitle = QStringLiteral("Selecione um Código de Item");
    field->setFocus();
    OpenItemLookup();
    field->setFocus();
}

void ShowItemLog(const QString& unit, const QString& item)
{
    LookupTitle = QStringLiteral("Log de Operações do Código de Item");
    LookupSql = ItemLogSql(unit, item);
    OpenItemLog();
}
