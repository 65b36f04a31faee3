// Feeds arbitrary datagrams to the SIP parser and reads every accessor, so that a read
// out of bounds or an undefined operation anywhere in the parse shows up.
#include <softphone/sip/sipmessage.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const softphone::TSipMessage m(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    qsizetype total = m.Text.size() + m.Sdp.size() + m.Via.size() + m.RecordRoute.size();
    for (int i = -1; i <= m.GetRtpMapCount(); ++i)
        total += m.GetRtpMap(i);
    for (int i = -1; i <= m.RouteSetCount(); ++i)
        total += m.GetRouteSet(i).size();
    // Each value is a view into the text or a string of its own: copying it out reads
    // every character it points at.
    for (const softphone::SipText *value :
         {&m.Signal, &m.CallID, &m.ViaAddress, &m.RequestURI, &m.InviteUser, &m.ToURI, &m.FromURI, &m.ViaPort,
          &m.RPort, &m.Nonce, &m.Res, &m.Realm, &m.Opaque, &m.Qop, &m.Method, &m.FromAddr, &m.ToAddr, &m.Contact,
          &m.CSeq, &m.FromTag, &m.ToTag, &m.RtpAddress, &m.RtpPort, &m.ContactServer, &m.ContactPort, &m.ToUser,
          &m.ToServer, &m.ToServerName, &m.FromServerName, &m.FromUser, &m.FromServer, &m.Sdp, &m.Via,
          &m.RecordRoute})
        total += value->toString().size();
    return total < 0 ? 1 : 0;
}
