#pragma once
// A filter box of a query screen and the focus: while the query or a print runs (its
// "Consultar" button disabled) a box that gets the focus hands it to the screen, so no
// box can be edited under a running query; otherwise the box shows its hint with the
// focus colours. Leaving it clears its apostrophes when asked.
#include <QObject>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

class FilterFocus : public QObject {
public:
    // Owned by `box`; lives as long as it does.
    FilterFocus(QLineEdit* box, QPushButton* query, QWidget* screen, QString hint, bool clearQuotes = true);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* box_;
    QPushButton* query_;
    QWidget* screen_;
    QString hint_;
    bool clearQuotes_;
};
