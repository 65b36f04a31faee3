#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace dispatch {

// "Overzicht ritopdracht": the date, time, traveller and remark of a copy just made.
// "OPSLAAN" keeps the copy with the edits, "AFSLUITEN" cancels it (the copy is deleted);
// closing the window otherwise leaves the copy as it was made.
class TFKopieRitOpdracht final : public QDialog {
public:
    TFKopieRitOpdracht(int copy, QWidget *parent = nullptr);

    QDateEdit *Datum = nullptr;
    QTimeEdit *Tijdstip = nullptr;
    QLineEdit *NaamReiziger = nullptr, *Opmerking = nullptr;
    QPushButton *Opslaan = nullptr, *Afsluiten = nullptr;

private:
    void save();
    void cancelCopy();
    int m_copy;
};

} // namespace dispatch
