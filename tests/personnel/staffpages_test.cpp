// The staff screen's photo and work-booklet pages, the city of a bare postcode and the
// employer and cost-centre look-ups.
#include <personnel/frmPersoneel.h>
#include <personnel/services.h>
#include <personnel/workbooks.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <platform/db.h>
#include <platform/ui/formkit.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage redSquare()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

struct InnameCase {
    const char *name;
    QDateTime date;
    QString expected;
};
const QDate kToday(2026, 12, 14);
const InnameCase kInnameCases[] = {
    {"not_set", QDateTime(), QString()},
    {"database_zero_date", QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QString()},
    {"exactly_ten_years_back", QDateTime(kToday.addDays(-3650), QTime(12, 0)), QString()},
    {"a_day_within_ten_years", QDateTime(kToday.addDays(-3649), QTime(0, 0)), "17-12-2016"},
    {"coming_return", QDateTime(QDate(2027, 2, 1), QTime(8, 30)), "01-02-2027"},
};
class InnameText : public testing::TestWithParam<InnameCase> {};
TEST_P(InnameText, ShowsRecentReturnDatesOnly)
{
    EXPECT_EQ(personnel::innameText(GetParam().date, kToday), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Workbooks, InnameText, testing::ValuesIn(kInnameCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Thumbnails, FromAFolderOrAWebAddressAndNeverOutsideTheBase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(redSquare().save(dir.filePath("th_jansen.png")));
    ASSERT_TRUE(redSquare().save(dir.filePath("geheim.png")));
    EXPECT_EQ(personnel::thumbnailPicture(dir.path(), "jansen.png").pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(personnel::thumbnailPicture(dir.path() + "/", "jansen.png").size(), QSize(4, 4));
    EXPECT_TRUE(personnel::thumbnailPicture(dir.path(), "").isNull());
    EXPECT_TRUE(personnel::thumbnailPicture("", "jansen.png").isNull());
    EXPECT_TRUE(personnel::thumbnailPicture(dir.path(), "onbekend.png").isNull());
    // A name with a folder part does not leave the base.
    const QString sub = dir.filePath("sub");
    ASSERT_TRUE(QDir().mkpath(sub));
    EXPECT_TRUE(personnel::thumbnailPicture(sub, "../th_jansen.png").isNull());
    EXPECT_TRUE(personnel::thumbnailPicture(sub + "/th_", "../geheim.png").isNull());

    testsupport::StubHttpServer server;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    redSquare().save(&buffer, "PNG");
    testsupport::StubResponse answer;
    answer.contentType = "image/png";
    answer.body = png;
    server.route("/fotos/th_de jong.png", answer);
    EXPECT_EQ(personnel::thumbnailPicture(server.baseUrl() + "/fotos/", "de jong.png").size(), QSize(4, 4));
    EXPECT_TRUE(personnel::thumbnailPicture(server.baseUrl() + "/fotos/", "weg.png").isNull()) << "404";
}

class StaffPages : public testsupport::ProgramTest {
protected:
    int addStaff(int company, const QString &naam, const QString &foto = {})
    {
        return int(db().insert("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_foto)"
                               " values (:b, :n, 1, :f) returning chf_id",
                               {{":b", company}, {":n", naam}, {":f", foto}}));
    }
    void addWorkbook(int company, int chf, const QString &nummer, const QVariant &inname)
    {
        db().exec("insert into werkmappen (wer_bdr_id, wer_chf_id, wer_mapnummer, wer_uitgiftedatum, "
                  "wer_innamedatum)"
                  " values (:b, :c, :n, :u, :i)",
                  {{":b", company},
                   {":c", chf},
                   {":n", nummer},
                   {":u", QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
                   {":i", inname}});
    }
    personnel::StaffScreenContext context()
    {
        personnel::StaffScreenContext c;
        c.company = program.company();
        c.user = {program.user(), "Beheer", {}};
        c.personnelFileRight = true;
        return c;
    }
    static QStringList comboTexts(QWidget *editor)
    {
        QStringList texts;
        auto *combo = qobject_cast<QComboBox *>(editor);
        for (int i = 0; combo && i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
};

TEST_P(StaffPages, WorkbooksOfTheStaffMemberOfTheCompanyOnly)
{
    const int jansen = addStaff(program.company(), "Jansen");
    addWorkbook(program.company(), jansen, "WB-2", QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    addWorkbook(program.company(), jansen, "WB-1", QDateTime(QDate(2026, 6, 30), QTime(0, 0)));
    addWorkbook(program.addCompany("Ander"), jansen, "WB-0", QVariant());

    personnel::TFpersoneel form(db(), context());
    auto *list = form.findChild<QTableView *>("Werkmappen");
    ASSERT_TRUE(list);
    const QAbstractItemModel *m = list->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), "WB-1");
    EXPECT_EQ(m->index(0, 1).data().toString(), "01-03-2025");
    EXPECT_EQ(m->index(0, 2).data().toString(), "30-06-2026");
    EXPECT_EQ(m->index(1, 2).data().toString(), "") << "the zero date is no return";
}

TEST_P(StaffPages, PhotoShowsOnlyForAStaffMemberWithAPicture)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(redSquare().save(pictures.filePath("th_jansen.png")));
    addStaff(program.company(), "Aarts");
    addStaff(program.company(), "Jansen", "jansen.png");
    personnel::StaffScreenContext c = context();
    c.thumbnailBase = pictures.path();
    personnel::TFpersoneel form(db(), c);
    auto *photo = form.findChild<QLabel *>("FotoImage");
    ASSERT_TRUE(photo);
    form.show();
    ASSERT_EQ(form.currentRow().value("chf_naam").toString(), "Aarts");
    EXPECT_TRUE(photo->isHidden());
    form.moveTo(1);
    ASSERT_EQ(form.currentRow().value("chf_naam").toString(), "Jansen");
    EXPECT_FALSE(photo->isHidden());
    EXPECT_EQ(photo->pixmap().size(), QSize(4, 4));
}

TEST_P(StaffPages, BarePostcodeGivesTheCityAndTheLookUpsListTheirOwnRows)
{
    db().exec("insert into steden (ste_postcode, ste_stad, ste_actief) values ('3511', 'Oud', 0), ('3511', "
              "'Utrecht', 1)");
    db().exec("insert into werkgevers (wer_bdr_id, wer_omschrijving) values (:b, 'Taxi Test BV'), (:o, "
              "'Elders BV')",
              {{":b", program.company()}, {":o", program.addCompany("Ander")}});
    db().exec("insert into kostenplaatsen (kos_omschrijving, kos_actief) values ('Vervoer', 1), ('Oud', 0)");
    addStaff(program.company(), "Jansen");
    personnel::TFpersoneel form(db(), context());
    form.setValue("chf_postcode", "3511");
    form.setValue("chf_stad", "");
    form.PostcodeClick();
    EXPECT_EQ(form.text("chf_stad"), "Utrecht");
    form.setValue("chf_postcode", "9999");
    form.PostcodeClick();
    EXPECT_EQ(form.text("chf_stad"), "Utrecht") << "an unknown postcode changes nothing";

    EXPECT_TRUE(comboTexts(form.editor("chf_wer_id")).contains("Taxi Test BV"));
    EXPECT_FALSE(comboTexts(form.editor("chf_wer_id")).contains("Elders BV"));
    EXPECT_TRUE(comboTexts(form.editor("chf_kostenplaats")).contains("Vervoer"));
    EXPECT_FALSE(comboTexts(form.editor("chf_kostenplaats")).contains("Oud"));
    const int kos =
        db().scalar("select kos_id from kostenplaatsen where kos_omschrijving = 'Vervoer'").toInt();
    form.setValue("chf_kostenplaats", kos);
    form.setValue("chf_wer_id", 1);
    form.Wissen("chf_wer_id");
    ASSERT_TRUE(form.post());
    QSqlQuery q = db().exec("select chf_kostenplaats, chf_wer_id, chf_stad from chauffeurs");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kos);
    EXPECT_EQ(q.value(1).toInt(), 0) << "the employer's X clears the employer";
    EXPECT_EQ(q.value(2).toString(), "Utrecht");
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffPages, testsupport::engines(), testsupport::engineName);

} // namespace
