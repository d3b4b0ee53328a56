#include "platform/rtf/Rtf.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "platform/files/FileError.h"
#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"

namespace vb {

namespace {

// Groups whose content is never shown. "\*" marks any further one.
constexpr std::array kSkippedDestinations = {
    std::string_view("fonttbl"),  std::string_view("colortbl"),  std::string_view("stylesheet"),
    std::string_view("info"),     std::string_view("pict"),      std::string_view("object"),
    std::string_view("header"),   std::string_view("headerl"),   std::string_view("headerr"),
    std::string_view("headerf"),  std::string_view("footer"),    std::string_view("footerl"),
    std::string_view("footerr"),  std::string_view("footerf"),   std::string_view("footnote"),
    std::string_view("listtable"), std::string_view("listoverridetable"),
    std::string_view("revtbl"),   std::string_view("rsidtbl"),   std::string_view("generator"),
};

// Control words that stand for one typographic character.
struct NamedCharacter {
  std::string_view word;
  char byte;
};
constexpr std::array kNamedCharacters = {
    NamedCharacter{"lquote", '\x91'}, NamedCharacter{"rquote", '\x92'},
    NamedCharacter{"ldblquote", '\x93'}, NamedCharacter{"rdblquote", '\x94'},
    NamedCharacter{"bullet", '\x95'}, NamedCharacter{"endash", '\x96'},
    NamedCharacter{"emdash", '\x97'},
};

// The Windows-1252 byte of a character from "\uN", or nothing when the code page lacks it.
std::string Cp1252Of(long codePoint) {
  if (codePoint < 0) codePoint += 65536;  // the parameter is a signed 16-bit number
  if (codePoint <= 0 || codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return "";
  }
  const auto cp = static_cast<unsigned long>(codePoint);
  std::string utf8;
  // FromUtf8 takes UTF-8, so the code point is encoded first: 8217 (0x2019) takes the three-byte
  // branch, becomes E2 80 99 and comes back as the single byte 0x92.
  if (cp < 0x80) {
    utf8 += static_cast<char>(cp);
  } else if (cp < 0x800) {
    utf8 += static_cast<char>(0xC0 | (cp >> 6));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | (cp >> 12));
    utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  }
  std::string byte = FromUtf8(utf8);
  // A "?" coming back means the code page lacks the character, unless "?" itself was asked for.
  return byte == "?" && cp != '?' ? "" : byte;
}

// Gives 0 to 15, or -1 for a character that is no hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a group carries and restores when it closes.
struct GroupState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int sizeHalfPoints = 24;
  RtfAlign align = RtfAlign::Left;
  int unicodeFallback = 1;  // characters after "\uN" that stand in for it ("\ucN")
  // Nested groups inherit this, since "{" copies the state; it is cleared only when a "}" brings
  // back a state saved before it was set.
  bool skip = false;        // inside a destination that is not shown
};

// One Parser reads one text: Run moves the finished document out, and src_ is only a view, so the
// caller's text must outlive the call.
class Parser {
public:
  explicit Parser(std::string_view rtf) : src_(rtf) {}

  RtfDocument Run() {
    while (pos_ < src_.size()) {
      const char c = src_[pos_++];
      if (c == '{') {
        groups_.push_back(state_);
        fallbackLeft_ = 0;
      } else if (c == '}') {
        // The document ends with its outermost group: a last paragraph without "\par" ends
        // there, with the formatting in force inside.
        if (groups_.size() == 1 && !paragraph_.runs.empty()) EndParagraph();
        // A "}" without a partner is ignored and leaves the formatting as it is.
        if (!groups_.empty()) {
          state_ = groups_.back();
          groups_.pop_back();
        }
        fallbackLeft_ = 0;
      } else if (c == '\\') {
        Escape();
      } else if (c == '\r' || c == '\n') {
        // Line ends in the source carry no meaning.
      } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
        // The cast above matters where char is signed: bytes from 0x80 up would be negative there
        // and be lost as control characters.
        Character(std::string(1, c));
      }
    }
    // Text is still open here when the closing brace is lacking or when text follows the outermost
    // group.
    if (!paragraph_.runs.empty()) EndParagraph();
    for (std::size_t i = 0; i < doc_.paragraphs.size(); ++i) {
      if (i > 0) doc_.text += '\n';
      doc_.text += doc_.paragraphs[i].Text();
    }
    return std::move(doc_);
  }

private:
  // After a backslash: a control symbol or a control word.
  void Escape() {
    if (pos_ >= src_.size()) return;
    const char c = src_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      Symbol(c);
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < src_.size() && IsLetter(src_[pos_])) ++pos_;
    const std::string_view word = src_.substr(start, pos_ - start);
    bool hasParam = false;
    bool negative = false;
    long param = 0;
    // A minus belongs to the word only when a digit follows; otherwise it stays in the input and
    // is read as text.
    if (pos_ < src_.size() && src_[pos_] == '-' && pos_ + 1 < src_.size() &&
        IsDigit(src_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < src_.size() && IsDigit(src_[pos_])) {
      hasParam = true;
      // The cap keeps a long row of digits from overflowing: even 10000000 * 10 + 9 fits a 32-bit
      // long.
      param = std::min(param * 10 + (src_[pos_] - '0'), 10000000L);
      ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < src_.size() && src_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    Word(word, hasParam, param);
  }

  void Symbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        // Going through Character makes an escaped brace plain text instead of a group border, and
        // lets it count as a fallback character.
        Character(std::string(1, c));
        break;
      case '\'': {
        if (pos_ + 1 >= src_.size()) return;
        const int hi = HexValue(src_[pos_]);
        const int lo = HexValue(src_[pos_ + 1]);
        // Without two hex digits nothing more is consumed, and what follows the quote is read as
        // ordinary input.
        if (hi < 0 || lo < 0) return;
        pos_ += 2;
        // "\'e9" gives 14 * 16 + 9 = 233, already a byte of the code page.
        Character(std::string(1, static_cast<char>(hi * 16 + lo)));
        break;
      }
      case '~':
        Character("\xA0");
        break;
      case '_':
        Character("-");
        break;
      case '*':
        state_.skip = true;
        break;
      case '\r':
      case '\n':
        // Of a CR LF pair only the CR is consumed here; Run then ignores the LF, so the pair ends
        // one paragraph, not two.
        EndParagraph();  // a backslash before a line end is an old way to write "\par"
        break;
      default:
        break;  // "\-" (optional hyphen) and symbols we do not know
    }
  }

  void Word(std::string_view word, bool hasParam, long param) {
    // A switch is on when bare or with a number other than 0: "\b" and "\b1" turn bold on, "\b0"
    // turns it off.
    const bool on = !hasParam || param != 0;
    if (word == "u") {
      const std::string byte = Cp1252Of(param);
      fallbackLeft_ = 0;
      if (byte.empty()) return;  // the fallback text that follows stands in for it
      Character(byte);
      fallbackLeft_ = state_.unicodeFallback;
      return;
    }
    // Any other control word ends a pending fallback, even when fewer characters than announced
    // have come.
    fallbackLeft_ = 0;
    if (word == "par" || word == "sect" || word == "page") {
      EndParagraph();
    } else if (word == "line") {
      Append("\n");
    } else if (word == "tab") {
      Append("\t");
    } else if (word == "b") {
      state_.bold = on;
    } else if (word == "i") {
      state_.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw") {
      state_.underline = on;
    } else if (word == "ulnone") {
      state_.underline = false;
    } else if (word == "fs") {
      // The number counts half points, so "\fs20" is 10 pt; a missing, zero or negative size gives
      // the default 24.
      state_.sizeHalfPoints = hasParam && param > 0 ? static_cast<int>(param) : 24;
    } else if (word == "plain") {
      // Only character formatting is reset here; alignment is left to "\pard", which in turn
      // leaves the character formatting alone.
      state_.bold = state_.italic = state_.underline = false;
      state_.sizeHalfPoints = 24;
    } else if (word == "pard") {
      state_.align = RtfAlign::Left;
    } else if (word == "ql") {
      state_.align = RtfAlign::Left;
    } else if (word == "qc") {
      state_.align = RtfAlign::Center;
    } else if (word == "qr") {
      state_.align = RtfAlign::Right;
    } else if (word == "qj") {
      state_.align = RtfAlign::Justify;
    } else if (word == "uc") {
      state_.unicodeFallback = hasParam && param >= 0 ? static_cast<int>(param) : 1;
    } else if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
               kSkippedDestinations.end()) {
      state_.skip = true;
    } else {
      for (const auto& named : kNamedCharacters) {
        if (named.word == word) Character(std::string(1, named.byte));
      }
    }
  }

  // One character of text, unless it is the fallback of a "\uN" already taken.
  void Character(const std::string& byte) {
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      return;
    }
    Append(byte);
  }

  void Append(std::string_view text) {
    if (state_.skip) return;
    RtfRun run{std::string(), state_.bold, state_.italic, state_.underline,
               state_.sizeHalfPoints};
    if (!paragraph_.runs.empty()) {
      RtfRun& last = paragraph_.runs.back();
      // Text in the same format extends the last run, so a control word that changes nothing, such
      // as "\b0" in text that is not bold, does not split it.
      if (last.bold == run.bold && last.italic == run.italic &&
          last.underline == run.underline && last.sizeHalfPoints == run.sizeHalfPoints) {
        last.text += text;
        return;
      }
    }
    run.text = text;
    paragraph_.runs.push_back(std::move(run));
  }

  // A paragraph takes the alignment in force where it ends.
  void EndParagraph() {
    if (state_.skip) return;
    paragraph_.align = state_.align;
    // Empty paragraphs are kept too: two "\par" in a row store one without runs, which shows as a
    // blank line in the joined text.
    doc_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = RtfParagraph();
  }

  std::string_view src_;
  std::size_t pos_ = 0;
  GroupState state_;
  // One saved state for each open group; a size of 1 therefore means that only the outermost group
  // is open.
  std::vector<GroupState> groups_;
  int fallbackLeft_ = 0;
  RtfParagraph paragraph_;
  RtfDocument doc_;
};

}  // namespace

std::string RtfParagraph::Text() const {
  std::string text;
  for (const auto& run : runs) text += run.text;
  return text;
}

RtfDocument ParseRtf(std::string_view rtf) { return Parser(rtf).Run(); }

RtfDocument LoadRtfFile(std::string_view path) {
  std::ifstream in(ResolvePath(path), std::ios::binary);
  if (!in) RaiseFileError(err::FileNotFound, path);
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The parser only views content, but the document it returns owns its strings and so outlives
  // this local.
  return ParseRtf(content);
}

}  // namespace vb
