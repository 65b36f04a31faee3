// SIP messages parsed per second on one core, for the three datagrams the softphone
// sees most: a registrar's digest challenge, an incoming INVITE with SDP and a 200 OK
// that carries a route set. Goal: over 500,000 messages a second.
#include <softphone/sipmessage.h>

#include <benchmark/benchmark.h>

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
    "Content-Length: 262\r\n"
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
    "Content-Length: 120\r\n"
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

void BM_ParseRegisterChallenge(benchmark::State &state) { parse(state, kRegisterChallenge); }
void BM_ParseInviteWithSdp(benchmark::State &state) { parse(state, kInviteWithSdp); }
void BM_ParseOkWithRecordRoute(benchmark::State &state) { parse(state, kOkWithRecordRoute); }

BENCHMARK(BM_ParseRegisterChallenge);
BENCHMARK(BM_ParseInviteWithSdp);
BENCHMARK(BM_ParseOkWithRecordRoute);

} // namespace

BENCHMARK_MAIN();
