// The help file's topics against the program as built: every text a topic quotes is a text the
// program shows, every menu shortcut a topic gives is that item's shortcut, every menu item a
// person meets is named with its key in its topic, and every other key a topic of the graph
// window names does there what the topic says, each such key named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/frmDef.h"
#include "core/frmMIDI.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGrid.h"
#include "graph/frmGraph.h"
#include "support/slots.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/help/Help.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "graph/print_fixture.h"
#include "plotting/PrintedPlot.h"
#include "plotting/drawfreq_fixture.h"
#include "plotting/ripple_graph_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmTantCase.h"
#include "graph/frmOrder.h"
#include "graph/frmPlots.h"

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

// A menu item as a person meets it: every caption the program gives it with a plot shown, its
// key (its shortcut, or the key its caption carries), the help topic F1 gives on it (its own,
// else its menu's; 0 for none).
struct MenuEntry {
  const vb::Menu* item = nullptr;
  std::set<std::string> captions;
  std::string key;
  long topic = 0;
};

// Adds what the menus of the graph window and of the main window show now: the items in sight
// that can be chosen.
void NoteMenus(std::vector<MenuEntry>& menus) {
  for (vb::Form* form : {static_cast<vb::Form*>(&frmGraph()), static_cast<vb::Form*>(&frmMIDI())}) {
    for (vb::Control* c : form->Controls()) {
      if (c->Kind() != vb::ControlKind::Menu || !c->Visible() || !c->Enabled() ||
          c->Caption() == "-") {
        continue;
      }
      const auto* item = static_cast<const vb::Menu*>(c);
      const auto [caption, embedded] = CaptionAndKey(c->Caption());
      const std::string key = ShortcutName(item->Shortcut());
      auto entry = std::find_if(menus.begin(), menus.end(),
                                [item](const MenuEntry& e) { return e.item == item; });
      if (entry == menus.end()) {
        long topic = c->HelpContextID();
        if (topic == 0 && item->ParentMenu()) topic = item->ParentMenu()->HelpContextID();
        menus.push_back({item, {}, key.empty() ? embedded : key, topic});
        entry = menus.end() - 1;
      }
      entry->captions.insert(caption);
    }
  }
}

// The paragraphs of the contents (as topic 0) and of every topic, each with its topic.
std::vector<std::pair<long, std::string>> Paragraphs(const vb::HelpFile& file) {
  std::vector<std::pair<long, std::string>> out;
  for (const std::string& paragraph : file.Contents().paragraphs) out.push_back({0, Collapsed(paragraph)});
  for (const vb::HelpTopic& topic : file.Topics()) {
    for (const std::string& paragraph : topic.paragraphs) out.push_back({topic.id, Collapsed(paragraph)});
  }
  return out;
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

class HelpTopicsTest : public GraphTest {
protected:
  // The menu items a person meets: a plot of several ceramic parts in each plot type (the
  // S-parameter plots in either mode), then one tantalum part and one film part plotted alone.
  std::vector<MenuEntry> ShownMenus() {
    std::vector<MenuEntry> menus;
    frmGraphForm& g = graph();
    CeramicSlots(3);
    GraphLoad();
    NoteMenus(menus);
    for (vb::Menu* plot : {&g.mnuPlotCap, &g.mnuPlotMaxCur, &g.mnuPlotDvDt, &g.mnuPlotDcDt,
                           &g.mnuPlot_S11, &g.mnuModeChange, &g.mnuPlot_S21, &g.mnuPlotZR}) {
      plot->UserClick();
      NoteMenus(menus);
    }
    for (const char family : {'W', 'F'}) {
      CeramicSlots(1);
      if (family == 'W') testing::Tantalum(1);
      if (family == 'F') testing::Film(1);
      GraphLoad();
      NoteMenus(menus);
    }
    return menus;
  }
};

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
  const std::vector<MenuEntry> menus = ShownMenus();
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
        if (!menu.captions.count(caption)) continue;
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

// Every menu item with a key is named, with that key, in one paragraph of the topic F1 gives on
// it (of any topic or the contents when it has none): by one of its captions in quotes, or, for
// an item whose caption names what it applies to (a temperature of the plot, the window whose
// help it shows), by its key alone.
TEST_F(HelpTopicsTest, EveryMenuItemIsNamedWithItsKeyInItsTopic) {
  const std::vector<MenuEntry> menus = ShownMenus();
  const vb::HelpFile file = ShippedHelp();
  const auto paragraphs = Paragraphs(file);
  int keyed = 0;
  for (const MenuEntry& menu : menus) {
    if (menu.key.empty()) continue;
    ++keyed;
    const bool value = std::any_of(menu.captions.begin(), menu.captions.end(), [](const std::string& c) {
      return c.find("\xB0" "C") != std::string::npos || c.rfind("Help on ", 0) == 0;
    });
    bool named = false;
    for (const auto& [topic, text] : paragraphs) {
      if (menu.topic != 0 && topic != menu.topic) continue;
      const std::regex key("(^|[^+\\w])" + std::regex_replace(menu.key, std::regex("\\+"), "\\+") +
                           "($|[^+\\w])");
      if (!std::regex_search(text, key)) continue;
      bool quoted = false;
      for (const std::string& caption : menu.captions) {
        quoted = quoted || text.find("\"" + caption + "\"") != std::string::npos;
      }
      named = named || quoted || value;
    }
    std::string captions;
    for (const std::string& caption : menu.captions) captions += " \"" + caption + "\"";
    EXPECT_TRUE(named) << menu.item->Name() << captions << " (" << menu.key << ") is not named in "
                       << (menu.topic != 0 ? "its topic " + std::to_string(menu.topic) : "any topic");
  }
  EXPECT_GT(keyed, 30);
}

// The default temperature the Temp Adj. topic gives is the one its item (Ctrl+R) sets for each
// family's plot: the topic names the caption the item shows.
TEST_F(HelpTopicsTest, TheTempAdjTopicGivesEachFamilysDefault) {
  const vb::HelpFile file = ShippedHelp();
  const vb::HelpTopic* topic = file.Topic(2100);
  ASSERT_NE(topic, nullptr);
  const std::string text = Collapsed(topic->Text());
  for (const char family : {'C', 'W', 'F'}) {
    SCOPED_TRACE(family);
    CeramicSlots(1);
    if (family == 'W') testing::Tantalum(1);
    if (family == 'F') testing::Film(1);
    GraphLoad();
    const vb::Menu* item = nullptr;
    for (vb::Menu& menu : graph().mnuTempCk) {
      if (ShortcutName(menu.Shortcut()) == "Ctrl+R") item = &menu;
    }
    ASSERT_NE(item, nullptr);
    const std::string caption = Shown(item->Caption());
    EXPECT_NE(text.find(caption), std::string::npos) << "the topic does not give " << caption;
  }
}

// The defaults form's range buttons against the topic F1 gives on the form: the paragraph that
// names their frame quotes every button in it by the caption it shows, and no other caption.
TEST_F(HelpTopicsTest, TheDefaultsTopicNamesEveryRangeButtonTheFormHas) {
  frmDefForm& form = frmDef();
  std::set<std::string> buttons;
  for (vb::Control* c : form.Controls()) {
    if (c->Kind() == vb::ControlKind::CommandButton && c->Container() == &form.Frame1) {
      buttons.insert(Shown(c->Caption()));
    }
  }
  ASSERT_GE(buttons.size(), 5u) << "the form's range buttons are found";
  const vb::HelpFile file = ShippedHelp();
  const vb::HelpTopic* topic = file.Topic(form.HelpContextID());
  ASSERT_NE(topic, nullptr);
  const std::string frame = Shown(form.Frame1.Caption());
  std::set<std::string> quoted;
  bool found = false;
  for (const std::string& paragraph : topic->paragraphs) {
    const std::string text = Collapsed(paragraph);
    if (text.find("\"" + frame + "\"") == std::string::npos) continue;
    found = true;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), kQuoted);
         m != std::sregex_iterator(); ++m) {
      if (Collapsed((*m)[1].str()) != frame) quoted.insert(Collapsed((*m)[1].str()));
    }
  }
  ASSERT_TRUE(found) << "topic " << topic->id << " names no \"" << frame << "\"";
  EXPECT_EQ(quoted, buttons);
}

// What each range button of the defaults form does, against what the topic says it does: a range
// picked through the button is the sweep of the next plot of one family alone, and the topic's
// words after that button's caption (up to the next caption) name that family and no other. The
// two C0G buttons' captions give the capacitance of the other family; the topic follows what
// they do.
TEST_F(HelpTopicsTest, TheDefaultsTopicSaysWhichPartsEachRangeButtonChanges) {
  struct Family {
    const char* said;  // how the topic names the parts
    void (*fill)();    // one such part in slot 1
  };
  const Family families[] = {
      {"below 1000 pF", [] { testing::CeramicPart(1, "C0805C471J5GAC", 470, true); }},
      {"of 1000 pF and more", [] { testing::CeramicPart(1, "C0805C222J5GAC", 2200, true); }},
      {"the other ceramic parts", [] { testing::Ceramic(1); }},
      {"film parts", [] { testing::Film(1); }},
      {"tantalum and aluminium parts", [] { testing::Tantalum(1); }},
  };
  // The sweep a new plot of the part in slot 1 alone comes up at.
  const auto sweptAlone = [](const Family& family) {
    Fstart = 0;
    Fstop = 0;
    family.fill();
    PieceCount = 1;
    Pc = PcSel = 1;
    MultiPlotMode = 0;
    PlotType = "ZR";
    EXPECT_TRUE(CalculateAllPieces());
    return std::pair<float, float>(Fstart, Fstop);
  };

  frmDefForm& form = frmDef();
  const vb::HelpFile file = ShippedHelp();
  const vb::HelpTopic* topic = file.Topic(form.HelpContextID());
  ASSERT_NE(topic, nullptr);
  std::string paragraph;
  for (const std::string& p : topic->paragraphs) {
    if (Collapsed(p).find("\"" + Shown(form.Frame1.Caption()) + "\"") != std::string::npos) {
      paragraph = Collapsed(p);
    }
  }
  ASSERT_FALSE(paragraph.empty());

  int pressed = 0;
  for (vb::Control* c : form.Controls()) {
    if (c->Kind() != vb::ControlKind::CommandButton || c->Container() != &form.Frame1) continue;
    auto& button = static_cast<vb::CommandButton&>(*c);
    const std::string caption = Shown(button.Caption());
    SCOPED_TRACE(caption);
    ++pressed;
    // 10 kHz to 1 MHz, a range no family comes up at as the program comes.
    host_.OnModal("frmFreqRange", [](vb::Form& shown) {
      auto& range = static_cast<frmFreqRangeForm&>(shown);
      range.LowF(3).UserClick();
      range.HiF(4).UserClick();
      range.cmdReturn.UserClick();
    });
    button.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    std::vector<std::string> changed;
    for (const Family& family : families) {
      if (sweptAlone(family) == std::pair<float, float>(1e4f, 1e6f)) changed.push_back(family.said);
    }
    ASSERT_EQ(changed.size(), 1u) << "one family's next plot comes up at the range picked";
    // The topic's words between this caption and the next quote.
    const std::size_t at = paragraph.find("\"" + caption + "\"");
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + caption.size() + 2;
    const std::string said = paragraph.substr(from, paragraph.find('"', from) - from);
    for (const Family& family : families) {
      EXPECT_EQ(said.find(family.said) != std::string::npos, family.said == changed.front())
          << "after \"" << caption << "\" the topic says: " << said;
    }
    // Back to the ranges the program comes with, for the next button.
    testing::StartingFrequencyRanges();
  }
  EXPECT_EQ(pressed, 5);
}

// The grid dialog's topic against its boxes: a minor line ticked alone brings its own major line
// with it (and no other), and "Show Selection" draws both, as the topic says.
TEST_F(HelpTopicsTest, TheGridTopicSaysWhatTickingAMinorLineDoes) {
  frmGridForm& grid = frmGrid();
  const vb::HelpTopic* topic = nullptr;
  const vb::HelpFile file = ShippedHelp();
  topic = file.Topic(grid.HelpContextID());
  ASSERT_NE(topic, nullptr);
  EXPECT_NE(Collapsed(topic->Text()).find("a minor line ticked ticks its major line too"),
            std::string::npos);
  const vb::Integer kBits[] = {kGridVertMajor, kGridHorzMajor, kGridVertMinor, kGridHorzMinor};
  for (const vb::Integer minor : {2, 3}) {
    SCOPED_TRACE(minor);
    grid.ShowMask(0);
    grid.ckGrid(minor).UserClick();
    for (vb::Integer k = 0; k <= 3; ++k) {
      EXPECT_EQ(grid.ckGrid(k).Value() == vb::vbChecked, k == minor || k == minor - 2) << k;
    }
    grid.cmdSelect.UserClick();
    EXPECT_EQ(GridMask, kBits[minor] | kBits[minor - 2]);
  }
}

// The range dialog's topic says what Return does to the plot: the sweep is the range chosen,
// widened while a ceramic part leads several (the road the window tests walk with these parts:
// 1 kHz to 10 MHz chosen, 1 kHz to 1 GHz swept), never "the range shown" as such.
TEST_F(HelpTopicsTest, TheRangeTopicSaysWhatReturnSweeps) {
  const vb::HelpFile file = ShippedHelp();
  const vb::HelpTopic* topic = file.Topic(frmFreqRange().HelpContextID());
  ASSERT_NE(topic, nullptr);
  const std::string text = Collapsed(topic->Text());
  EXPECT_EQ(text.find("as the range now plotted"), std::string::npos) << text;
  EXPECT_NE(text.find("widened"), std::string::npos) << text;
  EXPECT_NE(text.find("C0402C103J8GAC and W610D106M016AT left at 1 kHz to 10 MHz is swept from "
                      "1 kHz to 1 GHz"),
            std::string::npos)
      << text;
}

// The comparison topic says what Multiply Each Piece does on the plot a person has: on the
// temperature rise plots it refuses, so the topic sends the ripple frequencies elsewhere.
TEST_F(HelpTopicsTest, TheComparisonTopicSaysWhereMultiplyEachPieceWorks) {
  CeramicSlots(1);
  GraphLoad();
  PlotType = "Ripple";
  host_.ExpectMsgBox("Will not work in Temp vs Ripple plot", vb::vbOK,
                     "Cannot change piece multiples!");
  graph().mnuPieceMultiple.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FALSE(frmPlots().Visible());
  const vb::HelpFile file = ShippedHelp();
  const vb::HelpTopic* topic = file.Topic(10100);
  ASSERT_NE(topic, nullptr);
  const std::string text = Collapsed(topic->Text());
  EXPECT_EQ(text.find("The same dialog also edits the list of ripple frequencies"),
            std::string::npos);
  EXPECT_NE(text.find("on the temperature rise plots it only says so"), std::string::npos);
  EXPECT_NE(text.find("\"Frequency Range\" in the temperature rise plot"), std::string::npos);
}

// The bias note's topic gives the rule its menu item follows.
TEST_F(HelpTopicsTest, TheNotesTopicSaysWhenTheBiasNoteIsThere) {
  const vb::HelpFile file = ShippedHelp();
  const vb::HelpTopic* topic = file.Topic(2150);
  ASSERT_NE(topic, nullptr);
  EXPECT_NE(Collapsed(topic->Text())
                .find("\"Bias Note\" is there while the plotted bias is one the program lowered "
                      "to fit a part's rating"),
            std::string::npos);
}

// The tool tips say what the controls do on this system: the Quit buttons ask before ending
// the program (no "return to Windows"), the order form's address is only shown, the defaults
// form's buttons name what they change.
TEST_F(HelpTopicsTest, TheToolTipsSayWhatTheControlsDo) {
  struct Quit {
    const char* window;
    vb::CommandButton& (*button)();
  };
  const Quit quits[] = {
      {"chooser", [] () -> vb::CommandButton& { return frmCapType().cmdQuit; }},
      {"ceramic window", [] () -> vb::CommandButton& { return frmCermCVD().cmdQuitCVD; }},
      {"tantalum window", [] () -> vb::CommandButton& { return frmTantCase().cmdQuit; }},
  };
  for (const Quit& q : quits) {
    SCOPED_TRACE(q.window);
    const std::string tip = q.button().ToolTipText();
    EXPECT_EQ(tip.find("Windows"), std::string::npos) << tip;
    EXPECT_NE(tip.find("asks first"), std::string::npos) << tip;
    // It does ask: Cancel keeps the program.
    host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbCancel,
                       "Quitting LUNOR Spice.");
    q.button().UserClick();
    EXPECT_TRUE(host_.AllAnswered());
  }
  // The order form opened with no part it can order says so first.
  host_.ExpectMsgBox("not avalable for sampling", vb::vbOK, "Cannot order these!");
  const std::string url = frmOrder().rtbURL.ToolTipText();
  EXPECT_EQ(url.find("if clicking does not work"), std::string::npos) << url;
  EXPECT_NE(url.find("Clicking it opens nothing"), std::string::npos) << url;
  frmDefForm& def = frmDef();
  EXPECT_NE(def.chkShunt.ToolTipText().find("shunt mode"), std::string::npos);
  EXPECT_NE(def.cmdFilm.ToolTipText().find("film"), std::string::npos);
  EXPECT_NE(def.cmdRipple.ToolTipText().find("ripple frequencies"), std::string::npos);
  for (vb::CommandButton* button : {&def.cmdRip, &def.cmdNetList, &def.cmdPulseTime}) {
    EXPECT_EQ(button->ToolTipText(), "Not available in this version.") << button->Name();
    host_.ExpectMsgBox("is not available yet.", vb::vbOK, "Not available yet");
    button->UserClick();
    EXPECT_TRUE(host_.AllAnswered());
  }
}

// A text a window shows that tells a person which button to click names a button the window has,
// by the caption it shows ("click on Return" where the button reads "Return").
TEST_F(HelpTopicsTest, AWindowsTextNamesTheButtonsItHas) {
  for (vb::Form* form : {static_cast<vb::Form*>(&frmFreqRange()), static_cast<vb::Form*>(&frmDef()),
                         static_cast<vb::Form*>(&frmGraph())}) {
    std::set<std::string> buttons;
    for (vb::Control* c : form->Controls()) {
      if (c->Kind() == vb::ControlKind::CommandButton) buttons.insert(Shown(c->Caption()));
    }
    int named = 0;
    for (vb::Control* c : form->Controls()) {
      if (c->Kind() != vb::ControlKind::Label) continue;
      const std::string text = Collapsed(c->Caption());
      static const std::regex kClickOn("[Cc]lick on ([A-Z][A-Za-z]*)");
      for (auto m = std::sregex_iterator(text.begin(), text.end(), kClickOn);
           m != std::sregex_iterator(); ++m) {
        ++named;
        EXPECT_TRUE(buttons.count((*m)[1].str()))
            << form->Name() << "." << c->Name() << " says \"" << text << "\", and the window has no button \""
            << (*m)[1].str() << "\"";
      }
    }
    if (form == &frmFreqRange()) {
      EXPECT_EQ(named, 1) << "the range dialog names its button";
    }
  }
  // The range dialog's topic names the same button.
  const vb::HelpFile file = ShippedHelp();
  const vb::HelpTopic* topic = file.Topic(frmFreqRange().HelpContextID());
  ASSERT_NE(topic, nullptr);
  EXPECT_NE(topic->Text().find("\"" + Shown(frmFreqRange().cmdReturn.Caption()) + "\""), std::string::npos);
}

// The keys the graph window acts on beyond its menu shortcuts, each with what a topic says it
// does there. Every key a topic of the graph names is a menu shortcut or one of these, and every
// one of these is named in a topic of the graph.
TEST_F(HelpTopicsTest, EveryKeyTheGraphTopicsNameDoesWhatTheySay) {
  std::set<std::string> menuKeys;
  for (const MenuEntry& menu : ShownMenus()) {
    if (!menu.key.empty()) menuKeys.insert(menu.key);
  }
  AppPath = std::string(LUNOR_PROGRAM_DIR) + "/";
  graph().SetHelpContextID(2170);
  CeramicSlots(4);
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
      {"Ctrl+Shift+Del", [&] {  // the part selected in the legend leaves, without a question
         const std::string gone = PN(PcSel);
         const Integer before = PieceCount;
         press(vb::vbKeyDelete, vb::vbCtrlMask | vb::vbShiftMask);
         EXPECT_EQ(PieceCount, before - 1);
         for (Integer p = 1; p <= PieceCount; ++p) EXPECT_NE(PN(p), gone) << p;
         EXPECT_EQ(g.lstMult.ListCount(), PieceCount + 1);
       }},
      {"Ctrl+Shift+R", [&] {  // the AC source resistance of the selected part; text turns it off
         host_.ExpectInputBox("AC source resistance", "5");
         press(vb::vbKeyR, vb::vbCtrlMask | vb::vbShiftMask);
         EXPECT_TRUE(ACROn);
         EXPECT_EQ(ACSrcR(PcSel), 5);
         host_.ExpectInputBox("AC source resistance", "off");
         press(vb::vbKeyR, vb::vbCtrlMask | vb::vbShiftMask);
         EXPECT_FALSE(ACROn);
       }},
      {"Ctrl+1", [&] {  // in the combined-frequency plot: the cursor on the rows' rise, locked
         const std::string appPath = AppPath;
         AppPath = "/nonexistent-lunor-folder/";  // no saved group to offer
         press(vb::vbKeyF9, vb::vbCtrlMask);
         AppPath = appPath;
         EnterRippleRow(0, "100 kHz", "250 mA");
         g.cmdContRip.UserClick();
         ASSERT_EQ(PlotType, "iRipple");
         const auto lockedBefore = g.MonitorLocked;
         press(vb::vbKey1, vb::vbCtrlMask);
         EXPECT_NE(g.MonitorLocked, lockedBefore);
         EXPECT_FLOAT_EQ(CursorY, std::clamp<vb::Single>(RipScale2 * 10, 1, 1000));
         press(vb::vbKey1, vb::vbCtrlMask);
         EXPECT_EQ(g.MonitorLocked, lockedBefore);
         g.mnuPlotZR.UserClick();
         PcSel = Pc = 2;
         g.lstMult.SetListIndex(2);
       }},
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
  const vb::HelpFile file = ShippedHelp();
  std::set<std::string> named;
  for (const vb::HelpTopic& topic : file.Topics()) {
    if (elsewhere.count(topic.id)) continue;
    const std::string text = topic.Text();
    for (auto m = std::sregex_iterator(text.begin(), text.end(), kKey); m != std::sregex_iterator();
         ++m) {
      const std::string key = (*m)[1].str();
      named.insert(key);
      if (menuKeys.count(key)) continue;
      EXPECT_TRUE(keys.count(key)) << "topic " << topic.id << " names " << key
                                   << ", which the graph window does not act on";
    }
  }
  for (const auto& [key, check] : keys) {
    EXPECT_TRUE(named.count(key)) << key << " is named in no topic of the graph";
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
