#pragma once
// What a type's header needs to say how its authored values are read, without the JSON
// library or the type registry: a FieldCodec specialisation whose Read is defined in the
// type's .cpp (FieldCodec.h holds the codecs themselves).
//
//   template <>
//   struct FieldCodec<PolygonPath> {
//       static bool Read(const nlohmann::json& j, PolygonPath& path, ReadContext& ctx);
//   };
#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReadContext;

/// How an authored value of type T is read (FieldCodec.h).
template <class T, class = void>
struct FieldCodec;

}  // namespace engine
