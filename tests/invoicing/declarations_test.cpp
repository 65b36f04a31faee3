// Healthcare declarations: the Vektis file against a file made by hand from the layout, the
// insurer's CSV, reading a return file, crediting refused rides onto a trip sheet, the new
// declaration wizard, the declarations screen and the parameter tables.
#include <invoicing/declarations/declarationstore.h>
#include <invoicing/declarations/frmNieuweDeclaratieAanmaken.h>
#include <invoicing/declarations/frmRetourInfo.h>
#include <invoicing/declarations/frmVektisDeclaraties.h>
#include <invoicing/declarations/frmVektisParameters.h>
#include <invoicing/declarations/ridecrediting.h>

#include <intake/services.h>
#include <messaging/services.h>

#include <shell/host/commands.h>
#include <shell/host/windowids.h>

#include <platform/exportfile.h>
#include <platform/report/layout.h>
#include <platform/report/run.h>

#include <fullfilesystem.h>
#include <programfixture.h>
#include <smtpserver.h>

#include <QApplication>
#include <QButtonGroup>
#include <QJsonObject>
#include <QTimer>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

using namespace invoicing::declarations;
using platform::Decimal;

namespace {

QByteArray dataFile(const char *name)
{
    QFile f(QStringLiteral(ZORVAN_DECLARATION_DATA "/") + QString::fromUtf8(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QVariant when(const char *text) { return QDateTime::fromString(QString::fromUtf8(text), Qt::ISODate); }

class DeclarationsTest : public testsupport::ProgramTest {
protected:
    int declarationId = 0;

    void SetUp() override
    {
        intake::registerProcedures();
        const int c = program.company();
        db().exec("insert into vektis (vek_id, vek_bdr_id, vek_omschrijving, vek_uzovi, vek_zorgverlener, vek_btw,"
                  " vek_eenheid, vek_wagennummer, vek_muntcode, vek_faktuur, vek_doelbestand, vek_zorgverlenerscode,"
                  " vek_indicbetalingaan, vek_codeservicebureau)"
                  " values (41, :c, 'Zorgverzekeraar Noord', 3311, '654321', 'NL001234567B01', 1, 1, 'EUR', 2026, 'VEKT_',"
                  " 85, 2, 0)",
                  {{":c", c}});
        declarationId = int(db().insert(
            "insert into vektisvoorloop (vk1_bdr_id, vk1_vek_id, vk1_def, vk1_uzovinummer, vk1_codeservicebureau,"
            " vk1_zorgverlenerscode, vk1_indicbetalingaan, vk1_begindatum, vk1_einddatum, vk1_factuurnummer,"
            " vk1_dagtekening, vk1_btw, vk1_valuta, vk1_omschrijving, vk1_doelbestand)"
            " values (:c, 41, 0, 3311, 0, 85, 2, :b, :e, 'REF2026', :d, 'NL001234567B01', 'EUR', 'November', 'VEKT_')"
            " returning vk1_id",
            {{":c", c}, {":b", when("2026-11-01T00:00:00")}, {":e", when("2026-11-30T00:00:00")},
             {":d", when("2026-12-01T00:00:00")}}));
        db().exec("insert into wagens (wag_id, wag_bdr_id, wag_kavri, wag_kenteken) values (701, :c, 15, '12-AB-34')",
                  {{":c", c}});
        debtor(501, 1001, "Jansen", "van", "J.P.", "123456782", "ZF 123", "1950-03-04", 1, 1, 601, "1234 AB", "12", "a");
        debtor(502, 1002, "Pietersen", "", "K.", "111222333", "998877", "1960-12-31", 2, 2, 602, "5678CD", "7", "");
        ride(9001, 501, "2026-11-03T09:00:00", "2026-11-03T09:05:00", {"Dorpsstraat", "1", "", "1234 AB", "Amsterdam", "NL"},
             {"Ziekenhuisweg", "100", "B", "5678 CD", "Utrecht", "NL"}, "12.5", "25.00", "9", " M123 ", 12, 4321, 1, 0, 701);
        ride(9002, 501, "2026-11-05T14:30:00", "2026-11-05T14:50:00", {"Meir", "5", "", "B-2000", "Antwerpen", "BE"},
             {"Dorpsstraat", "1", "", "1234AB", "Amsterdam", ""}, "10", "10.00", "9", "", 0, 0, 0, 55, 701);
        ride(9003, 502, "2026-11-04T08:00:00", nullptr, {"Kerkplein", "3", "", "5678 CD", "Utrecht", "NL"},
             {"Laan", "2", "", "1234AB", "Amsterdam", "NL"}, "3", "-10.00", "21", "", 0, 0, 0, 0, 0);
        // Not declared: no care amount, and a ride of another declaration.
        ride(9004, 501, "2026-11-06T10:00:00", nullptr, {"A", "1", "", "1234AB", "X", ""}, {"B", "2", "", "1234AB", "Y", ""},
             "5", "0", "9", "", 0, 0, 0, 0, 0);
        ride(9005, 502, "2026-11-07T10:00:00", nullptr, {"A", "1", "", "1234AB", "X", ""}, {"B", "2", "", "1234AB", "Y", ""},
             "5", "8.00", "9", "", 0, 0, 0, 0, 0, declarationId + 1);
    }

    void debtor(int id, int number, const char *naam, const char *tussen, const char *voorletters, const char *bsn,
                const char *zf, const char *born, int geslacht, int naamgebruik2, int address, const char *postcode,
                const char *huisnummer, const char *toevoeging)
    {
        db().exec("insert into reizigers (rei_id, rei_bdr_id, rei_kavri, rei_naam, rei_tussenvoegsel, rei_voorletters,"
                  " rei_bsn, rei_uzovi, rei_zf_nummer, rei_gebdatum, re_geslacht, rei_naamgebruik, rei_naamgebruik2,"
                  " rei_naamgebruik3, rei_primair)"
                  " values (:id, :c, :k, :n, :t, :v, :bsn, 3311, :zf, :born, :g, 1, :n2, 1, :a)",
                  {{":id", id}, {":c", program.company()}, {":k", number}, {":n", naam}, {":t", tussen},
                   {":v", voorletters}, {":bsn", bsn}, {":zf", zf}, {":born", when(born)}, {":g", geslacht},
                   {":n2", naamgebruik2}, {":a", address}});
        db().exec("insert into adressen (adr_id, adr_postcode, adr_huisnummer, adr_toevoeging)"
                  " values (:a, :p, :h, :t)",
                  {{":a", address}, {":p", postcode}, {":h", huisnummer}, {":t", toevoeging}});
    }

    struct Address { const char *straat, *nummer, *toe, *postcode, *stad, *land; };
    void ride(int id, int debtorId, const char *at, const char *arrived, Address from, Address to, const char *km,
              const char *care, const char *vat, const char *authorisation, int referrer, int reason, int escort,
              int route, int vehicle, int declaration = 0)
    {
        const QDateTime moment = when(at).toDateTime();
        db().exec(
            "insert into planning (pla_id, pla_bdr_id, pla_vektis, pla_reiziger, pla_datum, pla_tijdstip,"
            " pla_tijdstip_bestemmen, pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad,"
            " pla_oph_land, pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad,"
            " pla_best_land, pla_km_sqr, pla_bedrag, pla_bedrag_2, pla_btw_perc, pla_machtiging, pla_verwijzer, pla_reden,"
            " pla_begeleiding, pla_route, pla_wagen, pla_lsn)"
            " values (:id, :c, :v, :r, :d, :t, :b, :os, :on, :ot, :op, :oc, :ol, :ds, :dn, :dt, :dp, :dc, :dl, :km, :care,"
            " :care, :vat, :m, :ref, :reason, :esc, :route, :wag, 0)",
            {{":id", id}, {":c", program.company()}, {":v", declaration ? declaration : declarationId}, {":r", debtorId},
             {":d", QDateTime(moment.date(), QTime(0, 0))}, {":t", moment},
             {":b", arrived ? when(arrived) : QVariant(QMetaType(QMetaType::QDateTime))},
             {":os", from.straat}, {":on", from.nummer}, {":ot", from.toe}, {":op", from.postcode}, {":oc", from.stad},
             {":ol", from.land}, {":ds", to.straat}, {":dn", to.nummer}, {":dt", to.toe}, {":dp", to.postcode},
             {":dc", to.stad}, {":dl", to.land}, {":km", km}, {":care", care}, {":vat", vat}, {":m", authorisation},
             {":ref", referrer}, {":reason", reason}, {":esc", escort}, {":route", route}, {":wag", vehicle}});
    }

    FileSettings settings(bool geenNL = true)
    {
        return {.vendorCode = QStringLiteral("123456"), .softwareVersion = QStringLiteral("2026.12.1"), .geenNL = geenNL,
                .companyName = QStringLiteral("Taxi Centraal")};
    }

    DeclarationScreenContext screenContext()
    {
        return {.company = program.company(), .companyName = QStringLiteral("Taxi Centraal"),
                .programFolder = program.folder(), .vektisFolder = program.folder(), .userName = QStringLiteral("Els"),
                .file = settings()};
    }

    Declaration stored() { return *declaration(db(), program.company(), declarationId); }
};

TEST_P(DeclarationsTest, ScreenWritesTheDeclarationByteForByteAndStoresItsFigures)
{
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(11, 2026);
    ASSERT_TRUE(screen.locate(declarationId));
    EXPECT_EQ(screen.rideCount(), 3);   // by debtor, then time; no zero care amount, no other declaration
    const QString path = QDir(program.folder()).filePath("VEKT_test.001");
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.fileAnswers.push_back(path);
    screen.VektisBestandClick();

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), dataFile("declaration.001"));
    EXPECT_EQ(program.prompts.files.front().caption, "Vektis bestand opslaan als");
    EXPECT_TRUE(program.prompts.files.front().folder.contains(QRegularExpression("VEKT_\\d{14}\\d{1,2}\\d{1,2}ZRV\\.001$")));
    EXPECT_TRUE(program.prompts.contains("Exporteren afgewerkt van proefbestand: " + path));
    EXPECT_EQ(program.prompts.lastText(), "Let op: het proefbestand NIET aanbieden bij Vecozo");
    const Declaration d = stored();
    EXPECT_EQ(d.vk1_doelbestand, path);
    EXPECT_EQ(d.vk1_aantal_prestaties, 3);
    EXPECT_EQ(d.vk1_aantal_debiteuren, 2);
    EXPECT_EQ(d.vk1_aantal_records, 5);
    EXPECT_EQ(d.vk1_declaratiebedrag, Decimal::fromCents(2501));
    EXPECT_EQ(d.vk1_export, 0);   // a trial is never marked exported

    // The written file goes out by e-mail through the shared send-document dialog.
    testsupport::LoopbackSmtpServer smtp(testsupport::LoopbackSmtpServer::Mode::Plain);
    db().exec("update bedrijven set bdr_smtp_server = '127.0.0.1', bdr_smtp_web_poort = :p, bdr_tls = 0,"
              " bdr_smtp_inloggen = 0, bdr_postmaster = 'declaraties@taxi-test.nl' where bdr_id = :c",
              {{":p", smtp.port()}, {":c", program.company()}});
    program.switchCompany(program.company());
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChildren<QLineEdit *>().at(1)->setText("declaraties@zorg.nl");
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == "VERZENDEN DOCUMENT")
                b->click();
    });
    screen.BitBtn1Click();
    ASSERT_EQ(smtp.messages().size(), 1);
    const QJsonObject mail = smtp.messages()[0];
    EXPECT_EQ(mail["subject"].toString(), "Uw electronische declaratie REF2026");
    const QString body = QString::fromUtf8(testsupport::partData(mail, 0));
    EXPECT_TRUE(body.contains("Factuurdatum: 01-12-2026")) << body.toStdString();
    EXPECT_TRUE(body.contains("Bruto bedrag: 25,01"));   // a Dutch amount, as in the invoice letter
    EXPECT_TRUE(body.contains("Els"));
    EXPECT_EQ(testsupport::partData(mail, 1), dataFile("declaration.001"));
}

TEST_P(DeclarationsTest, FinalDeclarationNeedsAReferenceAndStaysFinalOnceExported)
{
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(0, 0);
    ASSERT_TRUE(screen.locate(declarationId));
    screen.Referentienummer->setText("AB");
    screen.SoortBestand->button(1)->setChecked(true);
    EXPECT_FALSE(screen.Post());
    EXPECT_EQ(program.prompts.lastText(), "Definitief maken afgekeurd, geen geldig referentienummer ingevoerd!");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
    EXPECT_EQ(screen.Referentienummer->text(), "AB");   // the typed values stay
    screen.Referentienummer->setText("ABC");
    EXPECT_TRUE(screen.Post());
    EXPECT_EQ(stored().vk1_def, 1);
    EXPECT_FALSE(screen.BtnVerwijderen->isEnabled());

    const QString path = QDir(program.folder()).filePath("final.001");
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.fileAnswers.push_back(path);
    screen.VektisBestandClick();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(10), "011170402P");
    EXPECT_EQ(stored().vk1_export, 1);
    EXPECT_EQ(stored().vk1_exportdatum.date(), QDate::currentDate());
    EXPECT_TRUE(program.prompts.contains("Exporteren afgewerkt van definitief bestand: " + path));

    screen.SoortBestand->button(0)->setChecked(true);
    EXPECT_FALSE(screen.Post());
    EXPECT_EQ(program.prompts.lastText(), QString::fromUtf8(kExportedStaysFinal));
    EXPECT_EQ(stored().vk1_def, 1);
}

// Another workstation makes the listed trial final: deleting it is refused, and a file written
// from the screen says what the declaration is by then, not what the screen last showed.
TEST_P(DeclarationsTest, AChangeMadeElsewhereDecidesTheDeleteAndTheFile)
{
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(0, 0);
    ASSERT_TRUE(screen.locate(declarationId));
    db().exec("update vektisvoorloop set vk1_def = 1, vk1_factuurnummer = 'VZ-778' where vk1_id = :id",
              {{":id", declarationId}});
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.DeclaratieVerwijderen();
    EXPECT_EQ(program.prompts.lastText(), QString::fromUtf8(kNotDeletedFinal));
    ASSERT_TRUE(declaration(db(), program.company(), declarationId));

    db().exec("update vektisvoorloop set vk1_factuurnummer = 'VZ-779' where vk1_id = :id", {{":id", declarationId}});
    const QString path = QDir(program.folder()).filePath("elsewhere.001");
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.fileAnswers.push_back(path);
    screen.VektisBestandClick();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray header = written.readLine();
    EXPECT_EQ(header.mid(9, 1), "P");
    EXPECT_EQ(header.mid(80, 12), "VZ-779      ");
    EXPECT_EQ(stored().vk1_export, 1);
    EXPECT_TRUE(program.prompts.contains("Exporteren afgewerkt van definitief bestand: " + path));
}

TEST_P(DeclarationsTest, AFailedWriteLeavesNoFileAndTheDeclarationAsItWas)
{
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(0, 0);
    ASSERT_TRUE(screen.locate(declarationId));
    const QString path = QDir(program.folder()).filePath("missing/folder/VEKT.001");
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.fileAnswers.push_back(path);
    screen.VektisBestandClick();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(program.prompts.messages.back().kind, platform::MessageKind::Error);
    EXPECT_EQ(stored().vk1_doelbestand, "VEKT_");
    EXPECT_EQ(stored().vk1_aantal_prestaties, 0);

    // A debtor code of two digits would shift every later field: the file is refused.
    db().exec("update reizigers set re_geslacht = 12 where rei_id = 502");
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.fileAnswers.push_back(QDir(program.folder()).filePath("refused.001"));
    screen.VektisBestandClick();
    EXPECT_FALSE(QFile::exists(QDir(program.folder()).filePath("refused.001")));
    EXPECT_TRUE(program.prompts.lastText().contains("debiteur 1002 van rit 9003"));
    EXPECT_EQ(stored().vk1_aantal_prestaties, 0);
}

// An insured person without an address (the ride form takes such a customer) is declared with
// his own citizen, insurer and insured numbers, his address fields empty, and the ride check
// finds nothing wrong with him. A field the insurer cannot do without refuses the file, naming
// the field and the customer: nothing is written, nothing stored.
TEST_P(DeclarationsTest, AnInsuredPersonWithoutAnAddressIsDeclaredAndAMissingFieldRefusesTheFile)
{
    db().exec("update reizigers set rei_primair = null where rei_id = 502");
    db().exec("delete from adressen where adr_id = 602");
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(0, 0);
    ASSERT_TRUE(screen.locate(declarationId));
    screen.setCurrentRide(2);
    ASSERT_EQ(screen.currentRide()->pla_id, 9003);
    EXPECT_EQ(screen.rideRemarkShown(), "");
    EXPECT_EQ(screen.Ritten->item(2, 0)->text(), "");

    const QString path = QDir(program.folder()).filePath("VEKT_zonder_adres.001");
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.fileAnswers.push_back(path);
    screen.VektisBestandClick();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << program.prompts.lastText().toStdString();
    // The file made by hand, but for the address of his 02 record: postcode, house number and
    // addition empty (positions 142 to 169).
    QList<QByteArray> expected = dataFile("declaration.001").split('\n');
    expected[4].replace(141, 28, QByteArray(15, ' ') + "00000" + QByteArray(8, ' '));
    EXPECT_EQ(written.readAll().split('\n'), expected);
    EXPECT_EQ(stored().vk1_aantal_debiteuren, 2);

    struct Missing {
        const char *change, *fields;
    };
    const Missing cases[] = {
        {"rei_bsn = ''", "BSN"},
        {"rei_bsn = '000000000', rei_uzovi = 0", "BSN en UZOVI nummer"},
        {"rei_gebdatum = null", "geboortedatum"},
    };
    for (const Missing &c : cases) {
        db().exec("update reizigers set rei_bsn = '111222333', rei_uzovi = 3311, rei_gebdatum = :born where rei_id = 502",
                  {{":born", when("1960-12-31T00:00:00")}});
        db().exec(QStringLiteral("update reizigers set %1 where rei_id = 502").arg(QLatin1String(c.change)));
        const QString refused = QDir(program.folder()).filePath("VEKT_geweigerd.001");
        program.prompts.answers.push_back(platform::Button::Yes);
        program.prompts.fileAnswers.push_back(refused);
        screen.VektisBestandClick();
        EXPECT_FALSE(QFile::exists(refused)) << c.change;
        EXPECT_EQ(program.prompts.lastText(),
                  QStringLiteral("Vektis bestand niet aangemaakt: debiteur 1002 (Pietersen) van rit 9003 heeft geen ")
                      + QLatin1String(c.fields));
        EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
        EXPECT_EQ(stored().vk1_doelbestand, path);
    }
}

// A final declaration written onto a pipe or a full disk: a Dutch error, no file, the declaration
// not marked exported nor its figures stored. Then written with hostile names: every record
// 330 bytes on its own line, the hostile fields as laid out by hand.
TEST_P(DeclarationsTest, APipeOrAFullDiskMarksNothingAndHostileNamesKeepEveryRecord)
{
    db().exec("update vektisvoorloop set vk1_def = 1 where vk1_id = :id", {{":id", declarationId}});
    // What the insurer's CSV needs beside the Vektis file.
    db().exec("insert into verwijzers (ver_code, ver_behandelingssoort) values (12, 3)");
    db().exec("update planning set pla_verwijzer = 12");
    db().exec("update reizigers set rei_zf_nummer = '1234567' where rei_id = 501");
    db().exec("update planning set pla_ophpostcode = '2000' where pla_id = 9002");
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(0, 0);
    ASSERT_TRUE(screen.locate(declarationId));
    const auto write = [&](const QString &path, bool achmea = false) {
        program.prompts.answers.push_back(platform::Button::Yes);
        program.prompts.fileAnswers.push_back(path);
        achmea ? screen.RzToolButton5Click() : screen.VektisBestandClick();
        return program.prompts.messages.back();
    };
    const auto unchanged = [&] {
        const Declaration d = stored();
        EXPECT_EQ(d.vk1_export, 0);
        EXPECT_EQ(d.vk1_doelbestand, "VEKT_");
        EXPECT_EQ(d.vk1_aantal_prestaties, 0);
    };
    const QString pipe = testsupport::makePipe(program.folder(), "VEKT.001");
    for (const bool achmea : {false, true}) {
        const platform::MessageRequest refused = write(pipe, achmea);
        EXPECT_EQ(refused.kind, platform::MessageKind::Error) << refused.text.toStdString();
        EXPECT_EQ(refused.text, "Het bestand " + pipe + " kon niet worden geschreven: het is een pijp (FIFO), geen gewoon "
                                "bestand.");
        unchanged();
    }

    {
        testsupport::FullFileSystem disk;
        SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
        disk.fill();
        const platform::MessageRequest full = write(disk.path("VEKT.001"));
        EXPECT_EQ(full.kind, platform::MessageKind::Error);
        EXPECT_EQ(full.text, "Het bestand " + disk.path("VEKT.001") +
                                 " kon niet worden geschreven: er is geen ruimte meer op de schijf.");
        EXPECT_EQ(disk.names(), QStringList());
        unchanged();
    }

    db().exec("update reizigers set rei_naam = :n, rei_voorletters = :v where rei_id = 501",
              {{":n", QString::fromUtf8("Jan\r\nsen \U0001F600")}, {":v", QString::fromUtf8("J.\tP.")}});
    db().exec("update planning set pla_ophstraat = :s, pla_ophstad = :c where pla_id = 9001",
              {{":s", QString::fromUtf8("Dorps\nstraat \xC5\x82")}, {":c", QString::fromUtf8("Amster\U0001F695dam")}});
    const QString path = QDir(program.folder()).filePath("VEKT_vijandig.001");
    write(path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QList<QByteArray> records = written.readAll().split('\n');
    EXPECT_TRUE(records.takeLast().isEmpty());
    ASSERT_EQ(records.size(), 7);   // 01, 02, 04, 04, 02, 04, 99
    for (const QByteArray &r : records)
        EXPECT_EQ(r.size(), 331) << r.constData();   // 330 and the CR
    const QByteArray sp(30, ' ');
    EXPECT_EQ(records[1].mid(63, 25), "Jan  sen ?" + sp.left(15));
    EXPECT_EQ(records[1].mid(99, 25), "Jan  sen ?" + sp.left(15));
    EXPECT_EQ(records[1].mid(134, 6), "J. P. ");
    EXPECT_EQ(records[2].mid(120, 24), "Dorps straat ?" + sp.left(10));
    EXPECT_EQ(records[2].mid(170, 24), "Amster?dam" + sp.left(14));
    EXPECT_EQ(stored().vk1_export, 1);
    EXPECT_EQ(stored().vk1_aantal_prestaties, 3);
}

TEST_P(DeclarationsTest, ScreenShowsTheLastFailingRideCheckAndThePeriodTabs)
{
    db().exec("update reizigers set rei_voorletters = '', rei_bsn = '' where rei_id = 502");
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(10, 2026);
    EXPECT_EQ(screen.declarationCount(), 0);
    EXPECT_FALSE(screen.BtnCrediteren->isEnabled());
    screen.selectPeriod(11, 0);
    ASSERT_TRUE(screen.locate(declarationId));
    screen.setCurrentRide(2);
    ASSERT_EQ(screen.currentRide()->pla_id, 9003);
    // No BSN and no initials: the later check wins.
    EXPECT_EQ(screen.rideRemarkShown(), "VOORLETTERS NIET INGEVULD OF ONJUIST");
    EXPECT_EQ(screen.Ritten->item(2, 0)->text(), "!");
    EXPECT_EQ(screen.RitDetails->findChild<QLabel *>("pla_bedrag_2")->text(), "-10,00");
    EXPECT_EQ(screen.Ritten->item(0, 0)->text(), "");
    EXPECT_TRUE(screen.BtnCrediteren->isEnabled());

    // The e-mail needs the written file.
    screen.BitBtn1Click();
    EXPECT_EQ(program.prompts.lastText(), "Bestand VEKT_ is afwezig");
}

TEST_P(DeclarationsTest, RideListShowsTheRidesColumnsAndExportsThemAsShown)
{
    db().exec("update planning set pla_soortwagen = 'T', pla_soortrit = 'B', pla_soortvervoer = 'Z',"
              " pla_opmerking = 'Rolstoel; mee', pla_lopers = 2, pla_rollers = 1, pla_chauffeur = 88, pla_rolstoel = 1,"
              " pla_km_map = 14.25, pla_tijdstip_toewijzen = :tt, pla_tijdstip_vrijmelden = :tv where pla_id = 9001",
              {{":tt", when("2026-11-03T08:40:00")}, {":tv", when("2026-11-03T09:20:00")}});
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(11, 2026);
    ASSERT_TRUE(screen.locate(declarationId));
    ASSERT_EQ(screen.currentRide()->pla_id, 9001);
    EXPECT_EQ(screen.RitDetails->findChild<QLabel *>("pla_besstraat")->text(), "Ziekenhuisweg");
    QStringList titles;
    for (int c = 0; c < screen.Ritten->columnCount(); ++c)
        titles << screen.Ritten->horizontalHeaderItem(c)->text();
    const QString header =
        ";W;#;V;Naam reiziger;Rit;Datum;Km/Prijs;KM;Netto;BTW;Bruto;BTW %;Tijd;Straat;Nr;Postcode;Plaats;"
        "Straat bestemming;Nr;Postcode;Plaats;Opmerking;Pers;Rol;Wagen;Chauffeur;Rolstoel;Map;Ritstaat;TT;TB;TV";
    EXPECT_EQ(titles.join(';'), header);

    // 25.00 with 9 % VAT: 22.94 net and 2.06 VAT; the remark holds the separator and is quoted.
    const QString path = QDir(program.folder()).filePath("ritten.csv");
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.fileAnswers.push_back(path);
    screen.RzToolButton4Click();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);   // the titles, three rides and the end of the last line
    EXPECT_EQ(lines[0], header.toLatin1() + "\r");
    EXPECT_EQ(lines[1], ";T;B;Z;Jansen;9001;03-11-2026;2,00;12,50;22,94;2,06;25,00;9,00;09:00;Dorpsstraat;1;1234 AB;"
                        "Amsterdam;Ziekenhuisweg;100;5678 CD;Utrecht;\"Rolstoel; mee\";2;1;701;88;1;14,25;0;08:40;09:05;09:20\r");
    EXPECT_EQ(screen.Voortgang->value(), 0);
}

// A ride of an insured person with every field the file needs.
DeclaredRide insuredRide()
{
    DeclaredRide r;
    r.pla_id = 1;
    r.debtor = DeclaredDebtor{.rei_id = 5, .rei_kavri = 105, .rei_bsn = QStringLiteral("123456782"), .rei_uzovi = 3311,
                              .rei_gebdatum = QDate(1950, 3, 4)};
    return r;
}

struct RuleCase {
    const char *name;
    const char *km, *care;
    int unit;
    bool geenNL;
    const char *expected;   // the fields from position 195 (country) and 273-315 (unit to sign)
};

class VektisServiceRecord : public testing::TestWithParam<RuleCase> {};

TEST_P(VektisServiceRecord, WritesUnitPriceAmountAndCountry)
{
    const RuleCase &c = GetParam();
    DeclaredRide r = insuredRide();
    r.pla_km_sqr = *Decimal::parse(QString::fromUtf8(c.km));
    r.pla_bedrag_2 = *Decimal::parse(QString::fromUtf8(c.care));
    r.pla_oph_land = QStringLiteral("NL");
    ParameterSet p;
    p.vek_eenheid = c.unit;
    const BuiltFile f = buildVektisFile(Declaration{.vk1_zorgverlenerscode = 85}, p, {r}, {.geenNL = c.geenNL});
    ASSERT_TRUE(f.ok());
    const QString line = f.lines.at(2);   // after the header and the insured person
    ASSERT_EQ(line.size(), 330);
    EXPECT_EQ(line.mid(194, 2) + u'|' + line.mid(272, 43), QString::fromUtf8(c.expected));
}

const RuleCase kRules[] = {
    {"km_price_rounds_then_amount_drops_fraction", "3", "10.00", 1, true,
     "  |10003000003330000000000000999D000000000999D"},
    {"no_distance_no_price", "0", "10.00", 1, true, "  |10000000000000000000000000000D000000000000D"},
    {"ride_unit_claims_the_care_amount", "7.5", "-12.34", 4, false,
     "NL|40001000012340000000000001234C000000001234C"},
};
INSTANTIATE_TEST_SUITE_P(Rules, VektisServiceRecord, testing::ValuesIn(kRules),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(VektisFile, ClosesWithCreditWhenCreditsPrevail)
{
    DeclaredRide r = insuredRide();
    r.pla_km_sqr = Decimal::fromInt(2);
    r.pla_bedrag_2 = Decimal::fromInt(-5);
    const BuiltFile f = buildVektisFile(Declaration{.vk1_zorgverlenerscode = 85}, ParameterSet{}, {r}, {});
    EXPECT_EQ(f.lines.last().mid(33, 12), "00000000500C");
    EXPECT_EQ(f.total, Decimal::fromInt(-5));
}

TEST_P(DeclarationsTest, InsurerCsvHasHashTotalsAndStopsOnAMissingPostcode)
{
    db().exec("insert into verwijzers (ver_code, ver_behandelingssoort) values (12, 3)");
    db().exec("update planning set pla_verwijzer = 12, pla_ophstraat = 'Dorp,straat', pla_soortwagen = 'B'");
    db().exec("update reizigers set rei_zf_nummer = '1234567' where rei_id = 501");
    db().exec("update planning set pla_ophpostcode = '2000' where pla_id = 9002");
    // Without a citizen number the insurer's layout writes nines; without an address the insured
    // person's rides are written all the same.
    db().exec("update reizigers set rei_bsn = '', rei_primair = null where rei_id = 502");
    const QList<DeclaredRide> rides = declaredRides(db(), program.company(), declarationId);
    Declaration d = stored();
    const BuiltFile f = buildAchmeaFile(d, rides, settings());
    ASSERT_TRUE(f.ok()) << f.refusal.toStdString();
    ASSERT_EQ(f.lines.size(), 5);
    EXPECT_EQ(f.lines[0], "1,2,\"Kavri Zorvan\",\"Taxi Centraal\",REF2026,\"01122026\"");
    EXPECT_TRUE(f.lines[1].startsWith("2,9001,\"1234AB\",\"Dorp straat\",\"1\",\"Amsterdam\",\"5678CD\""));
    EXPECT_TRUE(f.lines[1].endsWith(",1234567,\"04031950\",2,\"H\",\"\",\"\",\"\",\"\",3,\"J\",0,123456782"));
    EXPECT_TRUE(f.lines[3].endsWith(",998877,\"31121960\",2,\"T\",\"\",\"\",\"\",\"\",3,\"J\",0,999999999"));
    // 567 + 567 + 877; the postcodes' first four digits summed per side.
    EXPECT_EQ(f.lines[4], "3,3,2011,8912,8146");
    EXPECT_EQ(f.total, Decimal::fromCents(2500));

    // A reference that holds the separator or a quote is enclosed as the text fields are.
    Declaration odd = d;
    odd.vk1_factuurnummer = "REF,2026 \"B\"";
    EXPECT_EQ(buildAchmeaFile(odd, rides, settings()).lines[0],
              "1,2,\"Kavri Zorvan\",\"Taxi Centraal\",\"REF,2026 \"\"B\"\"\",\"01122026\"");

    db().exec("update planning set pla_ophpostcode = '' where pla_id = 9002");
    const BuiltFile refused = buildAchmeaFile(d, declaredRides(db(), program.company(), declarationId), settings());
    EXPECT_EQ(refused.refusal, "Export afgebroken, rit 9002 heeft geen postcode ophaaladres");

    // From the screen the stop is told as information and nothing is written or stored.
    TFVektisDeclaraties screen(db(), screenContext());
    screen.selectPeriod(0, 0);
    ASSERT_TRUE(screen.locate(declarationId));
    const QString path = QDir(program.folder()).filePath("ACH.CSV");
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.fileAnswers.push_back(path);
    screen.RzToolButton5Click();
    EXPECT_EQ(program.prompts.messages.front().text, "Wenst u een Achmea bestand aan te maken?");
    EXPECT_EQ(program.prompts.messages.back().kind, platform::MessageKind::Information);
    EXPECT_EQ(program.prompts.lastText(), "Export afgebroken, rit 9002 heeft geen postcode ophaaladres");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(stored().vk1_doelbestand, "VEKT_");
}

TEST(ReturnFile, KeepsCodedLinesAndTheClosingLine)
{
    const QStringList lines = QString::fromLatin1(dataFile("return.txt")).split("\r\n");
    const ReturnRead read = readReturnLines(lines);
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    const QList<ReturnRow> &rows = read.rows;
    ASSERT_EQ(rows.size(), 5);
    const auto codes = [](const ReturnRow &r) { return QList<int>{r.rin_kenmerk, r.rin_code1, r.rin_code2, r.rin_code3, r.rin_vlag}; };
    EXPECT_EQ(codes(rows[0]), (QList<int>{4, 0, 1, 0, 0}));
    EXPECT_EQ(rows[0].rin_rit, 9001);
    EXPECT_EQ(rows[0].rin_bsn, 123456782);
    EXPECT_EQ(rows[0].rin_verzekerde, "ZF 123         ");
    EXPECT_EQ(rows[0].rin_bedrag, Decimal::fromCents(2500));
    EXPECT_EQ(codes(rows[1]), (QList<int>{2, 8001, 0, 0, 0}));
    EXPECT_EQ(rows[1].rin_debiteur, 502);
    EXPECT_EQ(rows[1].rin_opmerking, "Verzekerdenrecord");
    EXPECT_EQ(codes(rows[2]), (QList<int>{4, 345, 0, 0, 0}));
    EXPECT_EQ(rows[2].rin_bedrag, Decimal::fromCents(999));
    EXPECT_EQ(codes(rows[3]), (QList<int>{98, 123, 0, 0, 1}));
    EXPECT_EQ(codes(rows[4]), (QList<int>{99, 0, 0, 0, 1}));
    EXPECT_EQ(rows[4].rin_opmerking, "Sluitrecord");
    EXPECT_EQ(rows[4].rin_bedrag, Decimal::fromCents(2501));
}

// A ride or debtor number beyond what a key holds refuses the file instead of wrapping round.
TEST(ReturnFile, RefusesANumberNoKeyCanHold)
{
    const auto line = [](const char *type, int at, const char *number, int codes) {
        QString l(360, u' ');
        l.replace(0, 2, QString::fromLatin1(type));
        l.replace(at - 1, int(strlen(number)), QString::fromLatin1(number));
        l.replace(codes - 1, 4, "0001");
        return l;
    };
    const QString closing = "99" + QString(50, u'0');
    ReturnRead fits = readReturnLines({line("04", 74, "2147483647", 349), closing});
    ASSERT_TRUE(fits.ok());
    EXPECT_EQ(fits.rows[0].rin_rit, 2147483647);
    const struct {
        QString line;
        const char *refusal;
    } cases[] = {
        {line("04", 74, "2147483648", 349), "regel 2 heeft een ritnummer dat te groot is (2147483648)"},
        {line("04", 74, "99999999999999999999", 349), "regel 2 heeft een ritnummer dat te groot is (99999999999999999999)"},
        {line("02", 43, "99999999999", 331), "regel 2 heeft een debiteurnummer dat te groot is (99999999999)"},
        {line("03", 15, "3000000000", 331), "regel 2 heeft een debiteurnummer dat te groot is (3000000000)"},
    };
    for (const auto &c : cases) {
        const ReturnRead read = readReturnLines({closing, c.line, closing});
        EXPECT_TRUE(read.rows.isEmpty());
        EXPECT_EQ(read.refusal, "Het retourbestand werd niet ingelezen: " + QString::fromUtf8(c.refusal) + ".");
    }
}

TEST_P(DeclarationsTest, ReturnFileCreditsExactlyTheRefusedRides)
{
    const int other = program.addCompany("Ander");
    db().exec("insert into retourinfo (rin_bdr_id, rin_kenmerk) values (:o, 99)", {{":o", other}});
    db().exec("insert into vektisretourcodes (vre_code, vre_toelichting) values (1, 'Verzekerde onbekend')");
    const int sheet = int(db().insert("insert into ritstaten (lsn_bdr_id, lsn_chf_id, lsn_wag_id) values (:c, 33, 701)"
                                      " returning lsn_id", {{":c", program.company()}}));
    db().exec("update planning set pla_lsn = :l", {{":l", sheet}});
    int asked = -1;
    shell::commandRegistry().addWindow({.id = shell::WindowIds::RitstaatVektis, .open = [&](QWidget *, const QVariant &v) {
                                            asked = v.toInt();
                                            return QVariant(sheet);
                                        }});
    TFRetourInfo screen(db(), program.company());
    FRetourBestand = nullptr;
    {
        TFRetourBestand reader(db(), program.company());
        reader.ImportVektis->setText(QStringLiteral(ZORVAN_DECLARATION_DATA "/return.txt"));
        program.prompts.answers.push_back(platform::Button::Yes);
        reader.ImporterenClick();
        EXPECT_EQ(program.prompts.lastText(), "Te importeren bestand werd verwerkt...");
        EXPECT_EQ(program.prompts.messages.front().defaultButton, platform::Button::No);
    }
    EXPECT_EQ(db().scalar("select count(*) from retourinfo where rin_bdr_id = :o", {{":o", other}}).toInt(), 1);
    screen.Openen();
    ASSERT_EQ(screen.rowCount(), 5);
    // A line names its debtor, a service line its ride's; a code the list of return codes lacks
    // says where that list is kept; what a line does not carry stays blank.
    const auto cell = [&screen](int row, int column) { return screen.Lijst->item(row, column)->text(); };
    EXPECT_EQ((QStringList{cell(0, 2), cell(0, 3), cell(0, 6), cell(0, 7)}),
              (QStringList{"8001", "", "Pietersen, K.", ""}));
    EXPECT_EQ((QStringList{cell(1, 2), cell(1, 3), cell(1, 6), cell(1, 7)}),
              (QStringList{"", "1", "Jansen, J.P. van", "9001"}));
    screen.moveTo(2);
    EXPECT_EQ(screen.current()->explanation1, kUnknownReturnCode.arg(345));
    EXPECT_EQ(screen.current()->explanation2, "");
    // The insured row has no ride: nothing to credit.
    screen.moveTo(0);
    EXPECT_EQ(screen.current()->row.rin_kenmerk, 2);
    EXPECT_FALSE(screen.BtnCrediteren->isEnabled());

    for (int row = 0; row < screen.rowCount(); ++row) {
        screen.moveTo(row);
        if (screen.current()->row.rin_kenmerk != 4)
            continue;
        EXPECT_TRUE(screen.BtnCrediteren->isEnabled());
        program.prompts.answers.push_back(platform::Button::Yes);
        screen.current()->row.rin_rit == 9001 ? screen.CrediterenNieuw() : screen.Crediteren();
    }
    EXPECT_EQ(asked, sheet);
    QSqlQuery copies = db().exec("select pla_bedrag_2, pla_vektis, pla_lsn, pla_chauffeur, pla_wagen, pla_ophstraat"
                                 " from planning where pla_id < 9001 or pla_id > 9005 order by pla_id");
    QStringList made;
    while (copies.next())
        made << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(Decimal::fromVariant(copies.value(0)).toString(2))
                    .arg(copies.value(1).toInt())
                    .arg(copies.value(2).toInt() == sheet)
                    .arg(copies.value(3).toInt())
                    .arg(copies.value(4).toInt())
                    .arg(copies.value(5).toString());
    EXPECT_EQ(made, (QStringList{"-25.00 0 1 33 701 Dorpsstraat", "25.00 0 1 33 701 Dorpsstraat",
                                 "10.00 0 1 33 701 Kerkplein"}));
    // The declared rides stay declared.
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_vektis = :v", {{":v", declarationId}}).toInt(), 4);

    screen.moveTo(1);
    const int handled = screen.current()->row.rin_vlag;
    screen.Verwerkt();
    screen.Verwerkt();
    EXPECT_EQ(screen.current()->row.rin_vlag, handled);
    EXPECT_EQ(screen.current()->explanation2, screen.current()->row.rin_code2 == 1 ? "Verzekerde onbekend" : "");
    screen.moveTo(0);
    screen.FilterCode();
    ASSERT_EQ(screen.rowCount(), 1);
    EXPECT_EQ(screen.current()->row.rin_code1, 8001);
    screen.FiltersUitschakelen();
    EXPECT_EQ(screen.rowCount(), 5);
}

TEST_P(DeclarationsTest, ClosingTheSheetDialogMakesNoCopy)
{
    shell::commandRegistry().addWindow(
        {.id = shell::WindowIds::RitstaatVektis, .open = [](QWidget *, const QVariant &) { return QVariant(0); }});
    program.prompts.answers.push_back(platform::Button::Yes);
    EXPECT_FALSE(creditRide(nullptr, db(), program.company(), 9001, 3311, RideCopies::CreditAndNew));
    EXPECT_EQ(db().scalar("select count(*) from planning").toInt(), 5);
}

TEST_P(DeclarationsTest, WizardMakesATrialDeclarationFromTheChosenSet)
{
    const int before = db().scalar("select count(*) from vektisvoorloop").toInt();
    {
        TFNieuweDeclaratieAanmaken cancelled(db(), program.company());
        cancelled.show();
        cancelled.next();
        cancelled.reject();
        EXPECT_EQ(cancelled.created(), 0);
    }
    TFNieuweDeclaratieAanmaken wizard(db(), program.company());
    wizard.show();
    EXPECT_EQ(wizard.Standaarden->rowCount(), 1);
    wizard.next();
    wizard.next();
    ASSERT_GT(wizard.created(), 0);
    EXPECT_EQ(db().scalar("select count(*) from vektisvoorloop").toInt(), before + 1);
    const Declaration d = *declaration(db(), program.company(), wizard.created());
    EXPECT_EQ(d.vk1_def, 0);
    EXPECT_EQ(d.vk1_export, 0);
    EXPECT_EQ(d.vk1_omschrijving, "Zorgverzekeraar Noord");
    EXPECT_EQ(d.vk1_factuurnummer, "2026");
    EXPECT_EQ(d.vk1_uzovinummer, 3311);
    EXPECT_EQ(d.vk1_vek_id, 41);
    EXPECT_EQ(d.vk1_valuta, "EUR");
    EXPECT_EQ(d.vk1_dagtekening.date(), QDate::currentDate());
}

TEST_P(DeclarationsTest, CoveringListPrintsTheDeclarationAndTheInsurersBarcode)
{
    db().exec("insert into zorgverzekeraars (zor_code, zor_omschrijving, zor_plaats) values (3311, 'Zorg Noord', 'Groningen')");
    platform::report::ReportRun run(coveringListLayout("ZORVAN-3311"), db(), [&](platform::report::DatasetParameters &p) {
        p.setParameter("Declaratie", declarationId);
        p.setParameter("Bedrijf", program.company());
        p.setParameter("Verzekeraar", 3311);
    });
    ASSERT_EQ(run.pageCount(), 1);
    QStringList texts;
    for (const auto &item : run.page(0).items)
        texts << item.text;
    const QString all = texts.join(u'|');
    EXPECT_TRUE(all.contains("BORDEREL: KZ-" + QString::number(declarationId))) << all.toStdString();
    EXPECT_TRUE(all.contains("Zorg Noord"));
    EXPECT_TRUE(all.contains("ZORVAN-3311"));
}

TEST_P(DeclarationsTest, ParameterSetsAreTheCompanysAndStartWithTheirDefaults)
{
    const int other = program.addCompany("Ander");
    db().exec("insert into vektis (vek_bdr_id, vek_omschrijving) values (:o, 'Ander')", {{":o", other}});
    TFVektisParameters form(db(), program.company(), program.folder());
    EXPECT_EQ(form.rowCount(), 1);
    ASSERT_TRUE(form.insertRow());
    const QVariantMap row = newParameterSetRow(program.company(), QDate(2026, 12, 15));
    EXPECT_EQ(row.value("vek_omschrijving"), "Standaard declaratie 15122026");
    EXPECT_EQ(row.value("vek_begin").toDateTime().date(), QDate(2026, 11, 15));
    EXPECT_TRUE(form.post());
    EXPECT_EQ(db().scalar("select count(*) from vektis where vek_bdr_id = :c and vek_eenheid = 1 and vek_btw = 'NL'"
                          " and vek_zorgverlenerscode = 85 and vek_muntcode = 'EUR'",
                          {{":c", program.company()}}).toInt(), 1);
    TFZorgverzekeraars insurers(db());
    TFVektisRetourCodes codes(db());
    EXPECT_EQ(insurers.rowCount(), 0);
    EXPECT_EQ(codes.rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeclarationsTest, testsupport::engines(), testsupport::engineName);

} // namespace
