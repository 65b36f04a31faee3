// The phone book: who is listed, which number each action takes and when it is offered.
#include <messaging/forms/frmTelefoonboek.h>
#include <messaging/phonebook.h>

#include <platform/db.h>
#include <shell/host/commands.h>
#include <shell/host/session.h>

#include <programfixture.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PhoneBookTest : public testsupport::ProgramTest {
protected:
    int addCustomer(const QString &name, const QString &phone, const QString &gsm, const QString &email,
                    int company = 0)
    {
        const qint64 address = db().insert(
            QStringLiteral("insert into adressen (adr_straat, adr_telefoon, adr_gsm) values ('Laan', :t, :g)"
                           " returning adr_id"),
            {{QStringLiteral(":t"), phone}, {QStringLiteral(":g"), gsm}});
        return int(db().insert(
            QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_email, rei_primair,"
                           " rei_actief, rei_bedrijfsnaam) values (:b, :n, :e, :a, 1, 'Firma') returning rei_id"),
            {{QStringLiteral(":b"), company ? company : program.company()},
             {QStringLiteral(":n"), name},
             {QStringLiteral(":e"), email},
             {QStringLiteral(":a"), address}}));
    }
    void addStaff(const QString &name, const QString &mobile, const QString &work)
    {
        static int kavri = 100;
        db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_mobiel,"
                                   " chf_werktelefoon, chf_actief) values (:b, :k, :n, :n, :m, :w, 1) returning chf_id"),
                    {{QStringLiteral(":b"), program.company()},
                     {QStringLiteral(":k"), ++kavri},
                     {QStringLiteral(":n"), name},
                     {QStringLiteral(":m"), mobile},
                     {QStringLiteral(":w"), work}});
    }
    QStringList names(messaging::PhoneTab tab, const char *field)
    {
        QStringList out;
        for (const QVariantMap &r : messaging::phoneBookRows(db(), program.company(), tab))
            out << r.value(QLatin1String(field)).toString();
        return out;
    }
};

TEST_P(PhoneBookTest, ListsWhoCanBeReachedAndTakesTheRightNumbers)
{
    using messaging::PhoneTab;
    const int onlyPhone = addCustomer(QStringLiteral("Aalders"), QStringLiteral("0201111111"), QString(), QString());
    addCustomer(QStringLiteral("Zonder"), QString(), QString(), QStringLiteral("z@example.nl"));
    addCustomer(QStringLiteral("Ander"), QStringLiteral("0202222222"), QString(), QString(),
                program.addCompany(QStringLiteral("Ander")));
    db().insert(QStringLiteral("insert into contactenperreiziger (cpr_rei_id, cpr_naam, cpr_voornaam,"
                               " cpr_tussenvoegsel) values (:r, 'Vries', 'Jan', 'de') returning cpr_id"),
                {{QStringLiteral(":r"), onlyPhone}});
    addStaff(QStringLiteral("Bakker"), QStringLiteral("0611111111"), QStringLiteral("0101111111"));
    addStaff(QStringLiteral("Claes"), QStringLiteral("0622222222"), QString());
    addStaff(QStringLiteral("Dijk"), QString(), QString());

    EXPECT_EQ(names(PhoneTab::Relaties, "rei_naam"), QStringList{QStringLiteral("Aalders")});
    EXPECT_EQ(names(PhoneTab::Contacten, "fakenaam"), QStringList{QStringLiteral("Vries de Jan - Firma")});
    EXPECT_EQ(names(PhoneTab::Personeel, "chf_naam"), (QStringList{QStringLiteral("Bakker"), QStringLiteral("Claes")}));

    const auto rows = messaging::phoneBookRows(db(), program.company(), PhoneTab::Relaties);
    const messaging::PhoneActions customer = messaging::phoneActions(PhoneTab::Relaties, rows.first());
    EXPECT_TRUE(customer.sms.isEmpty());
    EXPECT_TRUE(customer.mobile.isEmpty());
    EXPECT_EQ(customer.phone, QStringLiteral("0201111111"));
    const auto staff = messaging::phoneBookRows(db(), program.company(), PhoneTab::Personeel);
    EXPECT_EQ(messaging::phoneActions(PhoneTab::Personeel, staff[0]).sms, QStringLiteral("0101111111"));
    EXPECT_EQ(messaging::phoneActions(PhoneTab::Personeel, staff[1]).sms, QStringLiteral("0622222222"));
    EXPECT_EQ(messaging::phoneActions(PhoneTab::Personeel, staff[1]).mobile, QStringLiteral("0622222222"));
    EXPECT_EQ(messaging::findPhoneRow(staff, PhoneTab::Personeel, QStringLiteral("cla")), 1);
}

// The window from its command: buttons follow the row and the tab; calls, SMS and mail go out
// with the row's number or address.
TEST_P(PhoneBookTest, WindowOffersOnlyWhatTheRowHas)
{
    addCustomer(QStringLiteral("Aalders"), QStringLiteral("0201111111"), QString(), QStringLiteral("a@example.nl"));
    addStaff(QStringLiteral("Bakker"), QStringLiteral("0611111111"), QStringLiteral("0101111111"));
    db().insert(QStringLiteral("insert into vasteadressen (vas_bdr_id, vas_opmerking, vas_telefoon, vas_actief)"
                               " values (:b, 'Station', '0303333333', 1) returning vas_id"),
                {{QStringLiteral(":b"), program.company()}});
    const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actTelefoonboek"));
    ASSERT_NE(command, nullptr);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    QPointer<QWidget> opened = command->open(context);
    auto *book = qobject_cast<messaging::TFTelefoonboek *>(opened.data());
    ASSERT_NE(book, nullptr);
    QStringList calls, texts;
    QList<QUrl> urls;
    book->call = [&](const QString &n) { calls << n; };
    book->sms = [&](const QString &n) { texts << n; };
    book->openUrl = [&](const QUrl &u) { urls << u; };

    EXPECT_EQ(book->Tabs->currentIndex(), 0);
    EXPECT_FALSE(book->BtnSMS->isEnabled());
    EXPECT_FALSE(book->BtnGSM->isEnabled());
    EXPECT_TRUE(book->BtnEmail->isEnabled());
    QTest::mouseClick(book->BtnTelefoon, Qt::LeftButton);
    QTest::mouseClick(book->BtnEmail, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList{QStringLiteral("0201111111")});
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0].toString(), QStringLiteral("mailto:a@example.nl"));

    book->Tabs->setCurrentIndex(2);
    EXPECT_FALSE(book->BtnEmail->isEnabled());
    QTest::mouseClick(book->BtnSMS, Qt::LeftButton);
    EXPECT_EQ(texts, QStringList{QStringLiteral("0101111111")});

    book->Tabs->setCurrentIndex(3);
    EXPECT_EQ(book->Grids[3]->rowCount(), 1);
    EXPECT_FALSE(book->BtnEmail->isEnabled());
    EXPECT_TRUE(book->BtnTelefoon->isEnabled());

    book->Tabs->setCurrentIndex(0);
    EXPECT_TRUE(book->BtnEmail->isEnabled());
    program.prompts.textAnswers.push_back(QStringLiteral("aal"));
    QTest::mouseClick(book->BtnZoekRelatie, Qt::LeftButton);
    EXPECT_EQ(book->Grids[0]->currentRow(), 0);
    delete opened.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, PhoneBookTest, testsupport::engines(), testsupport::engineName);

} // namespace
