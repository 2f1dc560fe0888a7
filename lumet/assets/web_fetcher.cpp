/*
 * Downloads an http or https address into a byte vector with libcurl, within the caps of a
 * FetchLimits. fetchAddress checks the scheme, runs libcurl's global set-up once, then performs a
 * single easy transfer whose write callback appends each piece to the caller's vector through a
 * Download record, refusing any piece that would pass maxBytes. setLimits confines the address and
 * every redirect to http and https and bounds time, size and redirect count. Only a transfer that
 * completes with a 2xx status keeps its body; every other outcome leaves the vector empty.
 */
#include "lumet/assets/web_fetcher.h"

#include <curl/curl.h>

#include <memory>

namespace lumet {

namespace {

constexpr const char* WEB_PROTOCOLS = "http,https";
constexpr long HTTP_SUCCESS_FIRST = 200;
constexpr long HTTP_SUCCESS_LAST = 299;

struct Download {
  std::vector<uint8_t>* body;
  std::size_t maxBytes;
};

// Appends a piece of the body; returning less than was offered aborts the transfer.
std::size_t appendPiece(char* data, std::size_t size, std::size_t count, void* user) {
  Download& download = *static_cast<Download*>(user);
  const std::size_t bytes = size * count;
  // Every accepted piece keeps the body within maxBytes, so the subtraction cannot wrap; with
  // maxBytes 100 and 90 bytes held, a piece of 20 exceeds the 10 left and stops the transfer with
  // a write error.
  if (bytes > download.maxBytes - download.body->size()) return 0;
  download.body->insert(download.body->end(), data, data + bytes);
  return bytes;
}

// libcurl's process-wide set-up, once, before the first transfer.
void initialiseOnce() {
  // A function-local static runs its initialiser only once, even with several threads calling; its
  // result is not checked here.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

struct EasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

void setLimits(CURL* curl, const FetchLimits& limits) {
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, WEB_PROTOCOLS);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, WEB_PROTOCOLS);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // This refuses early when the server announces a larger size; appendPiece's own check covers
  // bodies sent without a stated size.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Makes statuses of 400 and above end the transfer with an error instead of delivering the error
  // page as the body.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without SIGALRM
  curl_easy_setopt(curl, CURLOPT_PROXY, "");     // the environment's proxy settings are not read
}

}  // namespace

bool isWebAddress(const std::string& path) {
  return path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0;
}

bool fetchAddress(const std::string& address, std::vector<uint8_t>& body,
                  const FetchLimits& limits) {
  // Cleared first, so that every early return leaves it empty.
  body.clear();
  if (!isWebAddress(address)) return false;
  initialiseOnce();
  std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
  if (!curl) return false;
  Download download{&body, limits.maxBytes};
  curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendPiece);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
  setLimits(curl.get(), limits);
  const CURLcode result = curl_easy_perform(curl.get());
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  // Both conditions are needed: libcurl can report success for a transfer whose final status is
  // not 2xx.
  const bool ok = result == CURLE_OK && status >= HTTP_SUCCESS_FIRST && status <= HTTP_SUCCESS_LAST;
  if (!ok) body.clear();
  return ok;
}

}  // namespace lumet
