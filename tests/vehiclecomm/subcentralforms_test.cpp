#include <tripsheets/services.h>
#include <vehiclecomm/shiftimport/frmhttpauthen.h>
#include <vehiclecomm/subcentrals/frmSubcentraleRitten.h>

#include <shell/services.h>

#include <platform/db.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

class SubcentralFormsTest : public testsupport::ProgramTest {
protected:
    QWidget *open(const char *command)
    {
        const shell::Command *c = shell::commandRegistry().find(QString::fromLatin1(command));
        EXPECT_NE(c, nullptr);
        if (!c)
            return nullptr;
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        return c->open(context);
    }
};

TEST_P(SubcentralFormsTest, OverviewSearchesWithAQuoteAndTakesARideBack)
{
    const int sub = int(db().insert(QStringLiteral("insert into subcentrales (sub_bdr_id, sub_omschrijving) values (:c, 'Alfa') returning sub_id"),
                                    {{QStringLiteral(":c"), program.company()}}));
    for (const char *street : {"'s-Gravenweg", "Dorpsstraat"})
        db().exec(QStringLiteral("insert into planning (pla_bdr_id, pla_subcentrale, pla_ophstraat, pla_datum, pla_tijdstip, pla_status,"
                                 " pla_soortrit) values (:c, :s, :st, :d, :d, 'T', 'S')"),
                  {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":s"), sub},
                   {QStringLiteral(":st"), QString::fromUtf8(street)}, {QStringLiteral(":d"), QDateTime(QDate::currentDate(), QTime(12, 0))}});
    auto *form = qobject_cast<vehiclecomm::TFSubcentraleRitten *>(open("Overzichtstatusonderaannemers1"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->rowCount(), 2);

    QTest::keyClicks(form->Zoeksleutel, QStringLiteral("'s-gra"));
    form->BtnZoek->click();
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_TRUE(program.prompts.messages.empty());

    program.prompts.answers.push_back(platform::Button::Yes);
    form->WeghalenClick();
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from planning where pla_status = 'W' and pla_subcentrale = 0")).toInt(), 1);
    form->close();
    delete form;
}

TEST_P(SubcentralFormsTest, ShiftImportDialogFetchesAndProcessesWhileOpen)
{
    tripsheets::registerProcedures();
    testsupport::StubHttpServer server;
    server.route(QStringLiteral("/a"), testsupport::StubResponse::xml(
        "<diensten><dienst><ritstaat>1</ritstaat><wagennr>3</wagennr><BSN>111222333</BSN><tijden><tijd>"
        "<start_tijd>202612140800</start_tijd><eind_tijd>202612140900</eind_tijd></tijd></tijden></dienst></diensten>"));
    db().exec(QStringLiteral("update constanten set con_regio_server = :a where con_bdr_id = :c"),
              {{QStringLiteral(":a"), server.baseUrl() + QStringLiteral("/a")}, {QStringLiteral(":c"), program.company()}});
    db().exec(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief) values (:c, 3, 1)"),
              {{QStringLiteral(":c"), program.company()}});
    db().exec(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_actief, chf_bsn) values (:c, 'n', 1, 1, '111222333')"),
              {{QStringLiteral(":c"), program.company()}});

    auto *dialog = qobject_cast<vehiclecomm::TFHttpAuthenBSA *>(open("actImportXMLRistaten"));
    ASSERT_NE(dialog, nullptr);
    dialog->BtnServerA->click();
    EXPECT_TRUE(dialog->LOG->toPlainText().contains(QStringLiteral("<ritstaat>1</ritstaat>")));
    dialog->VerwerkerTimer();   // processing is off: the file waits
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ritstaten")).toInt(), 0);
    dialog->Verwerken->setChecked(true);
    dialog->VerwerkerTimer();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ritstaten where lsn_omschrijving = 'TER-1_1'")).toInt(), 1);
    EXPECT_TRUE(dialog->Logboek->toPlainText().isEmpty());
    dialog->close();
    // The switches are kept for the next opening.
    EXPECT_TRUE(vehiclecomm::shiftimport::loadOptions(QDir(program.folder()).filePath(QStringLiteral("ZVXMLBSA.xml"))).process);
}

// "Route" shows the map of the route's stops from the first pickup back to the vehicle's garage,
// the map only; "Aan- afrij KM" hands the route, the ride and its vehicle and driver to the
// re-norming dialog.
TEST_P(SubcentralFormsTest, RouteAndApproachButtonsHandTheRouteToTheirWindows)
{
    const int sub = int(db().insert(QStringLiteral("insert into subcentrales (sub_bdr_id, sub_omschrijving) values (:c, 'Alfa') returning sub_id"),
                                    {{QStringLiteral(":c"), program.company()}}));
    const int wag = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_vertrekstraat,"
                                                   " wag_vertrekhuisnummer, wag_vertrekpostcode, wag_vertrekstad)"
                                                   " values (:c, 14, 1, 'Garageweg', '2', '3500AB', 'Utrecht') returning wag_id"),
                                    {{QStringLiteral(":c"), program.company()}}));
    const auto addRide = [&](int van, int naar, const QString &to) {
        return int(db().insert(QStringLiteral("insert into planning (pla_bdr_id, pla_subcentrale, pla_datum, pla_tijdstip, pla_status,"
                                              " pla_soortrit, pla_route, pla_van, pla_naar, pla_planning, pla_planning_kavri,"
                                              " pla_planning_chauffeur, pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad,"
                                              " pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad)"
                                              " values (:c, :s, :d, :d, 'T', 'S', 31, :van, :naar, :w, 14, 7, 'Markt', '1',"
                                              " '3511AA', 'Utrecht', :to, '5', '3700BB', 'Zeist') returning pla_id"),
                               {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":s"), sub},
                                {QStringLiteral(":d"), QDateTime(QDate::currentDate(), QTime(12, 0))}, {QStringLiteral(":van"), van},
                                {QStringLiteral(":naar"), naar}, {QStringLiteral(":w"), wag}, {QStringLiteral(":to"), to}}));
    };
    const int head = addRide(1, 2, QStringLiteral("Laan"));
    addRide(2, 1, QStringLiteral("Dreef"));
    QVariantMap map, renorm;
    using W = shell::WindowIds;
    shell::commandRegistry().addWindow({.id = W::RouteOptimalisering, .open = [&map](QWidget *, const QVariant &v) {
        map = v.toMap();
        return QVariant();
    }});
    shell::commandRegistry().addWindow({.id = W::Hernormeren, .open = [&renorm](QWidget *, const QVariant &v) {
        renorm = v.toMap();
        return QVariant();
    }});
    auto *form = qobject_cast<vehiclecomm::TFSubcentraleRitten *>(open("Overzichtstatusonderaannemers1"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rowCount(), 2);
    for (int row = 0; row < form->rowCount() && form->currentRide() != head; ++row)
        form->Grid->setCurrentCell(row, 0);
    ASSERT_EQ(form->currentRide(), head);

    const bool online = std::exchange(shell::session().Zorvan.Online, true);
    form->BtnRoute->click();
    shell::session().Zorvan.Online = online;
    EXPECT_EQ(map.value("caption").toString(), "Route wagen 14");
    EXPECT_EQ(map.value("places").toStringList(),
              QStringList({"Markt 1 3511 Utrecht", "Dreef 5 3700 Zeist", "Laan 5 3700 Zeist", "Garageweg 2 3500 Utrecht"}));
    EXPECT_TRUE(map.value("alleenTonen").toBool());

    form->BtnAanAfrij->click();
    EXPECT_EQ(renorm, (QVariantMap{{"routenummer", 31}, {"ritnummer", head}, {"wagen", wag}, {"chauffeur", 7},
                                   {"chauffeursnaam", QString()}, {"xritnummer", head}}));
    form->close();
    delete form;
}

INSTANTIATE_TEST_SUITE_P(Engines, SubcentralFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace
