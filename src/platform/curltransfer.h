#pragma once

#include <curl/curl.h>

namespace platform {

class OutsideCall;

// Runs a prepared libcurl transfer. With a call, the transfer waits in short steps and stops
// at once (CURLE_ABORTED_BY_CALLBACK) when the call is cancelled, however the peer behaves;
// without one it is curl_easy_perform.
CURLcode performTransfer(CURL *easy, OutsideCall *call);

} // namespace platform
