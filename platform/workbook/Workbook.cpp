/*
 * Opens, creates and saves workbooks by translating between the XML parts of a zip package and
 * worksheet objects. Both Open functions read the package into a WorkbookParts, whose
 * ReadStructure follows the relationships from the package to the workbook and on to its sheets.
 * Create builds the same parts in memory and goes through the same ReadStructure. Saving runs the
 * other way: StoreChanges puts changed XML back into the parts, then WritePackage writes them all.
 * Parts that nothing here changes are written back with the bytes they were read with.
 */
#include "platform/workbook/Workbook.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>

#include <pugixml.hpp>

#include "platform/files/FileError.h"
#include "platform/files/OwnFiles.h"
#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"
#include "platform/workbook/Package.h"
#include "platform/workbook/XmlNames.h"

namespace vb::xl {

namespace {

// The document keeps its own copy of the text, so it stays valid if the part's bytes are replaced
// later. A missing part and unreadable XML both raise the damaged-file error.
pugi::xml_document ParsePart(WorkbookParts& parts, std::string_view name) {
  pugi::xml_document doc;
  const std::string& bytes = parts.Bytes(name);
  if (!doc.load_buffer(bytes.data(), bytes.size())) {
    RaiseDamaged(parts.path.Text(), std::string(name));
  }
  return doc;
}

// The folder part of a part name, with its "/" ("xl/" for "xl/workbook.xml").
std::string FolderOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
}

// A relationship's target as a part name: relative to the source's folder, or absolute ("/").
std::string ResolveTarget(std::string_view sourceFolder, std::string_view target) {
  // Part names are stored without a leading "/", so an absolute target loses it.
  if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
  std::filesystem::path p = std::filesystem::path(std::string(sourceFolder)) / std::string(target);
  // Normalizing works on the text alone and touches no disk: "../media/a.png" from
  // "xl/worksheets/" gives "xl/media/a.png".
  return p.lexically_normal().generic_string();
}

// The relationships part of a part ("xl/_rels/workbook.xml.rels" for "xl/workbook.xml").
std::string RelationshipsOf(std::string_view part) {
  const std::string folder = FolderOf(part);
  return folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The attribute whose local name is `local` ("r:id" for "id").
pugi::xml_attribute AttributeByLocalName(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_attribute a : node.attributes()) {
    // The unprefixed attribute is passed over on purpose, since it is a different one. The prefix
    // itself is free, as each file may choose its own.
    if (LocalName(a.name()) == local && std::string_view(a.name()) != local) return a;
  }
  return {};
}

std::string NumberText(double value) {
  char buf[32];
  // Writes the shortest text that reads back as the same double, so 0.1 stays "0.1". That is at
  // most 24 characters, which the buffer holds.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? end : buf);
  for (char& c : text) {
    // The exponent sign is made a capital: "1e+20" becomes "1E+20".
    if (c == 'e') c = 'E';
  }
  return text;
}

// The named style "Normal" that the first cell style format stands for, after the cell formats
// where a style sheet keeps it. Readers take a style sheet without it as one missing its default.
void AddNormalStyle(pugi::xml_node styleSheet) {
  // New elements take the root's own namespace prefix: "x:styleSheet" gives "x:", so the child is
  // "x:cellStyles". Without it they would fall outside the namespace.
  const std::string prefix = std::string(styleSheet.name()).substr(
      0, std::string_view(styleSheet.name()).size() - LocalName(styleSheet.name()).size());
  const std::string name = prefix + "cellStyles";
  const pugi::xml_node after = Child(styleSheet, "cellXfs");
  // The format fixes the order of a style sheet's children, so the element goes right after
  // cellXfs and at the end just when there is none.
  pugi::xml_node styles = after ? styleSheet.insert_child_after(name.c_str(), after)
                                : styleSheet.append_child(name.c_str());
  styles.append_attribute("count") = "1";
  pugi::xml_node normal = styles.append_child((prefix + "cellStyle").c_str());
  normal.append_attribute("name") = "Normal";
  // Points at entry 0 of cellStyleXfs, so a caller must make sure that entry exists.
  normal.append_attribute("xfId") = "0";
  normal.append_attribute("builtinId") = "0";
}

}  // namespace

std::string CellValue::AsText() const {
  switch (kind) {
    case Kind::Empty: return "";
    case Kind::Text:
    case Kind::Error: return text;
    case Kind::Number: return NumberText(number);
    // A Boolean is held in the number field; any value but 0 reads as TRUE.
    case Kind::Boolean: return number != 0 ? "TRUE" : "FALSE";
  }
  return "";
}

// ---- The parts of one workbook

PackagePart* WorkbookParts::Find(std::string_view name) {
  // Compares names exactly, case included. The pointer leads into the vector, so adding or erasing
  // parts can make it invalid.
  for (PackagePart& part : parts) {
    if (part.name == name) return &part;
  }
  return nullptr;
}

// Gives the stored bytes themselves: StoreChanges assigns through this reference to replace a
// part.
std::string& WorkbookParts::Bytes(std::string_view name) {
  PackagePart* part = Find(name);
  if (part == nullptr) RaiseDamaged(path.Text(), "missing " + std::string(name));
  return part->bytes;
}

const std::string& WorkbookParts::SharedString(long n) {
  if (!sharedStringsRead) {
    // The table is parsed on first use and kept. The flag is set apart from the table's size, so
    // an absent or empty table is not looked for again.
    sharedStringsRead = true;
    if (!sharedStringsPart.empty() && Find(sharedStringsPart) != nullptr) {
      const pugi::xml_document doc = ParsePart(*this, sharedStringsPart);
      for (pugi::xml_node si : Children(doc.document_element(), "si")) {
        // One entry per si element, in order, because cells refer to a string by its position from
        // 0.
        sharedStrings.push_back(RunText(si));
      }
    }
  }
  if (n < 0 || n >= static_cast<long>(sharedStrings.size())) {
    RaiseDamaged(path.Text(), "shared string " + std::to_string(n));
  }
  return sharedStrings[static_cast<std::size_t>(n)];
}

// Adds to `sheets` without clearing it, so it is to run once, after `parts` has been filled.
void WorkbookParts::ReadStructure() {
  // The usual place, used when the package relationships are absent or name no workbook.
  std::string workbookPart = "xl/workbook.xml";
  if (Find("_rels/.rels") != nullptr) {
    const pugi::xml_document rels = ParsePart(*this, "_rels/.rels");
    for (pugi::xml_node rel : Children(rels.document_element(), "Relationship")) {
      // Types are matched by their ending, so the namespace in front of it may differ between
      // files.
      if (EndsWith(rel.attribute("Type").value(), "/officeDocument")) {
        workbookPart = ResolveTarget("", rel.attribute("Target").value());
      }
    }
  }
  const pugi::xml_document book = ParsePart(*this, workbookPart);
  const pugi::xml_document rels = ParsePart(*this, RelationshipsOf(workbookPart));
  const std::string folder = FolderOf(workbookPart);
  // With an empty id, finds the first relationship of the type; with an id, finds that one and
  // gives "" if its type is another. The "/" in the type keeps the match to a whole last segment.
  auto target = [&](std::string_view id, std::string_view type) -> std::string {
    for (pugi::xml_node rel : Children(rels.document_element(), "Relationship")) {
      if (id.empty() ? EndsWith(rel.attribute("Type").value(), type)
                     : rel.attribute("Id").value() == id) {
        if (!EndsWith(rel.attribute("Type").value(), type)) return "";
        return ResolveTarget(folder, rel.attribute("Target").value());
      }
    }
    return "";
  };
  sharedStringsPart = target("", "/sharedStrings");
  stylesPart = target("", "/styles");
  const pugi::xml_node list = Child(book.document_element(), "sheets");
  for (pugi::xml_node sheet : Children(list, "sheet")) {
    const std::string part = target(AttributeByLocalName(sheet, "id").value(), "/worksheet");
    if (part.empty()) continue;  // a chart sheet, or a dangling entry
    // Checked while opening, so a sheet without its part is reported here and not at its first
    // use.
    if (Find(part) == nullptr) RaiseDamaged(path.Text(), "missing " + part);
    // Each worksheet is handed this object, and the order of the workbook's list is kept. Names
    // become Windows-1252 here, the encoding the program's strings use.
    sheets.push_back(std::unique_ptr<Worksheet>(
        new Worksheet(*this, FromUtf8(sheet.attribute("name").value()), part)));
  }
  if (sheets.empty()) RaiseDamaged(path.Text(), "no worksheet");
}

void WorkbookParts::StoreChanges() {
  for (const auto& sheet : sheets) {
    std::string xml;
    // Parts of unchanged sheets keep their bytes exactly.
    if (sheet->ChangedXml(xml)) Bytes(sheet->part_) = std::move(xml);
  }
  // Workbooks written by earlier versions of the program lack the default named style.
  if (PackagePart* styles = stylesPart.empty() ? nullptr : Find(stylesPart)) {
    pugi::xml_document doc;
    // The declaration is parsed too, since the default would drop it and the saved part would lose
    // it. A style sheet that cannot be parsed is left as it is.
    if (doc.load_buffer(styles->bytes.data(), styles->bytes.size(),
                        pugi::parse_default | pugi::parse_declaration)) {
      pugi::xml_node root = doc.document_element();
      const pugi::xml_node named = Child(root, "cellStyles");
      // Covers both a missing cellStyles and an empty one. Without a first format in cellStyleXfs
      // there is nothing for the style to stand for, so none is added.
      if (!Child(named, "cellStyle") && Child(Child(root, "cellStyleXfs"), "xf")) {
        // An empty cellStyles goes first, or the sheet would hold two. Removing a node that is not
        // there does nothing.
        root.remove_child(named);
        AddNormalStyle(root);
        styles->bytes = SaveXml(doc);
      }
    }
  }
  if (!formulasChanged) return;
  // The spreadsheet program rebuilds a missing calculation chain; a stale one it reports as
  // damage. So the chain goes, with its relationship and its content type.
  for (auto it = parts.begin(); it != parts.end(); ++it) {
    if (EndsWith(it->name, "/calcChain.xml")) {
      // Copied before the erase destroys the part. The leading "/" matches how content types write
      // part names.
      const std::string chain = "/" + it->name;
      // Erasing invalidates `it`, so the outer loop must end after this block.
      parts.erase(it);
      for (PackagePart& part : parts) {
        // References to the chain are looked for in these two kinds of part alone.
        if (!EndsWith(part.name, ".rels") && part.name != "[Content_Types].xml") continue;
        pugi::xml_document doc;
        if (!doc.load_buffer(part.bytes.data(), part.bytes.size(),
                             pugi::parse_default | pugi::parse_declaration)) {
          continue;
        }
        bool removed = false;
        const std::string folder = FolderOf(part.name);
        // Targets are relative to the folder of the source part, not of the .rels file. Dropping
        // the six characters of "_rels/" turns "xl/_rels/" into "xl/".
        const std::string source = folder.size() >= 6 ? folder.substr(0, folder.size() - 6) : "";
        for (pugi::xml_node n = doc.document_element().first_child(); n;) {
          // Taken before the removal, which would leave `n` with no sibling to go on to.
          const pugi::xml_node next = n.next_sibling();
          const bool match =
              (LocalName(n.name()) == "Override" && n.attribute("PartName").value() == chain) ||
              (LocalName(n.name()) == "Relationship" &&
               "/" + ResolveTarget(source, n.attribute("Target").value()) == chain);
          if (match) removed = doc.document_element().remove_child(n);
          n = next;
        }
        if (removed) part.bytes = SaveXml(doc);
      }
      break;
    }
  }
  formulasChanged = false;
}

// ---- Workbook

Workbook::Workbook() : parts_(std::make_unique<WorkbookParts>()) {}
// These are defined here because WorkbookParts is a complete type in this file, which destroying
// it needs. Moving hands over the pointer alone, so the address given to the worksheets stays
// good; the moved-from workbook holds none and can just be assigned to or destroyed.
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::Open(std::string_view path) {
  Workbook book;
  const std::string found = ResolvePath(NormalizePath(path));
  // Keeps the path that was really found, so Save writes back to that file.
  book.parts_->path = OutputPath(ProgramText(found));
  book.parts_->parts = ReadPackage(found);
  book.parts_->ReadStructure();
  return book;
}

Workbook Workbook::Open(const OutputPath& path) {
  bool exists = false;
  const std::string problem = OwnFileProblem(path, kLargestWorkbookFile, exists);
  // Tested before `problem`, so a missing file raises 53 and not the general workbook error.
  if (!exists) RaiseFileError(err::FileNotFound, path.Text());
  if (!problem.empty()) {
    Raise(kWorkbookError, NotReadText(path, problem));
  }
  Workbook book;
  book.parts_->path = path;
  book.parts_->parts = ReadPackage(path.System());
  book.parts_->ReadStructure();
  return book;
}

// The new workbook exists in memory alone and its path is empty, so Save refuses it until SaveAs
// has given it one.
Workbook Workbook::Create(const std::vector<std::string>& sheetNames) {
  // The smallest package a spreadsheet program opens without complaint: content types, the
  // package and workbook relationships, a workbook naming its sheets, one style, and an empty
  // worksheet part per sheet. Built here rather than by a writer library, so that a program that
  // never makes a workbook does not load one.
  std::vector<std::string> taken;
  for (const std::string& name : sheetNames) {
    // Compared in capitals, so "Data" and "DATA" count as duplicates. Sheet looks names up the
    // same way and could reach just the first of two such sheets.
    const std::string upper = UCase(name);
    const bool badChar = name.find_first_of("[]:*?/\\") != std::string::npos;
    const bool quoted = !name.empty() && (name.front() == '\'' || name.back() == '\'');
    bool duplicate = false;
    for (const std::string& t : taken) duplicate = duplicate || t == upper;
    // One byte is one character in these names, so size() is the length in characters.
    if (name.empty() || name.size() > 31 || badChar || quoted || duplicate) {
      Raise(kWorkbookError, "A worksheet cannot be named " + name);
    }
    taken.push_back(upper);
  }
  if (sheetNames.empty()) Raise(kWorkbookError, "A worksheet cannot be named (none)");

  const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const char* kPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";
  const std::string kType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string kContent = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

  // Returns the root element, a handle into `doc` that is valid only while `doc` lives.
  auto newDoc = [](pugi::xml_document& doc, const char* root, const char* ns) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node r = doc.append_child(root);
    r.append_attribute("xmlns") = ns;
    return r;
  };
  auto relationship = [](pugi::xml_node rels, const std::string& id, const std::string& type,
                         const std::string& target) {
    pugi::xml_node r = rels.append_child("Relationship");
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = type.c_str();
    r.append_attribute("Target") = target.c_str();
  };

  pugi::xml_document types;
  pugi::xml_node t = newDoc(types, "Types", "http://schemas.openxmlformats.org/package/2006/content-types");
  auto defaultType = [&](const char* ext, const std::string& type) {
    pugi::xml_node d = t.append_child("Default");
    d.append_attribute("Extension") = ext;
    d.append_attribute("ContentType") = type.c_str();
  };
  auto overrideType = [&](const std::string& part, const std::string& type) {
    pugi::xml_node o = t.append_child("Override");
    o.append_attribute("PartName") = part.c_str();
    o.append_attribute("ContentType") = type.c_str();
  };
  defaultType("rels", "application/vnd.openxmlformats-package.relationships+xml");
  defaultType("xml", "application/xml");
  overrideType("/xl/workbook.xml", kContent + "sheet.main+xml");
  overrideType("/xl/styles.xml", kContent + "styles+xml");

  pugi::xml_document packageRels;
  relationship(newDoc(packageRels, "Relationships", kPkgRel), "rId1", kType + "officeDocument",
               "xl/workbook.xml");

  pugi::xml_document workbook;
  pugi::xml_node wb = newDoc(workbook, "workbook", kMain);
  // Declares the "r" prefix that the r:id attributes of the sheets below depend on.
  wb.append_attribute("xmlns:r") = kRel;
  pugi::xml_node sheets = wb.append_child("sheets");
  pugi::xml_document workbookRels;
  pugi::xml_node wbRels = newDoc(workbookRels, "Relationships", kPkgRel);

  std::vector<PackagePart> parts;
  for (std::size_t i = 0; i < sheetNames.size(); ++i) {
    // One number ties a sheet's entries together: the second has sheetId 2, relationship rId2 and
    // part xl/worksheets/sheet2.xml.
    const std::string n = std::to_string(i + 1);
    const std::string utf8 = ToUtf8(sheetNames[i]);
    pugi::xml_node s = sheets.append_child("sheet");
    s.append_attribute("name") = utf8.c_str();
    s.append_attribute("sheetId") = n.c_str();
    s.append_attribute("r:id") = ("rId" + n).c_str();
    // The target is relative to "xl/", where the workbook part lies, while the content type below
    // needs the full name with its "/".
    relationship(wbRels, "rId" + n, kType + "worksheet", "worksheets/sheet" + n + ".xml");
    overrideType("/xl/worksheets/sheet" + n + ".xml", kContent + "worksheet+xml");
    pugi::xml_document sheet;
    newDoc(sheet, "worksheet", kMain).append_child("sheetData");
    // The empty time stamp is all zeros; WritePackage turns it into 1 January 1980, the earliest
    // date a zip entry holds.
    parts.push_back({"xl/worksheets/sheet" + n + ".xml", SaveXml(sheet), {}});
  }
  // Takes the first id after the sheets: with two sheets, rId3.
  relationship(wbRels, "rId" + std::to_string(sheetNames.size() + 1), kType + "styles",
               "styles.xml");

  pugi::xml_document styles;
  pugi::xml_node ss = newDoc(styles, "styleSheet", kMain);
  pugi::xml_node fonts = ss.append_child("fonts");
  fonts.append_attribute("count") = "1";
  pugi::xml_node font = fonts.append_child("font");
  font.append_child("sz").append_attribute("val") = "11";
  font.append_child("name").append_attribute("val") = "Calibri";
  pugi::xml_node fills = ss.append_child("fills");
  // Spreadsheet programs reserve the first two fills for "none" and "gray125", so both must be
  // there in this order.
  fills.append_attribute("count") = "2";
  fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
  fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "gray125";
  pugi::xml_node borders = ss.append_child("borders");
  borders.append_attribute("count") = "1";
  borders.append_child("border");
  pugi::xml_node styleXfs = ss.append_child("cellStyleXfs");
  styleXfs.append_attribute("count") = "1";
  pugi::xml_node xf = styleXfs.append_child("xf");
  // These are positions from 0 in the lists above, so the font, fill and border each need at least
  // one entry.
  for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"}) xf.append_attribute(a) = "0";
  pugi::xml_node cellXfs = ss.append_child("cellXfs");
  cellXfs.append_attribute("count") = "1";
  pugi::xml_node cxf = cellXfs.append_child("xf");
  for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"}) cxf.append_attribute(a) = "0";
  AddNormalStyle(ss);

  Workbook book;
  std::vector<PackagePart>& out = book.parts_->parts;
  // Turned into text just now, because the loop over the sheets was still adding to the content
  // types and relationships.
  out.push_back({"[Content_Types].xml", SaveXml(types), {}});
  out.push_back({"_rels/.rels", SaveXml(packageRels), {}});
  out.push_back({"xl/workbook.xml", SaveXml(workbook), {}});
  out.push_back({"xl/_rels/workbook.xml.rels", SaveXml(workbookRels), {}});
  out.push_back({"xl/styles.xml", SaveXml(styles), {}});
  for (PackagePart& p : parts) out.push_back(std::move(p));
  book.parts_->ReadStructure();
  return book;
}

const std::string& Workbook::Path() const { return parts_->path.Text(); }

std::vector<std::string> Workbook::SheetNames() const {
  std::vector<std::string> names;
  for (const auto& sheet : parts_->sheets) names.push_back(sheet->Name());
  return names;
}

Worksheet& Workbook::Sheet(std::string_view name) {
  for (const auto& sheet : parts_->sheets) {
    // Letter case is ignored. The reference stays good while the workbook's parts live, since each
    // sheet is held by its own pointer.
    if (UCase(sheet->Name()) == UCase(name)) return *sheet;
  }
  Raise(err::SubscriptOutOfRange, "Subscript out of range: no worksheet " + std::string(name));
}

void Workbook::Save() {
  if (parts_->path.empty()) Raise(kWorkbookError, "A new workbook is saved with SaveAs");
  SaveAs(parts_->path);
}

void Workbook::SaveAs(const OutputPath& path) {
  // Must come before the write, which sees nothing but the parts' bytes.
  parts_->StoreChanges();
  WritePackage(path, parts_->parts);
  // Set last, so a failed write raises before this and the workbook keeps its former path.
  parts_->path = path;
}

}  // namespace vb::xl
