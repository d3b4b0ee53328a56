/*
 * Turns a part number in capitals into the mixed-case form found in fixed-length binary records,
 * through a map built on demand. A lookup goes through Read, which scans the files of kFields
 * under AppPath, cuts out each candidate with PartOfField and keeps the map in the static behind
 * Held. Later lookups reuse that map until AppPath changes or ForgetCatalogueSpellings empties it.
 */
#include "core/CatalogueSpelling.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/DataRecords.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/vb/Strings.h"

namespace lunor {

namespace {

// Where a data file holds its part numbers: the record's length, and the field's place and width.
struct PartField {
  const char* file;
  std::size_t record;
  // Zero-based byte offset from the start of the record.
  std::size_t at;
  std::size_t width;
  bool afterDash;  // the field is a film's description, "label - part number"
};

constexpr std::size_t kCerm = vb::RecordSize<CermDataRecord>();
constexpr std::size_t kTant = vb::RecordSize<TantDataRecord>();
constexpr std::size_t kFilm = vb::RecordSize<FilmDataRecord>();

// Order counts: when two files spell a part differently, the one listed first wins, because
// emplace in Read never replaces an entry.
constexpr PartField kFields[] = {
    {"Data0.Dat", kCerm, 79, 35, false},  {"Data2.Dat", kCerm, 79, 35, false},
    {"Data3.Dat", kCerm, 79, 35, false},  {"Data4.Dat", kCerm, 79, 35, false},
    {"Data5.Dat", kCerm, 79, 35, false},  {"Data6.Dat", kCerm, 79, 35, false},
    {"Data7.Dat", kCerm, 79, 35, false},  {"Data8.Dat", kCerm, 79, 35, false},
    {"Data9.Dat", kCerm, 79, 35, false},  {"Data10.Dat", kCerm, 79, 35, false},
    {"Data11.Dat", kCerm, 79, 35, false}, {"Data12.Dat", kCerm, 79, 35, false},
    {"Data13.Dat", kCerm, 79, 35, false}, {"Data14.Dat", kCerm, 79, 35, false},
    {"Data15.Dat", kCerm, 79, 35, false}, {"Data16.Dat", kCerm, 79, 35, false},
    {"Data17.Dat", kCerm, 79, 35, false}, {"Data21.Dat", kCerm, 79, 35, false},
    {"Data22.Dat", kCerm, 79, 35, false}, {"Data1.Dat", kTant, 78, 35, false},
    {"DataA.Dat", kFilm, 43, 35, true},   {"DataB.Dat", kFilm, 43, 35, true},
    {"DataC.Dat", kFilm, 43, 35, true},   {"DataD.Dat", kFilm, 43, 35, true},
    {"QBT.Dat", kFilm, 43, 35, true},     {"QBN.Dat", kFilm, 43, 35, true},
};

// The part number of a field: after the film's " - ", without the blanks at its ends and the list
// marker it may end in.
std::string_view PartOfField(std::string_view field, bool afterDash) {
  if (afterDash) {
    const std::size_t dash = field.find(" - ");
    if (dash == std::string_view::npos) return {};
    field.remove_prefix(dash + 3);
  }
  while (!field.empty() && (field.front() == ' ' || field.front() == '\0')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\0')) field.remove_suffix(1);
  // Blanks go first, so that in "AB6x10*  " the marker has become the last character and can be
  // dropped, leaving "AB6x10". The result is a view into the caller's buffer.
  while (!field.empty() && std::string_view("*#+?").find(field.back()) != std::string_view::npos) {
    field.remove_suffix(1);
  }
  return field;
}

struct Spellings {
  std::string folder;
  std::unordered_map<std::string, std::string> byCapitals;
};

std::optional<Spellings>& Held() {
  static std::optional<Spellings> held;
  return held;
}

const Spellings& Read() {
  std::optional<Spellings>& held = Held();
  // A map that came out empty counts as held too, so absent files are not tried again at each
  // lookup.
  if (held && held->folder == AppPath) return *held;
  held.emplace();
  held->folder = AppPath;
  for (const PartField& f : kFields) {
    // Opened at its end so that tellg gives the size. A file that is absent, empty or unreadable
    // is skipped and the others still count.
    std::ifstream in(vb::ResolvePath(AddBackslash(AppPath) + f.file),
                     std::ios::binary | std::ios::ate);
    if (!in) continue;
    const std::streamoff size = in.tellg();
    if (size <= 0) continue;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) continue;
    // An incomplete record at the end is ignored: with 100-byte records, 250 bytes give those at 0
    // and 100.
    for (std::size_t r = 0; r + f.record <= bytes.size(); r += f.record) {
      const std::string_view field(bytes.data() + r + f.at, f.width);
      // Only a part number with a small letter is spelled otherwise than in capitals (a letter
      // of the code page's upper half is asked of UCase).
      bool small = false;
      for (const char c : field) {
        // The cast matters where char is signed, since such bytes would compare as negative.
        small = small || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
      }
      if (!small) continue;
      const std::string_view pn = PartOfField(field, f.afterDash);
      if (pn.empty()) continue;
      std::string capitals = vb::UCase(pn);
      // The test above covers the whole field, a film's label included, so this comparison
      // decides. The view is copied because the buffer goes with this file.
      if (capitals != pn) held->byCapitals.emplace(std::move(capitals), std::string(pn));
    }
  }
  return *held;
}

}  // namespace

std::string CatalogueSpelling(const std::string& pn) {
  const Spellings& s = Read();
  if (s.byCapitals.empty()) return pn;
  // The match is exact, so a `pn` not in capitals comes back unchanged.
  const auto it = s.byCapitals.find(pn);
  return it == s.byCapitals.end() ? pn : it->second;
}

void ForgetCatalogueSpellings() { Held().reset(); }

}  // namespace lunor
