#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace platform { class Db; }

namespace shell {

// "Opmerkingen reiziger of debiteur": the remark rei_toelichting of one traveller or debtor.
class TFDebiteurMemo final : public QDialog {
    Q_OBJECT
public:
    explicit TFDebiteurMemo(QWidget *parent = nullptr);
    ~TFDebiteurMemo() override;

    // The caller sets the debtor and opens the query.
    void Openen(platform::Db &db, int debiteur);

    QPlainTextEdit *Toelichting = nullptr;
};

} // namespace shell

extern shell::TFDebiteurMemo *FDebiteurMemo;
