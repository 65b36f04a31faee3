#pragma once

#include "preplanning.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace platform { class Db; }

namespace fleet {

// "Voorplanning wagens": one block of the pre-planning, new or changed. "Opslaan" checks the
// activity and the pauses and stores the block; "Sluiten" drops what was changed.
class TFVoorplanningEdit final : public QDialog {
    Q_OBJECT
public:
    TFVoorplanningEdit(platform::Db &db, int company, const preplan::Block &block, QWidget *parent = nullptr);

    // The block as the editors hold it.
    preplan::Block block() const;
    void showBlock(const preplan::Block &block);
    // The checks, then the store; false (the dialog stays) when refused.
    bool Opslaan();
    int storedId() const { return m_stored; }
    // A driver chosen: his search name becomes the remark.
    void chooseDriver(int chfId);

    QLineEdit *Omschrijving = nullptr;
    QDateEdit *AanvangDatum = nullptr, *EindeDatum = nullptr;
    QTimeEdit *AanvangTijd = nullptr, *EindeTijd = nullptr;
    QPlainTextEdit *Toelichting = nullptr;
    QWidget *Wagen = nullptr, *Personeelslid = nullptr, *Tarief = nullptr, *Subcentrale = nullptr,
            *Vervoersvorm = nullptr, *Activiteit = nullptr;
    QPushButton *Kleur = nullptr;
    QComboBox *Afbeelding = nullptr;
    QDateTimeEdit *PauzeAanvang = nullptr, *PauzeEinde = nullptr, *PauzeAanvang2 = nullptr, *PauzeEinde2 = nullptr;
    QRadioButton *Pauze1Ja = nullptr, *Pauze2Ja = nullptr, *NtrJa = nullptr;
    QPushButton *BtnOpslaan = nullptr, *BtnSluiten = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    preplan::Block m_block;
    int m_stored = 0;
    QLabel *m_week = nullptr, *m_original = nullptr, *m_ntr = nullptr;
    QPushButton *m_noPause1 = nullptr;
};

} // namespace fleet

extern QPointer<fleet::TFVoorplanningEdit> FVoorplanningEdit;
