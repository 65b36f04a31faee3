#pragma once

// The records the SOAP client plug-in libraries take: our own C ABI, byte for byte. The
// libraries are outside the program, so the layout is fixed here and checked at compile time.
#include <cstddef>
#include <cstdint>

namespace vehiclecomm {

// A length byte followed by the maximum number of Latin-1 bytes; bytes past the length mean
// nothing.
template <int Max>
struct CountedString {
    std::uint8_t length;
    char text[Max];
};

struct ZorvanSoapExtension {
    CountedString<200> Server;
    CountedString<200> DataConnection;
    CountedString<20> TerminalCode;
    CountedString<20> Inlognaam;
    CountedString<20> Paswoord;
    std::int32_t RitnummerIntern;
    std::int32_t RitnummerExtern;
    std::int32_t Wagen;
    std::int32_t Chauffeur;
    std::int32_t Bedrijf;
    std::int32_t Reiziger;
    std::int32_t SoapAction;
    std::uint8_t Silent;
    std::int32_t ResultaatCode;
    CountedString<200> ResultaatBericht;
};

struct ZorvanSoapExtensionLink {
    CountedString<200> Server;
    CountedString<200> DataConnection;
    CountedString<10> YOS;
    CountedString<200> Ontvanger;
    CountedString<200> Subject;
    CountedString<200> Body;
    double Latitude;
    double Longitude;
    std::int32_t SoapAction;
    std::int32_t MessageKind;
    std::uint8_t Silent;
    CountedString<200> Pinserver;
    CountedString<200> PinTCPIP;
    std::int32_t PinTCPPoort;
    CountedString<200> PinTerminal;
    CountedString<200> PinWebAdres;
    std::int32_t ResultaatCode;
    CountedString<200> ResultaatBericht;
};

static_assert(sizeof(ZorvanSoapExtension) == 708);
static_assert(offsetof(ZorvanSoapExtension, DataConnection) == 201);
static_assert(offsetof(ZorvanSoapExtension, TerminalCode) == 402);
static_assert(offsetof(ZorvanSoapExtension, Inlognaam) == 423);
static_assert(offsetof(ZorvanSoapExtension, Paswoord) == 444);
static_assert(offsetof(ZorvanSoapExtension, RitnummerIntern) == 468);
static_assert(offsetof(ZorvanSoapExtension, Reiziger) == 488);
static_assert(offsetof(ZorvanSoapExtension, SoapAction) == 492);
static_assert(offsetof(ZorvanSoapExtension, Silent) == 496);
static_assert(offsetof(ZorvanSoapExtension, ResultaatCode) == 500);
static_assert(offsetof(ZorvanSoapExtension, ResultaatBericht) == 504);

static_assert(sizeof(ZorvanSoapExtensionLink) == 2064);
static_assert(offsetof(ZorvanSoapExtensionLink, YOS) == 402);
static_assert(offsetof(ZorvanSoapExtensionLink, Ontvanger) == 413);
static_assert(offsetof(ZorvanSoapExtensionLink, Subject) == 614);
static_assert(offsetof(ZorvanSoapExtensionLink, Body) == 815);
static_assert(offsetof(ZorvanSoapExtensionLink, Latitude) == 1016);
static_assert(offsetof(ZorvanSoapExtensionLink, Longitude) == 1024);
static_assert(offsetof(ZorvanSoapExtensionLink, SoapAction) == 1032);
static_assert(offsetof(ZorvanSoapExtensionLink, MessageKind) == 1036);
static_assert(offsetof(ZorvanSoapExtensionLink, Silent) == 1040);
static_assert(offsetof(ZorvanSoapExtensionLink, Pinserver) == 1041);
static_assert(offsetof(ZorvanSoapExtensionLink, PinTCPIP) == 1242);
static_assert(offsetof(ZorvanSoapExtensionLink, PinTCPPoort) == 1444);
static_assert(offsetof(ZorvanSoapExtensionLink, PinTerminal) == 1448);
static_assert(offsetof(ZorvanSoapExtensionLink, PinWebAdres) == 1649);
static_assert(offsetof(ZorvanSoapExtensionLink, ResultaatCode) == 1852);
static_assert(offsetof(ZorvanSoapExtensionLink, ResultaatBericht) == 1856);

// The entries: one argument, the record's address; they answer in the record.
extern "C" {
using Z2011_CheckZorvanSoap_t = void (*)(ZorvanSoapExtension *);
using Z2013_CheckZorvanSoap_t = void (*)(ZorvanSoapExtensionLink *);
}

} // namespace vehiclecomm
