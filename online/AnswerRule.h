#pragma once
// How an operation turns the transport's outcome into its NetworkState and result.
//
//   TransportOnly (A)  failure → ERROR; any answer → NORMAL with its data, whatever its code
//   Code200 (B)        failure → ERROR; code 200 → NORMAL with its data; any other code → ERROR
//   CodePassedOn (C)   failure → ERROR; any answer → NORMAL, the caller reads the answer's code
//
// An answer that is not JSON of the record's shape is an ERROR, and so is a null `data` when the
// operation itself reads it (DataUse::Required). On ERROR the record is left at its defaults, so an
// operation hands on an empty result, never a half-filled one.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "online/NetworkState.h"
#include "online/WireJson.h"

enum class AnswerRule : uint8_t { TransportOnly, Code200, CodePassedOn };

enum class DataUse : uint8_t {
  PassedOn,  // a null `data` is handed on as it is
  Required,  // the operation reads `data`: a null one is an ERROR
};

template <class Response>
NetworkState ReadAnswer(AnswerRule rule, bool success, const std::optional<std::string>& text, Response& out,
                        DataUse use = DataUse::PassedOn) {
  out = Response{};
  if (!success || !text) return NetworkState::ERROR;
  Response answer;
  if (auto status = WireJson::Read(*text, answer); !status) {
    Debug::LogWarning(std::string("answer is not a ") + std::string(engine::serial::kRecord<Response>.name) + ": " +
                      status.message());
    return NetworkState::ERROR;
  }
  if (rule == AnswerRule::Code200 && answer.code != 200) return NetworkState::ERROR;
  if constexpr (requires { answer.data.has_value(); }) {
    if (use == DataUse::Required && !answer.data) {
      Debug::LogWarning(std::string(engine::serial::kRecord<Response>.name) + " without data");
      return NetworkState::ERROR;
    }
  }
  out = std::move(answer);
  return NetworkState::NORMAL;
}

// The transport's failure text as a status number: 0 when there is none or it is no number.
int32_t TransportStatus(const std::optional<std::string>& text);
