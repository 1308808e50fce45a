/*
 * Builds requests and looks up headers for both requests and answers. The factories fill in
 * method, URL, body and content type, and the header setters return the request itself so that
 * calls can be chained. Setters and lookups share one case-insensitive name comparison, which
 * keeps a request from holding the same header twice when it is built through them.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpResult.h"

namespace engine::net {

const char* HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
  }
  // Reached only by a value outside the enum. Without a default label, compilers can warn when a
  // new method is missing from the switch.
  return "GET";
}

const char* HttpFailureName(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::None:
      return "None";
    case HttpFailure::HttpStatus:
      return "HttpStatus";
    case HttpFailure::Offline:
      return "Offline";
    case HttpFailure::Refused:
      return "Refused";
    case HttpFailure::Connect:
      return "Connect";
    case HttpFailure::Timeout:
      return "Timeout";
    case HttpFailure::Tls:
      return "Tls";
    case HttpFailure::Transport:
      return "Transport";
    case HttpFailure::Aborted:
      return "Aborted";
  }
  return "None";
}

// Folds only ASCII letters, so the result does not depend on the locale: 'T' becomes 84 - 65 + 97
// = 116, 't'. The length check first keeps b[i] within bounds.
bool HeaderNameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest r;
  r.method = HttpMethod::Get;
  r.url = std::move(url);
  return r;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.body = std::move(json);
  r.Header("Content-Type", "application/json");
  return r;
}

HttpRequest HttpRequest::PostForm(std::string url, const QueryParams& fields) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.body = FormEncode(fields);
  r.Header("Content-Type", "application/x-www-form-urlencoded");
  return r;
}

HttpRequest HttpRequest::PutJson(std::string url, std::string json) {
  // Reuses the JSON body and content type; only the method differs.
  HttpRequest r = PostJson(std::move(url), std::move(json));
  r.method = HttpMethod::Put;
  return r;
}

HttpRequest HttpRequest::DeleteJson(std::string url, std::string json) {
  HttpRequest r = PostJson(std::move(url), std::move(json));
  r.method = HttpMethod::Delete;
  return r;
}

namespace {

// Overwrites a match in place, keeping its position and the spelling of its name. The secret flag
// is replaced along with the value, so the last call decides it.
void SetHeader(std::vector<HttpHeaderField>& headers, std::string name, std::string value, bool secret) {
  for (auto& h : headers) {
    if (HeaderNameEquals(h.name, name)) {
      h.value = std::move(value);
      h.secret = secret;
      return;
    }
  }
  headers.push_back({std::move(name), std::move(value), secret});
}

}  // namespace

HttpRequest& HttpRequest::Header(std::string name, std::string value) {
  SetHeader(headers, std::move(name), std::move(value), false);
  return *this;
}

HttpRequest& HttpRequest::SecretHeader(std::string name, std::string value) {
  SetHeader(headers, std::move(name), std::move(value), true);
  return *this;
}

HttpRequest& HttpRequest::Bearer(std::string_view token) {
  return SecretHeader("Authorization", "Bearer " + std::string(token));
}

// The pointer refers into the header list, so adding another header can invalidate it.
const std::string* HttpRequest::FindHeader(std::string_view name) const {
  for (const auto& h : headers) {
    if (HeaderNameEquals(h.name, name)) return &h.value;
  }
  return nullptr;
}

// The pointer is valid only as long as this result and its header list stay unchanged.
const std::string* HttpResult::FindHeader(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (HeaderNameEquals(key, name)) return &value;
  }
  return nullptr;
}

}  // namespace engine::net
