// varira-render --help and --version, and the three lists of its options: the table of
// docs/rendering.md, the --help text and the manual page name the same options, each with the
// same drawing key.
#include "support/ReadAll.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
class UsageTest : public RendererFixture {
protected:
  UsageTest() : RendererFixture("varira-usage-") {}
};

// Option → the drawing key it overrides ("" for none).
using OptionKeys = std::map<std::string, std::string>;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string FirstWord(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  return word;
}

// The first text in backticks, "" without one.
std::string InBackticks(const std::string& cell) {
  const std::size_t a = cell.find('`');
  if (a == std::string::npos) return "";
  return cell.substr(a + 1, cell.find('`', a + 1) - a - 1);
}

// The table "| option | drawing key | meaning |" of docs/rendering.md.
OptionKeys DocumentedOptions(const std::string& page) {
  OptionKeys options;
  const std::vector<std::string> lines = Lines(page);
  auto at = std::find(lines.begin(), lines.end(), "| option | drawing key | meaning |");
  if (at == lines.end()) return options;
  for (at += 2; at != lines.end() && !at->empty() && (*at)[0] == '|'; ++at) {
    std::vector<std::string> cells;  // "\|" in a cell is no column's end
    std::string cell;
    for (std::size_t i = 1; i < at->size(); ++i) {
      if ((*at)[i] == '\\' && i + 1 < at->size() && (*at)[i + 1] == '|') cell += (*at)[++i];
      else if ((*at)[i] == '|') cells.push_back(std::exchange(cell, ""));
      else cell += (*at)[i];
    }
    if (cells.size() >= 2) options[FirstWord(InBackticks(cells[0]))] = InBackticks(cells[1]);
  }
  return options;
}

// The first key (lower-case letters and '_') that stands between open and close in text; "" when
// there is none. (Plain scanning: std::regex trips g++ 12's maybe-uninitialized warning in the
// sanitized build.)
std::string KeyBetween(const std::string& text, const std::string& open, const std::string& close) {
  for (std::size_t start = text.find(open); start != std::string::npos; start = text.find(open, start + 1)) {
    const std::size_t from = start + open.size();
    std::size_t end = from;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '_')) ++end;
    if (end > from && text.compare(end, close.size(), close) == 0) return text.substr(from, end - from);
  }
  return "";
}

// Every occurrence of from in text replaced by to.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The --help text's block "Optionen:": an entry begins "  -" and goes on with deeper lines; its
// drawing key stands in brackets, („dpi“).
OptionKeys HelpOptions(const std::string& help) {
  OptionKeys options;
  const std::vector<std::string> lines = Lines(help);
  auto at = std::find(lines.begin(), lines.end(), "Optionen:");
  std::string option, entry;
  const auto finish = [&] {
    if (!option.empty()) options[option] = KeyBetween(entry, "(„", "“)");
  };
  for (; at != lines.end() && !at->empty(); ++at) {
    if (at->rfind("  -", 0) == 0) {
      finish();
      option = FirstWord(*at);
      entry.clear();
    }
    entry += *at + ' ';
  }
  finish();
  return options;
}

// A roff line as text: no request, font changes or escapes.
std::string RoffText(std::string line) {
  if (!line.empty() && line[0] == '.') line = line.substr(std::min(line.find(' '), line.size()));
  for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP"}) line = ReplaceAll(line, font, "");
  line = ReplaceAll(line, "\\%", "");
  line = ReplaceAll(line, "\\-", "-");
  line = ReplaceAll(line, "\"", "");
  return line;
}

// The entries (".TP", its tag line, its text) of one section of the manual page: tag → text.
std::map<std::string, std::string> ManualSection(const std::string& page, const std::string& section) {
  std::map<std::string, std::string> entries;
  const std::vector<std::string> lines = Lines(page);
  auto at = std::find(lines.begin(), lines.end(), ".SH " + section);
  std::string* text = nullptr;
  for (at = at == lines.end() ? at : at + 1; at != lines.end() && at->rfind(".SH ", 0) != 0; ++at) {
    if (*at == ".TP" && at + 1 != lines.end()) {
      ++at;
      text = &entries[FirstWord(RoffText(*at))];
    } else if (at->rfind(".PP", 0) == 0) {
      text = nullptr;
    } else if (text) {
      *text += *at + ' ';
    }
  }
  return entries;
}

// The manual page's OPTIONS: an entry that overrides a key says "drawing key \fBdpi\fR".
OptionKeys ManualOptions(const std::string& page) {
  OptionKeys options;
  for (const auto& [option, text] : ManualSection(page, "OPTIONS")) {
    options[option] = KeyBetween(text, "drawing key \\fB", "\\fR");
  }
  return options;
}
}  // namespace

// Both answer on standard output with exit code 0 and write nothing else. The options are read from
// left to right: --help and --version end the reading, a bad option before them is refused.
TEST_F(UsageTest, HelpAndVersionAnswerOnStandardOutput) {
  const fs::path scene = Write("scene.json", "{}");
  const std::string out = (Dir / "out.bmp").string();
  const std::string version = "varira-render " VARIRA_VERSION "\n";
  const std::string help = "Aufruf: varira-render SZENE.json -o AUSGABE.bmp|.png|.pdf|.svg [OPTIONEN]\n";
  struct Case {
    std::string args;
    int code;
    std::string out;  // standard output, or for the help its first line
    std::string err;
  };
  const Case cases[] = {
      {"--version", 0, version, ""},
      {scene.string() + " -o " + out + " --version", 0, version, ""},
      {"--help", 0, help, ""},
      {"--dpi 10 --help --unbekannt", 0, help, ""},
      {"--painter Kreis --help", 2, "",
       "varira-render: Unbekannter Zeichen-Algorithmus „Kreis“ (Plasma, Rechteck oder Punkt)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.Code, c.code) << r.Err;
    EXPECT_EQ(c.out == help ? r.Out.substr(0, help.size()) : r.Out, c.out);
    EXPECT_EQ(r.Err, c.err);
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST_F(UsageTest, ReferenceHelpAndManualPageListTheSameOptions) {
  const OptionKeys documented = DocumentedOptions(ReadAll(VARIRA_SOURCE_DIR "/docs/rendering.md"));
  ASSERT_FALSE(documented.empty()) << "no table \"| option | drawing key | meaning |\" in docs/rendering.md";
  const RunResult help = Run("--help");
  ASSERT_EQ(help.Code, 0);
  EXPECT_EQ(HelpOptions(help.Out), documented);

  const std::string page = ReadAll(VARIRA_SOURCE_DIR "/packaging/varira-render.1");
  EXPECT_EQ(ManualOptions(page), documented);
  std::set<std::string> keys, manualKeys;
  for (const auto& [option, key] : documented)
    if (!key.empty()) keys.insert(key);
  for (const auto& [key, text] : ManualSection(page, "DRAWING KEYS")) manualKeys.insert(key);
  EXPECT_EQ(manualKeys, keys);
}
