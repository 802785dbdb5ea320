/*
 * Runs a sizing callback at once and again on each font or style change of a control. The watcher
 * is the control's child, so whatever the callback captures must live as long as the control.
 */
#include "common/ui/FontRefit.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace {
class FontRefit : public QObject {
public:
    FontRefit(QWidget* control, std::function<void()> fit) : QObject(control), fit_(std::move(fit))
    {
        fit_();
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            fit_();
        return false;
    }

private:
    std::function<void()> fit_;
};
}  // namespace

void RefitOnFontChange(QWidget* control, std::function<void()> fit) { new FontRefit(control, std::move(fit)); }
