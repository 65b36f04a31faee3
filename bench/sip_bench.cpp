// SIP messages parsed per second on one core, for the three datagrams the softphone
// sees most: a registrar's digest challenge, an incoming INVITE with SDP and a 200 OK
// that carries a route set. Goal: over 500,000 messages a second. Beside the program's
// parser, in the same binary so their ratio holds on a busy machine: a plain reference
// parser (one pass, header names and values as views, the digest parameters split) and,
// when it was found at build time, libosip2's parser.
#include <softphone/sip/sipmessage.h>

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#ifdef ZORVAN_BENCH_OSIP
#include <osipparser2/osip_parser.h>
#endif

namespace {

const QByteArray kRegisterChallenge =
    "SIP/2.0 401 Unauthorized\r\n"
    "Via: SIP/2.0/UDP 192.168.1.20:5075;rport=5075;branch=z9hG4bK6D2A1F93C0;received=84.1.2.3\r\n"
    "From: <sip:1001@pbx.example.nl>;tag=6D2A1F93C\r\n"
    "To: <sip:1001@pbx.example.nl>;tag=as4d1e7c2a\r\n"
    "Call-ID: 8C1F0A6E2B7D4C9A9E3F5B1D7A2C6E40\r\n"
    "CSeq: 12 REGISTER\r\n"
    "Server: Asterisk PBX 18.10.0\r\n"
    "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, SUBSCRIBE, NOTIFY, INFO, PUBLISH, MESSAGE\r\n"
    "Supported: replaces, timer\r\n"
    "WWW-Authenticate: Digest algorithm=MD5, realm=\"asterisk\", nonce=\"3f2a8c41\", opaque=\"5ac1d2\", "
    "qop=\"auth\"\r\n"
    "Content-Length: 0\r\n\r\n";

const QByteArray kInviteWithSdp =
    "INVITE sip:1001@192.168.1.20:5075 SIP/2.0\r\n"
    "Via: SIP/2.0/UDP 192.168.1.1:5060;branch=z9hG4bK0a1b2c3d;rport\r\n"
    "Max-Forwards: 70\r\n"
    "From: \"0612345678\" <sip:0612345678@pbx.example.nl>;tag=as58f4201b\r\n"
    "To: <sip:1001@192.168.1.20:5075>\r\n"
    "Contact: <sip:0612345678@192.168.1.1:5060>\r\n"
    "Call-ID: 3c26700b1f4e6a2f@192.168.1.1\r\n"
    "CSeq: 102 INVITE\r\n"
    "User-Agent: Asterisk PBX 18.10.0\r\n"
    "Date: Mon, 14 Dec 2026 09:00:00 GMT\r\n"
    "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, SUBSCRIBE, NOTIFY, INFO, PUBLISH, MESSAGE\r\n"
    "Supported: replaces, timer\r\n"
    "Content-Type: application/sdp\r\n"
    "Content-Length: 281\r\n"
    "\r\n"
    "v=0\r\n"
    "o=root 1811577262 1811577262 IN IP4 192.168.1.1\r\n"
    "s=Asterisk PBX 18.10.0\r\n"
    "c=IN IP4 192.168.1.1\r\n"
    "t=0 0\r\n"
    "m=audio 13456 RTP/AVP 8 0 3 101\r\n"
    "a=rtpmap:8 PCMA/8000\r\n"
    "a=rtpmap:0 PCMU/8000\r\n"
    "a=rtpmap:3 GSM/8000\r\n"
    "a=rtpmap:101 telephone-event/8000\r\n"
    "a=fmtp:101 0-16\r\n"
    "a=ptime:20\r\n"
    "a=sendrecv\r\n";

const QByteArray kOkWithRecordRoute =
    "SIP/2.0 200 OK\r\n"
    "Via: SIP/2.0/UDP 192.168.1.20:5075;rport=5075;branch=z9hG4bK1A2B3C4D5E;received=84.1.2.3\r\n"
    "Record-Route: <sip:10.0.0.1;lr;ftag=as58f4201b>, <sip:10.0.0.2;lr>\r\n"
    "Record-Route: <sip:proxy.example.nl;lr>\r\n"
    "From: <sip:1001@pbx.example.nl>;tag=7E21A0C3F\r\n"
    "To: <sip:2002@pbx.example.nl>;tag=as1f2e3d4c\r\n"
    "Call-ID: 5B7E9A1C3D2F4E6A8B0C1D2E3F4A5B6C\r\n"
    "CSeq: 14 INVITE\r\n"
    "Contact: <sip:2002@10.0.0.7:5062;transport=udp>\r\n"
    "Content-Type: application/sdp\r\n"
    "Content-Length: 102\r\n"
    "\r\n"
    "v=0\r\n"
    "o=- 1 1 IN IP4 10.0.0.7\r\n"
    "s=-\r\n"
    "c=IN IP4 10.0.0.7\r\n"
    "t=0 0\r\n"
    "m=audio 40000 RTP/AVP 8 101\r\n"
    "a=sendrecv\r\n";

void parse(benchmark::State &state, const QByteArray &datagram)
{
    for (auto _ : state) {
        softphone::TSipMessage message(datagram);
        benchmark::DoNotOptimize(message);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * datagram.size());
}

// The least a parser does: the start line, each header as name and value views, the
// digest parameters of a challenge as views, and the body.
struct PlainMessage {
    std::string_view startLine, body;
    std::array<std::pair<std::string_view, std::string_view>, 48> headers;
    std::array<std::pair<std::string_view, std::string_view>, 8> digest;
    int headerCount = 0, digestCount = 0;
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

void plainParse(std::string_view text, PlainMessage &m)
{
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 2;
        if (first) {
            m.startLine = line;
            first = false;
            continue;
        }
        if (line.empty()) {
            m.body = pos < text.size() ? text.substr(pos) : std::string_view();
            return;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || m.headerCount == int(m.headers.size()))
            continue;
        const std::string_view name = trimmed(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        m.headers[m.headerCount++] = {name, value};
        if (name.size() == 16 && (name[0] == 'W' || name[0] == 'w') && value.substr(0, 7) == "Digest ") {
            std::string_view rest = value.substr(7);
            while (!rest.empty() && m.digestCount < int(m.digest.size())) {
                const size_t eq = rest.find('=');
                if (eq == std::string_view::npos)
                    break;
                const std::string_view key = trimmed(rest.substr(0, eq));
                rest.remove_prefix(eq + 1);
                std::string_view val;
                if (!rest.empty() && rest.front() == '"') {
                    const size_t close = rest.find('"', 1);
                    val = rest.substr(1, close == std::string_view::npos ? rest.size() : close - 1);
                    rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 1);
                } else {
                    val = rest.substr(0, rest.find(','));
                    rest.remove_prefix(val.size());
                }
                m.digest[m.digestCount++] = {key, trimmed(val)};
                const size_t comma = rest.find(',');
                rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
            }
        }
    }
}

void plain(benchmark::State &state, const QByteArray &datagram)
{
    for (auto _ : state) {
        PlainMessage m;
        plainParse(std::string_view(datagram.constData(), size_t(datagram.size())), m);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * datagram.size());
}

#ifdef ZORVAN_BENCH_OSIP
void osip(benchmark::State &state, const QByteArray &datagram)
{
    static const bool ready = parser_init() == 0;
    if (!ready) {
        state.SkipWithError("libosip2 did not start");
        return;
    }
    for (auto _ : state) {
        osip_message_t *message = nullptr;
        osip_message_init(&message);
        if (osip_message_parse(message, datagram.constData(), size_t(datagram.size())) != 0)
            state.SkipWithError("libosip2 refused the message");
        benchmark::DoNotOptimize(message);
        osip_message_free(message);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * datagram.size());
}
#endif

const int registered = [] {
    const std::pair<const char *, const QByteArray *> messages[] = {
        {"401_challenge", &kRegisterChallenge}, {"invite_sdp", &kInviteWithSdp}, {"200_record_route", &kOkWithRecordRoute}};
    for (const auto &[name, datagram] : messages) {
        benchmark::RegisterBenchmark((std::string("SipParse/program/") + name).c_str(), parse, *datagram);
        benchmark::RegisterBenchmark((std::string("SipParse/plain/") + name).c_str(), plain, *datagram);
#ifdef ZORVAN_BENCH_OSIP
        benchmark::RegisterBenchmark((std::string("SipParse/libosip2/") + name).c_str(), osip, *datagram);
#endif
    }
    return 0;
}();

} // namespace
