#pragma once
// The SVG markup of the content tools: elements with their attributes in the order given, numbers with
// a fixed number of decimals at most (svgNumber), attribute values and text XML-escaped.
#include <string>

namespace tools {

class SvgWriter {
  public:
    // constexpr: a writer at namespace scope is ready before any other file's statics use it.
    explicit constexpr SvgWriter(int decimals) : decimals_(decimals) {}

    std::string num(double v) const;
    // ` name="value"`, the value escaped.
    static std::string attribute(const char* name, const std::string& value);

    // One element being written: attributes first, then one of close(), wrap() or text().
    class Element {
      public:
        Element& attr(const char* name, const std::string& value);
        Element& num(const char* name, double value);
        // Attribute text already written, such as " fill=\"#ffffff\"" (a style many shapes share).
        Element& raw(const std::string& attributes);

        std::string close() const;                          // <name .../>
        std::string wrap(const std::string& markup) const;  // <name ...>markup</name>
        std::string text(const std::string& text) const;    // <name ...>escaped text</name>

      private:
        friend class SvgWriter;
        Element(int decimals, const char* name);
        int decimals_;
        std::string name_;
        std::string open_;
    };

    Element element(const char* name) const { return Element(decimals_, name); }

  private:
    int decimals_;
};

}  // namespace tools
