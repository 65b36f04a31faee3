#pragma once

#include "../listpage.h"

#include <QPointer>

class QCheckBox;
class QPushButton;

namespace platform {
class Db;
}

namespace personnel {

// "Onderhoud rooster": one hour-roster entry, a new one or one to change. Saving a new entry with
// a staff member and a vehicle also stretches or makes that vehicle's pre-planning row (when
// `dp` is ticked) and ties it to the entry; changing an entry leaves the pre-planning alone.
class TFInvoerenRooster final : public RecordDialog {
    Q_OBJECT
public:
    // `uurId` 0 makes a new entry of the company.
    TFInvoerenRooster(platform::Db &db, int company, int uurId, QWidget *parent = nullptr);
    ~TFInvoerenRooster() override;

    // False when the entry to change is not there.
    bool found() const { return !record().isEmpty(); }
    int uurId() const { return record().value(QStringLiteral("uur_id")).toInt(); }

    // "Zoeken": a staff member by search name becomes the entry's, his name its information.
    void Zoeken();
    // "Opslaan": checks, writes and closes.
    void Opslaan();

    QCheckBox *dp = nullptr;
    QPushButton *BtnZoeken = nullptr;
    QPushButton *BtnOpslaan = nullptr;
    QPushButton *BtnSluiten = nullptr;

private:
    void staffChosen();
    platform::Db &m_db;
    int m_company;
};

} // namespace personnel

extern QPointer<personnel::TFInvoerenRooster> FInvoerenRooster;
