#include "officesheets.h"

#include "tripsheet.h"

#include <platform/db.h>

namespace tripsheets {

OfficeSheet proposedOfficeSheet(int company, const QDateTime &now, int standaardUren, bool vektis, int uzovi)
{
    OfficeSheet s;
    s.company = company;
    s.aanvang = now;
    s.einde = now.addSecs(qint64(standaardUren) * 3600);
    s.vektis = vektis;
    s.uzovi = uzovi;
    return s;
}

QString officeSheetRefusal(const OfficeSheet &s)
{
    if (s.wag_id <= 0)
        return QStringLiteral("Selecteer een wagen om in dienst te nemen");
    if (s.chf_id <= 0)
        return QStringLiteral("Selecteer een chauffeur om in dienst te nemen");
    if (!s.aanvang.isValid())
        return QStringLiteral("Selecteer een geldig aanvangstijd");
    if (!s.einde.isValid())
        return QStringLiteral("Selecteer een geldig eindtijd");
    if (s.aanvang > s.einde)
        return QStringLiteral("Einde dienst voor aanvang dienst");
    return {};
}

int insertOfficeSheet(platform::Db &db, const OfficeSheet &s, const QDateTime &now)
{
    QVariantMap values{{QStringLiteral("lsn_bdr_id"), s.company},
                       {QStringLiteral("lsn_aanvang"), s.aanvang},
                       {QStringLiteral("lsn_einde"), s.einde},
                       {QStringLiteral("lsn_aanvang_verloning"), now},
                       {QStringLiteral("lsn_einde_verloning"), now},
                       {QStringLiteral("lsn_pauze_verloning"), 0},
                       {QStringLiteral("lsn_status"), kServiceEnded},
                       {QStringLiteral("lsn_actie"), QString(QLatin1Char(kActionEnded))},
                       {QStringLiteral("lsn_ana"), 0},
                       {QStringLiteral("lsn_treintaxi"), 0},
                       {QStringLiteral("lsn_online"), 0},
                       {QStringLiteral("lsn_wag_id"), s.wag_id},
                       {QStringLiteral("lsn_chf_id"), s.chf_id},
                       {QStringLiteral("lsn_omschrijving"), sheetDescription(s.aanvang, s.vektis)}};
    if (s.vektis) {
        values.insert(QStringLiteral("lsn_vektisstaat"), 1);
        values.insert(QStringLiteral("lsn_vektisstaat_uzovi"), s.uzovi);
    }
    if (!s.kilometerstandAanvang.isNull())
        values.insert(QStringLiteral("lsn_kilometerstand_aanvang"), s.kilometerstandAanvang);
    return insertSheet(db, values);
}

QList<SheetListRow> vektisSheets(platform::Db &db, int company, int uzovi)
{
    return sheetList(db, company, QStringLiteral("lsn_vektisstaat_uzovi = :uzovi and lsn_vektisstaat = 1 and lsn_status = 1"),
                     {{QStringLiteral(":uzovi"), uzovi}}, QStringLiteral("lsn_aanvang desc"));
}

QList<SheetListRow> openSheets(platform::Db &db, int company)
{
    return sheetList(db, company, QStringLiteral("lsn_status < 2"), {}, QStringLiteral("lsn_aanvang desc"));
}

} // namespace tripsheets
