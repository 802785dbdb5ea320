#pragma once
// The month range of the monthly purchasing screens: "Mês Inicial" and "Mês Final",
// two "##/####" boxes worked with as their digits "MMYYYY", their Enter checks, the
// next month put into the final box once the initial one passes, and F2's period
// chooser over the working-day calendar, whose "YYYY/MM" choice is turned month first
// before the chooser's Enter runs the box's check.
//
// How the final month must stand to the initial one is the screen's: later, or later
// or equal, each with its own message. No range may pass the months the statistics
// hold.
#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

class MaskEdBox;
class QGridLayout;
class QLabel;
class QPushButton;
class Screen;

class MonthPeriodFields : public QObject {
public:
    enum class FinalMonth { Later, LaterOrEqual };

    // The boxes as children of the screen, empty; `consultar` takes the focus after a
    // final month that passes; `order` is the message of a final month out of order.
    MonthPeriodFields(Screen* screen, QPushButton* consultar, FinalMonth rule, const QString& order);

    QLabel* lblMesInicial;
    MaskEdBox* txtEntregaInicial;
    QLabel* lblMesFinal;
    MaskEdBox* txtEntregaFinal;

    // The Enter checks; a failure shows its message, keeps the focus in the box and
    // sets its failure flag.
    bool checkInitial();
    bool checkFinal();
    // The check before a query: each box's check in validation mode.
    bool validate();
    // F2 in a month box: the period chooser. False for any other control.
    bool choosePeriod(QWidget* control);
    // "&Limpar": both boxes empty.
    void clear();

    // For a screen whose months follow one another in its Enter chain: the final box
    // is left as typed when the initial one passes, and a final month that passes hands
    // the focus to `next`. `chooserSql` gives the period chooser's statement.
    void chainTo(QWidget* next, std::function<QString()> chooserSql);

    // Label over box, initial at column `column`, final at the next one.
    void placeIn(QGridLayout* layout, int column);

    // The months as checked ("MMYYYY" in the boxes), and how many the range holds.
    QDate initialMonth() const;
    QDate finalMonth() const;
    int months() const;
    bool initialFailed() const { return initialFailed_; }
    bool finalFailed() const { return finalFailed_; }

private:
    bool checkMonth(MaskEdBox* box, QDate* month);

    Screen* screen_;
    QPushButton* consultar_;
    FinalMonth rule_;
    QWidget* next_ = nullptr;
    std::function<QString()> chooserSql_;
    QString order_;
    bool initialFailed_ = false;
    bool finalFailed_ = false;
};
