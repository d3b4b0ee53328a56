// The help file's topics against the program as built: every text a topic quotes is a text the
// program shows, every menu shortcut a topic gives is that item's shortcut, and every other key
// a topic of the graph window names does there what the topic says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/help/Help.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "graph/print_fixture.h"
#include "plotting/PrintedPlot.h"
#include "plotting/drawfreq_fixture.h"
#include "selection/frmCermCVD.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;

std::string Collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A caption as a person reads it: an access-key "&" dropped ("&&" is one "&"; an "&" before a
// blank is a plain one), blanks collapsed.
std::string Shown(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != ' ') ++i;
    out += caption[i];
  }
  return Collapsed(out);
}

// A caption that carries its key after a wide gap ("&Combine Impedance  Shift+C"): the caption
// and the key.
std::pair<std::string, std::string> CaptionAndKey(const std::string& caption) {
  const auto gap = caption.find("  ");
  if (gap == std::string::npos) return {Shown(caption), ""};
  return {Shown(caption.substr(0, gap)), Collapsed(caption.substr(gap))};
}

// Every string literal of the program's sources, adjacent literals joined, escapes read.
std::vector<std::string> SourceLiterals() {
  std::vector<std::string> literals;
  const char* const folders[] = {"core",    "graph",      "selection", "plotting", "models",
                                 "modelview", "asciiexport", "batch",  "frontend/qt"};
  for (const char* folder : folders) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(LUNOR_SOURCE_DIR) + "/" + folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string src{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::string current;
      bool open = false;  // a literal was read and may be continued by the next one
      for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
          i = src.find('\n', i);
          if (i == std::string::npos) break;
          continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
          i = src.find("*/", i);
          if (i == std::string::npos) break;
          ++i;
          continue;
        }
        if (c == '\'') {  // a character literal
          i += src[i + 1] == '\\' ? 3 : 2;
          continue;
        }
        if (c == '"') {
          for (++i; i < src.size() && src[i] != '"'; ++i) {
            if (src[i] != '\\') {
              current += src[i];
              continue;
            }
            const char e = src[++i];
            if (e == 'n') current += '\n';
            else if (e == 'r') current += '\r';
            else if (e == 't') current += '\t';
            else if (e == 'x') {
              std::size_t n = 0;
              current += static_cast<char>(std::stoi(src.substr(i + 1, 2), &n, 16));
              i += n;
            } else current += e;
          }
          open = true;
          continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (open) literals.push_back(current);
        current.clear();
        open = false;
      }
    }
  }
  return literals;
}

// What the program shows: each literal as a caption, each of its lines, and the caption part
// of one that carries its key.
std::set<std::string> ProgramTexts() {
  std::set<std::string> texts;
  for (const std::string& literal : SourceLiterals()) {
    texts.insert(Shown(literal));
    texts.insert(CaptionAndKey(literal).first);
    std::size_t from = 0;
    while (from <= literal.size()) {
      const auto end = literal.find_first_of("\r\n", from);
      const std::string line = literal.substr(from, end == std::string::npos ? end : end - from);
      texts.insert(Shown(line));
      texts.insert(CaptionAndKey(line).first);
      if (end == std::string::npos) break;
      from = literal.find_first_not_of("\r\n", end);
      if (from == std::string::npos) break;
    }
  }
  return texts;
}

std::string KeyName(Integer key) {
  if (key >= vb::vbKeyF1 && key <= vb::vbKeyF12) return "F" + std::to_string(key - vb::vbKeyF1 + 1);
  if (key == vb::vbKeyInsert) return "Ins";
  if (key == vb::vbKeyDelete) return "Del";
  return std::string(1, static_cast<char>(key));
}

std::string ShortcutName(const vb::MenuShortcut& s) {
  if (s.KeyCode == 0) return "";
  std::string name;
  if (s.Shift & vb::vbCtrlMask) name += "Ctrl+";
  if (s.Shift & vb::vbShiftMask) name += "Shift+";
  if (s.Shift & vb::vbAltMask) name += "Alt+";
  return name + KeyName(s.KeyCode);
}

struct MenuEntry {
  std::string caption;
  std::string key;
};

// The menu items of the graph window and of the main window, as they are when they open.
std::vector<MenuEntry> Menus() {
  std::vector<MenuEntry> menus;
  for (vb::Form* form : {static_cast<vb::Form*>(&frmGraph()), static_cast<vb::Form*>(&frmMIDI())}) {
    for (vb::Control* c : form->Controls()) {
      if (c->Kind() != vb::ControlKind::Menu) continue;
      const auto [caption, embedded] = CaptionAndKey(c->Caption());
      const std::string key = ShortcutName(static_cast<vb::Menu*>(c)->Shortcut());
      menus.push_back({caption, key.empty() ? embedded : key});
    }
  }
  return menus;
}

const std::regex kKey(
    R"(\b((?:(?:Ctrl|Shift|Alt)\+)+(?:F1[0-2]|F[1-9]|Ins|Del|[A-Z0-9])|F1[0-2]|F[1-9]|Esc|Enter|Up|Down|Left|Right)\b)");
const std::regex kQuoted("\"([^\"]+)\"");
const std::regex kQuotedWithKey("\"([^\"]+)\" \\(([^)]+)\\)");

vb::HelpFile ShippedHelp() {
  return vb::LoadHelpFile(std::string(LUNOR_PROGRAM_DIR) + "/Lunor_Sp.HLP");
}

// Every page of the help: the contents and each topic.
std::vector<const vb::HelpTopic*> Pages(const vb::HelpFile& file) {
  std::vector<const vb::HelpTopic*> pages{&file.Contents()};
  for (const vb::HelpTopic& topic : file.Topics()) pages.push_back(&topic);
  return pages;
}

class HelpTopicsTest : public GraphTest {};

TEST_F(HelpTopicsTest, EveryQuotedTextIsOneTheProgramShows) {
  const std::set<std::string> texts = ProgramTexts();
  ASSERT_TRUE(texts.count("Copy to Clipboard"));  // the reader finds what it must
  const vb::HelpFile file = ShippedHelp();
  for (const vb::HelpTopic* page : Pages(file)) {
    const std::string text = page->Text();
    for (auto m = std::sregex_iterator(text.begin(), text.end(), kQuoted); m != std::sregex_iterator();
         ++m) {
      const std::string quoted = Collapsed((*m)[1].str());
      EXPECT_TRUE(texts.count(quoted)) << "topic " << page->id << " \"" << page->title
                                        << "\" quotes \"" << quoted << "\"";
    }
  }
}

TEST_F(HelpTopicsTest, EveryShortcutGivenIsTheItemsShortcut) {
  const std::vector<MenuEntry> menus = Menus();
  const vb::HelpFile file = ShippedHelp();
  int checked = 0;
  for (const vb::HelpTopic* page : Pages(file)) {
    const std::string text = page->Text();
    for (auto m = std::sregex_iterator(text.begin(), text.end(), kQuotedWithKey);
         m != std::sregex_iterator(); ++m) {
      const std::string caption = Collapsed((*m)[1].str());
      const std::string key = (*m)[2].str();
      if (!std::regex_match(key, kKey)) continue;
      ++checked;
      bool found = false, keyed = false;
      for (const MenuEntry& menu : menus) {
        if (menu.caption != caption) continue;
        found = true;
        keyed = keyed || menu.key == key;
      }
      EXPECT_TRUE(found) << "topic " << page->id << ": no menu item \"" << caption << "\"";
      EXPECT_TRUE(!found || keyed) << "topic " << page->id << ": \"" << caption
                                   << "\" has no shortcut " << key;
    }
  }
  EXPECT_GT(checked, 20);
}

// The keys the graph window acts on beyond its menu shortcuts, each with what a topic says it
// does there. Every key a topic of the graph names is a menu shortcut or one of these.
TEST_F(HelpTopicsTest, EveryKeyTheGraphTopicsNameDoesWhatTheySay) {
  AppPath = std::string(LUNOR_PROGRAM_DIR) + "/";
  graph().SetHelpContextID(2170);
  CeramicSlots(3);
  PlotType = "ZR";
  graph().mnuMonFreq.SetChecked(true);
  ASSERT_TRUE(CalculateAllPieces());
  DrawFrequencyGraph();
  PcSel = Pc = 2;
  graph().lstMult.SetListIndex(2);

  frmGraphForm& g = graph();
  const auto press = [&g](Integer key, Integer shift = 0) { g.KeyDown(nullptr, key, shift); };
  using Check = std::function<void()>;
  const std::map<std::string, Check> keys = {
      {"Left", [&] {
         CursorX = 700;
         press(vb::vbKeyLeft);
         EXPECT_LT(CursorX, 700);
       }},
      {"Right", [&] {
         CursorX = 700;
         press(vb::vbKeyRight);
         EXPECT_GT(CursorX, 700);
       }},
      {"Up", [&] {  // the legend's previous part
         const Integer before = PcSel;
         press(vb::vbKeyUp);
         EXPECT_EQ(PcSel, before - 1);
         EXPECT_EQ(g.lstMult.ListIndex(), PcSel);
       }},
      {"Down", [&] {  // the legend's next part
         const Integer before = PcSel;
         press(vb::vbKeyDown);
         EXPECT_EQ(PcSel, before + 1);
         EXPECT_EQ(g.lstMult.ListIndex(), PcSel);
       }},
      {"Ctrl+0", [&] {  // locks the read-out and releases it
         const auto before = g.MonitorLocked;
         press(vb::vbKey0, vb::vbCtrlMask);
         EXPECT_NE(g.MonitorLocked, before);
         EXPECT_EQ(g.lblMonitor.Visible(), g.MonitorLocked != 0);
         press(vb::vbKey0, vb::vbCtrlMask);
         EXPECT_EQ(g.MonitorLocked, before);
       }},
      {"Shift+C", [&] {  // combines the impedances as "Combined"
         press(vb::vbKeyC, vb::vbShiftMask);
         EXPECT_TRUE(CombineZ);
         EXPECT_EQ(g.lstMult.List(0), "Combined");
         press(vb::vbKeyC, vb::vbShiftMask);
         EXPECT_FALSE(CombineZ);
       }},
      {"Shift+M", [&] {  // how many pieces in parallel, for each plot
         bool asked = false;
         host_.OnModal("frmPlots", [&](vb::Form& form) {
           asked = true;
           form.Hide();
         });
         press(vb::vbKeyM, vb::vbShiftMask);
         EXPECT_TRUE(asked);
       }},
      {"Ctrl+K", [&] {  // the sample order form for the selected part
         bool shown = false;
         host_.OnModal("frmOrder", [&](vb::Form& form) {
           shown = true;
           form.Hide();
         });
         press(vb::vbKeyK, vb::vbCtrlMask);
         EXPECT_TRUE(shown);
       }},
      {"Ctrl+5", [&] {  // the reference impedance of the S-parameter plots
         g.mnuPlot_S11.UserClick();
         press(vb::vbKey7, vb::vbCtrlMask);
         EXPECT_EQ(Z0, 75);
         press(vb::vbKey5, vb::vbCtrlMask);
         EXPECT_EQ(Z0, 50);
         g.mnuPlotZR.UserClick();
       }},
      {"Ctrl+7", [] {}},  // with Ctrl+5
      {"F1", [&] {  // the topic of what the graph shows
         const std::size_t before = host_.HelpCalls().size();
         press(vb::vbKeyF1);
         ASSERT_EQ(host_.HelpCalls().size(), before + 1);
         EXPECT_EQ(host_.HelpCalls().back().command, vb::HELP_CONTEXT);
         EXPECT_EQ(host_.HelpCalls().back().data, HelpID);
         EXPECT_NE(vb::LoadHelpFile(AppPath + "Lunor_Sp.HLP").Topic(HelpID), nullptr);
       }},
      {"Esc", [&] {  // back to the selection window of the selected part
         press(vb::vbKeyEscape);
         EXPECT_FALSE(g.Visible());
         EXPECT_TRUE(frmCermCVD().Visible());
       }},
  };
  // The topics of the graph window: all but those of the part windows, the main window's
  // forms, the help's own contents and the batch window.
  const std::set<long> elsewhere = {10, 30, 1530, 10230, 3000, 4000, 9200, 9220, 9230, 10000,
                                    8000, 40, 0, 2114};
  std::set<std::string> menuKeys;
  for (const MenuEntry& menu : Menus()) {
    if (!menu.key.empty()) menuKeys.insert(menu.key);
  }
  const vb::HelpFile file = ShippedHelp();
  std::set<std::string> named;
  for (const vb::HelpTopic& topic : file.Topics()) {
    if (elsewhere.count(topic.id)) continue;
    const std::string text = topic.Text();
    for (auto m = std::sregex_iterator(text.begin(), text.end(), kKey); m != std::sregex_iterator();
         ++m) {
      const std::string key = (*m)[1].str();
      if (menuKeys.count(key)) continue;
      EXPECT_TRUE(keys.count(key)) << "topic " << topic.id << " names " << key
                                   << ", which the graph window does not act on";
      named.insert(key);
    }
  }
  for (const auto& [key, check] : keys) {
    if (!named.count(key)) continue;
    SCOPED_TRACE(key);
    if (key != "Esc") check();
  }
  if (named.count("Esc")) keys.at("Esc")();  // leaves the graph: last
}

// What the plot topics say of the line styles, on screen and on paper, against the drawings: a
// solid curve has a segment between every two neighbouring points, a dashed one misses many.
class HelpLineStylesTest : public PrintTest {};

TEST_F(HelpLineStylesTest, TheLineStylesTheTopicsGiveAreTheDrawings) {
  struct Case {
    long topic;
    const char* says;
    const char* plot;
    bool paper;
    vb::Long color;  // the selected part's first (red) or second (blue) curve
    bool solid;
  };
  const Case cases[] = {
      {2030, "On screen both are solid lines", "ZR", false, kRed, true},
      {2030, "On screen both are solid lines", "ZR", false, kBlue, true},
      {2030, "the impedance is solid and the ESR dashed", "ZR", true, kPrintRed, true},
      {2030, "the impedance is solid and the ESR dashed", "ZR", true, kPrintBlue, false},
      {2050, "on screen both are solid lines", "IV", false, kRed, true},
      {2050, "on screen both are solid lines", "IV", false, kBlue, true},
      {2050, "the voltage is dashed", "IV", true, kPrintRed, true},
      {2050, "the voltage is dashed", "IV", true, kPrintBlue, false},
  };
  const vb::HelpFile file = ShippedHelp();
  Plot({testing::Family::Ceramic});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.topic) + " " + c.plot + (c.paper ? " on paper" : " on screen"));
    const vb::HelpTopic* topic = file.Topic(c.topic);
    ASSERT_NE(topic, nullptr);
    EXPECT_NE(Collapsed(topic->Text()).find(c.says), std::string::npos) << c.says;
    PlotType = c.plot;
    RedrawGraph();
    std::vector<Seg> lines;
    if (c.paper) {
      (std::string(c.plot) == "ZR" ? graph().mnuPrintZPlot : graph().mnuPrintIPlot).UserClick();
      lines = LastPage(kLandscape).Lines();
    } else {
      lines = Lines(pic());
    }
    const auto n = std::count_if(lines.begin(), lines.end(),
                                 [&](const Seg& s) { return s.color == c.color; });
    if (c.solid) {
      EXPECT_GE(n, LastPt - 1);
    } else {
      EXPECT_LT(n, LastPt * 3 / 4);
      EXPECT_GT(n, LastPt / 4);
    }
  }
}

}  // namespace
}  // namespace lunor::graphtest
