#pragma once

#include <app/programschema.h>
#include <intake/geo/services.h>
#include <webservices/services.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/schema.h>

#include <stubhttpserver.h>
#include <testsupport.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <gtest/gtest.h>

// A database with the geo tables, a stub of the outside services and the geo services
// pointed at it, with the main window's hooks recorded.
class GeoFixture : public testing::TestWithParam<platform::Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());
    testsupport::StubHttpServer server;
    platform::PromptRecorder boxes;
    QStringList popups;
    QStringList logboek;
    QStringList logLines;
    QList<int> pauses;
    platform::LogSink previousSink;
    std::unique_ptr<intake::GeoServices> geo;

    void SetUp() override
    {
        platform::applySchema(db, app::programSchema());
        previousSink = platform::setLogSink([this](const QString &l) { logLines.append(l); });
        intake::GeoSettings s;
        s.StandaardBedrijf = 1;
        s.googleMapsAdres = server.baseUrl();
        s.bingMapsAdres = server.baseUrl();
        s.bingmapsKey = QStringLiteral("sleutel&1");
        s.isBing = false;
        s.timeoutMs = 5000;
        intake::GeoHooks h;
        h.popup = [this](const QString &kop, const QString &bericht) {
            popups.append(kop + QStringLiteral("|") + bericht);
        };
        h.logboek = [this](const QString &line) { logboek.append(line); };
        h.pause = [this](int ms) { pauses.append(ms); };
        geo = std::make_unique<intake::GeoServices>(db, s, h);
    }

    void TearDown() override { platform::setLogSink(previousSink); }

    int count(const QString &table)
    {
        return db.scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }
};
