// The pre-planning's command of the main window.
#include "drivermail.h"
#include "frmDagplanningWagens.h"
#include "workedtimes.h"

#include <shell/host/docking.h>
#include <shell/host/windowids.h>
#include <shell/services.h>

namespace fleet {

void registerPreplanningCommands(shell::CommandRegistry &r)
{
    r.add({.objectName = QStringLiteral("actVoorplanningWagens"), .menu = QStringLiteral("&Planning"),
           .caption = QStringLiteral("Voorplanning wagens"), .category = QStringLiteral("Diensten"),
           .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FDagplanningWagens = new TFDagplanningWagens(c.db(), c.company(), c.session.programFolder(), c.parent);
               return FDagplanningWagens;
           },
           .owner = QStringLiteral("fleet")});
    // Value: [first chf_id, last chf_id, year, month]; answers whether the preview was shown.
    r.addWindow({.id = shell::WindowIds::AfdrukkenGewerkteTijden,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     const QVariantList v = value.toList();
                     if (v.size() != 4)
                         return false;
                     shell::Session &s = shell::session();
                     return preplan::previewWorkedTimes(parent, s.db(), s.company(),
                                                        {v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()});
                 },
                 .owner = QStringLiteral("fleet"), .noRight = shell::NoRight::Print});
    // Value: [year, month]; the worked-time statements of that month mailed to the drivers the
    // user picks. Answers the number of drivers mailed.
    r.addWindow({.id = shell::WindowIds::VerzendenGewerkteTijden,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     const QVariantList v = value.toList();
                     if (v.size() != 2)
                         return 0;
                     shell::Session &s = shell::session();
                     return int(preplan::mailWorkedTimes(parent, s.db(), s.company(), s.programFolder(), v[0].toInt(),
                                                         v[1].toInt())
                                    .size());
                 },
                 .owner = QStringLiteral("fleet"), .noRight = shell::NoRight::Compose});
}

} // namespace fleet
