#include "tests/program/UserSteps.h"

#include "app/ui/ScreenCatalog.h"
#include "app/ui/mdiMain.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/Screen.h"
#include "dialogs/ui/DrillDown.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LoopReturn.h"
#include "tests/program/ProgramBoxes.h"
#include "tests/support/CallerScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void notDone(const QString& step, const char* why)
{
    std::fprintf(stderr, "a step not done: %s: %s\n", qPrintable(step), why);
    std::fflush(stderr);
    std::_Exit(ProgramBoxes::kStepNotDoneStatus);
}

// The screen the user works in: the main window's active child.
QWidget* activeScreen()
{
    QMdiSubWindow* sub = MainWindow() ? MainWindow()->area()->activeSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

template <class W>
W* control(const QString& step, const QString& name)
{
    QWidget* screen = activeScreen();
    W* w = screen ? screen->findChild<W*>(name) : nullptr;
    if (!w)
        notDone(step, qPrintable(QStringLiteral("no such control in the active screen (%1)")
                                     .arg(screen ? screen->objectName() : QStringLiteral("none"))));
    return w;
}

void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QCoreApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// What the user sees of each window of the main window's area: its caption, where its
// frame stands and how large it is, its state, and for each grid of its screen the
// columns in view (a column hidden at width 0, or scrolled out, is not).
QJsonObject windowSeen(QMdiSubWindow* sub)
{
    const QRect g = sub->geometry();
    QJsonObject window{{QStringLiteral("title"), sub->windowTitle()},
                       {QStringLiteral("frame"), QJsonArray{g.x(), g.y(), g.width(), g.height()}},
                       {QStringLiteral("state"), sub->isMinimized()   ? QStringLiteral("minimised")
                                                 : sub->isMaximized() ? QStringLiteral("maximised")
                                                                      : QStringLiteral("normal")}};
    QJsonObject grids;
    if (QWidget* screen = sub->widget()) {
        window.insert(QStringLiteral("screen"), screen->objectName());
        for (FlexGrid* grid : screen->findChildren<FlexGrid*>()) {
            const QRect view = grid->viewport()->rect();
            int inView = 0;
            for (int c = 0; c < grid->cols(); ++c) {
                const QRect cell = grid->cellRect(0, c);
                if (grid->colWidth(c) > 0 && !cell.isEmpty() && cell.intersects(view))
                    ++inView;
            }
            grids.insert(grid->objectName(), QJsonArray{grid->width(), grid->height(), inView});
        }
    }
    window.insert(QStringLiteral("grids"), grids);
    return window;
}

void doStep(const QString& step)
{
    // A window manager gives the activation back to the main window once the window
    // that had it is gone (the drill-down menu, closed by its button); the offscreen
    // platform gives it to none, and the screens' controls would get no focus.
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget()) {
        MainWindow()->activateWindow();
        QCoreApplication::processEvents();
    }
    const QStringList words = step.split(u'|');
    const QString& verb = words.first();
    const auto word = [&](int i) {
        if (i >= words.size())
            notDone(step, "a word is missing");
        return words[i];
    };
    if (verb == u"menu") {
        QAction* item = MainWindow()->menuItem(word(1));
        if (!item)
            notDone(step, "no such menu item");
        if (!item->isVisible() || !item->isEnabled())
            notDone(step, "the menu item is not offered to this user");
        item->trigger();
    } else if (verb == u"open") {
        if (!FindScreenFactory(word(1)))
            notDone(step, "no screen for that menu item");
        MainWindow()->openScreen(word(1));
    } else if (verb == u"drilldown") {
        // The analysis's row of the item double-clicked: its drill-down menu, from an
        // analysis screen of its own, and the menu's button clicked.
        auto* caller = new CallerScreen(QStringLiteral("frmGemQXAnv"));
        ShowChildWindow(caller);
        QWidget* menu = OpenGridSel3(caller, {word(2).leftJustified(16, u' '), word(3), {}});
        auto* button = menu->findChild<QAbstractButton*>(word(1));
        if (!button)
            notDone(step, "no such button in the drill-down menu");
        if (!button->isEnabled())
            notDone(step, "the drill-down menu's button is off");
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (verb == u"type" || verb == u"enter") {
        auto* box = control<QWidget>(step, word(1));
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            typeInto(line, word(2));
        } else if (qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box)) {
            // A text area of several lines: emptied, then typed into.
            box->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, word(2));
        } else {
            notDone(step, "the control is no box to type into");
        }
        if (verb == u"enter")
            QTest::keyClick(box, Qt::Key_Return);
    } else if (verb == u"choose") {
        auto* list = control<QComboBox>(step, word(1));
        bool number = false;
        const int entry = word(2).toInt(&number);
        if (!number || entry < 0 || entry >= list->count())
            notDone(step, "no such entry");
        QWidget* focus = list->lineEdit() ? static_cast<QWidget*>(list->lineEdit()) : list;
        QTest::mouseClick(focus, Qt::LeftButton);
        list->setCurrentIndex(entry);
        QTest::keyClick(list, Qt::Key_Return);
    } else if (verb == u"doubleclick") {
        // A grid's cell as the mouse double-clicks it: a click first, then the double click.
        auto* grid = control<FlexGrid>(step, word(1));
        bool rowNumber = false;
        bool colNumber = false;
        const int row = word(2).toInt(&rowNumber);
        const int col = word(3).toInt(&colNumber);
        if (!rowNumber || !colNumber || row < 0 || row >= grid->rows() || col < 0 || col >= grid->cols())
            notDone(step, qPrintable(QStringLiteral("no such cell (the grid of %1 has %2 rows and %3 columns)")
                                         .arg(activeScreen()->objectName())
                                         .arg(grid->rows())
                                         .arg(grid->cols())));
        const QRect cell = grid->cellRect(row, col);
        if (cell.isEmpty())
            notDone(step, "the cell is not shown");
        const QPoint centre = cell.center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    } else if (verb == u"click") {
        auto* w = control<QWidget>(step, word(1));
        // A click on a control that is off does nothing: the run would wait for nothing.
        if (!w->isEnabled())
            notDone(step, "the control is off");
        const bool square = qobject_cast<QCheckBox*>(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, square ? QPoint(7, w->height() / 2) : QPoint());
    } else if (verb == u"grab") {
        if (!MainWindow()->grab().save(word(1), "PNG"))
            notDone(step, "the picture could not be written");
    } else if (verb == u"windows") {
        QFile file(word(1));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            notDone(step, "the file could not be written");
        for (QMdiSubWindow* sub : MainWindow()->area()->subWindowList())
            file.write(QJsonDocument(windowSeen(sub)).toJson(QJsonDocument::Compact) + '\n');
    } else if (verb == u"minimise" || verb == u"maximise") {
        QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
        if (!sub)
            notDone(step, "no active window in the main window");
        if (verb == u"minimise")
            sub->showMinimized();
        else
            sub->showMaximized();
    } else if (verb == u"window") {
        // "&Janela" opened, its list made as the menu shows, and the window of that
        // number chosen.
        auto* menu = MainWindow()->findChild<QMenu*>(QStringLiteral("mnuJan"));
        if (!menu)
            notDone(step, "no menu \"&Janela\"");
        emit menu->aboutToShow();
        const QString prefix = QStringLiteral("&%1 ").arg(word(1));
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(prefix))
                chosen = a;
        if (!chosen)
            notDone(step, "no window of that number in the menu");
        chosen->trigger();
    } else {
        notDone(step, "no such step");
    }
}

// Each step from the message loop once it is at rest: what the step before queued has run.
// A handler that lets the loop run while it works under the hourglass (a query that
// shows its rows as they come) is not done: the step met inside it waits for the rest
// after it.
void next(std::shared_ptr<QStringList> steps)
{
    if (steps->isEmpty())
        return;
    WhenLoopIsBack(qApp, [steps] {
        QTimer::singleShot(0, qApp, [steps] {
            if (QApplication::overrideCursor()) {
                next(steps);
                return;
            }
            doStep(steps->takeFirst());
            next(steps);
        });
    });
}

}  // namespace

namespace {
QStringList& planned()
{
    static QStringList steps;
    return steps;
}

void watchForTheMainWindow()
{
    auto steps = std::make_shared<QStringList>(planned());
    // The activation sets the main window's caption to the program's description and
    // version; once the loop is at rest after that, the activation is over.
    auto* shown = new QTimer(qApp);
    QObject::connect(shown, &QTimer::timeout, qApp, [shown, steps] {
        if (!MainWindow() || !MainWindow()->isVisible() ||
            !MainWindow()->windowTitle().contains(QStringLiteral(" - Versão ")))
            return;
        shown->deleteLater();
        shown->stop();
        next(steps);
    });
    shown->start(20);
}
}  // namespace

void UserSteps::doOnceStarted(const QStringList& steps)
{
    if (steps.isEmpty())
        return;
    planned() = steps;
    // The program makes its application object itself; the watch starts with it.
    qAddPreRoutine(watchForTheMainWindow);
}
