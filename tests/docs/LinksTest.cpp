// The links of the project's markdown pages, which many hands edit: each relative link must reach
// a file, and a link to a heading of a page must name one that page has.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SourceDir = PROJECT_SOURCE_DIR;

// The anchor a heading gets where the pages are read (GitHub's rule): lower case, spaces become
// hyphens, punctuation goes. Bytes beyond ASCII are kept as they are, which is right for letters.
std::string Anchor(std::string_view heading) {
  std::string anchor;
  for (const char c : heading) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || std::isalnum(byte) || c == '_' || c == '-') anchor += static_cast<char>(std::tolower(byte));
    else if (c == ' ') anchor += '-';
  }
  return anchor;
}

// A page's lines outside fenced code blocks, with their numbers.
std::vector<std::pair<int, std::string>> ProseLines(const fs::path& page) {
  std::ifstream in(page);
  std::vector<std::pair<int, std::string>> lines;
  bool fenced = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.starts_with("```")) fenced = !fenced;
    else if (!fenced) lines.emplace_back(number, line);
  }
  return lines;
}

// The line with its inline code spans blanked: what they show is no link.
std::string WithoutCodeSpans(std::string line) {
  for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
    const size_t close = line.find('`', open + 1);
    if (close == std::string::npos) break;
    line.replace(open, close - open + 1, close - open + 1, ' ');
    open = close;
  }
  return line;
}

std::set<std::string> Anchors(const fs::path& page) {
  std::set<std::string> anchors;
  std::map<std::string, int> seen;
  for (const auto& [number, line] : ProseLines(page)) {
    const size_t text = line.find_first_not_of('#');
    if (text == 0 || text == std::string::npos || text > 6 || line[text] != ' ') continue;
    std::string_view heading = std::string_view(line).substr(text + 1);
    while (heading.ends_with(' ')) heading.remove_suffix(1);
    const std::string anchor = Anchor(heading);
    // A repeated heading gets -1, -2, ... after its first.
    const int repeats = seen[anchor]++;
    anchors.insert(repeats == 0 ? anchor : anchor + "-" + std::to_string(repeats));
  }
  return anchors;
}

std::vector<fs::path> Pages() {
  std::vector<fs::path> pages{SourceDir / "README.md", SourceDir / "bench/README.md", SourceDir / "fuzz/README.md"};
  for (const char* folder : {"docs", "examples"})
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SourceDir / folder))
      if (entry.path().extension() == ".md") pages.push_back(entry.path());
  return pages;
}

TEST(LinksTest, AnchorsAreMadeAsThePagesAreShown) {
  const struct {
    std::string_view Heading;
    std::string_view Anchor;
  } rows[] = {
      {"Plural forms", "plural-forms"},
      {"[Language]", "language"},
      {"`check_bench`: lngtool check beside applying the file", "check_bench-lngtool-check-beside-applying-the-file"},
      {"gettext catalogues: po export and po import", "gettext-catalogues-po-export-and-po-import"},
      {"The translator: `TVadiLanguage`", "the-translator-tvadilanguage"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Heading);
    EXPECT_EQ(Anchor(row.Heading), row.Anchor);
  }
}

TEST(LinksTest, EveryRelativeLinkReachesItsFileAndHeading) {
  std::map<fs::path, std::set<std::string>> anchorsOf;
  std::ostringstream broken;
  size_t links = 0;
  for (const fs::path& page : Pages()) {
    for (const auto& [number, prose] : ProseLines(page)) {
      const std::string line = WithoutCodeSpans(prose);
      for (size_t at = line.find("]("); at != std::string::npos; at = line.find("](", at + 2)) {
        const size_t end = line.find(')', at + 2);
        if (end == std::string::npos) break;
        const std::string target = line.substr(at + 2, end - at - 2);
        if (target.find("://") != std::string::npos || target.starts_with("mailto:")) continue;
        ++links;
        const size_t hash = target.find('#');
        const std::string file = target.substr(0, hash);
        const fs::path reached = file.empty() ? page : (page.parent_path() / file).lexically_normal();
        const std::string where = fs::relative(page, SourceDir).string() + ":" + std::to_string(number) + ": ";
        if (!fs::exists(reached)) {
          broken << where << target << ": no such file\n";
          continue;
        }
        if (hash == std::string::npos || reached.extension() != ".md") continue;
        if (!anchorsOf.contains(reached)) anchorsOf[reached] = Anchors(reached);
        if (!anchorsOf[reached].contains(target.substr(hash + 1))) broken << where << target << ": no such heading\n";
      }
    }
  }
  EXPECT_GT(links, 0u) << "no links found: the pages were not read";
  EXPECT_EQ(broken.str(), "");
}

}  // namespace
