#pragma once

#include <app/programschema.h>
#include <intake/services.h>
#include <invoicing/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <testsupport.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh database with the intake tables and the VAT codes, on each test engine.
class IntakeDbTest : public testing::TestWithParam<platform::Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());

    void SetUp() override
    {
        platform::applySchema(db, app::programSchema());
        db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('L', 'Laag', 9)"));
    }

    int addTariff(int company, int kind, double bedrag, double extra, double kmGrens = 0, double wacht = 0,
                  const QString &btw = QStringLiteral("L"))
    {
        return int(db.insert(QStringLiteral(
            "insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort, bta_bedrag, bta_extra, bta_km_grens,"
            " bta_wachttarief, bta_btw_id, bta_marge) values (:c, 'Tarief', :k, :b, :e, :g, :w, :btw, 2.5) returning bta_id"),
            {{":c", company}, {":k", kind}, {":b", bedrag}, {":e", extra}, {":g", kmGrens}, {":w", wacht}, {":btw", btw}}));
    }
};
