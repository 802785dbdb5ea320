#pragma once
#include <QWidget>

// The splash shown while the sign-in window loads.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

protected:
    void paintEvent(QPaintEvent*) override;
};
