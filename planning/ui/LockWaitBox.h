#pragma once
// The wait for a record another user holds: a modal box that names the record and its
// holder, polls about twice a second while it is shown and offers "&Cancelar". It opens
// at the first wait and closes when the wait ends.
#include "planning/AppLocks.h"

#include <QDialog>

class QLabel;
class QPushButton;

class LockWaitBox : public QDialog, public LockWait {
    Q_OBJECT
public:
    explicit LockWaitBox(QWidget* parent = nullptr);
    ~LockWaitBox() override;

    bool waitAgain(const QString& table, const QString& key, const LockHolder& holder) override;
    void waitOver() override { finish(); }
    // Ends the wait: hides the box, ready for another record.
    void finish();

    // Half a second between two reads of the lock row.
    static constexpr int kPollMilliseconds = 500;

    QLabel* lblMensagem = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    bool cancelled_ = false;
};
