#pragma once

#include <atomic>

#include "platform/net/WebFetch.h"

namespace engine {

// One fetch run to its end on the calling thread, a worker's, never the main thread: libcurl on
// the desktop (CurlTransfer.cpp), the browser's fetch on the web (BrowserTransfer.cpp). Only http,
// https and file addresses are fetched, and redirects only ever lead to http or https. `stop`
// aborts the transfer when it turns true, where the transport allows.
WebResponse FetchOnThisThread(const WebRequest& request, const std::atomic<bool>& stop);

// Readies the transport for the whole run; called before the first worker starts.
void PrepareTransfers();

}  // namespace engine
