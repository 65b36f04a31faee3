#include "smstexts.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace messaging {

QList<StandardSms> standardSmsTexts(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select ssm_id, ssm_omschrijving, ssm_tekst from standaardsms"
                                         " where ssm_bdr_id = :company order by ssm_omschrijving"),
                          {{QStringLiteral(":company"), company}});
    QList<StandardSms> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QList<SmsDriver> smsDrivers(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select chf_id, chf_zoeknaam, chf_mobiel, chf_werktelefoon, chf_vlag from chauffeurs"
                       " where chf_bdr_id = :company and chf_actief = 1 and chf_mobiel > ' '"
                       " order by chf_zoeknaam"),
        {{QStringLiteral(":company"), company}});
    QList<SmsDriver> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString().trimmed(), q.value(4).toInt() != 0});
    return out;
}

QString smsText(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t.toLower();
}

} // namespace messaging
