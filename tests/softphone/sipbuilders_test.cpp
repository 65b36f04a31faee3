#include <softphone/media/codecs.h>
#include <softphone/sip/sipbuilders.h>
#include <softphone/sip/sipmessage.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace softphone;

namespace {

// The lines of a datagram, each ending in CR LF, then the blank line and the body.
QString datagram(std::initializer_list<const char *> lines, const QString &body = QString())
{
    QString text;
    for (const char *line : lines)
        text += QString::fromLatin1(line) + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\n") + body;
}

std::shared_ptr<TAccount> testAccount()
{
    auto a = std::make_shared<TAccount>(QString(), QStringLiteral("10.0.0.1"), QStringLiteral("1001"),
                                        QStringLiteral("secret"), QString());
    a->SetServer(QStringLiteral("pbx"));
    a->SetLocalIP(QStringLiteral("10.0.0.9"));
    a->SetLocalPort(5075);
    a->SetTag(QStringLiteral("TAG123456"));
    a->SetBranch(QStringLiteral("z9hG4bKABCDEF1234"));
    a->SetCallID(QStringLiteral("CALLID0123"));
    a->SetLocalSeqNum(7);
    a->SetRealm(QStringLiteral("pbx-realm"));
    a->SetNonce(QStringLiteral("N0NCE"));
    return a;
}

SipCallValues testCall(const SipAccountPtr &account)
{
    SipCallValues c;
    c.Account = account;
    c.RemoteURI = QStringLiteral("sip:2002@pbx");
    c.RemoteTarget = QStringLiteral("sip:2002@10.0.0.2:5060");
    c.LocalURI = QStringLiteral("sip:1001@10.0.0.9:5075");
    c.LocalTag = QStringLiteral("LTAG");
    c.RemoteTag = QStringLiteral("RTAG");
    c.Branch = QStringLiteral("z9hG4bKCALLBR");
    c.CallID = QStringLiteral("CALL-1");
    c.LocalSeqNum = 12;
    c.RemoteSeqNum = 101;
    c.RemoteUser = QStringLiteral("2002");
    c.SessionID = 111;
    c.SessionNo = 222;
    c.LocalRtpPort = 22000;
    c.Codec = 8;
    c.Realm = QStringLiteral("pbx-realm");
    c.Nonce = QStringLiteral("N0NCE");
    c.Res = QStringLiteral("407");
    return c;
}

const QByteArray kReceivedRequest = "OPTIONS sip:1001@10.0.0.9:5075 SIP/2.0\r\n"
                                    "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKsrv\r\n"
                                    "Record-Route: <sip:10.0.0.1;lr>\r\n"
                                    "From: <sip:pbx@10.0.0.1>;tag=ft\r\n"
                                    "To: <sip:1001@10.0.0.9>\r\n"
                                    "Call-ID: opt-1\r\n"
                                    "CSeq: 44 OPTIONS\r\n"
                                    "Content-Length: 0\r\n\r\n";

const QString kOffer = QStringLiteral("v=0\r\no=- 111 222 IN IP4 10.0.0.9\r\ns=Kavri Zorvan\r\nc=IN IP4 10.0.0.9\r\n"
                                      "t=0 0\r\nm=audio 22000 RTP/AVP 0 8 3 101\r\n"
                                      "a=rtpmap:101 telephone-event/8000\r\na=fmtp:101 0-15\r\na=ptime:20\r\n"
                                      "a=sendrecv\r\n");

struct TextCase {
    const char *name;
    std::function<QString()> build;
    QString expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}


std::vector<TextCase> textCases()
{
    std::vector<TextCase> cases;
    cases.push_back({"register", [] { return GetRegisterRequest(*testAccount()); },
                     datagram({"REGISTER sip:pbx SIP/2.0",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKABCDEF1234",
                               "From: <sip:1001@pbx>;tag=TAG123456", "To: <sip:1001@pbx>", "Call-ID: CALLID0123",
                               "CSeq: 7 REGISTER", "Contact: <sip:1001@10.0.0.9:5075>;expires=3600;q=0.90",
                               "User-Agent: SipClient 2.99",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Max-Forwards: 70", "Expires: 3600", "Content-Length: 0"})});
    cases.push_back({"register_with_name_and_mapped_address",
                     [] {
                         auto a = testAccount();
                         a->SetName(QStringLiteral("Office"));
                         a->SetMappedLocalIP(QStringLiteral("84.1.2.3"));
                         a->SetExpires(3000);
                         return GetRegisterRequest(*a);
                     },
                     datagram({"REGISTER sip:pbx SIP/2.0",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKABCDEF1234",
                               "From: \"Office\" <sip:1001@pbx>;tag=TAG123456", "To: \"Office\" <sip:1001@pbx>",
                               "Call-ID: CALLID0123", "CSeq: 7 REGISTER",
                               "Contact: <sip:1001@84.1.2.3:5075>;expires=3000;q=0.90",
                               "User-Agent: SipClient 2.99",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Max-Forwards: 70", "Expires: 3000", "Content-Length: 0"})});
    cases.push_back({"unregister", [] { return GetUnRegisterRequest(*testAccount()); },
                     datagram({"REGISTER sip:pbx SIP/2.0",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKABCDEF1234",
                               "From: <sip:1001@pbx>;tag=TAG123456", "To: <sip:1001@pbx>", "Call-ID: CALLID0123",
                               "CSeq: 7 REGISTER", "Contact: *",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Max-Forwards: 70", "Expires: 0", "Content-Length: 0"})});
    cases.push_back({"register_credentials_without_qop",
                     [] {
                         auto a = testAccount();
                         a->SetRes(QStringLiteral("401"));
                         return GetAutRegisterRequest(*a);
                     },
                     datagram({"REGISTER sip:pbx SIP/2.0",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKABCDEF1234",
                               "From: <sip:1001@pbx>;tag=TAG123456", "To: <sip:1001@pbx>", "Call-ID: CALLID0123",
                               "User-Agent: SipClient 2.99", "CSeq: 7 REGISTER",
                               "Contact: <sip:1001@10.0.0.9:5075>;expires=3600;q=0.90",
                               "Authorization: Digest username=\"1001\",realm=\"pbx-realm\",nonce=\"N0NCE\","
                               "uri=\"sip:pbx\",response=\"5116cb9fa0a3dd1606c25aed1ad7d69c\",opaque=\"\","
                               "algorithm=MD5",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Max-Forwards: 70", "Expires: 3600", "Content-Length: 0"})});
    cases.push_back({"register_credentials_qop_and_opaque",
                     [] {
                         auto a = testAccount();
                         a->SetRes(QStringLiteral("407"));
                         a->SetQop(QStringLiteral("auth"));
                         a->SetOpaque(QStringLiteral("X"));
                         return GetAutRegisterRequest(*a);
                     },
                     datagram({"REGISTER sip:pbx SIP/2.0",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKABCDEF1234",
                               "From: <sip:1001@pbx>;tag=TAG123456", "To: <sip:1001@pbx>", "Call-ID: CALLID0123",
                               "User-Agent: SipClient 2.99", "CSeq: 7 REGISTER",
                               "Contact: <sip:1001@10.0.0.9:5075>;expires=3600;q=0.90",
                               "Proxy-Authorization: Digest username=\"1001\",realm=\"pbx-realm\",nonce=\"N0NCE\","
                               "uri=\"sip:pbx\",response=\"1f14af735eded80243f5a3709312f17e\",qop=auth,"
                               "cnonce=\"X\",nc=00000001,opaque=\"X\",algorithm=MD5",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Max-Forwards: 70", "Expires: 3600", "Content-Length: 0"})});
    cases.push_back({"unregister_credentials_qop",
                     [] {
                         auto a = testAccount();
                         a->SetRes(QStringLiteral("401"));
                         a->SetQop(QStringLiteral("auth"));
                         a->SetOpaque(QStringLiteral("X"));
                         return GetAutUnRegisterRequest(*a);
                     },
                     datagram({"REGISTER sip:pbx SIP/2.0",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKABCDEF1234",
                               "From: <sip:1001@pbx>;tag=TAG123456", "To: <sip:1001@pbx>", "Call-ID: CALLID0123",
                               "CSeq: 7 REGISTER", "Contact: *",
                               "Authorization: Digest username=\"1001\",realm=\"pbx-realm\",nonce=\"N0NCE\","
                               "uri=\"sip:pbx\",response=\"1f14af735eded80243f5a3709312f17e\",qop=\"auth\","
                               "cnonce=\"X\",nc=00000001,opaque=\"X\",algorithm=MD5",
                               "Max-Forwards: 70", "Expires: 0", "Content-Length: 0"})});
    cases.push_back({"invite_without_remote_tag",
                     [] {
                         SipCallValues c = testCall(testAccount());
                         c.RemoteTag.clear();
                         return GetInviteRequest(c, {0, 8, 3});
                     },
                     datagram({"INVITE sip:2002@pbx SIP/2.0", "From: <sip:1001@pbx>;tag=LTAG", "To: <sip:2002@pbx>",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKCALLBR", "CSeq: 12 INVITE",
                               "Call-ID: CALL-1",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Contact: <sip:1001@10.0.0.9:5075>", "Max-Forwards: 70",
                               "Content-Type: application/sdp", "Content-Length: 185"},
                              kOffer)});
    cases.push_back({"reinvite_for_hold",
                     [] {
                         SipCallValues c = testCall(testAccount());
                         c.Direction = QStringLiteral("sendonly");
                         c.SessionNo = 223;
                         return GetInviteRequest(c, {0});
                     },
                     datagram({"INVITE sip:2002@pbx SIP/2.0", "From: <sip:1001@pbx>;tag=LTAG",
                               "To: <sip:2002@pbx>;tag=RTAG",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKCALLBR", "CSeq: 12 INVITE",
                               "Call-ID: CALL-1",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Contact: <sip:1001@10.0.0.9:5075>", "Max-Forwards: 70",
                               "Content-Type: application/sdp", "Content-Length: 180"},
                              QStringLiteral("v=0\r\no=- 111 223 IN IP4 10.0.0.9\r\ns=Kavri Zorvan\r\n"
                                             "c=IN IP4 0.0.0.0\r\nt=0 0\r\nm=audio 22000 RTP/AVP 0 101\r\n"
                                             "a=rtpmap:101 telephone-event/8000\r\na=fmtp:101 0-15\r\n"
                                             "a=ptime:20\r\na=sendonly\r\n"))});
    cases.push_back({"invite_credentials_qop_and_opaque",
                     [] {
                         SipCallValues c = testCall(testAccount());
                         c.RemoteTag.clear();
                         c.Qop = QStringLiteral("auth");
                         c.Opaque = QStringLiteral("X");
                         return GetAutInviteRequest(c, {0, 8, 3});
                     },
                     datagram({"INVITE sip:2002@pbx SIP/2.0", "From: <sip:1001@pbx>;tag=LTAG", "To: <sip:2002@pbx>",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKCALLBR", "CSeq: 12 INVITE",
                               "Call-ID: CALL-1",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Contact: <sip:1001@10.0.0.9:5075>", "Max-Forwards: 70",
                               "Proxy-Authorization: Digest username=\"1001\",realm=\"pbx-realm\",nonce=\"N0NCE\","
                               "uri=\"sip:2002@pbx\",response=\"7c61ec3bacf729c744f119b38a5cba9e\",qop=\"auth\","
                               "cnonce=\"X\",nc=00000001,opaque=\"X\",algorithm=MD5",
                               "Content-Type: application/sdp", "Content-Length: 185"},
                              kOffer)});
    cases.push_back({"ack_of_an_answer",
                     [] {
                         return GetAckResponse(TSipMessage("SIP/2.0 486 Busy here\r\n"
                                                           "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=z9hG4bKb\r\n"
                                                           "From: <sip:1001@pbx>;tag=LTAG\r\n"
                                                           "To: <sip:2002@pbx>;tag=RT\r\n"
                                                           "Call-ID: CALL-1\r\nCSeq: 12 INVITE\r\n\r\n"));
                     },
                     datagram({"ACK sip:2002@pbx SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=z9hG4bKb",
                               "Max-Forwards: 70", "From: <sip:1001@pbx>;tag=LTAG", "To: <sip:2002@pbx>;tag=RT",
                               "Call-ID: CALL-1", "CSeq: 12 ACK", "Content-Length: 0"})});
    cases.push_back({"ack_of_a_2xx_never_challenged",
                     [] {
                         SipCallValues c = testCall(testAccount());
                         c.Realm.clear();
                         c.Nonce.clear();
                         c.Res.clear();
                         c.RouteSet = {QStringLiteral("<sip:p1;lr>"), QStringLiteral("<sip:p2;lr>")};
                         return GetInviteOkAckResponse(
                             c, TSipMessage("SIP/2.0 200 OK\r\n"
                                            "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=z9hG4bKb\r\n"
                                            "From: <sip:1001@pbx>;tag=LTAG\r\nTo: <sip:2002@pbx>;tag=RT\r\n"
                                            "Call-ID: CALL-1\r\nCSeq: 12 INVITE\r\n"
                                            "Contact: <sip:2002@10.0.0.2:5062>\r\n\r\n"));
                     },
                     datagram({"ACK sip:2002@10.0.0.2:5062 SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=z9hG4bKb",
                               "Max-Forwards: 70", "From: <sip:1001@pbx>;tag=LTAG", "To: <sip:2002@pbx>;tag=RT",
                               "Route: <sip:p1;lr>", "Route: <sip:p2;lr>", "Call-ID: CALL-1",
                               "Contact: <sip:1001@10.0.0.9:5075>", "CSeq: 12 ACK",
                               "Proxy-Authorization: Digest username=\"1001\",realm=\"\",nonce=\"\","
                               "uri=\"sip:2002@pbx\",response=\"55f0b02e3e2bb7abe1454694dd969a6d\",algorithm=MD5",
                               "Content-Length: 0"})});
    cases.push_back({"bye_with_routes",
                     [] {
                         SipCallValues c = testCall(testAccount());
                         c.RouteSet = {QStringLiteral("<sip:p1;lr>")};
                         return GetByeRequest(c);
                     },
                     datagram({"BYE sip:2002@10.0.0.2:5060 SIP/2.0",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=z9hG4bKCALLBR", "Route: <sip:p1;lr>",
                               "To: <sip:2002@pbx>;tag=RTAG", "From: <sip:1001@10.0.0.9:5075>;tag=LTAG",
                               "Call-ID: CALL-1", "Max-Forwards: 70", "CSeq: 12 BYE", "Content-Length: 0"})});
    cases.push_back({"cancel_without_stored_via",
                     [] { return GetCancelRequest(testCall(testAccount())); },
                     datagram({"CANCEL sip:2002@pbx SIP/2.0",
                               "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=z9hG4bKCALLBR;rport",
                               "From: <sip:1001@10.0.0.9:5075>;tag=LTAG", "To: <sip:2002@pbx>", "Call-ID: CALL-1",
                               "CSeq: 12 CANCEL",
                               "Proxy-Authorization: Digest username=\"1001\",realm=\"pbx-realm\",nonce=\"N0NCE\","
                               "uri=\"sip:2002@pbx\",response=\"27103a409296d74be7a2884b013aa846\",algorithm=MD5",
                               "Max-Forwards: 70", "Content-Length: 0"})});
    cases.push_back({"cancel_repeats_the_via_of_the_trying",
                     [] {
                         SipCallValues c = testCall(testAccount());
                         c.Res = QStringLiteral("401");
                         c.Via = QStringLiteral("Via: SIP/2.0/UDP 10.0.0.9:5075;rport=5075;branch=z9hG4bKt\r\n");
                         return GetCancelRequest(c);
                     },
                     datagram({"CANCEL sip:2002@pbx SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;rport=5075;branch=z9hG4bKt",
                               "From: <sip:1001@10.0.0.9:5075>;tag=LTAG", "To: <sip:2002@pbx>", "Call-ID: CALL-1",
                               "CSeq: 12 CANCEL",
                               "Authorization: Digest username=\"1001\",realm=\"pbx-realm\",nonce=\"N0NCE\","
                               "uri=\"sip:2002@pbx\",response=\"27103a409296d74be7a2884b013aa846\",algorithm=MD5",
                               "Max-Forwards: 70", "Content-Length: 0"})});
    cases.push_back({"refer", [] { return GetTransferRequest(testCall(testAccount()), QStringLiteral("3003")); },
                     datagram({"REFER sip:2002@pbx SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=z9hG4bKCALLBR;rport",
                               "From: <sip:1001@10.0.0.9:5075>;tag=LTAG", "To: <sip:2002@pbx>;tag=RTAG",
                               "Call-ID: CALL-1", "Refer-To: <sip:3003@pbx>", "Referred-By: <sip:1001@10.0.0.9:5075>",
                               "Contact: <sip:1001@10.0.0.9:5075>", "CSeq: 12 REFER", "Content-Length: 0"})});
    cases.push_back({"refer_to_an_address_names_it_as_it_stands",
                     [] { return GetTransferRequest(testCall(testAccount()), QStringLiteral("3003@pbx2.example")); },
                     datagram({"REFER sip:2002@pbx SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=z9hG4bKCALLBR;rport",
                               "From: <sip:1001@10.0.0.9:5075>;tag=LTAG", "To: <sip:2002@pbx>;tag=RTAG",
                               "Call-ID: CALL-1", "Refer-To: <sip:3003@pbx2.example>",
                               "Referred-By: <sip:1001@10.0.0.9:5075>", "Contact: <sip:1001@10.0.0.9:5075>",
                               "CSeq: 12 REFER", "Content-Length: 0"})});
    cases.push_back({"refer_with_credentials",
                     [] { return GetAutTransferRequest(testCall(testAccount()), QStringLiteral("3003")); },
                     datagram({"REFER sip:2002@pbx SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=z9hG4bKCALLBR;rport",
                               "From: <sip:1001@10.0.0.9:5075>;tag=LTAG", "To: <sip:2002@pbx>;tag=RTAG",
                               "Call-ID: CALL-1",
                               "Proxy-Authorization: Digest username=\"1001\",realm=\"pbx-realm\",nonce=\"N0NCE\","
                               "uri=\"sip:2002@pbx\",response=\"465302453a328e6f61e50b8c6bbe6542\",algorithm=MD5",
                               "Refer-To: <sip:3003@pbx>", "Referred-By: <sip:1001@10.0.0.9:5075>",
                               "Contact: <sip:1001@10.0.0.9:5075>", "CSeq: 12 REFER", "Content-Length: 0"})});
    cases.push_back({"text_message_loses_one_line_end",
                     [] {
                         return GetTextMessageRequest(*testAccount(), QStringLiteral("2002"),
                                                      QStringLiteral("Rit klaar\r\n"), QStringLiteral("MSG-1"))
                             .replace(QRegularExpression(QStringLiteral("branch=z9hG4bK[0-9A-F]{10}")),
                                      QStringLiteral("branch=B"));
                     },
                     datagram({"MESSAGE sip:2002@pbx SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;rport;branch=B",
                               "From: <sip:1001@pbx>;tag=TAG123456", "To: <sip:2002@pbx>", "Call-ID: MSG-1",
                               "CSeq: 7 MESSAGE", "Contact: <sip:1001@10.0.0.9:5075>",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Max-Forwards: 70", "Content-Type: text/plain", "Content-Length: 9"},
                              QStringLiteral("Rit klaar"))});
    cases.push_back({"text_message_with_credentials",
                     [] {
                         auto a = testAccount();
                         a->SetIMText(QStringLiteral("Hallo\r\n"));
                         return GetAutTextMessageRequest(
                             TSipMessage("SIP/2.0 407 Proxy Authentication Required\r\n"
                                         "Via: SIP/2.0/UDP 10.0.0.9:5075;rport=5075;branch=z9hG4bKm\r\n"
                                         "Record-Route: <sip:p1;lr>\r\n"
                                         "Call-ID: MSG-1\r\nCSeq: 7 MESSAGE\r\n"
                                         "Proxy-Authenticate: Digest realm=\"pbx-realm\", nonce=\"N0NCE\"\r\n\r\n"),
                             *a, QStringLiteral("2002"));
                     },
                     datagram({"MESSAGE sip:2002@pbx SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;rport=5075;branch=z9hG4bKm",
                               "From: <sip:1001@pbx>;tag=TAG123456", "To: <sip:2002@pbx>", "Call-ID: MSG-1",
                               "Record-Route: <sip:p1;lr>", "CSeq: 7 MESSAGE",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Contact: <sip:1001@10.0.0.9:5075>", "Max-Forwards: 70",
                               "Proxy-Authorization: Digest username=\"1001\",realm=\"pbx-realm\",nonce=\"N0NCE\","
                               "uri=\"sip:2002@pbx\",response=\"9e1596ed63cd166dc53cac56a5ca26bf\",algorithm=MD5",
                               "Content-Type: text/plain", "Content-Length: 5"},
                              QStringLiteral("Hallo"))});
    cases.push_back({"status_response_swaps_to_and_from",
                     [] { return GetStatusResponse(TSipMessage(kReceivedRequest), QStringLiteral("180 Ringing")); },
                     datagram({"SIP/2.0 180 Ringing", "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKsrv",
                               "To: <sip:1001@10.0.0.9>", "From: <sip:pbx@10.0.0.1>;tag=ft",
                               "Record-Route: <sip:10.0.0.1;lr>", "Call-ID: opt-1", "CSeq: 44 OPTIONS",
                               "Content-Length: 0"})});
    cases.push_back({"ok_response", [] { return GetOkResponse(TSipMessage(kReceivedRequest)); },
                     datagram({"SIP/2.0 200 OK", "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKsrv",
                               "From: <sip:pbx@10.0.0.1>;tag=ft", "To: <sip:1001@10.0.0.9>",
                               "Record-Route: <sip:10.0.0.1;lr>", "Call-ID: opt-1", "CSeq: 44 OPTIONS",
                               "Content-Length: 0"})});
    cases.push_back({"options_ok_response", [] { return GetOptionsOkResponse(TSipMessage(kReceivedRequest)); },
                     datagram({"SIP/2.0 200 OK", "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKsrv",
                               "To: <sip:1001@10.0.0.9>", "From: <sip:pbx@10.0.0.1>;tag=ft",
                               "Record-Route: <sip:10.0.0.1;lr>", "CSeq: 44 OPTIONS", "Accept: application/sdp",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Call-ID: opt-1", "Content-Length: 0"})});
    cases.push_back({"not_acceptable", [] { return GetNotAcceptableResponse(TSipMessage(kReceivedRequest)); },
                     datagram({"SIP/2.0 488 Not Acceptable Here", "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKsrv",
                               "From: <sip:pbx@10.0.0.1>;tag=ft", "To: <sip:1001@10.0.0.9>", "Call-ID: opt-1",
                               "CSeq: 44 OPTIONS", "Content-Length: 0"})});
    return cases;
}

std::vector<TextCase> incomingCallCases()
{
    const auto incoming = [] {
        SipCallValues c = testCall(testAccount());
        c.Via = QStringLiteral("Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKin\r\n");
        c.RouteSet = {QStringLiteral("<sip:10.0.0.1;lr>")};
        c.FromLine = QStringLiteral("From: <sip:2002@pbx>;tag=RTAG");
        c.ToLine = QStringLiteral("To: <sip:1001@pbx>");
        return c;
    };
    std::vector<TextCase> cases;
    cases.push_back({"busy", [=] { return GetInviteErrorResponse(incoming(), QStringLiteral("486 Busy here")); },
                     datagram({"SIP/2.0 486 Busy here", "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKin",
                               "To: <sip:1001@10.0.0.9:5075>;tag=LTAG", "From: <sip:2002@pbx>;tag=RTAG",
                               "Record-Route: <sip:10.0.0.1;lr>", "Call-ID: CALL-1", "CSeq: 101 INVITE",
                               "Content-Length: 0"})});
    cases.push_back({"redirect", [=] { return GetRedirectResponse(incoming(), QStringLiteral("2002")); },
                     datagram({"SIP/2.0 302 Moved Temporarily", "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKin",
                               "To: <sip:1001@10.0.0.9:5075>;tag=LTAG", "From: <sip:2002@pbx>;tag=RTAG",
                               "Record-Route: <sip:10.0.0.1;lr>", "Call-ID: CALL-1", "CSeq: 101 INVITE",
                               "Contact: <sip:2002@pbx>",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Content-Length: 0"})});
    cases.push_back({"redirect_to_an_address", [=] { return GetRedirectResponse(incoming(), QStringLiteral("2002@pbx2")); },
                     datagram({"SIP/2.0 302 Moved Temporarily", "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKin",
                               "To: <sip:1001@10.0.0.9:5075>;tag=LTAG", "From: <sip:2002@pbx>;tag=RTAG",
                               "Record-Route: <sip:10.0.0.1;lr>", "Call-ID: CALL-1", "CSeq: 101 INVITE",
                               "Contact: <sip:2002@pbx2>",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Content-Length: 0"})});
    cases.push_back({"invite_ok_names_one_codec", [=] { return GetInviteOkResponse(incoming()); },
                     datagram({"SIP/2.0 200 OK", "Via: SIP/2.0/UDP 10.0.0.1:5060;branch=z9hG4bKin",
                               "To: <sip:1001@pbx>;tag=LTAG", "From: <sip:2002@pbx>;tag=RTAG",
                               "Record-Route: <sip:10.0.0.1;lr>", "Call-ID: CALL-1", "CSeq: 101 INVITE",
                               "Contact: <sip:1001@10.0.0.9:5075>",
                               "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE",
                               "Content-Type: application/sdp", "Content-Length: 169"},
                              QStringLiteral("v=0\r\no=- 111 222 IN IP4 10.0.0.9\r\ns=Kavri Zorvan\r\n"
                                             "c=IN IP4 10.0.0.9\r\nt=0 0\r\nm=audio 22000 RTP/AVP 8 101\r\n"
                                             "a=rtpmap:101 telephone-event/8000\r\na=fmtp:101 0-16\r\n"
                                             "a=sendrecv\r\n"))});
    cases.push_back({"dtmf_info",
                     [=] {
                         return GetDtmfInfo(incoming(), QStringLiteral("5"))
                             .replace(QRegularExpression(QStringLiteral("branch=z9hG4bK[0-9A-F]{10}")),
                                      QStringLiteral("branch=B"));
                     },
                     datagram({"INFO sip:2002@10.0.0.2:5060 SIP/2.0", "Via: SIP/2.0/UDP 10.0.0.9:5075;branch=B",
                               "Record-Route: <sip:10.0.0.1;lr>", "From: <sip:1001@10.0.0.9:5075>;tag=LTAG",
                               "To: <sip:2002@pbx>;tag=RTAG", "Call-ID: CALL-1", "CSeq: 12 INFO", "Max-Forwards: 70",
                               "Contact: <sip:1001@10.0.0.9:5075>", "Content-Type: application/dtmf-relay",
                               "Content-Length: 26"},
                              QStringLiteral("Signal= 5\r\nDuration= 160\r\n"))});
    return cases;
}

class BuildText : public testing::TestWithParam<TextCase> {};

TEST_P(BuildText, IsByteExact)
{
    EXPECT_EQ(GetParam().build().toStdString(), GetParam().expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Requests, BuildText, testing::ValuesIn(textCases()),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(IncomingCall, BuildText, testing::ValuesIn(incomingCallCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// A dynamic payload type (Speex, 110) is named by its rtpmap line in the offer and the
// answer; the static ones need none.
TEST(SipBuilders, DynamicPayloadTypesCarryTheirRtpMap)
{
    SipCallValues c = testCall(testAccount());
    const QString offer = GetInviteRequest(c, {0, 8, 3, kPayloadSpeex});
    EXPECT_TRUE(offer.contains(QStringLiteral("m=audio 22000 RTP/AVP 0 8 3 110 101\r\n"
                                              "a=rtpmap:110 speex/8000\r\na=rtpmap:101 telephone-event/8000\r\n")))
        << offer.toStdString();
    const qsizetype body = offer.indexOf(QStringLiteral("\r\n\r\n")) + 4;
    EXPECT_TRUE(offer.contains(QStringLiteral("Content-Length: %1\r\n").arg(offer.size() - body)));
    EXPECT_EQ(offer.count(QStringLiteral("a=rtpmap:")), 2);

    c.Codec = kPayloadSpeex;
    EXPECT_TRUE(GetInviteOkResponse(c).contains(
        QStringLiteral("m=audio 22000 RTP/AVP 110 101\r\na=rtpmap:110 speex/8000\r\n")));
    c.Codec = kPayloadPCMA;
    EXPECT_FALSE(GetInviteOkResponse(c).contains(QStringLiteral("a=rtpmap:8")));
}

TEST(SipBuilders, Identifiers)
{
    const QRegularExpression guid(QStringLiteral("^[0-9A-F]{32}$"));
    EXPECT_TRUE(guid.match(NewStrGuid()).hasMatch());
    EXPECT_NE(NewStrGuid(), NewStrGuid());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^z9hG4bK[0-9A-F]{10}$")).match(GenerateBranch()).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{9}$")).match(GenerateTag()).hasMatch());
}

TEST(SipBuilders, DigestOfAuthIntCoversTheBody)
{
    EXPECT_EQ(AutResponse("INVITE", "2002", "pbx", "1001", "pbx-realm", "secret", "auth-int", "N0NCE", "X", "body"),
              "0faca595eca955c595612dcb4bff8f67");
}

TEST(SipBuilders, QopWithoutOpaqueMakesAClientNonceAndKeepsIt)
{
    auto a = testAccount();
    a->SetRes(QStringLiteral("401"));
    a->SetQop(QStringLiteral("auth"));
    const QString text = GetAutRegisterRequest(*a);
    const QString cnonce = a->GetOpaque();
    ASSERT_EQ(cnonce.size(), 32);
    const QString response = AutResponse("REGISTER", "", "pbx", "1001", "pbx-realm", "secret", "auth", "N0NCE",
                                         cnonce, "");
    EXPECT_TRUE(text.contains("uri=\"sip:pbx\",response=\"" + response + "\",cnonce=\"" + cnonce
                              + "\",nc=00000001,qop=auth,algorithm=MD5\r\n"))
        << text.toStdString();

    SipCallValues c = testCall(a);
    c.Qop = QStringLiteral("auth");
    GetAutInviteRequest(c, {0});
    ASSERT_EQ(c.Opaque.size(), 32);
    EXPECT_TRUE(c.Credentials.endsWith(",cnonce=\"" + c.Opaque + "\",nc=00000001,qop=\"auth\",algorithm=MD5"));
}

TEST(SipBuilders, ChallengeOpaqueWithoutQopIsSentBack)
{
    auto a = testAccount();
    a->SetRes(QStringLiteral("401"));
    a->SetOpaque(QStringLiteral("srv-opaque"));
    EXPECT_TRUE(GetAutRegisterRequest(*a).contains(",opaque=\"srv-opaque\",algorithm=MD5\r\n"));
}

TEST(SipBuilders, LogTextHidesDigestResponses)
{
    const QString masked = maskCredentials("Authorization: Digest username=\"1001\",response=\"abc123\",x\r\n");
    EXPECT_FALSE(masked.contains("abc123"));
    EXPECT_TRUE(masked.contains("username=\"1001\""));
}

} // namespace
