#include <softphone/sip/sipmessage.h>

#include <gtest/gtest.h>

#include <type_traits>

using softphone::TSipMessage;

namespace softphone {
// A failed comparison shows the value as text.
void PrintTo(const SipText &value, std::ostream *os)
{
    *os << '"' << value.toString().toStdString() << '"';
}
} // namespace softphone

namespace {

TSipMessage parse(const char *text)
{
    return TSipMessage(QByteArray(text));
}

struct FieldCase {
    const char *name;
    const char *datagram;
    softphone::SipText TSipMessage::*field;
    const char *expected;
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}


const FieldCase kFieldCases[] = {
    {"status_code", "SIP/2.0 180 Ringing\r\n", &TSipMessage::Res, "180"},
    {"status_line_has_no_request_uri", "SIP/2.0 180 Ringing\r\n", &TSipMessage::RequestURI, ""},
    {"status_line_has_no_invite_user", "SIP/2.0 180 Ringing\r\n", &TSipMessage::InviteUser, ""},
    {"request_uri", "INVITE sip:1001@pbx SIP/2.0\r\n", &TSipMessage::RequestURI, "sip:1001@pbx"},
    {"invite_user", "INVITE sip:1001@pbx SIP/2.0\r\n", &TSipMessage::InviteUser, "1001"},
    {"message_user", "MESSAGE sip:1001@pbx SIP/2.0\r\n", &TSipMessage::InviteUser, "1001"},
    {"invite_without_user", "INVITE sip:pbx SIP/2.0\r\n", &TSipMessage::InviteUser, ""},
    {"bye_has_no_invite_user", "BYE sip:1001@pbx SIP/2.0\r\n", &TSipMessage::InviteUser, ""},
    {"lower_case_invite_is_no_invite", "invite sip:1001@pbx SIP/2.0\r\n", &TSipMessage::InviteUser, ""},
    {"request_is_no_status", "INVITE sip:1001@pbx SIP/2.0\r\n", &TSipMessage::Res, ""},
    {"cseq_number", "CSeq: 12 INVITE\r\n", &TSipMessage::CSeq, "12"},
    {"cseq_method", "CSeq: 12 INVITE\r\n", &TSipMessage::Method, "INVITE"},
    {"cseq_blanks_number", "CSeq:   7 BYE\r\n", &TSipMessage::CSeq, "7"},
    {"cseq_blanks_method", "CSeq:   7 BYE\r\n", &TSipMessage::Method, "BYE"},
    {"cseq_any_case", "cseq: 3 REGISTER\r\n", &TSipMessage::Method, "REGISTER"},
    {"call_id", "Call-ID:  abc@host \r\n", &TSipMessage::CallID, "abc@host"},
    {"call_id_compact", "i: xyz\r\n", &TSipMessage::CallID, "xyz"},
    {"call_id_capped", "Call-ID: 0123456789012345678901234567890123456789012345678901234567890123456789"
                       "0123456789012345678901234567890123456789\r\n",
     &TSipMessage::CallID,
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"},
    {"via_address", "Via: SIP/2.0/UDP 10.0.0.5:5070;branch=z9hG4bK1;rport=5071\r\n", &TSipMessage::ViaAddress,
     "10.0.0.5"},
    {"via_port", "Via: SIP/2.0/UDP 10.0.0.5:5070;branch=z9hG4bK1;rport=5071\r\n", &TSipMessage::ViaPort, "5070"},
    {"via_rport", "Via: SIP/2.0/UDP 10.0.0.5:5070;branch=z9hG4bK1;rport=5071\r\n", &TSipMessage::RPort, "5071"},
    {"via_default_port", "Via: SIP/2.0/UDP 10.0.0.5;branch=z9hG4bK1\r\n", &TSipMessage::ViaPort, "5060"},
    {"via_compact", "v: SIP/2.0/UDP 10.0.0.9;branch=z9hG4bK1\r\n", &TSipMessage::ViaAddress, "10.0.0.9"},
    {"via_without_udp_keeps_line", "Via: SIP/2.0/TCP 10.0.0.5\r\n", &TSipMessage::ViaAddress,
     "Via: SIP/2.0/TCP 10.0.0.5"},
    {"via_without_udp_has_no_port", "Via: SIP/2.0/TCP 10.0.0.5\r\n", &TSipMessage::ViaPort, ""},
    {"rport_of_the_first_via_with_a_value",
     "Via: SIP/2.0/UDP a;rport\r\nVia: SIP/2.0/UDP b;rport=7000\r\nVia: SIP/2.0/UDP c;rport=8000\r\n",
     &TSipMessage::RPort, "7000"},
    {"two_vias_in_order", "Via: SIP/2.0/UDP a:1;branch=x\r\nVia: SIP/2.0/UDP b:2;branch=y\r\n", &TSipMessage::Via,
     "Via: SIP/2.0/UDP a:1;branch=x\r\nVia: SIP/2.0/UDP b:2;branch=y\r\n"},
    {"two_vias_address_from_first", "Via: SIP/2.0/UDP a:1;branch=x\r\nVia: SIP/2.0/UDP b:2;branch=y\r\n",
     &TSipMessage::ViaPort, "1"},
    {"compact_contact", "m: <sip:200@10.0.0.7:5062;transport=udp>\r\n", &TSipMessage::Contact,
     "sip:200@10.0.0.7:5062"},
    {"compact_contact_server", "m: <sip:200@10.0.0.7:5062;transport=udp>\r\n", &TSipMessage::ContactServer,
     "10.0.0.7"},
    {"compact_contact_port", "m: <sip:200@10.0.0.7:5062;transport=udp>\r\n", &TSipMessage::ContactPort, "5062"},
    {"contact_without_brackets", "Contact: sip:300@host;expires=60\r\n", &TSipMessage::Contact, "sip:300@host"},
    {"contact_port_capped", "Contact: <sip:1@h:12345678901234567890>\r\n", &TSipMessage::ContactPort,
     "123456789012345"},
    {"from_line_whole", "From: \"Office\" <sip:100@pbx>;tag=abc\r\n", &TSipMessage::FromAddr,
     "From: \"Office\" <sip:100@pbx>;tag=abc"},
    {"from_tag", "From: \"Office\" <sip:100@pbx>;tag=abc\r\n", &TSipMessage::FromTag, "abc"},
    {"from_uri", "From: \"Office\" <sip:100@pbx>;tag=abc\r\n", &TSipMessage::FromURI, "sip:100@pbx"},
    {"from_user", "From: \"Office\" <sip:100@pbx>;tag=abc\r\n", &TSipMessage::FromUser, "100"},
    {"from_server", "f: <sip:100@pbx:5070;user=phone>;tag=abc\r\n", &TSipMessage::FromServer, "pbx:5070;user=phone"},
    {"from_server_name", "f: <sip:100@pbx:5070;user=phone>;tag=abc\r\n", &TSipMessage::FromServerName, "pbx"},
    {"to_uri_without_brackets", "To: sip:200@10.0.0.1;tag=9\r\n", &TSipMessage::ToURI, "sip:200@10.0.0.1"},
    {"to_server_with_port", "t: <sip:200@10.0.0.1:5060>\r\n", &TSipMessage::ToServer, "10.0.0.1:5060"},
    {"to_server_name", "t: <sip:200@10.0.0.1:5060>\r\n", &TSipMessage::ToServerName, "10.0.0.1"},
    {"to_user", "To: <sip:200@10.0.0.1>\r\n", &TSipMessage::ToUser, "200"},
    {"to_without_tag", "To: <sip:200@10.0.0.1>\r\n", &TSipMessage::ToTag, ""},
    {"rtp_port", "m=audio 40000 RTP/AVP 8 0 101\r\n", &TSipMessage::RtpPort, "40000"},
    {"rtp_address", "c=IN IP4 192.168.1.20\r\n", &TSipMessage::RtpAddress, "192.168.1.20"},
    {"later_c_line_wins", "c=IN IP4 1.1.1.1\r\nc=IN IP4 2.2.2.2\r\n", &TSipMessage::RtpAddress, "2.2.2.2"},
    {"upper_c_line_ignored", "C=IN IP4 1.1.1.1\r\n", &TSipMessage::RtpAddress, ""},
    {"qop_auth_int", "WWW-Authenticate: Digest realm=\"r\",nonce=\"n\",qop=\"auth,auth-int\"\r\n",
     &TSipMessage::Qop, "auth-int"},
    {"qop_auth", "WWW-Authenticate: Digest realm=\"r\",nonce=\"n\",qop=\"auth\"\r\n", &TSipMessage::Qop, "auth"},
    {"nonce", "Proxy-Authenticate: Digest realm=\"r\", nonce=\"4f1\", opaque=\"op\"\r\n", &TSipMessage::Nonce,
     "4f1"},
    {"realm", "Proxy-Authenticate: Digest realm=\"asterisk\", nonce=\"4f1\"\r\n", &TSipMessage::Realm, "asterisk"},
    {"opaque", "Proxy-Authenticate: Digest realm=\"r\", nonce=\"4f1\", opaque=\"op\"\r\n", &TSipMessage::Opaque,
     "op"},
    {"no_opaque", "WWW-Authenticate: Digest realm=\"r\", nonce=\"4f1\"\r\n", &TSipMessage::Opaque, ""},
    {"nonce_not_taken_from_a_longer_name", "WWW-Authenticate: Digest cnonce=\"x\", nonce=\"n\"\r\n",
     &TSipMessage::Nonce, "n"},
    {"unquoted_token_values", "WWW-Authenticate: Digest realm=r, nonce=abc ,qop=auth\r\n", &TSipMessage::Nonce, "abc"},
    {"comma_inside_quotes", "WWW-Authenticate: Digest realm=\"a, b\", nonce=\"n\"\r\n", &TSipMessage::Realm, "a, b"},
    {"signal_with_blank", "Signal= 5\r\n", &TSipMessage::Signal, "5"},
    {"signal_without_blank", "Signal=5\r\n", &TSipMessage::Signal, "5"},
    {"signal_two_digits", "Signal=11\r\n", &TSipMessage::Signal, "11"},
    {"sdp_after_blank_line", "INVITE sip:a@b SIP/2.0\r\nCSeq: 1 INVITE\r\n\r\nv=0\r\n", &TSipMessage::Sdp,
     "v=0\r\n"},
    {"no_sdp_in_one_line", "\r\n\r\n", &TSipMessage::Sdp, ""},
    {"lone_lf_splits_lines", "SIP/2.0 200 OK\nCSeq: 4 REGISTER\n", &TSipMessage::Method, "REGISTER"},
    {"lone_cr_splits_lines", "SIP/2.0 200 OK\rCall-ID: q\r", &TSipMessage::CallID, "q"},
    {"truncated_via", "Via: SIP/2.0/UDP", &TSipMessage::ViaAddress, ""},
    {"truncated_from", "From: <sip:", &TSipMessage::FromURI, "sip:"},
    {"truncated_from_user", "From: <sip:", &TSipMessage::FromUser, ""},
    {"truncated_status", "SIP/2.0 2", &TSipMessage::Res, "2"},
    {"truncated_challenge", "WWW-Authenticate: Digest nonce=\"abc", &TSipMessage::Nonce, "abc"},
    // Values put together from pieces that are not next to each other in the text.
    {"vias_apart_are_joined", "Via: SIP/2.0/UDP a\r\nCSeq: 1 BYE\r\nVia: SIP/2.0/UDP b\r\n", &TSipMessage::Via,
     "Via: SIP/2.0/UDP a\r\nVia: SIP/2.0/UDP b\r\n"},
    {"vias_ended_by_lf_get_cr_lf", "Via: SIP/2.0/UDP a\nVia: SIP/2.0/UDP b", &TSipMessage::Via,
     "Via: SIP/2.0/UDP a\r\nVia: SIP/2.0/UDP b\r\n"},
    {"status_codes_add_up", "SIP/2.0 180 Ringing\r\nSIP/2.0 183 Progress\r\nSIP/2.0 200 OK\r\n", &TSipMessage::Res,
     "180183200"},
    {"nonces_of_three_challenges_add_up",
     "WWW-Authenticate: Digest nonce=\"a\"\r\nWWW-Authenticate: Digest nonce=\"b\"\r\n"
     "Proxy-Authenticate: Digest nonce=\"c\"\r\n",
     &TSipMessage::Nonce, "abc"},
    {"qop_added_after_auth_int", "WWW-Authenticate: Digest qop=\"auth,auth-int\"\r\nWWW-Authenticate: Digest qop=x\r\n",
     &TSipMessage::Qop, "auth-intx"},
    {"later_from_line_replaces_uri", "From: <sip:1@a>\r\nFrom: sip:2@b;tag=x\r\n", &TSipMessage::FromURI, "sip:2@b"},
};

class ParseField : public testing::TestWithParam<FieldCase> {};

TEST_P(ParseField, FillsTheField)
{
    const FieldCase &c = GetParam();
    EXPECT_EQ(parse(c.datagram).*(c.field), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(SipMessage, ParseField, testing::ValuesIn(kFieldCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The values are no QStrings: they are compared, joined and kept as one, whether they are
// a view into the text (Via of adjacent lines) or a string of their own (Via of lines apart).
TEST(SipMessage, ValuesCompareJoinAndKeepAsStrings)
{
    static_assert(!std::is_copy_constructible_v<softphone::SipText>
                  && !std::is_move_constructible_v<softphone::SipText>);
    static_assert(!std::is_copy_constructible_v<TSipMessage> && !std::is_move_constructible_v<TSipMessage>);

    const QString via = QStringLiteral("Via: SIP/2.0/UDP a\r\nVia: SIP/2.0/UDP b\r\n");
    QString kept;
    for (const char *datagram : {"Via: SIP/2.0/UDP a\r\nVia: SIP/2.0/UDP b\r\n",
                                 "Via: SIP/2.0/UDP a\r\nCall-ID: x\r\nVia: SIP/2.0/UDP b\r\n"}) {
        SCOPED_TRACE(datagram);
        const TSipMessage m{QByteArray(datagram)};
        EXPECT_TRUE(m.Via == via && via == m.Via && m.Via == QStringView(via));
        EXPECT_TRUE(m.Via == QLatin1StringView("Via: SIP/2.0/UDP a\r\nVia: SIP/2.0/UDP b\r\n"));
        EXPECT_TRUE(m.Via == "Via: SIP/2.0/UDP a\r\nVia: SIP/2.0/UDP b\r\n");
        EXPECT_TRUE(m.Via != "Via: SIP/2.0/UDP a\r\n" && m.Via != u"" && QString() != m.Via);
        EXPECT_TRUE(m.Via.startsWith(QLatin1StringView("via:"), Qt::CaseInsensitive));
        EXPECT_EQ(m.Via.size(), via.size());
        EXPECT_EQ(QStringLiteral(">") + m.Via + QStringLiteral("<"), QLatin1Char('>') + via + QLatin1Char('<'));
        const QString prefix = QStringLiteral("#");
        EXPECT_EQ(prefix + m.Via, u'#' + via);
        EXPECT_TRUE(m.ToTag == QString() && m.ToTag == "" && m.ToTag.toString().isEmpty());
        bool ok = true;
        EXPECT_EQ(m.ToTag.toInt(&ok), 0);
        EXPECT_FALSE(ok);
        kept = m.Via;
    }
    // Kept past its message, read under the address sanitizer.
    EXPECT_EQ(kept, via);
}

TEST(SipMessage, RecordRoutesKeepTheirOrderAcrossHeaders)
{
    const TSipMessage m = parse("SIP/2.0 200 OK\r\nRecord-Route: <sip:a;lr>, <sip:b;lr>\r\n"
                                "Record-Route: <sip:c;lr>\r\nCSeq: 1 INVITE\r\n\r\n");
    ASSERT_EQ(m.RouteSetCount(), 3);
    EXPECT_EQ(m.GetRouteSet(0), "<sip:a;lr>");
    EXPECT_EQ(m.GetRouteSet(1), "<sip:b;lr>");
    EXPECT_EQ(m.GetRouteSet(2), "<sip:c;lr>");
    EXPECT_EQ(m.GetRouteSet(3), "");
    EXPECT_EQ(m.RecordRoute,
              "Record-Route: <sip:a;lr>\r\nRecord-Route: <sip:b;lr>\r\nRecord-Route: <sip:c;lr>\r\n");
}

TEST(SipMessage, NoRecordRouteLeavesNoRouteSet)
{
    const TSipMessage m = parse("SIP/2.0 200 OK\r\nCSeq: 1 INVITE\r\n");
    EXPECT_FALSE(m.HasRouteSet());
    EXPECT_EQ(m.RouteSetCount(), 0);
    EXPECT_EQ(m.GetRouteSet(0), "");
    EXPECT_EQ(m.RecordRoute, "");
}

TEST(SipMessage, PayloadListSkipsTelephoneEventsAndWordsThatAreNoNumber)
{
    const TSipMessage m = parse("m=audio 40000 RTP/AVP 8 0 101 x 3\r\n");
    EXPECT_EQ(m.FRtpMaps, (decltype(m.FRtpMaps){8, 0, 3}));
    EXPECT_EQ(m.GetRtpMapCount(), 3);
    EXPECT_EQ(m.GetRtpMap(1), 0);
    EXPECT_EQ(m.GetRtpMap(7), 0);
    EXPECT_TRUE(parse("SIP/2.0 200 OK\r\n").FRtpMaps.isEmpty());
}

TEST(SipMessage, InviteWithSdpFillsDialogAndMedia)
{
    const char *invite =
        "INVITE sip:1001@pbx SIP/2.0\r\n"
        "Via: SIP/2.0/UDP 10.0.0.2:5060;branch=z9hG4bK77;rport\r\n"
        "From: \"Alice\" <sip:2001@pbx>;tag=aaa\r\n"
        "To: <sip:1001@pbx>\r\n"
        "Call-ID: c1@10.0.0.2\r\n"
        "CSeq: 101 INVITE\r\n"
        "Contact: <sip:2001@10.0.0.2:5060>\r\n"
        "Content-Type: application/sdp\r\n"
        "Content-Length: 80\r\n"
        "\r\n"
        "v=0\r\n"
        "c=IN IP4 10.0.0.2\r\n"
        "m=audio 30000 RTP/AVP 0 8 101\r\n";
    const TSipMessage m(QByteArray{invite});
    EXPECT_EQ(m.Text, QString::fromLatin1(invite));
    EXPECT_EQ(m.Method, "INVITE");
    EXPECT_EQ(m.InviteUser, "1001");
    EXPECT_EQ(m.FromTag, "aaa");
    EXPECT_EQ(m.ToTag, "");
    EXPECT_EQ(m.ContactServer, "10.0.0.2");
    EXPECT_EQ(m.RtpAddress, "10.0.0.2");
    EXPECT_EQ(m.RtpPort, "30000");
    EXPECT_EQ(m.FRtpMaps, (decltype(m.FRtpMaps){0, 8}));
    EXPECT_EQ(m.Sdp, "v=0\r\nc=IN IP4 10.0.0.2\r\nm=audio 30000 RTP/AVP 0 8 101\r\n");
    EXPECT_EQ(m.RPort, "");
}

TEST(SipMessage, StunAnswerIsNoSipMessage)
{
    QByteArray stun(28, '\0');
    stun[0] = 0x01;
    stun[1] = 0x01;
    stun[3] = 0x08;
    stun[9] = '\r';
    stun[10] = '\n';
    const TSipMessage m(stun);
    EXPECT_EQ(m.Method, "");
    EXPECT_EQ(m.Res, "");
    EXPECT_EQ(m.CallID, "");
    EXPECT_EQ(m.Text.size(), 28);
}

TEST(SipMessage, EmptyAndBinaryDatagramsLeaveEmptyFields)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray(4096, '\xff'), QByteArray("\r\n\r\n"),
                                    QByteArray("CSeq:"), QByteArray("Contact:"), QByteArray("m=audio"),
                                    QByteArray("Record-Route:")}) {
        const TSipMessage m(bytes);
        EXPECT_EQ(m.Method, "");
        EXPECT_EQ(m.Res, "");
        EXPECT_EQ(m.ViaPort, "");
    }
}

} // namespace
