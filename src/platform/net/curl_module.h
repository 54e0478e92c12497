#pragma once
// The downloads module (haulrush-curl.so): the libcurl backend of Http, opened on the first fetch
// (see platform/core/modules.h), so that a run that downloads nothing never loads libcurl.

#include "platform/net/http.h"

namespace hr {

struct CurlModule {
    /// A new libcurl backend (the caller owns it).
    HttpBackend* (*makeBackend)();
};

}  // namespace hr

extern "C" const hr::CurlModule* haulrush_module_curl();
