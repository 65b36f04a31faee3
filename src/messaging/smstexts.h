#pragma once

#include <QList>
#include <QString>

namespace platform {
class Db;
}

namespace messaging {

// A standard SMS text of the company (table standaardsms).
struct StandardSms {
    int ssm_id = 0;
    QString ssm_omschrijving, ssm_tekst;
};
QList<StandardSms> standardSmsTexts(platform::Db &db, int company);

// An active driver of the company with a mobile number, as the SMS dialogs offer them.
struct SmsDriver {
    int chf_id = 0;
    QString chf_zoeknaam, chf_mobiel, chf_werktelefoon;
    bool chf_vlag = false;

    // The number the compose dialog proposes: the work telephone when there is one.
    QString number() const { return chf_werktelefoon.isEmpty() ? chf_mobiel : chf_werktelefoon; }
};
QList<SmsDriver> smsDrivers(platform::Db &db, int company);

// The group selection lives in chauffeurs.chf_vlag, so every workstation sees it.
void setDriverFlag(platform::Db &db, int driver, bool on);
void setAllDriverFlags(platform::Db &db, int company, bool on);

// An SMS leaves the program as one line in lower case.
QString smsText(const QString &text);

} // namespace messaging
