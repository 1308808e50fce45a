#pragma once
// What LocalPrefsEx and SecurePrefsEx share: typed access to one of the engine's key-value stores under
// free-form keys, ints and strings natively and any serialisable object as text. Each wrapper has its own
// static state. Main thread only.
//
// Object value (every record stored through a wrapper is bound to this form):
//  1. the object's MS-NRBF stream, which carries the class and member names: renaming either makes older
//     values unreadable;
//  2. written into a growable buffer that starts empty, in the serialiser's small pieces; whenever a
//     piece needs more room the buffer grows to the largest of the length needed, 256 bytes and twice its
//     size, and the bytes past the stream stay zero;
//  3. the whole buffer as Base64 (RFC 4648, padded, no line breaks), so never shorter than 344 characters;
//  4. reading decodes the text and reads up to the stream's message end: the zero tail is ignored.
//
// A value that cannot be read (not Base64, not a stream, an object of another class) reads as null and is
// logged with its key; the caller carries on.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/serial/nrbf/Dictionary.h"
#include "engine/serial/nrbf/Nrbf.h"
#include "engine/store/KeyValueStore.h"

namespace kelvaris {

namespace prefs {

// The stored text of a serialised stream (steps 2 and 3); nullopt, logged, when the buffer cannot hold it.
std::optional<std::string> EncodeStream(std::span<const uint8_t> stream, std::string_view owner, std::string_view key);
// The stream bytes of a stored text; nullopt, logged, when it is not Base64.
std::optional<std::vector<uint8_t>> DecodeText(std::string_view text, std::string_view owner, std::string_view key);
void LogUnreadable(std::string_view owner, std::string_view key, std::string_view reason);

// The stream buffer the object writes of this thread share (they never nest), so a record saved again
// reuses its room instead of growing and clearing a new buffer: a stream is written over its start
// (nrbf::WriteOver). Cut back after a very large value.
class ScratchStream {
 public:
  ScratchStream();
  ~ScratchStream();
  ScratchStream(const ScratchStream&) = delete;
  ScratchStream& operator=(const ScratchStream&) = delete;
  std::vector<uint8_t>& bytes() { return *bytes_; }

 private:
  std::vector<uint8_t>* bytes_;
  std::unique_ptr<std::vector<uint8_t>> own_;  // when the thread's buffer is already held
};

}  // namespace prefs

// Wrapper provides kName (for the log) and Store(), its store.
template <class Wrapper>
class PrefsWrapper {
 public:
  PrefsWrapper() = delete;

  // Once per process; a second call does nothing. Every object operation makes its own serialiser state,
  // so nothing else needs setting up.
  static void init() {
    if (_init) return;
    _init = true;
  }
  static bool initialized() { return _init; }

  static int32_t getInt(std::string_view key, int32_t defaultInt) { return Store().GetInt(key, defaultInt); }
  static void setInt(std::string_view key, int32_t inInt) { Store().SetInt(key, inInt); }
  // "" for a missing key and for one holding "".
  static std::string getString(std::string_view key) { return Store().GetString(key); }
  static void setString(std::string_view key, std::string inString) { Store().SetString(key, std::move(inString)); }

  // The old value is simply overwritten.
  template <class T>
  static void setClass(std::string_view key, const T& inClass) {
    if (auto text = Encode(key, inClass)) Store().SetString(key, std::move(*text));
  }

  // Null for a missing key or an empty text, for a stored null, and (logged) for a value that is no T.
  template <class T>
  static std::shared_ptr<T> getClass(std::string_view key) {
    return ReadObject<std::shared_ptr<T>>(key, nullptr, true);
  }
  // defaultValue for a missing key or an empty text; otherwise as getClass(key).
  template <class T>
  static std::shared_ptr<T> getClass(std::string_view key, std::shared_ptr<T> defaultValue) {
    return ReadObject<std::shared_ptr<T>>(key, std::move(defaultValue), true);
  }

  // Deletes the old value first.
  template <class T>
  static void setList(std::string_view key, const std::vector<T>& inList) {
    if (auto text = Encode(key, inList)) Replace(key, std::move(*text));
  }
  // Null for a missing key or an empty text, and (logged) for a value that is no list of T.
  template <class T>
  static std::optional<std::vector<T>> getList(std::string_view key) {
    return ReadObject<std::optional<std::vector<T>>>(key, std::nullopt, true);
  }

  // Stored as setClass stores an object: the old value is simply overwritten.
  template <class TKey, class TValue>
  static void setDic(std::string_view key, const std::map<TKey, TValue>& inDic) {
    if (auto text = prefs::EncodeStream(engine::serial::nrbf::WriteDictionary(inDic), Wrapper::kName, key)) {
      Store().SetString(key, std::move(*text));
    }
  }
  // A new empty dictionary for a missing key or an empty text, for a stored null, and (logged) for a value
  // that is no dictionary of TKey to TValue: never null.
  template <class TKey, class TValue>
  static std::map<TKey, TValue> getDic(std::string_view key) {
    return ReadStored<std::map<TKey, TValue>>(key, {}, true, [](std::span<const uint8_t> bytes, auto& out) {
      return engine::serial::nrbf::ReadDictionary(bytes, out);
    });
  }

  // setList for any object, answering the stored text ("" when nothing could be stored).
  template <class T>
  static std::string ObjectToStr(std::string_view key, const T& _saveMe) {
    auto text = Encode(key, _saveMe);
    if (!text) return {};
    Replace(key, *text);
    return std::move(*text);
  }
  // getClass, except that an object of another class reads as null without a log line.
  template <class T>
  static std::shared_ptr<T> StrToObject(std::string_view key) {
    return ReadObject<std::shared_ptr<T>>(key, nullptr, false);
  }

  static void setPrefVersion(std::string ver) { version_ = std::move(ver); }
  static const std::string& getPrefVersion() { return version_; }

 private:
  static engine::KeyValueStore& Store() { return Wrapper::Store(); }

  template <class T>
  static std::optional<std::string> Encode(std::string_view key, const T& value) {
    prefs::ScratchStream stream;
    const std::size_t size = engine::serial::nrbf::WriteOver(value, stream.bytes());
    return prefs::EncodeStream(std::span<const uint8_t>(stream.bytes().data(), size), Wrapper::kName, key);
  }

  static void Replace(std::string_view key, std::string text) {
    engine::KeyValueStore& store = Store();
    if (store.HasKey(key)) store.DeleteKey(key);
    store.SetString(key, std::move(text));
  }

  // Root is a shared record or an optional list; `missing` answers a missing key or an empty text.
  template <class Root>
  static Root ReadObject(std::string_view key, Root missing, bool wrongTypeIsFailure) {
    return ReadStored<Root>(key, std::move(missing), wrongTypeIsFailure, [](std::span<const uint8_t> bytes, Root& out) {
      return engine::serial::nrbf::Read(bytes, out);
    });
  }

  // read(bytes, out) fills out from a decoded stream and answers its Status.
  template <class Root, class ReadFn>
  static Root ReadStored(std::string_view key, Root missing, bool wrongTypeIsFailure, ReadFn read) {
    const auto* text = std::get_if<std::string>(Store().Find(key));  // null when missing or not a text
    if (text == nullptr || text->empty()) return missing;
    auto bytes = prefs::DecodeText(*text, Wrapper::kName, key);
    if (!bytes) return Root{};
    Root out{};
    if (engine::serial::Status s = read(std::span<const uint8_t>(*bytes), out); !s) {
      if (wrongTypeIsFailure || !s.wrongType()) prefs::LogUnreadable(Wrapper::kName, key, s.message());
      return Root{};
    }
    return out;
  }

  static inline bool _init = false;
  static inline std::string version_ = "0.0.10";
};

}  // namespace kelvaris
