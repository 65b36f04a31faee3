#include <messaging/compose.h>
#include <messaging/placeholders.h>

#include <gtest/gtest.h>

namespace {

messaging::SourceRow row(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    messaging::SourceRow r;
    for (const auto &[name, value] : values) {
        r.names << QString::fromLatin1(name);
        r.values << value;
    }
    return r;
}

messaging::FillContext fixedMoment()
{
    messaging::FillContext c;
    c.now = QDateTime(QDate(2026, 12, 14), QTime(8, 5));
    c.userName = QStringLiteral("Beheerder");
    return c;
}

TEST(TemplateBody, LineBreaksAreStoredAsBrAndBack)
{
    EXPECT_EQ(messaging::editedToStored(QStringLiteral("een\r\ntwee\ndrie\n")),
              QStringLiteral("een<br>twee<br>drie<br>"));
    EXPECT_EQ(messaging::storedToEdited(QStringLiteral("een<br>twee")), QStringLiteral("een\ntwee"));
}

TEST(Placeholders, CommonOnesAndUnknownOnes)
{
    QString text = QStringLiteral(
        "[ZORVANDATUM] [ZORVANDATUMTIJD] [ZORVANTIJD] [ZORVANVERZENDER] [zorvandatum] [ONBEKEND]");
    messaging::replaceCommon(text, fixedMoment());
    EXPECT_EQ(text, QStringLiteral("14-12-2026 14-12-2026 08:05 08:05 Beheerder [zorvandatum] [ONBEKEND]"));
}

TEST(Placeholders, ColumnsInTheirPlainText)
{
    QString text =
        QStringLiteral("[pla_id] [pla_bedrag] [pla_datum] [pla_tijdstip] [pla_opmerking]. [por_paswoord]");
    messaging::replaceColumns(text,
                              row({{"pla_id", 12},
                                   {"pla_bedrag", 12.5},
                                   {"pla_datum", QStringLiteral("2026-12-20T00:00:00.000")},
                                   {"pla_tijdstip", QDateTime(QDate(2026, 12, 20), QTime(14, 30))},
                                   {"pla_opmerking", QVariant(QMetaType(QMetaType::QString))},
                                   {"por_paswoord", QStringLiteral("$argon2id$v=19$...")}}),
                              QLatin1Char(','));
    // A stored password hash is never put into a mail.
    EXPECT_EQ(text, QStringLiteral("12 12,5 20-12-2026 20-12-2026 14:30:00 . [por_paswoord]"));
}

// No column that holds a password, token, key or hash fills a placeholder, and a value that
// reads like a placeholder stays as typed: it is never scanned again.
TEST(Placeholders, SecretsNeverFillAndValuesAreNotReadAgain)
{
    const char *secrets[] = {"bdr_smtp_web_paswoord", "bdr_smtp_web_paswoord1", "con_sms_wachtwoord",
                             "zrx_smtp_password", "ter_token", "sub_paswoord", "por_paswoord",
                             "poe_wachtwoord", "con_google_key", "bdr_pincode"};
    messaging::SourceRow r = row({{"bdr_naam", QStringLiteral("[bdr_smtp_web_paswoord] [pla_id] [ZORVANTIJD]")},
                                  {"pla_id", 5}});
    QString text = QStringLiteral("[bdr_naam]|[pla_id]");
    for (const char *secret : secrets) {
        r.names << QString::fromLatin1(secret);
        r.values << QStringLiteral("GEHEIM");
        text += QStringLiteral("|[%1]").arg(QString::fromLatin1(secret));
    }
    messaging::Placeholders p;
    p.addColumns(r, QLatin1Char(','));
    p.addCommon(fixedMoment());
    const QString filled = p.apply(text);
    EXPECT_FALSE(filled.contains(QStringLiteral("GEHEIM"))) << filled.toStdString();
    EXPECT_TRUE(filled.startsWith(QStringLiteral("[bdr_smtp_web_paswoord] [pla_id] [ZORVANTIJD]|5|")))
        << filled.toStdString();
    // A bracket that opens no tag leaves the tag after it whole.
    EXPECT_EQ(p.apply(QStringLiteral("[[pla_id]] [")), QStringLiteral("[5] ["));
}

// The body of a mail is HTML: what a customer typed is shown, never read as markup; the
// subject keeps it as typed.
TEST(Compose, ValuesAreEscapedInTheBodyOnly)
{
    messaging::EmailTemplate t;
    t.ema_omschrijving = QStringLiteral("Rit voor [pla_naam_reiziger]");
    t.ema_tekst = QStringLiteral("<b>[pla_naam_reiziger]</b> [3]<br>[ZORVANBLOK]");
    messaging::ComposeSources s;
    s.ride = row({{"pla_id", 5}, {"pla_naam_reiziger", QStringLiteral("<img src=x> & [pla_id]")}});
    const messaging::Composed c = messaging::fillTemplate(t, s, fixedMoment());
    EXPECT_TRUE(c.body.startsWith(QStringLiteral("<b>&lt;img src=x&gt; &amp; [pla_id]</b> &lt;img src=x&gt; &amp; [pla_id]\n")))
        << c.body.toStdString();
    EXPECT_TRUE(c.body.contains(QStringLiteral("Naam reiziger: &lt;img src=x&gt; &amp; [pla_id]\n")));
    EXPECT_FALSE(c.body.contains(QStringLiteral("<img")));
    EXPECT_EQ(c.subject, QStringLiteral("Rit voor <img src=x> & [pla_id]"));
}

TEST(Blocks, RideOnAccountHasNoAmountAndVoucherValues)
{
    const QString ride = messaging::rideBlock(
        row({{"pla_id", 7}, {"pla_rc", 1}, {"pla_bedrag", 30.0}, {"pla_lopers", 1}}), fixedMoment());
    EXPECT_TRUE(ride.contains(QStringLiteral("Betaalwijze: op rekening\n")));
    EXPECT_FALSE(ride.contains(QStringLiteral("Bedrag: ")));

    const auto voucher = [](int kind) {
        return messaging::voucherBlock(row({{"cou_referentie", QStringLiteral(" TB-01 ")},
                                            {"cou_waarde", 12.5},
                                            {"cou_soort", kind},
                                            {"cou_vervaldatum", QDate(2027, 1, 31)}}),
                                       QLatin1Char(','));
    };
    EXPECT_EQ(voucher(0),
              QStringLiteral(
                  "Taxibon informatie: \n\nReferentie: TB-01\nWaarde: 12,50%\nVervaldatum: 31-01-2027\n"));
    EXPECT_TRUE(voucher(1).contains(QStringLiteral("Waarde: 12,50\n")));
}

TEST(Compose, RouteMarkersStayWithoutARouteAndTextBetweenThemStaysOnce)
{
    messaging::EmailTemplate t;
    t.ema_omschrijving = QStringLiteral("Rit [RITNUMMER]");
    t.ema_tekst = QStringLiteral("[ROUTEBLOK]Tussen[/ROUTEBLOK] [RITNUMMER] [1]");
    messaging::ComposeSources s;
    s.ride = row({{"pla_id", 5}, {"pla_route", 0}});
    messaging::Composed c = messaging::fillTemplate(t, s, fixedMoment());
    EXPECT_EQ(c.body, QStringLiteral("[ROUTEBLOK]Tussen[/ROUTEBLOK] [RITNUMMER] 5"));
    EXPECT_EQ(c.subject, QStringLiteral("Rit 5"));

    s.ride = row({{"pla_id", 5}, {"pla_route", 9}});
    s.routeRides = {row({{"pla_id", 5}, {"pla_lopers", 1}}), row({{"pla_id", 6}, {"pla_lopers", 2}})};
    c = messaging::fillTemplate(t, s, fixedMoment());
    EXPECT_EQ(c.body.count(QStringLiteral("--Ophaaladres--")), 2);
    EXPECT_EQ(c.body.count(QStringLiteral("Tussen")), 1);
    EXPECT_TRUE(c.body.endsWith(QStringLiteral("\nTussen [RITNUMMER] 5")));
}

TEST(Compose, OfferedKindsFollowTheLastSourceSet)
{
    messaging::ComposeRequest r;
    EXPECT_TRUE(messaging::offeredKinds(r).isEmpty());
    r.Ritnummer = 3;
    EXPECT_EQ(messaging::offeredKinds(r), (QList<int>{0, 1, 10}));
    r.Account = 4;
    EXPECT_EQ(messaging::offeredKinds(r), (QList<int>{2, 10}));
}

} // namespace
