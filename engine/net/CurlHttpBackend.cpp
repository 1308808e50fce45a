// libcurl's multi interface, pumped from the frame: no threads of ours, nothing blocks.
#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/net/HttpBackend.h"
#include "engine/net/Url.h"

namespace engine::net {

namespace {

// State of one request. Curl holds raw pointers to this object, its error buffer and its body, so
// it lives on the heap and must not move or die before the easy handle is cleaned up.
struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string requestBody;  // curl reads the upload from here until the transfer ends
  HttpResult result;
  std::string statusLine;
  size_t maxBody = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Returns a view into the argument, without a copy. Line ends are cut from the back only, which is
// where curl's header lines carry them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// Curl calls this for each chunk of the body. The limit is checked before appending: with maxBody
// 10 and 8 bytes held, a chunk of 3 is refused whole, while one of 2 still fits.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->result.body.size() + n > t->maxBody) {
    t->tooLarge = true;
    return 0;  // makes curl fail the transfer with a write error
  }
  t->result.body.append(data, n);
  return n;
}

// Curl calls this once per header line. It returns the full count even for lines it ignores, such
// as the blank one that ends the head, because a different count would fail the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line = Trim(std::string_view(data, n));
  if (line.starts_with("HTTP/")) {
    // A new answer head (after an interim 1xx answer): only the last one counts.
    t->statusLine = std::string(line);
    t->result.headers.clear();
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    // Splitting at the first colon keeps later ones in the value: "X-Time: 10:30" gives "X-Time"
    // and "10:30". Repeated headers stay separate entries in arrival order.
    t->result.headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  return n;
}

// Zero, negative, NaN and infinite settings take the fallback; the negated comparison is what
// catches NaN. The lower clamp matters because curl reads 0 as "no limit of your own": 0.0002 s
// would truncate to 0 ms, but becomes 1. The upper clamp is one day.
long Milliseconds(double seconds, double fallback) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) seconds = fallback;
  return static_cast<long>(std::clamp(seconds * 1000.0, 1.0, 86400000.0));
}

// Sorts curl's codes into the client's coarser kinds. Codes not listed, such as a write error or a
// broken receive, count as Transport.
HttpFailure FailureOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpFailure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return HttpFailure::Tls;
    default:
      return HttpFailure::Transport;
  }
}

class CurlHttpBackend final : public HttpBackend {
 public:
  CurlHttpBackend() {
    // The global set-up belongs to the process, not to one backend, so it runs once however many
    // backends are made, and before the first curl handle exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
  }

  ~CurlHttpBackend() override {
    // Easy handles have to leave the multi handle before they are cleaned up, and the multi handle
    // goes last.
    for (auto& [id, t] : transfers_) {
      curl_multi_remove_handle(multi_, t->easy);
      Release(*t);
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }

  void Start(uint64_t id, const HttpRequest& request, const HttpTransferOptions& options) override {
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->maxBody = options.maxBodyBytes;
    // Curl does not copy the upload, and the caller's request may be gone by the time a later Poll
    // sends it, so the transfer keeps its own copy.
    t->requestBody = request.body;
    t->easy = multi_ ? curl_easy_init() : nullptr;
    // The tests run left to right: Configure needs a live easy handle, and the handle joins the
    // multi handle only once fully configured.
    if (!t->easy || !Configure(*t, request, options) || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
      HttpResult r;
      r.networkError = true;
      r.failure = HttpFailure::Transport;
      // The text is copied out before the transfer, which owns the buffer, is destroyed on return.
      r.error = t->errorBuffer[0] ? t->errorBuffer : "could not start the transfer";
      Release(*t);
      failedToStart_.push_back({id, std::move(r)});
      return;
    }
    transfers_.emplace(id, std::move(t));
  }

  void Cancel(uint64_t id) override {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
      curl_multi_remove_handle(multi_, it->second->easy);
      Release(*it->second);
      transfers_.erase(it);
    }
    // A request that failed to start is not in transfers_; its waiting result is dropped here so
    // that the next Poll does not report it.
    std::erase_if(failedToStart_, [id](const HttpCompletion& c) { return c.id == id; });
  }

  // Hands over the failed starts first, then lets curl do the work that is ready and collects the
  // transfers it reports as done.
  void Poll(std::vector<HttpCompletion>& out) override {
    for (auto& c : failedToStart_) out.push_back(std::move(c));
    failedToStart_.clear();
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Configure stored the Transfer's address as the handle's private pointer; its id leads back
      // to the owning map entry.
      Transfer* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      auto it = raw ? transfers_.find(raw->id) : transfers_.end();
      if (it == transfers_.end()) {
        curl_multi_remove_handle(multi_, msg->easy_handle);
        continue;
      }
      Transfer& t = *it->second;
      // The message belongs to curl and is no longer valid once its handle is removed, so the
      // result code is read first. The result is then moved out before erase destroys the
      // transfer.
      Finish(t, msg->data.result);
      curl_multi_remove_handle(multi_, t.easy);
      out.push_back({t.id, std::move(t.result)});
      Release(t);
      transfers_.erase(it);
    }
  }

 private:
  // Sets up the easy handle from the request and options. False means the transfer must not start;
  // the caller then releases what was built so far.
  bool Configure(Transfer& t, const HttpRequest& request, const HttpTransferOptions& options) {
    CURL* e = t.easy;
    bool ok = true;
    // The option call is evaluated before this runs, so later options are still applied after a
    // failure, but one failure keeps ok false.
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
    set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
    set(curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
#if LIBCURL_VERSION_NUM >= 0x075500
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
#else
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)));
#endif
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    if (!options.caBundle.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, options.caBundle.c_str()));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds, 10.0)));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeoutSeconds, 30.0)));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, &t));
    // A loopback server is never reached through a proxy from the environment.
    if (auto parts = ParseUrl(request.url); parts && IsLoopbackHost(parts->host)) {
      set(curl_easy_setopt(e, CURLOPT_PROXY, ""));
    }

    switch (request.method) {
      case HttpMethod::Get:
        set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
        break;
      case HttpMethod::Post:
        set(curl_easy_setopt(e, CURLOPT_POST, 1L));
        SetUpload(t, set);
        break;
      case HttpMethod::Put:
        set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT"));
        // The custom request replaces only the method word; the upload options make curl send a
        // body as it does for a POST.
        SetUpload(t, set);
        break;
      case HttpMethod::Delete:
        set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE"));
        // Setting upload fields would give the request a body section even when empty, so a DELETE
        // without a body skips them.
        if (!t.requestBody.empty()) SetUpload(t, set);
        break;
    }

    bool hasExpect = false;
    for (const auto& h : request.headers) {
      hasExpect = hasExpect || HeaderNameEquals(h.name, "Expect");
      // "Name;" is curl's way of sending a header with an empty value.
      std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
      // On failure curl returns null and leaves the old list intact. Keeping it in t.headerList
      // until the append succeeds lets Release free it.
      curl_slist* next = curl_slist_append(t.headerList, line.c_str());
      if (!next) return false;
      t.headerList = next;
    }
    // No "100-continue" round trip before a large body.
    if (!hasExpect) {
      // A name with a colon and no value tells curl to leave out a header it would add itself. A
      // caller's own Expect header is kept.
      curl_slist* next = curl_slist_append(t.headerList, "Expect:");
      if (!next) return false;
      t.headerList = next;
    }
    set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList));
    return ok;
  }

  // The size is passed explicitly because a body may contain zero bytes, which would otherwise end
  // it early. Curl keeps the pointer, so requestBody must not change during the transfer.
  template <class Set>
  static void SetUpload(Transfer& t, Set& set) {
    set(curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.requestBody.data()));
    set(curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size())));
  }

  // Turns curl's outcome into the result, and must run while the easy handle is alive because the
  // status is read from it. An answer of 400 or more is a failure with status, body and headers
  // kept, not a network error.
  static void Finish(Transfer& t, CURLcode code) {
    HttpResult& r = t.result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK && status > 0) {
      r.status = static_cast<int>(status);
      if (r.status >= 400) {
        r.failure = HttpFailure::HttpStatus;
        r.error = t.statusLine.empty() ? "HTTP " + std::to_string(r.status) : t.statusLine;
      }
      return;
    }
    // A partial answer is no answer: no status, no body.
    r.networkError = true;
    r.status = 0;
    r.body.clear();
    r.headers.clear();
    // Tested before the code, because curl reports the stop in OnBody as a plain write error,
    // which would hide the reason.
    if (t.tooLarge) {
      r.failure = HttpFailure::Transport;
      r.error = "answer larger than " + std::to_string(t.maxBody) + " bytes";
    } else if (code == CURLE_OK) {
      r.failure = HttpFailure::Transport;
      r.error = "no answer";
    } else {
      r.failure = FailureOf(code);
      // The buffer holds details of this transfer when curl wrote some; the general text for the
      // code is the substitute.
      r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
    }
  }

  // Frees the curl side of a transfer. The handle goes before the header list it refers to, and
  // the nulls make a second call do nothing. A handle added to multi_ must be removed from it
  // first.
  static void Release(Transfer& t) {
    if (t.easy) curl_easy_cleanup(t.easy);
    if (t.headerList) curl_slist_free_all(t.headerList);
    t.easy = nullptr;
    t.headerList = nullptr;
  }

  // Null if curl could not create it; Start then reports each request as failed.
  CURLM* multi_ = nullptr;
  // Holds the transfers that were added to multi_ and are not yet reported or cancelled.
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<HttpCompletion> failedToStart_;
};

}  // namespace

std::unique_ptr<HttpBackend> CreateCurlBackend() { return std::make_unique<CurlHttpBackend>(); }

}  // namespace engine::net
