#pragma once
// Shared reading and writing of the game's flat records (heroes, items) as
// platform::Value records, driven by a table of named fields. Each field is
// either a number (Num) or a text; an absent field is a missing key, a NaN
// number stays a NaN number, and keys outside the table are ignored.
#include <optional>
#include <string>
#include <vector>

#include "game/velk/num.h"
#include "platform/value/value.h"

namespace velk {

// What went wrong while reading a record or an array of records.
struct CodecReport {
  std::string error;                  // why nothing could be read; empty on success
  std::vector<std::string> warnings;  // fields of the wrong kind, read as absent
};

namespace codec {

// The accessor of a record field for a field table: &member<&Hero::xl>.
template <auto Member, class Rec>
auto* member(Rec& rec) {
  return &(rec.*Member);
}

std::string kindName(const platform::Value& v);
void warn(CodecReport* report, std::string line);
void fail(CodecReport* report, std::string line);

inline Num readNumber(const platform::Value& v, std::string_view name, CodecReport* report) {
  if (v.isAbsent()) return Num::absent();
  if (v.isNumber()) return Num(v.asNumber());
  warn(report, "field " + std::string(name) + ": expected a number, found " + kindName(v) + "; read as absent");
  return Num::absent();
}

inline std::optional<std::string> readText(const platform::Value& v, std::string_view name, CodecReport* report) {
  if (v.isAbsent()) return std::nullopt;
  if (v.isString()) return v.asString();
  warn(report, "field " + std::string(name) + ": expected a text, found " + kindName(v) + "; read as absent");
  return std::nullopt;
}

// Field: { name, Num* (*number)(Rec&), Text* (*text)(Rec&) }. The accessors
// hand out mutable pointers; writing only reads through them.
template <class Rec, class Field>
platform::Value toValue(const Rec& rec, const std::vector<Field>& fields) {
  Rec& source = const_cast<Rec&>(rec);
  platform::Record out;
  for (const Field& field : fields) {
    if (field.number && field.number(source)->present()) {
      out.emplace_back(std::string(field.name), platform::Value(field.number(source)->value()));
    } else if (field.text && field.text(source)->has_value()) {
      out.emplace_back(std::string(field.name), platform::Value(**field.text(source)));
    }
  }
  return platform::Value(std::move(out));
}

// Reads every field of the table; the record must be a record and hold a
// number under "ID".
template <class Rec, class Field>
std::optional<Rec> fromValue(const platform::Value& v, const std::vector<Field>& fields, CodecReport* report) {
  if (!v.isRecord()) {
    fail(report, "not a record but " + kindName(v));
    return std::nullopt;
  }
  if (!v["ID"].isNumber()) {
    fail(report, v["ID"].isAbsent() ? "ID missing" : "ID is " + kindName(v["ID"]) + ", not a number");
    return std::nullopt;
  }
  Rec rec;
  for (const Field& field : fields) {
    const platform::Value& entry = v[field.name];
    if (field.number) *field.number(rec) = readNumber(entry, field.name, report);
    if (field.text) *field.text(rec) = readText(entry, field.name, report);
  }
  return rec;
}

// Field-by-field identity: NaN equals NaN, absent equals absent.
template <class Rec, class Field>
bool sameFields(const Rec& a, const Rec& b, const std::vector<Field>& fields) {
  Rec& left = const_cast<Rec&>(a);
  Rec& right = const_cast<Rec&>(b);
  for (const Field& field : fields) {
    if (field.number && !field.number(left)->same(*field.number(right))) return false;
    if (field.text && *field.text(left) != *field.text(right)) return false;
  }
  return true;
}

template <class Rec, class Field>
platform::Value arrayToValue(const std::vector<Rec>& recs, const std::vector<Field>& fields) {
  platform::Array out;
  out.reserve(recs.size());
  for (const Rec& rec : recs) out.push_back(toValue(rec, fields));
  return platform::Value(std::move(out));
}

// All or nothing: one unreadable entry makes the whole array unreadable, so a
// caller never works on a silently shortened roster.
template <class Rec, class Field>
std::optional<std::vector<Rec>> arrayFromValue(const platform::Value& v, const std::vector<Field>& fields,
                                               CodecReport* report) {
  if (!v.isArray()) {
    fail(report, "not an array but " + kindName(v));
    return std::nullopt;
  }
  std::vector<Rec> out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    CodecReport entry;
    std::optional<Rec> rec = fromValue<Rec>(v.at(i), fields, &entry);
    for (std::string& line : entry.warnings) warn(report, "entry " + std::to_string(i) + ": " + line);
    if (!rec) {
      fail(report, "entry " + std::to_string(i) + ": " + entry.error);
      return std::nullopt;
    }
    out.push_back(std::move(*rec));
  }
  return out;
}

}  // namespace codec
}  // namespace velk
