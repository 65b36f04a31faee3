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
    bool chf_vlag = false;   // the group dialog's selection starts from this flag

    // The number the compose dialog proposes: the work telephone when there is one.
    QString number() const { return chf_werktelefoon.isEmpty() ? chf_mobiel : chf_werktelefoon; }
};
QList<SmsDriver> smsDrivers(platform::Db &db, int company);

// An SMS leaves the program as one line in lower case.
QString smsText(const QString &text);

} // namespace messaging
