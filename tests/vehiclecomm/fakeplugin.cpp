// A stand-in for the SOAP client plug-in libraries: it answers from what the record holds, so
// a test sees exactly what the program handed over.
#include <vehiclecomm/pluginrecords.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

template <int Max>
std::string text(const vehiclecomm::CountedString<Max> &f)
{
    return std::string(f.text, f.length <= Max ? f.length : Max);
}

template <int Max>
void answer(vehiclecomm::CountedString<Max> &f, const std::string &s)
{
    const size_t n = s.size() < size_t(Max) ? s.size() : size_t(Max);
    f.length = std::uint8_t(n);
    std::memcpy(f.text, s.data(), n);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void Z2011_CheckZorvanSoap(vehiclecomm::ZorvanSoapExtension *r)
{
    // An account named after an answer of the central server gets that answer.
    if (text(r->Inlognaam) == "INSERTED" || text(r->Inlognaam) == "UPDATED") {
        answer(r->ResultaatBericht, text(r->Inlognaam));
        return;
    }
    // login|terminal|password|connection|action|ride|earlier answer code
    answer(r->ResultaatBericht, text(r->Inlognaam) + "|" + text(r->TerminalCode) + "|" + text(r->Paswoord) + "|"
                                    + text(r->DataConnection) + "|" + std::to_string(r->SoapAction) + "|"
                                    + std::to_string(r->RitnummerIntern) + "|" + std::to_string(r->ResultaatCode));
    r->ResultaatCode = 7;
}

extern "C" __attribute__((visibility("default"))) void Z2013_CheckZorvanSoap(vehiclecomm::ZorvanSoapExtensionLink *r)
{
    if (r->SoapAction == 2) {
        // An installation PIN for the terminal named in PinTerminal.
        r->ResultaatCode = text(r->PinTerminal) == "T01" ? 4711 : 0;
        answer(r->ResultaatBericht, r->ResultaatCode ? "SUCCES" : "TERMINAL ONBEKEND");
        return;
    }
    const std::string to = text(r->Ontvanger);
    char where[64];
    std::snprintf(where, sizeof where, "%.1f,%.1f", r->Latitude, r->Longitude);
    answer(r->ResultaatBericht, to == "bekend" ? std::string("SUCCESS")
                                               : "ONBEKEND " + to + " " + text(r->Subject) + " " + where + " "
                                                     + std::to_string(r->MessageKind) + " " + text(r->YOS) + " "
                                                     + text(r->DataConnection));
}
