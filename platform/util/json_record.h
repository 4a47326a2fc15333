#pragma once
// JSON for plain records: map files, the daily record, the ad configuration.
//
// A record is declared once, beside its struct, and gets both directions:
//
//   struct Point { int id = 0; float x = 0, y = 0, z = 0; };
//   PLAT_JSON_RECORD(Point, id, x, y, z)            // at namespace scope, next to the struct
//
//   struct Secret { PLAT_JSON_RECORD_INTRUSIVE(Secret, a) private: int a = 0; };  // inside
//
//   plat::ToJson(Point{})              -> {"id":0,"x":0.0,"y":0.0,"z":0.0}
//   plat::FromJson(text, point, &err)  -> false with a message that says what and where
//
// Guarantees:
// - Writing: one line without spaces, fields in declared order, floats as the shortest text
//   that reads back as the same 32-bit value (-1.2, 0.0); a float that is not finite is
//   written as null (JSON has no infinity) and is refused when read back. Strings that are not valid UTF-8
//   are written with U+FFFD in place of the bad bytes rather than failing.
// - Reading: keys in any order and any whitespace; unknown keys are ignored; a missing key
//   leaves the field at the value a default-constructed record has. A key that is present
//   with the wrong type (a string for a number, 1.5 for an integer, 300 for a uint8_t,
//   null for anything) is an error naming the field's path, e.g. "at /objs/2/x: expected a
//   number, found string". Nothing throws out of FromJson; on failure the output record is
//   left exactly as it was.
//
// These are nlohmann's declared-type macros with defaults (NLOHMANN_DEFINE_TYPE_*_WITH_DEFAULT)
// bound to plat::Json instead of nlohmann::json: the 3.11.2 macros only know nlohmann::json,
// whose std::map sorts keys and whose doubles would print -1.2f as -1.2000000476837158.
// Reading goes through our own field reader so that wrong types name their field and out-of-
// range numbers are refused instead of being cast.
//
// plat::Json keeps object keys in insertion order and stores numbers as 32-bit floats and
// 64-bit integers, so a double field holds float precision only, however it was written in
// the text (0.1 or 4294967295 alike).
//
// This header pulls in nlohmann/json: include it only from the files that declare records.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

namespace json_detail {

// The one exception used while reading; it never leaves FromJson.
class FieldError {
 public:
  explicit FieldError(std::string message) : message_(std::move(message)) {}
  // Called on the way out of each nesting level, so the path builds from the inside out.
  void Prefix(std::string_view step) {
    std::string escaped;  // JSON pointer escaping keeps a key holding "/" readable
    for (char c : step) {
      if (c == '~') escaped += "~0";
      else if (c == '/') escaped += "~1";
      else escaped += c;
    }
    path_ = "/" + escaped + path_;
  }
  std::string Describe() const { return path_.empty() ? message_ : "at " + path_ + ": " + message_; }

 private:
  std::string message_;
  std::string path_;
};

[[noreturn]] inline void Fail(const std::string& expected, const Json& found) {
  throw FieldError("expected " + expected + ", found " + found.type_name());
}

inline void RequireObject(const Json& j) {
  if (!j.is_object()) Fail("an object", j);
}

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class E, class C, class A>
struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {};

// Whole numbers from any JSON number that holds one exactly and fits T; never a bare cast,
// because casting an out-of-range float to an integer is undefined.
template <class T>
void ReadInteger(const Json& j, T& out) {
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (!std::in_range<T>(v)) throw FieldError("number " + std::to_string(v) + " is out of range");
    out = static_cast<T>(v);
    return;
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (!std::in_range<T>(v)) throw FieldError("number " + std::to_string(v) + " is out of range");
    out = static_cast<T>(v);
    return;
  }
  if (!j.is_number_float()) Fail("an integer", j);
  double d = j.get<float>();
  if (!std::isfinite(d) || d != std::trunc(d)) throw FieldError("expected an integer, found " + j.dump());
  constexpr double kTwo63 = 9223372036854775808.0;
  bool fits = false;
  if (d < 0 && d >= -kTwo63) {
    auto v = static_cast<std::int64_t>(d);
    fits = std::in_range<T>(v);
    if (fits) out = static_cast<T>(v);
  } else if (d >= 0 && d < 2 * kTwo63) {
    auto v = static_cast<std::uint64_t>(d);
    fits = std::in_range<T>(v);
    if (fits) out = static_cast<T>(v);
  }
  if (!fits) throw FieldError("number " + j.dump() + " is out of range");
}

template <class T>
void ReadValue(const Json& j, T& out);

template <class T>
void ReadField(const Json& object, const char* key, T& field, const T& fallback) {
  auto it = object.find(key);
  if (it == object.end()) {
    field = fallback;
    return;
  }
  try {
    ReadValue(*it, field);
  } catch (FieldError& e) {
    e.Prefix(key);
    throw;
  }
}

template <class T>
void ReadValue(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Fail("a boolean", j);
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    ReadInteger(j, raw);
    out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(j, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) Fail("a number", j);
    // Through the document's own float, also for a whole number and a double field: 4294967295
    // read as itself would be written back as 4294967296, so a saved record would not read
    // back as the one that was loaded.
    const float v = j.get<float>();
    if (!std::isfinite(v)) throw FieldError("number is out of range");
    out = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) Fail("a string", j);
    out = j.get_ref<const std::string&>();
  } else if constexpr (std::is_same_v<T, Json>) {
    out = j;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) Fail("an array", j);
    T result;
    result.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type element{};
      try {
        ReadValue(j[i], element);
      } catch (FieldError& e) {
        e.Prefix(std::to_string(i));
        throw;
      }
      result.push_back(std::move(element));
    }
    out = std::move(result);
  } else if constexpr (IsStringMap<T>::value) {
    RequireObject(j);
    T result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type element{};
      try {
        ReadValue(it.value(), element);
      } catch (FieldError& e) {
        e.Prefix(it.key());
        throw;
      }
      result[it.key()] = std::move(element);
    }
    out = std::move(result);
  } else {
    // A record (its from_json comes from PLAT_JSON_RECORD) or any other type nlohmann knows.
    try {
      j.get_to(out);
    } catch (const Json::exception& e) {
      throw FieldError(e.what());
    }
  }
}

// nlohmann's messages open with "[json.exception.parse_error.101] "; the rest is the message.
inline std::string WithoutExceptionId(const char* what) {
  std::string_view text(what);
  if (!text.empty() && text.front() == '[') {
    auto close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

}  // namespace json_detail

namespace json_detail {

// The library's document builder, but a failure keeps the byte offset the parser reports
// (the thrown exceptions lose it for some errors, such as a number out of float range).
class PositionedDomBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit PositionedDomBuilder(Json& result) : json_sax_dom_parser(result, false) {}
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& ex) {
    error = WithoutExceptionId(ex.what()) + " (byte " + std::to_string(position) + ")";
    return false;
  }
  std::string error;
};

}  // namespace json_detail

// Parses any JSON document; on failure says what went wrong and where (line and column for
// syntax errors, and always the byte offset).
inline bool ParseJson(std::string_view text, Json& out, std::string* error) {
  Json result;
  json_detail::PositionedDomBuilder builder(result);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    if (error) *error = builder.error.empty() ? "not valid JSON" : builder.error;
    return false;
  }
  out = std::move(result);
  return true;
}

// Reads a record (or a vector, map, number, string...) from a parsed document.
template <class T>
bool FromJsonValue(const Json& j, T& out, std::string* error) {
  try {
    T fresh{};
    json_detail::ReadValue(j, fresh);
    out = std::move(fresh);
    return true;
  } catch (const json_detail::FieldError& e) {
    if (error) *error = e.Describe();
  } catch (const Json::exception& e) {
    if (error) *error = json_detail::WithoutExceptionId(e.what());
  }
  return false;
}

template <class T>
bool FromJson(std::string_view text, T& out, std::string* error) {
  Json j;
  return ParseJson(text, j, error) && FromJsonValue(j, out, error);
}

// Writes compactly by default; indent >= 0 pretty-prints with that many spaces per level.
template <class T>
std::string ToJson(const T& value, int indent = -1) {
  Json j = value;
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace plat

#define PLAT_JSON_DETAIL_READ(field) \
  ::plat::json_detail::ReadField(plat_json_j, #field, plat_json_t.field, plat_json_defaults.field);

#define PLAT_JSON_DETAIL_WRITE(field) plat_json_j[#field] = plat_json_t.field;

#define PLAT_JSON_DETAIL_BODIES(Specifier, Type, ...)                                          \
  Specifier void to_json(::plat::Json& plat_json_j, const Type& plat_json_t) {                 \
    plat_json_j = ::plat::Json::object();                                                      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLAT_JSON_DETAIL_WRITE, __VA_ARGS__))             \
  }                                                                                            \
  Specifier void from_json(const ::plat::Json& plat_json_j, Type& plat_json_t) {               \
    ::plat::json_detail::RequireObject(plat_json_j);                                           \
    const Type plat_json_defaults{};                                                           \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLAT_JSON_DETAIL_READ, __VA_ARGS__))              \
  }

// Declares a record's fields, in writing order, at namespace scope beside the struct.
#define PLAT_JSON_RECORD(Type, ...) PLAT_JSON_DETAIL_BODIES(inline, Type, __VA_ARGS__)

// The same inside the class, for records with private fields.
#define PLAT_JSON_RECORD_INTRUSIVE(Type, ...) PLAT_JSON_DETAIL_BODIES(friend, Type, __VA_ARGS__)
