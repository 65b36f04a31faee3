#pragma once

#include <curl/curl.h>

#include <QString>

namespace platform {

class OutsideCall;

// Runs a prepared libcurl transfer. With a call, the transfer waits in short steps and stops
// at once (CURLE_ABORTED_BY_CALLBACK) when the call is cancelled, however the peer behaves;
// without one it is curl_easy_perform.
CURLcode performTransfer(CURL *easy, OutsideCall *call);

// Why a transfer failed, as the user and the daily log read it (Dutch, naming the server), and
// curl's error number for support ("curl 6"). The transport's own (English) words are in
// `detail`; making the failure writes them to the debug output, never to the log.
struct TransferFailure {
    QString text;
    QString code;
    QString detail;
};
TransferFailure transferFailure(CURLcode code, const QString &server, const char *curlText);

} // namespace platform
