#include "platform/workbook/Workbook.h"

#include <unistd.h>

#include <xlsxwriter.h>

#include <charconv>
#include <cstdio>
#include <filesystem>

#include <pugixml.hpp>

#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"
#include "platform/workbook/Package.h"
#include "platform/workbook/XmlNames.h"

namespace vb::xl {

namespace {

pugi::xml_document ParsePart(WorkbookParts& parts, std::string_view name) {
  pugi::xml_document doc;
  const std::string& bytes = parts.Bytes(name);
  if (!doc.load_buffer(bytes.data(), bytes.size())) RaiseDamaged(parts.path, std::string(name));
  return doc;
}

// The folder part of a part name, with its "/" ("xl/" for "xl/workbook.xml").
std::string FolderOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
}

// A relationship's target as a part name: relative to the source's folder, or absolute ("/").
std::string ResolveTarget(std::string_view sourceFolder, std::string_view target) {
  if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
  std::filesystem::path p = std::filesystem::path(std::string(sourceFolder)) / std::string(target);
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
    if (LocalName(a.name()) == local && std::string_view(a.name()) != local) return a;
  }
  return {};
}

std::string NumberText(double value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? end : buf);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

}  // namespace

std::string CellValue::AsText() const {
  switch (kind) {
    case Kind::Empty: return "";
    case Kind::Text:
    case Kind::Error: return text;
    case Kind::Number: return NumberText(number);
    case Kind::Boolean: return number != 0 ? "TRUE" : "FALSE";
  }
  return "";
}

// ---- The parts of one workbook

PackagePart* WorkbookParts::Find(std::string_view name) {
  for (PackagePart& part : parts) {
    if (part.name == name) return &part;
  }
  return nullptr;
}

std::string& WorkbookParts::Bytes(std::string_view name) {
  PackagePart* part = Find(name);
  if (part == nullptr) RaiseDamaged(path, "missing " + std::string(name));
  return part->bytes;
}

const std::string& WorkbookParts::SharedString(long n) {
  if (!sharedStringsRead) {
    sharedStringsRead = true;
    if (!sharedStringsPart.empty() && Find(sharedStringsPart) != nullptr) {
      const pugi::xml_document doc = ParsePart(*this, sharedStringsPart);
      for (pugi::xml_node si : Children(doc.document_element(), "si")) {
        sharedStrings.push_back(RunText(si));
      }
    }
  }
  if (n < 0 || n >= static_cast<long>(sharedStrings.size())) {
    RaiseDamaged(path, "shared string " + std::to_string(n));
  }
  return sharedStrings[static_cast<std::size_t>(n)];
}

void WorkbookParts::ReadStructure() {
  std::string workbookPart = "xl/workbook.xml";
  if (Find("_rels/.rels") != nullptr) {
    const pugi::xml_document rels = ParsePart(*this, "_rels/.rels");
    for (pugi::xml_node rel : Children(rels.document_element(), "Relationship")) {
      if (EndsWith(rel.attribute("Type").value(), "/officeDocument")) {
        workbookPart = ResolveTarget("", rel.attribute("Target").value());
      }
    }
  }
  const pugi::xml_document book = ParsePart(*this, workbookPart);
  const pugi::xml_document rels = ParsePart(*this, RelationshipsOf(workbookPart));
  const std::string folder = FolderOf(workbookPart);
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
  const pugi::xml_node list = Child(book.document_element(), "sheets");
  for (pugi::xml_node sheet : Children(list, "sheet")) {
    const std::string part = target(AttributeByLocalName(sheet, "id").value(), "/worksheet");
    if (part.empty()) continue;  // a chart sheet, or a dangling entry
    if (Find(part) == nullptr) RaiseDamaged(path, "missing " + part);
    sheets.push_back(std::unique_ptr<Worksheet>(
        new Worksheet(*this, FromUtf8(sheet.attribute("name").value()), part)));
  }
  if (sheets.empty()) RaiseDamaged(path, "no worksheet");
}

void WorkbookParts::StoreChanges() {
  for (const auto& sheet : sheets) {
    std::string xml;
    if (sheet->ChangedXml(xml)) Bytes(sheet->part_) = std::move(xml);
  }
  if (!formulasChanged) return;
  // The spreadsheet program rebuilds a missing calculation chain; a stale one it reports as
  // damage. So the chain goes, with its relationship and its content type.
  for (auto it = parts.begin(); it != parts.end(); ++it) {
    if (EndsWith(it->name, "/calcChain.xml")) {
      const std::string chain = "/" + it->name;
      parts.erase(it);
      for (PackagePart& part : parts) {
        if (!EndsWith(part.name, ".rels") && part.name != "[Content_Types].xml") continue;
        pugi::xml_document doc;
        if (!doc.load_buffer(part.bytes.data(), part.bytes.size(),
                             pugi::parse_default | pugi::parse_declaration)) {
          continue;
        }
        bool removed = false;
        const std::string folder = FolderOf(part.name);
        const std::string source = folder.size() >= 6 ? folder.substr(0, folder.size() - 6) : "";
        for (pugi::xml_node n = doc.document_element().first_child(); n;) {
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
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::Open(std::string_view path) {
  Workbook book;
  book.parts_->path = ResolvePath(NormalizePath(path));
  book.parts_->parts = ReadPackage(book.parts_->path);
  book.parts_->ReadStructure();
  return book;
}

Workbook Workbook::Create(const std::vector<std::string>& sheetNames) {
  // libxlsxwriter writes the new package into a temporary file, which is then read back.
  std::string temp = (std::filesystem::temp_directory_path() / "lunor_book_XXXXXX").string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) Raise(err::DeviceIO, "Cannot create a workbook");
  ::close(fd);
  struct Remove {
    std::string path;
    ~Remove() { std::remove(path.c_str()); }
  } remove{temp};

  lxw_workbook* made = workbook_new(temp.c_str());
  if (made == nullptr) Raise(err::DeviceIO, "Cannot create a workbook");
  std::string refused;
  for (const std::string& name : sheetNames) {
    const std::string utf8 = ToUtf8(name);
    if (!refused.empty()) break;
    if (workbook_validate_sheet_name(made, utf8.c_str()) != LXW_NO_ERROR ||
        workbook_add_worksheet(made, utf8.c_str()) == nullptr) {
      refused = name;
    }
  }
  if (sheetNames.empty()) refused = "(none)";
  const lxw_error closed = workbook_close(made);
  if (!refused.empty()) Raise(kWorkbookError, "A worksheet cannot be named " + refused);
  if (closed != LXW_NO_ERROR) Raise(err::DeviceIO, "Cannot create a workbook");

  Workbook book;
  book.parts_->parts = ReadPackage(temp);
  book.parts_->ReadStructure();
  return book;
}

const std::string& Workbook::Path() const { return parts_->path; }

std::vector<std::string> Workbook::SheetNames() const {
  std::vector<std::string> names;
  for (const auto& sheet : parts_->sheets) names.push_back(sheet->Name());
  return names;
}

Worksheet& Workbook::Sheet(std::string_view name) {
  for (const auto& sheet : parts_->sheets) {
    if (UCase(sheet->Name()) == UCase(name)) return *sheet;
  }
  Raise(err::SubscriptOutOfRange, "Subscript out of range: no worksheet " + std::string(name));
}

void Workbook::Save() {
  if (parts_->path.empty()) Raise(kWorkbookError, "A new workbook is saved with SaveAs");
  SaveAs(parts_->path);
}

void Workbook::SaveAs(std::string_view path) {
  const std::string target = ResolvePath(NormalizePath(path));
  parts_->StoreChanges();
  WritePackage(target, parts_->parts);
  parts_->path = target;
}

}  // namespace vb::xl
