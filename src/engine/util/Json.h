// JSON: nlohmann's tree with insertion-ordered objects (`OrderedJson`) where key order is part of
// a stored or transmitted form, and the ordinary sorted one (`Json`) elsewhere.
//
// Text from outside (files, automation lines, server answers, settings values) is read with
// ParseJson, never with J::parse: the tree is only built to kMaxJsonDepth levels of arrays and
// objects, so a hostile or damaged text cannot exhaust the stack of the code that walks, copies or
// prints the tree later. Depth is counted while parsing, in the one pass that builds the tree.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Far deeper than any document of ours (layouts and prefabs nest a few dozen levels).
inline constexpr std::size_t kMaxJsonDepth = 256;

struct JsonOptions {
    std::size_t maxDepth = kMaxJsonDepth;
    bool ignoreComments = false;
};

// The document, or a discarded value (`is_discarded()`) when `text` is not JSON or nests deeper
// than the limit; `error`, when given, then says which.
template <class J = Json>
J ParseJson(std::string_view text, std::string* error = nullptr, JsonOptions options = {});

// The same, throwing JsonError (a std::runtime_error) instead of answering a discarded value.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
template <class J = Json>
J ParseJsonOrThrow(std::string_view text, JsonOptions options = {});

namespace detail {

// nlohmann's tree builder behind a depth count: refusing the first container past the limit
// stops the parser before it builds anything deeper.
template <class J>
class DepthLimitedBuilder {
public:
    DepthLimitedBuilder(J& root, std::size_t maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(typename J::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(typename J::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(typename J::number_float_t v, const typename J::string_t& s) { return dom_.number_float(v, s); }
    bool string(typename J::string_t& v) { return dom_.string(v); }
    bool binary(typename J::binary_t& v) { return dom_.binary(v); }
    bool key(typename J::string_t& v) { return dom_.key(v); }
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool end_object() { return leave() && dom_.end_object(); }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_array() { return leave() && dom_.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The library's text after its "[json.exception.parse_error.N] " tag.
        std::string_view what = e.what();
        if (const auto tag = what.find("] "); what.starts_with("[json.exception.") && tag != std::string_view::npos)
            what.remove_prefix(tag + 2);
        error_ = "not JSON: " + std::string(what);
        return false;
    }

    const std::string& error() const { return error_; }

private:
    bool enter() {
        if (++depth_ <= maxDepth_) return true;
        error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }
    bool leave() {
        --depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<J> dom_;
    std::size_t maxDepth_;
    std::size_t depth_ = 0;
    std::string error_;
};

} // namespace detail

template <class J>
J ParseJson(std::string_view text, std::string* error, JsonOptions options) {
    J result;
    detail::DepthLimitedBuilder<J> builder(result, options.maxDepth);
    const bool ok = J::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true,
                                 options.ignoreComments);
    if (ok && builder.error().empty()) return result;
    if (error) *error = builder.error().empty() ? std::string("not JSON") : builder.error();
    return J(J::value_t::discarded);
}

template <class J>
J ParseJsonOrThrow(std::string_view text, JsonOptions options) {
    std::string error;
    J result = ParseJson<J>(text, &error, options);
    if (result.is_discarded()) throw JsonError(error);
    return result;
}

} // namespace engine
