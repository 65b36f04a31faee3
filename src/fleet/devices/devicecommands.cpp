// The office's devices as other parts open them: the label printer dialog, the tape label, the
// scanner and the document viewer.
#include "frmDymoMain.h"
#include "frmZorvanScanner.h"

#include <shell/services.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fleet {

namespace {

QString labelFolder()
{
    return QDir(shell::session().programFolder()).filePath(QStringLiteral("Labels"));
}

// The label dialog with the caller's lines in the first field of the open label; nothing when
// there is no label printer (the dialog said so).
TFDymoMain *labelDialog(QWidget *parent, const QStringList &lines)
{
    auto *form = new TFDymoMain(labelFolder(), parent);
    FDymoMain = form;
    if (!form->usable()) {
        delete form;
        return nullptr;
    }
    form->buFieldsList->click();
    form->meFieldText->setPlainText(lines.join(QLatin1Char('\n')));
    form->buUpdateData->click();
    return form;
}

} // namespace

void registerDeviceCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("fleet");
    r.add({.objectName = QStringLiteral("actDymo"), .menu = QStringLiteral("Rapporte&n"), .caption = QStringLiteral("Etiketten"),
           .category = QStringLiteral("Overig"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * { return labelDialog(c.parent, {}); }, .owner = owner});
    // Value of both: the label's lines (QStringList). Answer: true when the dialog was shown.
    const auto showLabel = [](QWidget *parent, const QVariant &value) {
        std::unique_ptr<TFDymoMain> form(labelDialog(parent, value.toStringList()));
        if (!form)
            return QVariant(false);
        form->exec();
        return QVariant(true);
    };
    r.addWindow({.id = shell::WindowIds::DymoEtiket, .open = showLabel, .owner = owner, .noRight = shell::NoRight::Print});
    r.addWindow({.id = shell::WindowIds::DymoMain, .open = showLabel, .owner = owner, .noRight = shell::NoRight::Print});
    // Value: the tape label's text (QString). Answer: the number of labels printed (0: none).
    r.addWindow({.id = shell::WindowIds::BrotherEtiket, .open = [](QWidget *parent, const QVariant &value) {
                     TFBrotherSelector selector(parent);
                     FBrotherSelector = &selector;
                     selector.exec();
                     const int count = selector.Aantal;
                     if (count <= 0)
                         return QVariant(0);
                     const QString refused = printBrotherLabel(shell::session().programFolder(), value.toString(), count);
                     if (!refused.isEmpty()) {
                         platform::warning(parent, refused, QStringLiteral("Foutmelding"));
                         return QVariant(0);
                     }
                     return QVariant(count);
                 },
                 .owner = owner, .noRight = shell::NoRight::Print});
    // Value: a QVariantMap with "bestandsnaam" (the target without extension) and "extension".
    // Answer: a QVariantMap with "isbewaard" and "bestandsnaam" (now with its extension).
    r.addWindow({.id = shell::WindowIds::ZorvanScanner, .open = [](QWidget *parent, const QVariant &value) {
                     shell::Session &s = shell::session();
                     const QString folder = QDir(s.programFolder()).filePath(QStringLiteral("Temp/") + QString::number(s.userId()));
                     TFZorvanScanner scanner(folder, s.Gebruiker.Gebruikersnaam, parent);
                     FZorvanScanner = &scanner;
                     const QVariantMap v = value.toMap();
                     scanner.bestandsnaam = v.value(QStringLiteral("bestandsnaam")).toString();
                     scanner.extension = v.value(QStringLiteral("extension"), QStringLiteral(".jpg")).toString();
                     scanner.exec();
                     return QVariant(QVariantMap{{QStringLiteral("isbewaard"), scanner.isbewaard},
                                                 {QStringLiteral("bestandsnaam"), scanner.bestandsnaam}});
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // Value: the document's path (QString). Answer: true when it was handed to the desktop.
    r.addWindow({.id = shell::WindowIds::ToonAdobe, .open = [](QWidget *parent, const QVariant &value) {
                     TFToonAdobe viewer(parent);
                     FToonAdobe = &viewer;
                     viewer.AdobeLabel->setText(value.toString());
                     viewer.SpeedButton1->click();
                     return QVariant(viewer.opened);
                 },
                 .owner = owner, .noRight = shell::NoRight::Print});
}

} // namespace fleet
