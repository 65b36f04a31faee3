#include "pluginbridge.h"

#include "services.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exportfile.h>
#include <platform/log.h>
#include <platform/programfolder.h>

#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <algorithm>
#include <exception>

namespace vehiclecomm {

namespace {

QString &pluginFolderOverride()
{
    static QString folder;
    return folder;
}

QString pluginFolder()
{
    return pluginFolderOverride().isEmpty() ? shell::session().programFolder() : pluginFolderOverride();
}

// A loaded library, unloaded when it goes out of scope.
class Library {
public:
    explicit Library(const char *fileName)
    {
        const QString local = QDir(pluginFolder()).filePath(QString::fromLatin1(fileName));
        if (!pluginFolder().isEmpty() && QFile::exists(local))
            m_handle = dlopen(QFile::encodeName(local).constData(), RTLD_NOW | RTLD_LOCAL);
        else
            m_handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char *why = dlerror();
            m_error = QString::fromLatin1(fileName) + QStringLiteral(" bibliotheek kan niet geladen worden of is afwezig. ")
                      + QString::fromLocal8Bit(why ? why : "");
        }
    }
    ~Library()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    bool loaded() const { return m_handle != nullptr; }
    const QString &error() const { return m_error; }
    void *entry(const char *name) const { return dlsym(m_handle, name); }

private:
    void *m_handle = nullptr;
    QString m_error;
};

QString workstationConnectionString()
{
    shell::Session &s = shell::session();
    return s.connected() ? pluginConnectionString(s.db().settings()) : QString();
}

QString errorText(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &x) {
        return QString::fromLocal8Bit(x.what());
    } catch (...) {
        return QStringLiteral("Onbekende fout in de bibliotheek");
    }
}

} // namespace

void setPluginFolder(const QString &folder) { pluginFolderOverride() = folder; }

QString pluginConnectionString(const platform::DbSettings &d)
{
    if (d.engine == platform::Engine::SQLite)
        return QStringLiteral("Driver=SQLite;Database=%1").arg(d.file);
    QString text = QStringLiteral("Driver=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4")
                       .arg(d.host)
                       .arg(d.port)
                       .arg(d.database, d.user);
    if (!d.schema.isEmpty())
        text += QStringLiteral(";Schema=") + d.schema;
    return text;
}

ZorvanSoapExtension InitZorvanSoapExtension()
{
    ZorvanSoapExtension r{};
    setCounted(r.DataConnection, workstationConnectionString());
    return r;
}

ZorvanSoapExtensionLink InitZorvanSoapExtensionLink()
{
    ZorvanSoapExtensionLink r{};
    setCounted(r.DataConnection, workstationConnectionString());
    return r;
}

QString writeSoapServerFile(const QString &server, const QString &folder)
{
    // The libraries read one line in the workstation's code page, ended by CR LF, written
    // whole or not at all, so a library never reads half a file.
    QString into = folder.isEmpty() ? shell::session().programFolder() : folder;
    if (into.isEmpty())
        into = platform::programFolder();
    platform::ExportFile file;
    file.addLine(QStringLiteral("ZorvanSoapServer=") + server);
    const QString failure = file.write(QDir(into).filePath(QStringLiteral("ZorvanSoap.evi")));
    if (!failure.isEmpty())
        platform::logLine(failure);
    return failure;
}

SoapBridgeAnswer checkZorvanSoap(const SoapBridgeCall &call)
{
    Library library(kZ2011Library);
    if (!library.loaded())
        return {library.error(), library.error()};
    const auto entry = reinterpret_cast<Z2011_CheckZorvanSoap_t>(library.entry("Z2011_CheckZorvanSoap"));
    if (!entry)
        return {{}, QStringLiteral("%1 bibliotheek heeft geen functie Z2011_CheckZorvanSoap").arg(QString::fromLatin1(kZ2011Library))};
    try {
        ZorvanSoapExtension r = InitZorvanSoapExtension();
        setCounted(r.Server, call.server);
        r.SoapAction = call.action;
        r.Silent = call.silent ? 1 : 0;
        setCounted(r.Inlognaam, call.login);
        setCounted(r.TerminalCode, call.terminal);
        setCounted(r.Paswoord, call.password);
        r.Wagen = call.vehicle;
        r.Bedrijf = call.company;
        r.Reiziger = call.debtor;
        r.Chauffeur = call.driver;
        r.RitnummerIntern = call.ride;
        r.RitnummerExtern = call.externalRide;
        entry(&r);
        return {counted(r.ResultaatBericht), {}};
    } catch (...) {
        return {errorText(std::current_exception()), {}};
    }
}

QString dll_CheckZorvanSoap(const SoapBridgeCall &call)
{
    return checkZorvanSoap(call).answer;
}

ZorvanSoapExtensionLink dll_CheckZorvanSoapLinkMessage(const ZorvanSoapExtensionLink &record)
{
    ZorvanSoapExtensionLink result = record;
    Library library(kZ2013Library);
    if (!library.loaded()) {
        setCounted(result.ResultaatBericht, library.error());
        return result;
    }
    const auto entry = reinterpret_cast<Z2013_CheckZorvanSoap_t>(library.entry("Z2013_CheckZorvanSoap"));
    if (!entry)
        return result;
    try {
        // A copy on a cleared record: nothing of an earlier call reaches the library.
        ZorvanSoapExtensionLink r = InitZorvanSoapExtensionLink();
        r.DataConnection = record.DataConnection;
        r.Server = record.Server;
        r.YOS = record.YOS;
        r.Ontvanger = record.Ontvanger;
        r.Subject = record.Subject;
        r.Body = record.Body;
        r.SoapAction = record.SoapAction;
        r.MessageKind = record.MessageKind;
        r.Latitude = record.Latitude;
        r.Longitude = record.Longitude;
        r.Silent = record.Silent;
        r.Pinserver = record.Pinserver;
        r.PinTCPIP = record.PinTCPIP;
        r.PinTCPPoort = record.PinTCPPoort;
        r.PinTerminal = record.PinTerminal;
        r.PinWebAdres = record.PinWebAdres;
        r.ResultaatCode = record.ResultaatCode;
        r.ResultaatBericht = record.ResultaatBericht;
        entry(&r);
        return r;
    } catch (...) {
        setCounted(result.ResultaatBericht, errorText(std::current_exception()));
        return result;
    }
}

} // namespace vehiclecomm
