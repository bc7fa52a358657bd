// The heaviest templates of the JSON library and of fmt, declared as instantiated elsewhere so that
// a translation unit that parses, dumps or logs does not generate them again: the JSON value types,
// their parsers and serialisers come from ExternTemplates.cpp, fmt's formatting core from libfmt.
// The build includes this header first in every file of our targets (-include); code never needs
// to include it. Only the build's compile time depends on it: the code generated is the same.
#pragma once

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <istream>
#include <string>

// libfmt exports this instantiation; fmt 9's headers do not declare it, so every file that logs
// would otherwise generate the whole formatting core (integers, floats, padding) for itself.
namespace fmt {
inline namespace v9 {
namespace detail {
extern template void vformat_to<char>(buffer<char>&, basic_string_view<char>, basic_format_args<FMT_BUFFER_CONTEXT(char)>,
                                      locale_ref);
} // namespace detail
} // namespace v9
} // namespace fmt

// The two JSON value types the code uses, and the parsers for the inputs it parses from: strings,
// character ranges and streams.
#define POPGROVE_JSON_INSTANCES(EXTERN, Json)                                                                          \
    EXTERN template class nlohmann::detail::serializer<Json>;                                                          \
    EXTERN template class nlohmann::detail::json_sax_dom_parser<Json>;                                                 \
    EXTERN template class nlohmann::detail::json_sax_dom_callback_parser<Json>;                                        \
    EXTERN template class nlohmann::detail::lexer<Json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>; \
    EXTERN template class nlohmann::detail::parser<Json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>; \
    EXTERN template class nlohmann::detail::lexer<Json, nlohmann::detail::iterator_input_adapter<const char*>>;        \
    EXTERN template class nlohmann::detail::parser<Json, nlohmann::detail::iterator_input_adapter<const char*>>;       \
    EXTERN template class nlohmann::detail::lexer<Json, nlohmann::detail::input_stream_adapter>;                       \
    EXTERN template class nlohmann::detail::parser<Json, nlohmann::detail::input_stream_adapter>;

POPGROVE_JSON_INSTANCES(extern, nlohmann::json)
POPGROVE_JSON_INSTANCES(extern, nlohmann::ordered_json)
extern template class nlohmann::basic_json<>;
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
