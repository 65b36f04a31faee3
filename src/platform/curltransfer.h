#pragma once

#include <curl/curl.h>

#include <QString>

namespace platform {

class OutsideCall;

// Runs a prepared libcurl transfer. With a call, the transfer waits in short steps and stops
// at once (CURLE_ABORTED_BY_CALLBACK) when the call is cancelled, however the peer behaves;
// without one it is curl_easy_perform.
CURLcode performTransfer(CURL *easy, OutsideCall *call);

// Why a transfer failed, as the user reads it (Dutch, naming the server), and the transport's
// own words for the log.
struct TransferFailure {
    QString text;
    QString detail;
};
TransferFailure transferFailure(CURLcode code, const QString &server, const char *curlText);

} // namespace platform
