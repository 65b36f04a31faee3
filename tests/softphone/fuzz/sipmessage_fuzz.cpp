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
    return total < 0 ? 1 : 0;
}
