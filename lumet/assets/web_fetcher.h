#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lumet/assets/picture_limits.h"

namespace lumet {

// Limits of one download. The program uses the defaults; tests shorten the times.
struct FetchLimits {
  long connectTimeoutMs = 10000;  // to reach the server, milliseconds
  long totalTimeoutMs = 10000;    // for the whole download, redirects included, milliseconds
  std::size_t maxBytes = MAX_PICTURE_BYTES;  // most bytes of the body
  long maxRedirects = 5;          // redirects followed before giving up
};

// Whether path is a web address: it begins with "http://" or "https://".
bool isWebAddress(const std::string& path);

// Downloads an http or https address into body. False on any failure: no server, a status
// that is not success, a timeout, a body over the limit, too many redirects, or a redirect to
// another protocol. No proxy is used, whatever the environment says.
bool fetchAddress(const std::string& address, std::vector<uint8_t>& body,
                  const FetchLimits& limits = FetchLimits{});

}  // namespace lumet
