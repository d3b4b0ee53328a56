#pragma once
// Inside the workbook layer: elements found by their local name, whatever namespace prefix the
// writer of a workbook gave them ("sheetData" and "x:sheetData" are one element).
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace vb::xl {

inline std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

inline pugi::xml_node Child(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && LocalName(c.name()) == local) return c;
  }
  return {};
}

inline std::vector<pugi::xml_node> Children(pugi::xml_node node, std::string_view local) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && LocalName(c.name()) == local) found.push_back(c);
  }
  return found;
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each of its runs; phonetic
// hints are not part of it.
inline std::string RunText(pugi::xml_node item) {
  std::string text;
  for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
    const std::string_view name = LocalName(c.name());
    if (name == "t") {
      text += c.text().get();
    } else if (name == "r") {
      text += Child(c, "t").text().get();
    }
  }
  return text;
}

// The document as stored: no indentation added, the declaration as read.
inline std::string SaveXml(const pugi::xml_document& doc) {
  struct Sink : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override {
      out.append(static_cast<const char*>(data), size);
    }
  } sink;
  doc.save(sink, "", pugi::format_raw);
  return sink.out;
}

}  // namespace vb::xl
