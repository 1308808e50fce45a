#pragma once
// The outcome of a serialiser call: ok, or a failure with a message. Never thrown.
#include <string>
#include <utility>

namespace engine::serial {

class Status {
 public:
  Status() = default;
  static Status Ok() { return {}; }
  static Status Fail(std::string message) {
    Status s;
    s.ok_ = false;
    s.message_ = std::move(message);
    return s;
  }

  // A well-formed value whose root is of another type than the one asked for.
  static Status WrongType(std::string message) {
    Status s = Fail(std::move(message));
    s.wrongType_ = true;
    return s;
  }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  bool wrongType() const { return wrongType_; }
  const std::string& message() const { return message_; }

 private:
  bool ok_ = true;
  bool wrongType_ = false;
  std::string message_;
};

}  // namespace engine::serial
