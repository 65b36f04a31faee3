#include <vehiclecomm/devices/frmDeviceSettings.h>

#include <platform/db.h>
#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <gtest/gtest.h>

namespace {

class DeviceSettingsTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        db().exec(QStringLiteral("insert into vervoersvormen (vor_id, vor_omschrijving) values ('T', 'Taxi')"));
    }
};

TEST_P(DeviceSettingsTest, ANewRowNeedsATransportFormAndStartsAtTheFirstChoices)
{
    for (const vehiclecomm::DeviceSettingsKind *kind : {&vehiclecomm::goboxSettings(), &vehiclecomm::qimSettings()}) {
        SCOPED_TRACE(kind->caption.toStdString());
        vehiclecomm::TFDeviceSettings form(db(), program.company(), *kind);
        ASSERT_TRUE(form.insertRow());
        EXPECT_FALSE(form.post());
        EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een vervoersvorm en probeer opnieuw"));

        platform::setEditorValue(form.editor(kind->prefix + QStringLiteral("vor_id")), QStringLiteral("T"));
        ASSERT_TRUE(form.post());
        const QString first = kind->digits == 1 ? QStringLiteral("0") : QStringLiteral("00");
        const QVariantMap row = form.currentRow();
        EXPECT_EQ(row.value(kind->prefix + QStringLiteral("vor_id")).toString(), QStringLiteral("T"));
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from %1 where %2bdr_id = :c").arg(kind->table, kind->prefix),
                              {{QStringLiteral(":c"), program.company()}})
                      .toInt(),
                  1);
        EXPECT_EQ(row.value(kind->prefix + QStringLiteral("betaalinfo")).toString(), first);
        EXPECT_EQ(row.value(kind->prefix + QStringLiteral("reserved2")).toString(), first);
        EXPECT_EQ(row.value(kind->prefix + QStringLiteral("rc")).toInt(), 0);
    }
    EXPECT_EQ(vehiclecomm::deviceChoice(vehiclecomm::qimSettings(), 4), QStringLiteral("04"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DeviceSettingsTest, testsupport::engines(), testsupport::engineName);

} // namespace
