// The layout of the stock transactions screens: the statistic kind (or location use)
// beside the range, the grids, the buttons and the hint line.
#include "materialstats/ui/StockTransactionsScreen.h"

#include "common/ui/ScreenParts.h"
#include "materialstats/ui/StatsScreenParts.h"
#include "platform/ui/FlexGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The captions that differ between the screen by document type and the one by location.
struct TwinCaptions {
    const char* label;
    const char* frame;
    const char* options[3];
};

// The captions are function-local statics, so the reference handed out stays valid after the call.
// Any value but Location gets the document captions, the same default that rangeOf applies to the
// boxes.
const TwinCaptions& CaptionsOf(TransactionsBy by)
{
    static const TwinCaptions documents{"Documento", "Tipo de Estatística", {"Consumo", "Entrada", "Devolução"}};
    static const TwinCaptions locations{"Localização", "Uso de Localização", {"Genérico", "Produção", "Expedição"}};
    return by == TransactionsBy::Location ? locations : documents;
}

}  // namespace

void StockTransactionsScreen::setUpLayout()
{
    // by_ has to be set before this runs: the captions and the kind of range boxes both hang on
    // it.
    const TwinCaptions& texts = CaptionsOf(by_);

    fraTipo = new QGroupBox(QString::fromUtf8(texts.frame), this);
    {
        auto* layout = new QVBoxLayout(fraTipo);
        // The group makes the three options exclusive and gives each its array index as id, so
        // button, caption and id share one number: optTipo[2] is "Devolução" or "Expedição".
        auto* group = new QButtonGroup(fraTipo);
        for (int i = 0; i < 3; ++i) {
            optTipo[i] = new QRadioButton(QString::fromUtf8(texts.options[i]), fraTipo);
            optTipo[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
            group->addButton(optTipo[i], i);
            layout->addWidget(optTipo[i]);
        }
    }
    Label1 = new QLabel(QString::fromUtf8(texts.label), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Fills in txtInicial and txtFinal, which the range column and the tab chain below then use.
    MakeRangeBoxes(this, rangeOf(by_), txtInicial, txtFinal);

    grdconsulta = HiddenResultGrid(this);
    grdconsultaT = HiddenTotalsGrid(this);

    // Has to come before the button row, which lists the command buttons by value, and before
    // lblComentario is placed.
    MakeStatsCommands(this);

    auto* top = new QHBoxLayout;
    top->addWidget(fraTipo);
    auto* ranges = new QVBoxLayout;
    ranges->addWidget(Label1);
    ranges->addWidget(txtInicial);
    ranges->addWidget(txtFinal);
    ranges->addStretch(1);
    top->addLayout(ranges);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch of 1 gives spare height to the result grid; the totals grid below it has none.
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(grdconsultaT);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 600);

    // Tab leaves the range for cmdConsultar first, although cmdGeraArq and cmdImprimir stand
    // before it in the button row.
    SetTabChain({optTipo[0], optTipo[1], optTipo[2], txtInicial, txtFinal, cmdConsultar, cmdLimpar, cmdFim,
                 cmdImprimir, cmdGeraArq, grdconsulta, grdconsultaT});
}
