#include "purchasing/ui/QueryScreenParts.h"

#include "common/ui/Screen.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QLineEdit* HiddenBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVisible(false);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void LayOutQueryScreen(Screen* screen, QLayout* filters, FlexGrid* grid, const QList<QWidget*>& buttons,
                       QLabel* hintLine)
{
    auto* buttonRow = new QHBoxLayout;
    for (QWidget* b : buttons)
        buttonRow->addWidget(b);
    auto* layout = new QVBoxLayout(screen);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(buttonRow);
    layout->addWidget(hintLine);
    screen->resize(QSize(1000, 640));
    GrowToFitOnActivation(screen);
}
