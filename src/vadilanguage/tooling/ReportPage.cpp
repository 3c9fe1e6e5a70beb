/*
 * Builds one HTML page that shows where each text appears and how far its translation is: a legend
 * with counts by state, the pictures with outlines laid over them, and the keys in three orders. A
 * state's class name ties its swatches and outlines to the colour set in the styles. Links do the
 * work of a script: an outline leads to its key's row in the default table, and a column heading
 * makes another table the target, which the styles then show. The ids, class names and order of
 * the tables therefore have to agree with the styles.
 */
#include "vadilanguage/tooling/ReportPage.h"

#include <algorithm>
#include <map>

#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

namespace {

// Text as HTML shows it, in an element or a quoted attribute.
std::string Html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each character is replaced once, in a single pass, so the '&' of an entity just written is not
  // escaped again. Bytes of UTF-8 characters beyond ASCII match no case and pass through.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\t': out += "&#9;"; break;
      default: out += c;
    }
  }
  return out;
}

// The class that colours a state: s-translated, s-to-review.
std::string StateClass(TEntryState state) {
  std::string name = "s-";
  // A blank in a class attribute would separate two classes, so it becomes a hyphen.
  for (const char c : StateName(state)) name += c == ' ' ? '-' : c;
  return name;
}

std::string Pixels(int32_t value) { return std::to_string(value) + "px"; }

// No script and nothing from elsewhere: the images are in the page, the styles too.
constexpr std::string_view Policy = "default-src 'none'; img-src data:; style-src 'unsafe-inline'";

std::string Styles() {
  std::string css =
      "body{font:14px/1.45 'DejaVu Sans',sans-serif;margin:1.5em;color:#212121;background:#fafafa}"
      "h1{font-size:1.4em;margin:0 0 .3em}h2{font-size:1.1em;margin:1.4em 0 .5em}"
      ".legend{margin:.4em 0 1em}.legend span{display:inline-block;margin-right:1.2em}"
      ".swatch{display:inline-block;width:.8em;height:.8em;border:2px solid;vertical-align:-.1em;margin-right:.35em}"
      "figure{display:inline-block;margin:0 1.5em 1.5em 0;vertical-align:top}"
      "figcaption{font-size:.85em;color:#616161;margin-top:.3em}"
      ".frame{position:relative;display:inline-block;box-shadow:0 1px 4px rgba(0,0,0,.35)}"
      ".frame img{display:block}"
      ".outline{position:absolute;box-sizing:border-box;border:2px solid}"
      ".outline:hover,.outline:focus{background:rgba(255,255,255,.4)}"
      "table{border-collapse:collapse;width:100%;background:#fff}"
      "th,td{text-align:left;vertical-align:top;padding:.3em .6em;border-bottom:1px solid #e0e0e0}"
      "th a{color:inherit}td.key{font-family:'DejaVu Sans Mono',monospace;font-size:.9em}"
      "td.state{white-space:nowrap}td.findings{font-size:.9em;color:#424242}"
      // Plain HTML sorts the table: each order is a table of its own, shown when a heading's link
      // targets it; without a target, the order of the forms.
      ".keys{display:none}.keys.default,.keys:target{display:table}.keys:target~.keys.default{display:none}"
      "tr:target{outline:3px solid #d500f9}";
  // These rules have to follow those of .swatch and .outline: their "border:2px solid" also resets
  // the border's colour, and between selectors of equal weight the later rule wins.
  for (const TEntryState state : AllStates)
    css += "." + StateClass(state) + "{border-color:" + std::string(StateColour(state)) + "}";
  return css;
}

void Table(std::string& html, const std::vector<const TReportRow*>& rows, std::string_view id,
           std::string_view caption, bool isDefault) {
  html += "<table class=\"keys" + std::string(isDefault ? " default" : "") + "\" id=\"" + std::string(id) +
          "\">\n<caption>" + std::string(caption) + "</caption>\n<thead><tr>"
          "<th><a href=\"#by-form\">Line</a></th><th><a href=\"#by-key\">Key</a></th><th>Designed text</th>"
          "<th>Translation</th><th><a href=\"#by-state\">State</a></th><th>Findings</th><th>Shown in</th>"
          "</tr></thead>\n<tbody>\n";
  // The rows are written in the order given; sorting is up to the caller.
  for (const TReportRow* row : rows) {
    html += "<tr class=\"" + StateClass(row->State) + "\"";
    // An id may occur only once in a page, but each key is in all three tables, so only the
    // default one gives its rows ids. A link to a row makes the row the target, not a table, so
    // the default table stays visible.
    if (isDefault) html += " id=\"key-" + Html(row->Key) + "\"";
    // A line of 0 leaves the cell empty.
    html += "><td class=\"line\">" + (row->Line == 0 ? std::string() : std::to_string(row->Line)) + "</td><td class=\"key\">" +
            Html(row->Key) + "</td><td class=\"designed\">" + Html(row->Designed) + "</td><td class=\"translation\">" +
            Html(row->Translation) + "</td><td class=\"state\"><span class=\"swatch " + StateClass(row->State) + "\"></span>" +
            std::string(StateName(row->State)) + "</td><td class=\"findings\">";
    // Each finding is escaped by itself, so that the breaks between them stay markup.
    for (size_t i = 0; i < row->Findings.size(); ++i) html += (i == 0 ? "" : "<br>") + Html(row->Findings[i]);
    html += "</td><td class=\"where\">" + Html(row->Where) + "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

}  // namespace

std::string ReportHtml(const TReportPage& page) {
  std::map<TEntryState, size_t> counts;
  for (const TReportRow& row : page.Rows) ++counts[row.State];

  // "und" is the BCP 47 code for an undetermined language, used when the page names none.
  std::string html = "<!DOCTYPE html>\n<html lang=\"" + Html(page.Language.empty() ? "und" : page.Language) +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n<meta http-equiv=\"Content-Security-Policy\" content=\"" +
                     std::string(Policy) + "\">\n<title>" + Html(page.File) + ": where each text shows</title>\n<style>" +
                     Styles() + "</style>\n</head>\n<body>\n<h1>" + Html(page.File) + "</h1>\n<p class=\"legend\">";
  // The legend lists the states without rows too: looking one up in counts adds it with 0.
  for (const TEntryState state : AllStates)
    html += "<span class=\"count\" data-state=\"" + std::string(StateName(state)) + "\"><span class=\"swatch " +
            StateClass(state) + "\"></span>" + std::string(StateName(state)) + ": " + std::to_string(counts[state]) + "</span>";
  html += "</p>\n";
  for (const std::string& finding : page.FileFindings) html += "<p class=\"file-finding\">" + Html(finding) + "</p>\n";

  if (!page.Pictures.empty()) html += "<h2>Where each text shows</h2>\n";
  for (const TReportPicture& picture : page.Pictures) {
    // The frame has the picture's size in pixels and is what the outlines are placed against, so
    // their coordinates count from the picture's top left corner. The page's policy lets only
    // data: images load, so Source has to be such a URL for the picture to show.
    html += "<figure id=\"picture-" + Html(picture.Name) + "\"><div class=\"frame\" style=\"width:" + Pixels(picture.Width) +
            ";height:" + Pixels(picture.Height) + "\"><img src=\"" + Html(picture.Source) + "\" width=\"" +
            std::to_string(picture.Width) + "\" height=\"" + std::to_string(picture.Height) + "\" alt=\"" +
            Html(picture.Name) + "\">\n";
    // Outlines come after the image, which puts them above it; where two overlap, the later one is
    // on top and gets the click. The href has to be built like the row ids in Table, "key-" and
    // the escaped key, or the link leads nowhere.
    for (const TReportOutline& outline : picture.Outlines)
      html += "<a class=\"outline " + StateClass(outline.State) + "\" href=\"#key-" + Html(outline.Key) + "\" title=\"" +
              Html(outline.Key) + ": " + std::string(StateName(outline.State)) + "\" data-key=\"" + Html(outline.Key) +
              "\" style=\"left:" + Pixels(outline.Place.Left) + ";top:" + Pixels(outline.Place.Top) + ";width:" +
              Pixels(outline.Place.Width) + ";height:" + Pixels(outline.Place.Height) + "\"></a>\n";
    html += "</div><figcaption>" + Html(picture.Name) + "</figcaption></figure>\n";
  }

  // The three orders hold pointers into page.Rows instead of copies, so the rows have to stay
  // where they are until the tables are written.
  std::vector<const TReportRow*> inForms;
  for (const TReportRow& row : page.Rows) inForms.push_back(&row);
  // The sort compares the values of TEntryState, so "worst first" holds only while worse states
  // have greater values. Being stable, it keeps rows of one state in the order of the page.
  std::vector<const TReportRow*> byState = inForms;
  // The worst first: what a reviewer has to look at.
  std::stable_sort(byState.begin(), byState.end(), [](const TReportRow* a, const TReportRow* b) { return a->State > b->State; });
  std::vector<const TReportRow*> byKey = inForms;
  // Letter case is set aside so that "Zoom" comes after "about", where a plain comparison would
  // put the capital first. Keys that differ only in ASCII case keep the order of the page.
  std::stable_sort(byKey.begin(), byKey.end(), [](const TReportRow* a, const TReportRow* b) {
    return std::lexicographical_compare(a->Key.begin(), a->Key.end(), b->Key.begin(), b->Key.end(),
                                        [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
  });
  html += "<h2>The keys</h2>\n";
  // The default table has to come last: the style that hides it while another is the target (~)
  // reaches only later siblings. Written first, it would stay visible beside the chosen one.
  Table(html, byState, "by-state", "By state, the worst first", false);
  Table(html, byKey, "by-key", "By key", false);
  Table(html, inForms, "by-form", "In the order of the template", true);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace VadiLanguage
