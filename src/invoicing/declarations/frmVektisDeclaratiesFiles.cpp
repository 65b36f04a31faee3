// The declarations screen's files: the Vektis file, the insurer's CSV file, the ride export,
// the covering list and the e-mail of the file.
#include "frmVektisDeclaraties.h"

#include "declarationstore.h"

#include <messaging/services.h>

#include <shell/host/commands.h>
#include <shell/host/windowids.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/exportfile.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/layout.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTableWidget>

namespace invoicing::declarations {

QString TFVektisDeclaraties::saveName(const QString &prefix, const QString &extension, const QString &filter)
{
    QDir().mkpath(folder());
    const QString proposed =
        QDir(folder()).filePath(prefix + fileStamp(QDateTime::currentDateTime()) + QStringLiteral("ZRV.") + extension);
    return platform::askSaveFile(this, QStringLiteral("Vektis bestand opslaan als"), proposed, filter);
}

void TFVektisDeclaraties::writeFile(bool achmea)
{
    const Declaration *d = current();
    if (!d)
        return;
    if (!platform::askYesNo(this, achmea ? QStringLiteral("Wenst u een Achmea bestand aan te maken?")
                                         : QStringLiteral("Wenst u een Vektis bestand aan te maken?")))
        return;
    const QString path = achmea
        ? saveName(QStringLiteral("ACH_"), QStringLiteral("CSV"),
                   QStringLiteral("Zorvan Achmea bestanden (*.CSV *.csv);;Alle bestanden (*)"))
        : saveName(QStringLiteral("VEKT_"), QStringLiteral("001"),
                   QStringLiteral("Zorvan Vektis bestanden (*.001);;Alle bestanden (*)"));
    if (path.isEmpty())
        return;
    const int id = d->vk1_id;
    Voortgang->setFormat(QStringLiteral("EXPORTEREN AAN DE GANG - NIET ONDERBREKEN... %p%"));
    std::optional<Declaration> declaration;
    BuiltFile file;
    QString failure;
    try {
        // The declaration is read as it is now and held until its figures are stored: the file
        // says trial or final, reference and date as the row says them when it is marked, also
        // when another workstation changed the declaration after this screen listed it.
        platform::Transaction tx(m_db);
        platform::lockRow(m_db, QStringLiteral("vektisvoorloop"), QStringLiteral("vk1_id"), id);
        declaration = invoicing::declarations::declaration(m_db, m_context.company, id);
        if (declaration) {
            // The rides and the parameter set as they are now, not as the list last showed them.
            const QList<DeclaredRide> rides = declaredRides(m_db, m_context.company, id);
            const ParameterSet parameters =
                parameterSet(m_db, m_context.company, declaration->vk1_vek_id).value_or(ParameterSet{});
            Voortgang->setMaximum(int(rides.size()));
            Voortgang->setValue(0);
            // Painted at once; no events run while the declaration is held.
            Voortgang->repaint();
            FileSettings settings = m_context.file;
            settings.companyName = m_context.companyName;
            file = achmea ? buildAchmeaFile(*declaration, rides, settings)
                          : buildVektisFile(*declaration, parameters, rides, settings);
            Voortgang->setValue(int(rides.size()));
            if (file.ok()) {
                platform::ExportFile out;
                out.addLines(file.lines);
                failure = out.write(path);
                if (failure.isEmpty()) {
                    storeWrittenFile(m_db, m_context.company, id, QFileInfo(path).absoluteFilePath(), file,
                                     QDate::currentDate());
                    try {
                        tx.commit();
                    } catch (...) {
                        // Not marked, so not written either.
                        QFile::remove(path);
                        throw;
                    }
                }
            }
        }
    } catch (...) {
        Voortgang->setFormat(QStringLiteral("%p%"));
        Voortgang->setValue(0);
        platform::handleException(this);
        return;
    }
    Voortgang->setFormat(QStringLiteral("%p%"));
    Voortgang->setValue(0);
    if (!declaration) {
        // Deleted by another workstation meanwhile.
        Openen();
        return;
    }
    if (!file.ok()) {
        if (achmea)
            platform::information(this, file.refusal);
        else
            platform::checkFailed(this, file.refusal);
        return;
    }
    if (!failure.isEmpty()) {
        platform::error(this, failure);
        return;
    }
    Openen();
    locate(id);
    const bool final = declaration->vk1_def == 1;
    platform::information(this, (final ? QStringLiteral("Exporteren afgewerkt van definitief bestand: ")
                                       : QStringLiteral("Exporteren afgewerkt van proefbestand: ")) +
                                    path);
    if (!final)
        platform::warning(this, QStringLiteral("Let op: het proefbestand NIET aanbieden bij Vecozo"));
}

void TFVektisDeclaraties::VektisBestandClick() { writeFile(false); }

void TFVektisDeclaraties::RzToolButton5Click() { writeFile(true); }

void TFVektisDeclaraties::RzToolButton4Click()
{
    if (!platform::askYesNo(this, QStringLiteral("Gegevens exporteren?")))
        return;
    QDir().mkpath(folder());
    const QString path = platform::askSaveFile(this, QStringLiteral("Exporteren Kavri Zorvan gegevens"), folder(),
                                               QStringLiteral("Zorvan CSV exportbestanden (*.csv)"));
    if (path.isEmpty())
        return;
    platform::ExportFile out;
    QStringList header;
    for (int c = 0; c < Ritten->columnCount(); ++c)
        if (!Ritten->isColumnHidden(c))
            header.append(Ritten->horizontalHeaderItem(c)->text());
    out.addLine(platform::csvLine(header));
    Voortgang->setMaximum(Ritten->rowCount());
    for (int r = 0; r < Ritten->rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < Ritten->columnCount(); ++c)
            if (!Ritten->isColumnHidden(c))
                fields.append(Ritten->item(r, c) ? Ritten->item(r, c)->text() : QString());
        out.addLine(platform::csvLine(fields));
        Voortgang->setValue(r + 1);
    }
    const QString failure = out.write(path);
    Voortgang->setValue(0);
    if (!failure.isEmpty())
        platform::error(this, failure);
}

platform::report::Layout coveringListLayout(const QString &barcodeText)
{
    using namespace platform::report;
    Layout l;
    l.title = QStringLiteral("Borderel");
    l.previewFitsPage = true;
    l.datasets = {
        {QStringLiteral("Declaratie"),
         QStringLiteral("select * from vektisvoorloop left join vektis on vek_id = vk1_vek_id"
                        " where vk1_id = :Declaratie and vk1_bdr_id = :Bedrijf"),
         QString(),
         {{QStringLiteral("Declaratie"), QStringLiteral("integer"), 0},
          {QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}}},
        {QStringLiteral("Verzekeraar"),
         QStringLiteral("select zor_omschrijving, zor_plaats from zorgverzekeraars where zor_code = :Verzekeraar"),
         QString(),
         {{QStringLiteral("Verzekeraar"), QStringLiteral("integer"), 0}}},
    };
    const QString d = QStringLiteral("Declaratie"), z = QStringLiteral("Verzekeraar");
    const QString date = QStringLiteral("dd-mm-yyyy"), money = QStringLiteral("###,##0.00");
    const auto line = [&](double top, const QString &caption, const QString &column, const QString &mask = {}) {
        return QList<Element>{textElement(10, top, 50, caption), fieldElement(62, top, 120, column, mask, d)};
    };
    Element title = fieldElement(10, 2, 120, QStringLiteral("vk1_id"), {}, d);
    title.text = QStringLiteral("BORDEREL: KZ-");
    title.font.bold = true;
    title.font.size = 14;
    QList<Element> header{title};
    double top = 12;
    for (const auto &[caption, column, mask] :
         {std::tuple{QStringLiteral("UZOVI:"), QStringLiteral("vk1_uzovinummer"), QString()},
          std::tuple{QStringLiteral("Bestand:"), QStringLiteral("vk1_doelbestand"), QString()},
          std::tuple{QStringLiteral("Startdatum declaratie:"), QStringLiteral("vk1_begindatum"), date},
          std::tuple{QStringLiteral("Einddatum declaratie:"), QStringLiteral("vk1_einddatum"), date},
          std::tuple{QStringLiteral("Prestaties:"), QStringLiteral("vk1_aantal_prestaties"), QString()},
          std::tuple{QStringLiteral("Verzekerden:"), QStringLiteral("vk1_aantal_debiteuren"), QString()},
          std::tuple{QStringLiteral("Records:"), QStringLiteral("vk1_aantal_records"), QString()},
          std::tuple{QStringLiteral("Referentienummer:"), QStringLiteral("vk1_factuurnummer"), QString()},
          std::tuple{QStringLiteral("Declaratiebedrag:"), QStringLiteral("vk1_declaratiebedrag"), money},
          std::tuple{QString(), QStringLiteral("vk1_omschrijving"), QString()},
          std::tuple{QStringLiteral("Export:"), QStringLiteral("vk1_exportdatum"), date}}) {
        header.append(line(top, caption, column, mask));
        top += 6;
    }
    header.append(lineElement(top + 2, 190));
    Element provider = fieldElement(62, 20, 120, QStringLiteral("vek_zorgverlener"), {}, d);
    Element providerKind = fieldElement(62, 20, 20, QStringLiteral("vek_zorgverlenerscode"), {}, d);
    provider.left = 75;
    QList<Element> columns{textElement(10, 2, 80, QStringLiteral("Controlelijst zorgverzekeraar"), true),
                           textElement(10, 8, 50, QStringLiteral("Zorgverzekeraar:")),
                           fieldElement(62, 8, 80, QStringLiteral("zor_omschrijving"), {}, z),
                           fieldElement(62, 14, 80, QStringLiteral("zor_plaats"), {}, z),
                           textElement(10, 20, 50, QStringLiteral("Zorgverlener:")),
                           providerKind,
                           provider,
                           textElement(10, 26, 50, QStringLiteral("BTW nummer:")),
                           fieldElement(62, 26, 80, QStringLiteral("vek_btw"), {}, d),
                           textElement(10, 34, 80, QStringLiteral("Werkzaamheden / controle"), true),
                           lineElement(40, 190)};
    Element barcode;
    barcode.kind = ElementKind::Barcode;
    barcode.left = 10;
    barcode.top = 10;
    barcode.width = 90;
    barcode.height = 18;
    barcode.barcodeType = QStringLiteral("code39");
    barcode.text = barcodeText;
    Element sysDate = sysDataElement(10, 3, 90, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: "));
    // The declaration is the one row of the detail: its amount and the bar code close the page.
    l.bands = {band(BandKind::PageHeader, top + 6, header),
               band(BandKind::Title, 44, columns),
               band(BandKind::Detail, 32, {fieldElement(10, 2, 60, QStringLiteral("vk1_declaratiebedrag"), money, d), barcode}, d),
               band(BandKind::PageFooter, 10,
                    {lineElement(1, 190), sysDate, textElement(120, 3, 70, QStringLiteral("Kavri Zorvan Business Suite"))})};
    return l;
}

void TFVektisDeclaraties::BtnAfdrukkenBorderelClick()
{
    const Declaration *d = current();
    if (!d)
        return;
    const int id = d->vk1_id, insurer = d->vk1_uzovinummer, company = m_context.company;
    const QString barcode = QStringLiteral("ZORVAN-") + QString::number(insurer);
    platform::report::previewOrTell(this, m_db, [barcode] { return coveringListLayout(barcode); }, [=](platform::report::DatasetParameters &p) {
        p.setParameter(QStringLiteral("Declaratie"), id);
        p.setParameter(QStringLiteral("Bedrijf"), company);
        p.setParameter(QStringLiteral("Verzekeraar"), insurer);
    });
}

void TFVektisDeclaraties::BitBtn1Click()
{
    const Declaration *d = current();
    if (!d)
        return;
    if (!QFileInfo::exists(d->vk1_doelbestand) || QFileInfo(d->vk1_doelbestand).isDir()) {
        platform::checkFailed(this, QStringLiteral("Bestand ") + d->vk1_doelbestand + QStringLiteral(" is afwezig"));
        return;
    }
    messaging::DocumentMail mail;
    mail.DocBijlage = d->vk1_doelbestand;
    mail.DocSoort = QStringLiteral("DECLARATIE");
    mail.DocOnderwerp = QStringLiteral("Uw electronische declaratie ") + d->vk1_factuurnummer;
    mail.DocToelichting =
        QStringList{QStringLiteral("Beste relatie,"),
                    QString(),
                    QStringLiteral("In de bijlage zenden wij uw digitale declaratie met volgende gegevens:"),
                    QString(),
                    QStringLiteral("Factuurdatum: ") + shownDate(d->vk1_dagtekening),
                    QStringLiteral("Factuurnummer: ") + d->vk1_factuurnummer,
                    QStringLiteral("Bruto bedrag: ") + d->vk1_declaratiebedrag.toString(2, QLatin1Char(',')),
                    QStringLiteral("Exportdatum: ") + shownDate(d->vk1_exportdatum),
                    QString(),
                    QStringLiteral("Dit is een automatisch gegenereerd bericht. U kunt niet op dit bericht reageren per e-mail."),
                    QString(),
                    QStringLiteral("Met vriendelijke groet,"),
                    QString(),
                    m_context.userName,
                    QString()}
            .join(u'\n');
    shell::openWindow(shell::WindowIds::VerzendenDocument, QStringLiteral("Verzenden document per email"), this,
                      QVariant::fromValue(mail));
}

} // namespace invoicing::declarations
