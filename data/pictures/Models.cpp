// The model window's circuit drawings, one per model key, laid out from the same element tables
// the netlists are written from, so every drawing names the elements and nodes its netlist has.
//
// The part's terminal (node 1) is at the top left and its return node along the bottom: the
// elements from node to node make the top line, every other element hangs from its node down to
// the return line (the auxiliary branch as two elements with a node between), and a resistor
// and an inductor between the same two nodes stand one above the other.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "data/pictures/Pictures.h"
#include "data/pictures/Raster.h"
#include "models/Spice_ModelElements.h"

namespace lunor::pictures {

namespace {

constexpr Rgb kNodeInk{0, 70, 170};
constexpr int kWidth = 780;  // the model window's picture box, inside its border
constexpr int kHeight = 276;
constexpr double kTop = 70;      // the line of the nodes
constexpr double kBottom = 236;  // the return line
constexpr double kPairDrop = 46;
constexpr double kBranchGap = 56;  // between two branches of one node
constexpr double kLeft = 30;       // the terminals
constexpr double kPen = 2;

struct Element {
  char kind;         // 'R', 'L', 'C'
  std::string name;  // "R10"
  int a, b;          // nodes
};

std::vector<Element> Parse(const std::vector<ModelElement>& list) {
  std::vector<Element> out;
  for (const ModelElement& e : list) {
    std::istringstream in(e.line);
    Element el;
    in >> el.name >> el.a >> el.b;
    if (el.a > el.b) std::swap(el.a, el.b);
    el.kind = el.name[0];
    out.push_back(el);
  }
  return out;
}

Point Along(Point p, Point d, Point n, double u, double v) {
  return {p.x + d.x * u + n.x * v, p.y + d.y * u + n.y * v};
}

void Label(Raster& r, double cx, double cy, const std::string& text, Rgb colour, int scale = 2) {
  r.Text(static_cast<int>(cx - Raster::TextWidth(text, scale) / 2.0),
         static_cast<int>(cy - 3.5 * scale), text, scale, colour);
}

// One element from p to q: leads, its symbol in the middle and its name beside it, on the side
// `labelSide` (+1 or -1) of the direction of travel, in dots of `scale` pixels.
void DrawElement(Raster& r, const Element& e, Point p, Point q, int labelSide, int scale = 2) {
  const double len = std::hypot(q.x - p.x, q.y - p.y);
  const Point d{(q.x - p.x) / len, (q.y - p.y) / len};
  const Point n{-d.y, d.x};
  const double body = std::min(34.0, len * 0.6);
  const double lead = (len - body) / 2;
  r.Line(p, Along(p, d, n, lead, 0), kInk, kPen);
  r.Line(Along(p, d, n, len - lead, 0), q, kInk, kPen);
  std::vector<Point> shape;
  if (e.kind == 'R') {
    for (int t = 0; t <= 6; ++t) {
      const double v = (t == 0 || t == 6) ? 0 : (t % 2 == 1 ? 6 : -6);
      shape.push_back(Along(p, d, n, lead + body * t / 6, v));
    }
  } else if (e.kind == 'L') {
    const double hump = body / 3;
    for (int h = 0; h < 3; ++h) {
      for (int s = 0; s <= 8; ++s) {
        const double a = 3.14159265358979 * s / 8;
        shape.push_back(Along(p, d, n, lead + hump * h + hump / 2 * (1 - std::cos(a)),
                              -hump / 2 * std::sin(a) * labelSide));
      }
    }
  } else {
    const double gap = 5;
    const double mid = len / 2;
    r.Line(Along(p, d, n, lead, 0), Along(p, d, n, mid - gap, 0), kInk, kPen);
    r.Line(Along(p, d, n, mid + gap, 0), Along(p, d, n, len - lead, 0), kInk, kPen);
    r.Line(Along(p, d, n, mid - gap, -12), Along(p, d, n, mid - gap, 12), kInk, kPen + 1);
    r.Line(Along(p, d, n, mid + gap, -12), Along(p, d, n, mid + gap, 12), kInk, kPen + 1);
  }
  for (std::size_t k = 1; k < shape.size(); ++k) r.Line(shape[k - 1], shape[k], kInk, kPen);
  // Clear of the symbol (at most 12 pixels to either side) by a few pixels.
  const double clear = std::abs(d.x) > std::abs(d.y) ? 17 + 3.5 * scale
                                                     : 15 + Raster::TextWidth(e.name, scale) / 2.0;
  const Point at = Along(p, d, n, len / 2, clear * labelSide);
  Label(r, at.x, at.y, e.name, kInk, scale);
}

void NodeDot(Raster& r, Point p) { r.Ellipse(p.x, p.y, 4, 4, kInk); }

void Terminal(Raster& r, Point p) {
  r.Ellipse(p.x, p.y, 6, 6, kInk);
  r.Ellipse(p.x, p.y, 4, 4, kWhite);
}

Raster DrawCircuit(const std::vector<ModelElement>& list) {
  const std::vector<Element> elements = Parse(list);
  const int ret = ReturnNode(list);
  // The top line: nodes 1..last joined by elements from each node to the next.
  auto between = [&](int a, int b) {
    std::vector<const Element*> found;
    for (const Element& e : elements) {
      if (e.a == a && e.b == b) found.push_back(&e);
    }
    return found;
  };
  int last = 1;
  while (last + 1 != ret && !between(last, last + 1).empty()) ++last;
  auto onTop = [&](int node) { return node >= 1 && node <= last; };
  // Every other element hangs from a node of the top line: to the return node, or through a
  // node of its own to an element that reaches the return node.
  struct Branch {
    int node;
    const Element* first;
    const Element* second = nullptr;  // after the branch's own node
  };
  std::vector<Branch> branches;
  for (const Element& e : elements) {
    if (onTop(e.a) && onTop(e.b) && e.b == e.a + 1) continue;
    if (onTop(e.a) && e.b == ret) {
      branches.push_back({e.a, &e});
    } else if (onTop(e.a)) {
      for (const Element& f : elements) {
        if (f.a == e.b && f.b == ret) branches.push_back({e.a, &e, &f});
      }
    }
  }
  auto branchesAt = [&](int node) {
    std::vector<const Branch*> found;
    for (const Branch& b : branches) {
      if (b.node == node) found.push_back(&b);
    }
    return found;
  };

  // The width of an element on the top line, so that the whole circuit fits the picture.
  double fixed = kLeft + 40;
  for (int node = 1; node <= last; ++node) {
    const auto here = branchesAt(node);
    fixed += here.empty() ? 0 : (here.size() - 1) * kBranchGap + (node == 1 ? kBranchGap : 0);
  }
  // A resistor below an inductor takes half as much room again.
  double edges = 0;
  for (int node = 1; node < last; ++node) edges += between(node, node + 1).size() > 1 ? 1.5 : 1;
  const double width = std::clamp((kWidth - fixed) / std::max(edges, 1.0), 44.0, 110.0);

  // Close columns take their names in small dots.
  const int small = width < 70 ? 1 : 2;
  Raster r(kWidth, kHeight, kWhite);
  double x = kLeft;
  double rightmost = kLeft;
  for (int node = 1; node <= last; ++node) {
    const double start = x;
    const auto here = branchesAt(node);
    double column = node == 1 ? x + kBranchGap : x;
    for (const Branch* b : here) {
      const Point top{column, kTop};
      NodeDot(r, top);
      if (b->second == nullptr) {
        DrawElement(r, *b->first, top, {column, kBottom}, -1, small);
      } else {
        const Point mid{column, (kTop + kBottom) / 2};
        DrawElement(r, *b->first, top, mid, -1, small);
        DrawElement(r, *b->second, mid, {column, kBottom}, -1, small);
        NodeDot(r, mid);
        Label(r, column - 10, mid.y - 9, std::to_string(b->first->b), kNodeInk, 1);
      }
      rightmost = std::max(rightmost, column);
      x = column;
      column += kBranchGap;
    }
    r.Line({start, kTop}, {x, kTop}, kInk, kPen);
    Label(r, x - 9, kTop + 10, std::to_string(node), kNodeInk, 1);
    if (node == last) break;
    const auto edge = between(node, node + 1);
    const double span = edge.size() > 1 ? 1.5 * width : width;
    const Point from{x, kTop}, to{x + span, kTop};
    if (edge.size() == 1) {
      DrawElement(r, *edge[0], from, to, -1);
    } else {
      // A resistor and an inductor between the same nodes: the inductor on the line, the
      // resistor below it.
      const Element* upper = edge[0]->kind == 'L' ? edge[0] : edge[1];
      const Element* lower = upper == edge[0] ? edge[1] : edge[0];
      DrawElement(r, *upper, from, to, -1);
      const double inset = 16;
      const Point a{from.x + inset, kTop + kPairDrop}, b{to.x - inset, kTop + kPairDrop};
      r.Line({from.x + inset, kTop}, a, kInk, kPen);
      r.Line(b, {to.x - inset, kTop}, kInk, kPen);
      DrawElement(r, *lower, a, b, 1);
    }
    x += span;
  }
  // The terminals and the return line.
  Terminal(r, {kLeft, kTop});
  Terminal(r, {kLeft, kBottom});
  r.Line({kLeft + 6, kBottom}, {rightmost, kBottom}, kInk, kPen);
  Label(r, kLeft + 18, kBottom + 10, std::to_string(ret), kNodeInk, 1);
  return r;
}

}  // namespace

bool WriteModelPictures(const std::string& folder) {
  for (const bool electrolytic : {false, true}) {
    for (const int stages : {3, 5, 9}) {
      if (!electrolytic && stages != 3) continue;
      for (const bool rl : {false, true}) {
        for (const bool external : {false, true}) {
          const ModelShape shape{electrolytic, external, rl, stages};
          const std::string key = ModelKey(shape);
          const Raster r = DrawCircuit(ModelElements(shape, {}));
          if (!r.Save(folder + "/Model_" + key.substr(4) + ".bmp")) return false;
        }
      }
    }
  }
  return true;
}

}  // namespace lunor::pictures
