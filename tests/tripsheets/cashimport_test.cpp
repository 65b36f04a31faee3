#include "tripsheetfixture.h"

#include <tripsheets/frmChauffeurszuil.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace tripsheets;

TEST(TerminalFile, DepositsAreReadAndABadLineRefusesTheFile)
{
    const TerminalFile ok = parseTerminalFile("15-03-2024 09:12:30;4711;12,50\r\n15-03-2024 10:00:00;4712;7\r\n");
    ASSERT_EQ(ok.deposits.size(), 2);
    EXPECT_EQ(ok.deposits[0].amount, platform::Decimal::fromCents(1250));
    EXPECT_EQ(ok.deposits[0].line(), QStringLiteral("15-03-2024 09:12:30;4711;12,5"));
    EXPECT_EQ(ok.deposits[0].text(), QStringLiteral("Pas: 4711 €: 12,5"));

    const struct { const char *data; int line; } bad[] = {
        {"15-03-2024 09:12:30;4711;12,50\n15-03-2024 09:12:30;4711\n", 2},
        {"32-03-2024 09:12:30;4711;1\n", 1},
        {"15-03-2024 09:12:30;4711;twaalf\n", 1},
        {"15-03-2024 09:12:30;4711;1.234,50\n", 1},
        {"15-03-2024 09:12:30;4711;1\n\n15-03-2024 09:12:30;4711;1\n", 2},
    };
    for (const auto &b : bad) {
        const TerminalFile f = parseTerminalFile(b.data);
        EXPECT_TRUE(f.deposits.isEmpty()) << b.data;
        EXPECT_EQ(f.badLine, b.line) << b.data;
    }
    EXPECT_FALSE(parseTerminalFile(QByteArray(int(kMaxTerminalFile) + 1, 'x')).error.isEmpty());
    EXPECT_EQ(leftoversFileName(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45))), QStringLiteral("p_cs80_05032024070809045.CSV"));
}

class CashImportTest : public TripSheetTest {};
INSTANTIATE_TEST_SUITE_P(Engines, CashImportTest, testsupport::engines(), testsupport::engineName);

TEST_P(CashImportTest, CoupledDepositsAreBookedAndTheRestKeptForTheNextImport)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    db().exec("update chauffeurs set chf_pasnummer = '4711' where chf_id = :d", {{":d", chf}});
    const int sheet = addEndedSheet(wag, chf, at("2024-03-15 06:00"), at("2024-03-15 14:00"));
    const int closed = addEndedSheet(wag, chf, at("2024-03-14 06:00"), at("2024-03-14 14:00"));
    closeSheet(db(), closed, company());

    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath("zuil.CSV"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("15-03-2024 14:10:00;4711;12,50\n15-03-2024 14:11:00;4711;20\n15-03-2024 14:12:00;9999;5\n");
    file.close();
    QFile broken(QDir(folder.path()).filePath("kapot.CSV"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("onzin\n");
    broken.close();

    TfChauffeurszuil form(db(), company());
    form.Locatie->setText(folder.path());
    form.BackupsMaken->setChecked(false);
    form.Inlezen();
    ASSERT_EQ(form.deposits.size(), 3);
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("kapot.CSV, regel 1")));
    // Both deposits of the card go to the one ended sheet; the other card's stays unbooked.
    for (int i = 0; i < 2; ++i) {
        form.Stortingen->setCurrentRow(0);
        ASSERT_EQ(form.sheets.size(), 1);
        EXPECT_EQ(form.sheets[0].lsn_id, sheet);
        form.Ritstaten->setCurrentRow(0);
        form.Koppel();
    }
    EXPECT_EQ(form.couplings.size(), 2);
    program.prompts.answers.push_back(platform::Button::Yes);
    ASSERT_TRUE(form.Verwerken());
    EXPECT_EQ(platform::Decimal::fromVariant(sheetValue(sheet, "lsn_afstortbedrag")), platform::Decimal::fromCents(3250));
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_code = 502 and tra_ritstaat = :s", {{":s", sheet}}).toInt(), 2);
    const QStringList left = QDir(folder.path()).entryList({"p_cs80_*.CSV"}, QDir::Files);
    ASSERT_EQ(left.size(), 1);
    QFile kept(QDir(folder.path()).filePath(left.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().trimmed(), QByteArray("15-03-2024 14:12:00;9999;5"));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("zuil.CSV")));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("kapot.CSV")));   // the bad file is left alone

    EXPECT_THROW(bookDeposit({db(), company(), 7}, closed, Deposit{at("2024-03-15 14:15"), "4711", platform::Decimal::fromInt(1)}),
                 SheetRefused);
}

// The import books and then removes its files. A file still there after an interruption in
// between is read again: the deposits it booked then are left out, and none is booked twice.
TEST_P(CashImportTest, AFileReadAgainAfterAnInterruptionBooksNothingTwice)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    db().exec("update chauffeurs set chf_pasnummer = '4711' where chf_id = :d", {{":d", chf}});
    const int sheet = addEndedSheet(wag, chf, at("2024-03-15 06:00"), at("2024-03-15 14:00"));
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath("zuil.CSV"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("15-03-2024 14:10:00;4711;12,50\n15-03-2024 14:11:00;4711;20\n");
    file.close();

    // The first deposit was booked when the program stopped; its file is still there.
    const TerminalFile read = parseTerminalFile("15-03-2024 14:10:00;4711;12,50\n");
    bookDeposit({db(), company(), 7}, sheet, read.deposits.first());
    EXPECT_THROW(bookDeposit({db(), company(), 7}, sheet, read.deposits.first()), SheetRefused);

    TfChauffeurszuil form(db(), company());
    form.Locatie->setText(folder.path());
    form.BackupsMaken->setChecked(false);
    form.Inlezen();
    ASSERT_EQ(form.deposits.size(), 1);
    EXPECT_EQ(form.deposits.first().line(), QStringLiteral("15-03-2024 14:11:00;4711;20"));
    EXPECT_TRUE(form.Logging->toPlainText().contains(QStringLiteral("Al geboekt op ritstaat %1: 15-03-2024 14:10:00;4711;12,5").arg(sheet)));
    form.Stortingen->setCurrentRow(0);
    form.Ritstaten->setCurrentRow(0);
    form.Koppel();
    program.prompts.answers.push_back(platform::Button::Yes);
    ASSERT_TRUE(form.Verwerken());
    EXPECT_EQ(platform::Decimal::fromVariant(sheetValue(sheet, "lsn_afstortbedrag")), platform::Decimal::fromCents(3250));
    // The difference follows the deposit at once.
    EXPECT_EQ(platform::Decimal::fromVariant(sheetValue(sheet, "lsn_bedrag_verschil")), platform::Decimal::fromCents(3250));
    EXPECT_EQ(db().scalar("select count(*) from zuilstortingen where zst_lsn_id = :s", {{":s", sheet}}).toInt(), 2);
    EXPECT_FALSE(QFile::exists(file.fileName()));
}

// Closing the window with deposits read and not processed warns first; "Annuleren" keeps it.
TEST_P(CashImportTest, ClosingWithUnprocessedDepositsWarns)
{
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath("zuil.CSV"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("15-03-2024 14:10:00;4711;12,50\n");
    file.close();
    TfChauffeurszuil form(db(), company());
    form.Locatie->setText(folder.path());
    form.BackupsMaken->setChecked(false);
    form.show();
    form.reject();   // nothing read yet: no question
    EXPECT_TRUE(program.prompts.messages.empty());
    form.show();
    form.Inlezen();
    ASSERT_EQ(form.deposits.size(), 1);
    program.prompts.answers.push_back(platform::Button::Cancel);
    form.reject();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Niet verwerkte ingelezen records zullen verloren gaan!"));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Controle gegevens"));
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::Cancel);
    EXPECT_TRUE(form.isVisible());
    program.prompts.answers.push_back(platform::Button::Ok);
    form.reject();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFile::exists(file.fileName()));   // the file stays for the next import
}

// The import folder and the backup switch are the workstation's: kept in its own settings file
// when the window closes, and found again whatever company is active.
TEST_P(CashImportTest, TheFolderAndBackupSwitchStayWithTheWorkstation)
{
    {
        TfChauffeurszuil form(db(), company());
        EXPECT_EQ(form.Locatie->text(), QDir(program.folder()).filePath("CZ80"));
        EXPECT_TRUE(form.BackupsMaken->isChecked());
        form.Locatie->setText("/srv/zuil/export");
        form.BackupsMaken->setChecked(false);
        form.show();
        form.reject();
    }
    EXPECT_TRUE(QFile::exists(QDir(program.folder()).filePath("ZorvanCZ80.xml")));
    program.switchCompany(program.addCompany("Tweede"));
    TfChauffeurszuil again(db(), shell::session().company());
    EXPECT_EQ(again.Locatie->text(), "/srv/zuil/export");
    EXPECT_FALSE(again.BackupsMaken->isChecked());
}
