#pragma once
// One HTTP request as the client sends it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Url.h"

namespace engine::net {

enum class HttpMethod : uint8_t { Get, Post, Put, Delete };

const char* HttpMethodName(HttpMethod method);

struct HttpHeaderField {
  std::string name;
  std::string value;
  bool secret = false;  // the value is put on the log's redaction list before the request goes out
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<HttpHeaderField> headers;
  std::string body;  // bytes, uploaded as they are

  static HttpRequest Get(std::string url);
  // The body as it stands, with "Content-Type: application/json".
  static HttpRequest PostJson(std::string url, std::string json);
  // The fields escaped into an application/x-www-form-urlencoded body.
  static HttpRequest PostForm(std::string url, const QueryParams& fields);
  static HttpRequest PutJson(std::string url, std::string json);
  static HttpRequest DeleteJson(std::string url, std::string json = {});

  // Sets a header, replacing one of the same name (names compare without case).
  HttpRequest& Header(std::string name, std::string value);
  HttpRequest& SecretHeader(std::string name, std::string value);
  // "Authorization: Bearer <token>"; an empty token still sends the header. The token is secret.
  HttpRequest& Bearer(std::string_view token);

  const std::string* FindHeader(std::string_view name) const;
};

// Header names compare without case.
bool HeaderNameEquals(std::string_view a, std::string_view b);

}  // namespace engine::net
