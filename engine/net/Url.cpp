/*
 * Builds escaped query text and takes URLs apart for checks on where a request goes. PercentEncode
 * is the base: FormEncode applies it to each key and value, and AppendQuery places that result
 * between the URL and its fragment. ParseUrl hands the text to curl's URL parser and strips IPv6
 * brackets, so its host can go straight to IsLoopbackHost.
 */
#include "engine/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cstring>

namespace engine::net {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Folds ASCII letters only, so the result doesn't depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Reads one part of a parsed URL; empty when absent.
std::string UrlPart(CURLU* u, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, flags) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // The byte must be unsigned: a negative char shifted right would index before the start of
    // kHex.
    auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string FormEncode(const QueryParams& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    // Even a pair with an empty key writes "=", so out is empty only before the first pair.
    if (!out.empty()) out.push_back('&');
    out += PercentEncode(key);
    out.push_back('=');
    out += PercentEncode(value);
  }
  return out;
}

std::string AppendQuery(std::string_view url, const QueryParams& params) {
  if (params.empty()) return std::string(url);
  size_t hash = url.find('#');
  std::string_view head = url.substr(0, hash);
  std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : url.substr(hash);
  std::string out(head);
  if (head.find('?') == std::string_view::npos) {
    out.push_back('?');
  } else if (!head.ends_with('?') && !head.ends_with('&')) {
    out.push_back('&');
  }
  out += FormEncode(params);
  out += fragment;
  return out;
}

std::optional<UrlParts> ParseUrl(std::string_view url) {
  // An embedded NUL would cut the text short at c_str(), and only the front part would be parsed.
  if (url.empty() || url.find('\0') != std::string_view::npos) return std::nullopt;
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::string text(url);
  std::optional<UrlParts> out;
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    UrlParts parts;
    parts.scheme = UrlPart(u, CURLUPART_SCHEME);
    parts.host = UrlPart(u, CURLUPART_HOST);
    std::string port = UrlPart(u, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (parts.host.size() >= 2 && parts.host.front() == '[' && parts.host.back() == ']') {
      parts.host = parts.host.substr(1, parts.host.size() - 2);
    }
    for (char c : port) {
      // The size check comes before the next digit is added, so a long digit string can't overflow
      // the int. An empty port leaves 0, which the range check below rejects.
      if (c < '0' || c > '9' || parts.port > 65535) {
        parts.port = -1;
        break;
      }
      parts.port = parts.port * 10 + (c - '0');
    }
    if (!parts.scheme.empty() && !parts.host.empty() && parts.port > 0 && parts.port <= 65535) out = parts;
  }
  curl_url_cleanup(u);
  return out;
}

bool IsLoopbackHost(std::string_view host) {
  if (EqualsNoCase(host, "localhost")) return true;
  std::string text(host);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
    return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
  }
  return false;
}

}  // namespace engine::net
