/*
 * Builds SVG elements as plain strings. An Element collects its start tag in open_, without the
 * closing bracket, and each attribute call returns the element for chaining. The finishing calls
 * are const and leave it as it was.
 */
#include "common/SvgWriter.h"

#include "common/Text.h"

namespace tools {

std::string SvgWriter::num(double v) const {
    return svgNumber(v, decimals_);
}

SvgWriter::Element::Element(int decimals, const char* name)
    : decimals_(decimals), name_(name), open_(std::string("<") + name) {}

std::string SvgWriter::attribute(const char* name, const std::string& value) {
    std::string out = " ";
    out += name;
    out += "=\"";
    out += xmlEscape(value);
    out += '"';
    return out;
}

SvgWriter::Element& SvgWriter::Element::attr(const char* name, const std::string& value) {
    open_ += attribute(name, value);
    return *this;
}

SvgWriter::Element& SvgWriter::Element::num(const char* name, double value) {
    return attr(name, svgNumber(value, decimals_));
}

// Added without escaping, so the text must bring its own leading space.
SvgWriter::Element& SvgWriter::Element::raw(const std::string& attributes) {
    open_ += attributes;
    return *this;
}

std::string SvgWriter::Element::close() const {
    return open_ + "/>";
}

// The markup goes in as it is; text() escapes first and then comes here.
std::string SvgWriter::Element::wrap(const std::string& markup) const {
    return open_ + ">" + markup + "</" + name_ + ">";
}

std::string SvgWriter::Element::text(const std::string& text) const {
    return wrap(xmlEscape(text));
}

}  // namespace tools
