// Every stock screen at the size it opens in, in a frame of the main window's area,
// rescaled for 1280×1024 and 1920×1080 as on its first activation: each caption, each
// value at its longest and each button shows whole.
#include "common/ui/ScreenRoutines.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockParameterFields.h"
#include "stockparams/ui/frmGemQXAnP.h"
#include "stockparams/ui/frmGemQXCob.h"
#include "stockparams/ui/frmGemQXItem.h"
#include "stockparams/ui/frmGemQXItemCop.h"
#include "stockparams/ui/frmGemQXItemParam.h"
#include "stockparams/ui/frmGemQXPSt.h"
#include "stockparams/ui/frmGemQXPro.h"
#include "stockparams/ui/frmTabConPi.h"
#include "test_stockparameters_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

namespace {

// The controls whose text does not fit them, as "name: text".
QStringList CutTexts(QWidget* screen)
{
    QStringList cut;
    // A text counts as cut when it is wider than the room given or when its font is taller than
    // the inside of the control. The name falls back to the class for controls without one.
    const auto check = [&](QWidget* w, const QString& text, int room) {
        const QFontMetrics fm(w->font());
        if (fm.horizontalAdvance(text) > room || fm.height() > w->contentsRect().height())
            cut << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
                       QStringLiteral(": ") + text;
    };
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // Visibility is judged relative to the screen, so a control hidden on purpose is skipped
        // whatever the state of the windows around it.
        if (!w->isVisibleTo(screen))
            continue;
        // The order of the branches matters: a push button is also an abstract button, so it has
        // to be tested first to be measured by its text without the "&". Check boxes and option
        // buttons are held against their size hint instead. Labels that wrap or are empty are
        // passed over.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap())
            check(l, l->text(), l->contentsRect().width() - l->margin() * 2 - l->indent());
        else if (auto* b = qobject_cast<QPushButton*>(w))
            check(b, QString(b->text()).remove(u'&'), b->width() - 8);
        else if (auto* o = qobject_cast<QAbstractButton*>(w); o && o->width() < o->sizeHint().width())
            cut << o->objectName() + QStringLiteral(": ") + o->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty())
            check(e, e->text(), e->contentsRect().width() - 8);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            check(g, g->title(), g->width());
        else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->currentText().isEmpty())
            check(c, c->currentText(),
                  c->width() - c->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, c) - 12);
    }
    // An empty list means that nothing measured was cut; otherwise the entries name the controls
    // in the failure message.
    return cut;
}

// Fills the quantities, days and planner to the width each field has. The periodicity is a list
// and is left to the caller, which selects a long entry where it wants one measured.
void FillLongest(StockParameterFields* f)
{
    for (QLineEdit* q : {f->txtEstoqueMinimo, f->txtEstoqueMaximo, f->txtPontoRessup, f->txtLoteMinimo, f->txtLoteMaximo,
                         f->txtPedMultiplo})
        q->setText(LongestValue(kQuantityWidth));
    f->txtResEstoque->setText(LongestValue(kResidualWidth));
    for (QLineEdit* d : {f->txtPrazoEntrega, f->txtCicloFab, f->txtAntecipa})
        d->setText(LongestValue(kDaysWidth));
    f->txtPlanejador->setText(LongestValue(kPlannerWidth));
}

class StockLayout : public StockParametersFixture {
protected:
    void TearDown() override
    {
        // The screen size set by a test holds beyond that test, so it is cleared here for those
        // that follow in the same process.
        OverrideScreenSize(QSize());
        StockParametersFixture::TearDown();
    }

    // The screen as the main window shows it: a frame in its area, activated (which
    // rescales it once), then filled.
    template <typename S>
    void expectWhole(const std::function<void(S*)>& fill = {})
    {
        for (const QSize size : {QSize(1280, 1024), QSize(1920, 1080)}) {
            SCOPED_TRACE(size.width());
            // Set before the screen is created, since the rescaling at its first activation
            // depends on it.
            OverrideScreenSize(size);
            // A new area for each size: a screen is rescaled once, so it cannot be reused for the
            // second one. The area owns the frame and the frame the screen, and both go at the end
            // of the round.
            QMdiArea area;
            // Does the main window's part of activating a screen, and is connected before any
            // frame exists so that the first activation is not missed. Qt also sends this signal
            // with a null window when none is active.
            QObject::connect(&area, &QMdiArea::subWindowActivated, [](QMdiSubWindow* sub) {
                if (auto* screen = sub ? qobject_cast<Screen*>(sub->widget()) : nullptr)
                    screen->activateScreen();
            });
            area.resize(size - QSize(0, 60));
            area.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
            auto* s = new S;
            QMdiSubWindow* frame = area.addSubWindow(s);
            frame->show();
            area.setActiveSubWindow(frame);
            // The activation has to be through before the screen is filled, so that the values are
            // measured in the final fonts and sizes. A screen without a fill function is measured
            // as it opens.
            QCoreApplication::processEvents();
            if (fill)
                fill(s);
            QCoreApplication::processEvents();
            EXPECT_EQ(CutTexts(s), QStringList());
        }
    }
};

TEST_F(StockLayout, TheQueriesShowTheirOptionsAndBoundsWhole)
{
    expectWhole<frmGemQXAnP>([](frmGemQXAnP* s) { s->txtEntregaFinal->setText(QStringLiteral("31122024")); });
    expectWhole<frmGemQXCob>([](frmGemQXCob* s) {
        // Fifteen digits, four points and a minus sign, twenty characters in all.
        for (QLineEdit* b : {s->txtValorCobPInicial, s->txtValorCobPFinal, s->txtValorCobAInicial, s->txtValorCobAFinal})
            b->setText(QStringLiteral("-999.999.999.999.999"));
    });
}

TEST_F(StockLayout, TheEditorsShowEveryFieldAtItsLongestValue)
{
    expectWhole<frmGemQXItem>([](frmGemQXItem* s) {
        // A wide letter repeated over the full length of the code asks for more room than a usual
        // code does.
        s->txtCodigoItem->setText(QString(kItemCodeWidth, u'W'));
        FillLongest(s->fields);
        s->fields->txtPeriodicidade->setCurrentIndex(3);  // "Quadrimestral"
    });
    expectWhole<frmGemQXItemParam>([](frmGemQXItemParam* s) {
        s->txtCodigoItem->setText(QString(kItemCodeWidth, u'W'));
        FillLongest(s->fields);
    });
}

TEST_F(StockLayout, TheViewCopyAndPermissionScreensShowWhole)
{
    expectWhole<frmTabConPi>([](frmTabConPi* s) {
        s->txtProduto->setText(QString(kItemCodeWidth, u'W'));
        s->txtEstoqueMaximo->setText(LongestValue(kQuantityWidth));
        s->txtLeadTime->setText(QStringLiteral("Lead-Time não é proporcional ao Lote Econômico"));
        s->txtTipoAplc->setText(QStringLiteral("Gera Ordens para Aplicação"));
        s->txtPeriodicidade->setText(QStringLiteral("Quadrimestral"));
    });
    expectWhole<frmGemQXItemCop>();
    expectWhole<frmGemQXPSt>([](frmGemQXPSt* s) {
        // Looks for the entry with the most characters; the first one wins when two are equally
        // long. Searching the list keeps the test right when its entries change.
        int longest = 0;
        for (int i = 1; i < s->txtFuncao->count(); ++i)
            if (s->txtFuncao->itemText(i).size() > s->txtFuncao->itemText(longest).size())
                longest = i;
        s->txtFuncao->setCurrentIndex(longest);
    });
    expectWhole<frmGemQXPro>([](frmGemQXPro* s) { s->txtDescricao->setText(QString(30, u'W')); });
}

}  // namespace
