// The check the screen tests rely on: a control whose text is cut is named with the
// text and the room it lacks; one that shows its text whole is not.
#include "platform/ui/MaskEdBox.h"
#include "tests/support/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

// One kind of control with two widths chosen on either side of the room it needs. The control is
// created as a child of the window, which deletes it, so the returned pointer is not to be freed.
struct FitCase {
    const char* what;
    // Builds one control on the window at a given width; returns it.
    std::function<QWidget*(QWidget* window, int width)> make;
    int fits;  // a width at which it shows whole
    int cut;   // a width at which it does not
};

QWidget* label(QWidget* w, int width)
{
    auto* l = new QLabel(QStringLiteral("Ponto de Ressuprimento"), w);
    l->setGeometry(10, 10, width, 24);
    return l;
}

// The & marks the shortcut letter and is not drawn as a character, so the caption to be measured
// is "Copiar Parâmetros".
QWidget* button(QWidget* w, int width)
{
    auto* b = new QPushButton(QStringLiteral("Copiar &Parâmetros"), w);
    b->setGeometry(10, 10, width, 30);
    return b;
}

QWidget* checkBox(QWidget* w, int width)
{
    // The indicator takes its room before the caption.
    auto* c = new QCheckBox(QStringLiteral("Planejados"), w);
    c->setGeometry(10, 10, width, 24);
    return c;
}

// With so short a caption the indicator accounts for much of the room: at 35 the text is cut only
// because the indicator is counted.
QWidget* radio(QWidget* w, int width)
{
    auto* r = new QRadioButton(QStringLiteral("180"), w);
    r->setGeometry(10, 10, width, 24);
    return r;
}

QWidget* groupTitle(QWidget* w, int width)
{
    auto* g = new QGroupBox(QStringLiteral("Nº de dias para analise"), w);
    g->setGeometry(10, 10, width, 60);
    return g;
}

QWidget* codeBox(QWidget* w, int width)
{
    // Empty, but made for sixteen characters.
    auto* e = new QLineEdit(w);
    e->setMaxLength(16);
    e->setGeometry(10, 10, width, 26);
    return e;
}

// Shares its maximum length with codeBox, and the width 120 tells them apart: sixteen digits fit
// there, sixteen letters do not. A check that ignored the validator would report this box as cut.
QWidget* digitBox(QWidget* w, int width)
{
    // Digits only: sixteen nines, narrower than sixteen letters.
    auto* e = new QLineEdit(w);
    e->setMaxLength(16);
    e->setValidator(new QIntValidator(e));
    e->setGeometry(10, 10, width, 26);
    return e;
}

QWidget* dateBox(QWidget* w, int width)
{
    auto* e = new MaskEdBox(QStringLiteral("##/##/####"), w);
    e->setGeometry(10, 10, width, 26);
    return e;
}

// The entry shown is the first, "01", which fits at either width. The cut at 120 is found only by
// measuring the entries of the list as well.
QWidget* combo(QWidget* w, int width)
{
    auto* c = new QComboBox(w);
    c->addItems({QStringLiteral("01"), QStringLiteral("Metalúrgica Horizonte Ltda")});
    c->setGeometry(10, 10, width, 26);
    return c;
}

// The label has room for its caption in its own 120 pixels. What changes is the panel: at 200 it
// holds the whole label, at 60 it ends halfway across it. The panel is returned because it is the
// one given the width.
QWidget* clippedByParent(QWidget* w, int width)
{
    // A short caption in a panel narrower than the caption's own rectangle.
    auto* panel = new QWidget(w);
    panel->setGeometry(10, 10, width, 40);
    auto* l = new QLabel(QStringLiteral("Lote"), panel);
    l->setGeometry(0, 0, 120, 24);
    return panel;
}

const FitCase kCases[] = {
    {"label", label, 300, 80},
    {"push button", button, 220, 90},
    {"check box", checkBox, 200, 70},
    {"option button", radio, 120, 35},
    {"group box title", groupTitle, 300, 90},
    {"text box at its maximum length", codeBox, 260, 120},
    {"digit box at its maximum length", digitBox, 120, 80},
    {"masked date box", dateBox, 140, 60},
    {"combo box's widest entry", combo, 320, 120},
    {"control clipped by its parent", clippedByParent, 200, 60},
};

// A new window for each width keeps the controls of earlier runs out of the search, so one finding
// means this control and no other.
TEST(TextFit, EachKindOfControlIsCutOnlyWhenItsTextLacksRoom)
{
    for (const FitCase& c : kCases) {
        for (const bool roomy : {true, false}) {
            QWidget window;
            // Larger than any control in the table, the widest ending at 10 + 320 = 330, so the
            // window's own edge never causes a finding.
            window.resize(400, 100);
            QWidget* control = c.make(&window, roomy ? c.fits : c.cut);
            window.show();
            const QList<CutText> cut = FindCutTexts(&window);
            if (roomy) {
                EXPECT_TRUE(cut.isEmpty()) << c.what << ": " << DescribeCutTexts(QStringLiteral("w"), cut).toStdString();
            } else {
                // Must stop the test here when it fails, since the next check reads the first
                // finding.
                ASSERT_EQ(cut.size(), 1) << c.what << ": " << DescribeCutTexts(QStringLiteral("w"), cut).toStdString();
                EXPECT_TRUE(cut[0].why.contains(QLatin1String("needs")) || cut[0].why.contains(QLatin1String("cut by")) ||
                            cut[0].why.contains(QLatin1String("title")))
                    << c.what << ": " << cut[0].why.toStdString();
            }
            (void)control;
        }
    }
}

// Both labels are far too narrow at 30 pixels, so each is reported. The object name is preferred,
// and without one the class name and the quoted text identify the control.
TEST(TextFit, ControlsAreNamedByNameElseByKindAndText)
{
    QWidget window;
    window.resize(400, 100);
    auto* named = new QLabel(QStringLiteral("Estoque Máximo"), &window);
    named->setObjectName(QStringLiteral("lblEstoqueMaximo"));
    named->setGeometry(0, 0, 30, 20);
    auto* unnamed = new QLabel(QStringLiteral("Estoque Mínimo"), &window);
    unnamed->setGeometry(0, 40, 30, 20);
    window.show();
    const QList<CutText> cut = FindCutTexts(&window);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[0].control, QStringLiteral("lblEstoqueMaximo"));
    EXPECT_EQ(cut[1].control, QStringLiteral("QLabel \"Estoque Mínimo\""));
    EXPECT_EQ(cut[1].text, QStringLiteral("Estoque Mínimo"));
}

TEST(TextFit, AWindowLargerThanTheScreenOrPartlyOffItIsNamed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmGrande"));
    window.setGeometry(10, 10, 1300, 500);
    window.show();
    // The window is 1300 wide and has no controls, so a finding can only be the window itself. It
    // fits a screen 1920 wide but not one of 1280.
    EXPECT_TRUE(FindCutTexts(&window, QSize(1920, 1080)).isEmpty());
    QList<CutText> cut = FindCutTexts(&window, QSize(1280, 1024));
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut[0].control, QStringLiteral("frmGrande"));
    // Its size still fits the screen, but from 700 it reaches 700 + 1300 = 2000, beyond 1920.
    // Position is checked as well as size.
    window.move(700, 10);
    cut = FindCutTexts(&window, QSize(1920, 1080));
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut[0].control, QStringLiteral("frmGrande"));
}

}  // namespace
