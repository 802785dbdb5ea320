/*
 * Connects the buttons and keys of a range query screen to the virtual methods its derived classes
 * supply. The constructor just stores the menu item, because the controls are still null then; the
 * derived class creates them and afterwards calls wireQueryScreen. Key presses pass through
 * previewKey to the shared chooser handling, which comes back here for a box's chooser.
 */
#include "common/ui/RangeQueryScreen.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"

#include <QKeyEvent>
#include <QPushButton>

RangeQueryScreen::RangeQueryScreen(const QString& name, const QString& menuItem) : Screen(name), menuItem_(menuItem)
{
    setEscapeCloses(false);
}

void RangeQueryScreen::wireQueryScreen(const QString& title)
{
    // The button pointers must be set by now, as they are used without a null check.
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { geraArq(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(title, CaptionCompany::First15OfName);
    unit_ = GetSystemUnit();
}

bool RangeQueryScreen::chooseOwn(QWidget*) { return false; }


bool RangeQueryScreen::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = menuItem_, .grids = {grdconsulta},
                                          .chooseOther = [this](QWidget* box) {
                                              // The screen's own boxes go first; chooseRange runs
                                              // when chooseOwn declines the box.
                                              if (!chooseOwn(box))
                                                  chooseRange(box);
                                              return true;
                                          }});
}
