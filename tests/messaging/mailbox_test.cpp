#include <messaging/loginchecks.h>
#include <messaging/mailbox.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The personal mailbox between the users of the program.
class MailboxTest : public testsupport::ProgramTest {
protected:
    int addUser(const QString &name, int group, int active = 1)
    {
        return int(db().insert(
            QStringLiteral("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_groep,"
                           " por_actief, por_bedrijf) values (:c, 'x', :n, :g, :a, :b) returning por_id"),
            {{QStringLiteral(":c"), name.toLower()},
             {QStringLiteral(":n"), name},
             {QStringLiteral(":g"), group},
             {QStringLiteral(":a"), active},
             {QStringLiteral(":b"), program.company()}}));
    }

    qint64 write(int from, int to, const QString &subject, const QDateTime &at)
    {
        return messaging::storeMessage(db(), from, {to, subject, QStringLiteral("Graag bevestigen")}, at);
    }

    const messaging::MailboxMessage *find(const QList<messaging::MailboxMessage> &list, qint64 id)
    {
        for (const messaging::MailboxMessage &m : list)
            if (m.bge_id == id)
                return &m;
        return nullptr;
    }
};

TEST_P(MailboxTest, OffersActiveUsersOfTheThreeGroupsButNotTheUserHimself)
{
    db().exec(QStringLiteral("update portaal set por_groep = 500 where por_id = :id"),
              {{QStringLiteral(":id"), program.user()}});
    addUser(QStringLiteral("Bert"), 501);
    addUser(QStringLiteral("Anna"), 500);
    addUser(QStringLiteral("Carla"), 999);
    addUser(QStringLiteral("Dirk"), 500, 0);
    addUser(QStringLiteral("Eva"), 100);
    QStringList names;
    for (const messaging::MailboxRecipient &r : messaging::mailboxRecipients(db(), program.user()))
        names << r.por_naam;
    EXPECT_EQ(names, (QStringList{"Anna", "Bert", "Carla"}));
}

TEST_P(MailboxTest, AnswerAndForwardQuoteTheMessage)
{
    const int anna = addUser(QStringLiteral("Anna"), 500);
    const qint64 id = write(anna, program.user(), QStringLiteral("Rooster week 12"),
                            QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
    const QList<messaging::MailboxMessage> list = messaging::mailboxMessages(db(), program.user());
    const messaging::MailboxMessage *m = find(list, id);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->otherParty(program.user()), QStringLiteral("Anna"));

    const messaging::MailboxDraft answer = messaging::answerDraft(*m);
    EXPECT_EQ(answer.bge_ontvanger, anna);
    EXPECT_EQ(answer.bge_omschrijving, QStringLiteral("FW: Rooster week 12"));
    EXPECT_EQ(answer.bge_tekst, QStringLiteral("\n\n> Op 14-12-2026 09:05 schreef Anna\n\nGraag bevestigen"));
    const messaging::MailboxDraft forward = messaging::forwardDraft(*m);
    EXPECT_EQ(forward.bge_ontvanger, 0);
    EXPECT_EQ(forward.bge_omschrijving, answer.bge_omschrijving);
    EXPECT_EQ(forward.bge_tekst, answer.bge_tekst);
    EXPECT_EQ(messaging::checkDraft(forward), QStringLiteral("Voer een geldige ontvanger in"));
    EXPECT_EQ(messaging::forwardByEmailText(*m, QStringLiteral("Beheerder")),
              QStringLiteral("Graag bevestigen\n\n\nMet vriendelijke groet,\n\nBeheerder\n"));
}

TEST_P(MailboxTest, DraftChecksComeInTheirOrder)
{
    EXPECT_EQ(messaging::checkDraft({0, QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("Voer een geldige ontvanger in"));
    EXPECT_EQ(messaging::checkDraft({3, QString(), QString()}),
              QStringLiteral("Voer een geldige omschrijving in"));
    EXPECT_EQ(messaging::checkDraft({3, QStringLiteral("a"), QString()}),
              QStringLiteral("Voer een geldige berichttekst in"));
    EXPECT_EQ(messaging::checkDraft({3, QStringLiteral("a"), QStringLiteral("b")}), std::nullopt);
}

TEST_P(MailboxTest, OnlyTheRecipientMarksAndADeletedMessageStaysInBothLists)
{
    const int anna = addUser(QStringLiteral("Anna"), 500);
    const QDateTime at(QDate(2026, 12, 14), QTime(9, 0));
    const qint64 received = write(anna, program.user(), QStringLiteral("In"), at);
    const qint64 sent = write(program.user(), anna, QStringLiteral("Uit"), at.addSecs(60));
    EXPECT_EQ(messaging::unreadMessages(db(), program.user()), 1);

    EXPECT_FALSE(messaging::markRead(db(), sent, program.user()));
    EXPECT_FALSE(messaging::markDeleted(db(), sent, program.user()));
    EXPECT_TRUE(messaging::markDeleted(db(), received, program.user()));
    EXPECT_EQ(messaging::unreadMessages(db(), program.user()), 0);

    const QList<messaging::MailboxMessage> mine = messaging::mailboxMessages(db(), program.user());
    ASSERT_EQ(mine.size(), 2);
    EXPECT_EQ(mine[0].bge_id, sent); // newest first
    const messaging::MailboxMessage *deleted = find(mine, received);
    ASSERT_NE(deleted, nullptr);
    EXPECT_TRUE(deleted->bge_markeerverwijderd);
    EXPECT_TRUE(deleted->bge_markeergelezen);
    EXPECT_TRUE(deleted->bge_gelezen.isValid());
    EXPECT_NE(find(messaging::mailboxMessages(db(), anna), received), nullptr);

    const messaging::MailboxControls onDeleted = messaging::mailboxControls(deleted, false, program.user());
    EXPECT_FALSE(onDeleted.answer || onDeleted.forward || onDeleted.markRead || onDeleted.remove);
    const messaging::MailboxControls onOwn =
        messaging::mailboxControls(find(mine, sent), false, program.user());
    EXPECT_TRUE(onOwn.forward);
    EXPECT_FALSE(onOwn.answer || onOwn.markRead || onOwn.remove);
    const messaging::MailboxControls composing = messaging::mailboxControls(nullptr, true, program.user());
    EXPECT_TRUE(composing.editable && composing.recipientVisible && composing.save && composing.cancel);
    EXPECT_FALSE(composing.newMessage || composing.forward || composing.answer);
}

INSTANTIATE_TEST_SUITE_P(Engines, MailboxTest, testsupport::engines(), testsupport::engineName);

// The checks after a log-in, on the program's own tables.
class LoginChecksTest : public testsupport::ProgramTest {
protected:
    messaging::NoticeBoard board;
    QList<QPair<QString, QString>> popups;
    QStringList log, missing;
    const QDateTime now{QDate(2026, 12, 14), QTime(10, 15)};

    messaging::CheckOutput output()
    {
        messaging::CheckOutput o;
        o.popup = [this](const QString &k, const QString &b) { popups.append({k, b}); };
        o.log = [this](const QString &l) { log << l; };
        o.board = &board;
        o.report = [](std::exception_ptr e) { std::rethrow_exception(e); };
        o.notAvailable = [this](const QString &w) { missing << w; };
        return o;
    }

    void addVehicle(int kavri, const QString &kenteken, const QVariant &apk, const QVariant &vergunning,
                    const QVariant &taxameter = {})
    {
        db().exec(
            QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_kenteken, wag_actief, wag_apk,"
                           " wag_vergunning, wag_taxameter_keuring) values (:b, :k, :t, 1, :a, :v, :m)"),
            {{QStringLiteral(":b"), program.company()},
             {QStringLiteral(":k"), kavri},
             {QStringLiteral(":t"), kenteken},
             {QStringLiteral(":a"), apk},
             {QStringLiteral(":v"), vergunning},
             {QStringLiteral(":m"), taxameter}});
    }

    QStringList texts(const char *list)
    {
        QStringList out;
        for (const messaging::Notice &n : board.list(QString::fromLatin1(list)))
            out << n.Datum + QLatin1Char('|') + n.Tekst;
        return out;
    }
};

TEST_P(LoginChecksTest, VehicleNoticesFollowTheUsersSwitchesAndTheLeadTime)
{
    const QDateTime in20 = now.addDays(20), in40 = now.addDays(40);
    addVehicle(12, QStringLiteral("AB-12-CD"), in20, in40);
    addVehicle(14, QStringLiteral("EF-34-GH"), in40, in20);
    messaging::LeadTimes lead;
    lead.apk = 30;

    messaging::CheckSwitches licenceOnly;
    licenceOnly.wag_vergunning = true;
    messaging::CheckKeuringen(db(), program.company(), licenceOnly, lead, output(), now);
    EXPECT_TRUE(texts("JvWagens").isEmpty());
    EXPECT_EQ(texts("JvVergunningen"), QStringList{"Vervaldatum: " + in20.toString("dd-MM-yyyy") +
                                                   "|Vergunning wagen 14 met kenteken EF-34-GH controleren"});

    messaging::CheckSwitches apk;
    apk.wag_apk = true;
    messaging::CheckKeuringen(db(), program.company(), apk, lead, output(), now);
    EXPECT_EQ(texts("JvWagens"),
              QStringList{"Vervaldatum: " + in20.toString("dd-MM-yyyy") +
                          "|Wagen 12 met kenteken AB-12-CD inplannen voor volgende APK keuring"});
    EXPECT_EQ(board.list(QStringLiteral("JvWagens")).value(0).Wagen, QStringLiteral("12"));
}

TEST_P(LoginChecksTest, TaximeterNoticesUseTheirOwnLeadTime)
{
    addVehicle(7, QStringLiteral("TX-07-XT"), {}, {}, now.addDays(10));
    addVehicle(8, QStringLiteral("TX-08-XT"), {}, {}, now.addDays(50));
    messaging::CheckSwitches on;
    on.wag_taxameter = true;
    messaging::LeadTimes lead;
    lead.apk = 100;
    lead.taxameters = 14;
    messaging::CheckKeuringen(db(), program.company(), on, lead, output(), now);
    EXPECT_EQ(texts("JvTaxameters"),
              QStringList{"Controle: " + now.addDays(10).toString("dd-MM-yyyy") +
                          "|Wagen 7 met kenteken TX-07-XT  inplannen keuring taxameter "});
}

TEST_P(LoginChecksTest, StaffNoticesAndTheBirthday)
{
    // A driver without a pass date and without a copy of the pass; every other copy on file.
    db().exec(QStringLiteral(
                  "insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_voornaam, chf_tussenvoegsel,"
                  " chf_zoeknaam, chf_actief, chf_functie, chf_tx_chauffeurspas, chf_tx_rijbewijs,"
                  " chf_tx_legitimatie, chf_gebdat) values (:b, 1, 'Vries', 'Jan', 'de', 'VRIES J', 1, 0, 0, "
                  "1, 1, :g)"),
              {{QStringLiteral(":b"), program.company()},
               {QStringLiteral(":g"), QDateTime(QDate(1980, 12, 14), QTime(0, 0))}});
    // Office staff: no pass or licence notices, but the identity document is asked for.
    db().exec(
        QStringLiteral(
            "insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_actief, chf_functie,"
            " chf_tx_chauffeurspas, chf_tx_rijbewijs, chf_tx_legitimatie, chf_vergunning)"
            " values (:b, 2, 'Kantoor', 'KANTOOR K', 1, 3, 0, 0, 0, :v)"),
        {{QStringLiteral(":b"), program.company()}, {QStringLiteral(":v"), now.addDays(1)}});
    messaging::CheckSwitches on;
    on.per_vergunning = true;
    messaging::LeadTimes lead;
    lead.chauffeurspas = 30;
    messaging::CheckOpleidingen(db(), program.company(), on, lead, output(), now);
    const QString today = now.toString(QStringLiteral("dd-MM-yyyy"));
    QStringList got = texts("JvPersoneel");
    got.sort();
    EXPECT_EQ(got, (QStringList{"Datum: " + today + "|KANTOOR K moet kopie geldige legitimatie inleveren",
                                "Datum: " + today + "|VRIES J moet kopie geldige chauffeurspas inleveren",
                                "Vervaldatum: 30-12-1899|VRIES J moet chauffeurspas controleren"}));
    EXPECT_EQ(popups,
              (QList<QPair<QString, QString>>{{"Speciale aandacht", "Jan de Vries is jarig vandaag"}}));
    EXPECT_EQ(missing, QStringList{});
}

TEST_P(LoginChecksTest, UnreadMailboxMessagesAreAnnounced)
{
    const int anna =
        int(db().insert(QStringLiteral("insert into portaal (por_inlogcode, por_paswoord, por_naam)"
                                       " values ('anna', 'x', 'Anna') returning por_id")));
    for (int i = 0; i < 3; ++i)
        messaging::storeMessage(db(), anna,
                                {program.user(), QStringLiteral("Hallo"), QStringLiteral("Tekst")});
    messaging::storeMessage(db(), program.user(),
                            {program.user(), QStringLiteral("Aan mijzelf"), QStringLiteral("x")});
    EXPECT_EQ(messaging::GebruikersBerichten(db(), program.user(), output(), now), 3);
    EXPECT_EQ(popups, (QList<QPair<QString, QString>>{
                          {"Brievenbus melding", "3 ongelezen bericht(en) in de brievenbus"}}));
    EXPECT_EQ(log, QStringList{"14-12 10:15 - 3 ongelezen bericht(en) in de brievenbus"});
}

TEST_P(LoginChecksTest, ChecksOfPartsNotThereYetSaySo)
{
    messaging::CheckSwitches on;
    on.wag_onderhoud = on.per_opleiding = true;
    messaging::CheckKeuringen(db(), program.company(), on, {}, output(), now);
    messaging::CheckOpleidingen(db(), program.company(), on, {}, output(), now);
    // The complaint register is there: its check names nothing missing.
    messaging::CheckKlachten(db(), program.company(), program.user(), output());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

// Open complaints of the user's own, oldest first.
TEST_P(LoginChecksTest, ComplaintsCheckRunsOnceTheRegisterIsPresent)
{
    const QVariantMap c{{QStringLiteral(":b"), program.company()}, {QStringLiteral(":u"), program.user()},
                        {QStringLiteral(":ander"), program.user() + 1}};
    db().exec(QStringLiteral("insert into klachten (kla_bdr_id, kla_datum, kla_status, kla_verantwoordelijke,"
                             " kla_omschrijving) values (:b, '2026-12-01', 1, :u, 'Te laat'),"
                             " (:b, '2026-11-20', 0, :u, 'Onvriendelijk'), (:b, '2026-11-02', 3, :u, 'Afgehandeld'),"
                             " (:b, '2026-11-03', 1, :ander, 'Van een ander'), (:b, '2027-01-05', 1, :u, 'Nog niet aan de beurt')"), c);

    messaging::CheckKlachten(db(), program.company(), program.user(), output(), now);
    EXPECT_EQ(log, (QStringList{"14-12 10:15 - Er zijn nog openstaande klachten af te handelen", "",
                                "14-12 10:15 - Openstaande klacht van 20-11-2026 afhandelen - Onvriendelijk",
                                "14-12 10:15 - Openstaande klacht van 01-12-2026 afhandelen - Te laat", ""}));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

// Open maintenance jobs within the lead distance of the odometer, and watched trainings that
// expire within the lead days, of this company only.
TEST_P(LoginChecksTest, MaintenanceAndTrainingNoticesComeFromTheJobsAndTrainings)
{
    addVehicle(12, QStringLiteral("AB-12-CD"), QDate(2030, 1, 1), QDate(2030, 1, 1));
    addVehicle(14, QStringLiteral("EF-34-GH"), QDate(2030, 1, 1), QDate(2030, 1, 1));
    addVehicle(15, QStringLiteral("IJ-56-KL"), QDate(2030, 1, 1), QDate(2030, 1, 1));
    db().exec(QStringLiteral("update wagens set wag_kmstand = 99500"));
    // Due (12), too far ahead (14), signed off (15).
    db().exec(QStringLiteral("insert into onderhoudplanning (opw_bdr_id, opw_wag_id, opw_datum_taak, opw_kilometers,"
                             " opw_afgemeld) select :b, wag_id, :d, 100000 + (wag_kavri - 12) * 500,"
                             " case when wag_kavri = 15 then 1 else 0 end from wagens"),
              {{QStringLiteral(":b"), program.company()}, {QStringLiteral(":d"), now}});

    const int other = program.addCompany(QStringLiteral("Ander"));
    const auto staff = [&](int company, int kavri, const char *zoeknaam) {
        return db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam,"
                                          " chf_actief, chf_functie) values (:b, :z, :k, :z, 1, 1) returning chf_id"),
                           {{QStringLiteral(":b"), company},
                            {QStringLiteral(":k"), kavri},
                            {QStringLiteral(":z"), QString::fromLatin1(zoeknaam)}});
    };
    const auto course = [&](int company, const char *name) {
        return db().insert(QStringLiteral("insert into opleidingen (opd_omschrijving, opd_bdr_id) values (:n, :b)"
                                          " returning opd_id"),
                           {{QStringLiteral(":n"), QString::fromLatin1(name)}, {QStringLiteral(":b"), company}});
    };
    const auto training = [&](qint64 driver, qint64 type, const QDate &expires, int watched) {
        db().exec(QStringLiteral("insert into opleidingenperchauffeur (opc_chf_id, opc_opd_id, opc_vervaldatum,"
                                 " opc_actief) values (:c, :o, :v, :a)"),
                  {{QStringLiteral(":c"), driver},
                   {QStringLiteral(":o"), type},
                   {QStringLiteral(":v"), QDateTime(expires, QTime(0, 0))},
                   {QStringLiteral(":a"), watched}});
    };
    const qint64 vries = staff(program.company(), 31, "VRIES J"), elders = staff(other, 32, "ELDERS E");
    const qint64 ehbo = course(program.company(), "EHBO"), code95 = course(program.company(), "Code 95"),
                 bhv = course(program.company(), "BHV"), theirs = course(other, "Eigen cursus");
    training(vries, ehbo, QDate(2026, 12, 20), 1);
    training(vries, code95, QDate(2026, 12, 1), 1);   // already expired: listed first
    training(vries, bhv, QDate(2026, 12, 20), 0);     // not watched
    training(vries, ehbo, QDate(2027, 2, 1), 1);      // beyond the lead days
    training(elders, theirs, QDate(2026, 12, 20), 1); // another company's staff

    messaging::CheckSwitches on;
    on.wag_onderhoud = on.per_opleiding = true;
    messaging::LeadTimes lead;
    lead.onderhoud = 1000;
    lead.opleidingen = 30;
    messaging::CheckKeuringen(db(), program.company(), on, lead, output(), now);
    messaging::CheckOpleidingen(db(), program.company(), on, lead, output(), now);
    EXPECT_EQ(texts("JvOnderhoud"), QStringList{"Controle: 14-12-2026|Wagen 12 met kenteken AB-12-CD  inplannen onderhoud (werkplaats)"});
    EXPECT_EQ(texts("JvOpleidingen"), (QStringList{"Vervaldatum: 01-12-2026|VRIES J moet opleiding code 95 controleren",
                                                   "Vervaldatum: 20-12-2026|VRIES J moet opleiding ehbo controleren"}));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginChecksTest, testsupport::engines(), testsupport::engineName);

} // namespace
