#pragma once
// URL helpers: percent-escaping for query strings and form bodies, and the parts of a URL the
// client's transport policy looks at. Parsing uses the transport's own parser, so the policy sees
// the host a request would really go to.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Escapes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string PercentEncode(std::string_view text);

// "k1=v1&k2=v2" with keys and values escaped; the body of a form post and the text of a query.
std::string FormEncode(const QueryParams& fields);

// The URL with the escaped pairs appended ('?' before the first unless the URL has a query
// already), kept in front of a fragment.
std::string AppendQuery(std::string_view url, const QueryParams& params);

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // IPv6 addresses without brackets
  int port = 0;        // the scheme's default when the URL names none
};

// Null for text that is no absolute URL of a supported scheme.
std::optional<UrlParts> ParseUrl(std::string_view url);

// localhost, 127.0.0.0/8 and ::1.
bool IsLoopbackHost(std::string_view host);

}  // namespace engine::net
