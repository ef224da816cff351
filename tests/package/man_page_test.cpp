// The manual pages against the programs: every option that --help lists is
// described on the page, with the same short form and argument, and the page
// describes no option the program does not have. The pages name the version
// the programs print. The menu entry starts the show with options it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_process.h"
#include "package/read_file.h"

namespace {

std::string run_ok(const std::string &program, const std::string &option)
{
    process_run run;
    run.program = program;
    run.args = {option};
    run.timeout_seconds = 30;
    process_result r = run_process(run);
    EXPECT_EQ(r.status, 0) << program << " " << option << ": " << r.err;
    return r.out;
}

// "  -v, --video=FILE        the show ..." gives "-v, --video=FILE".
std::vector<std::string> help_options(const std::string &help)
{
    static const std::regex option_line(R"(^ +((-\w, )?--[\w-]+(=\S+)?)( |$))");
    std::vector<std::string> options;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, option_line))
            options.push_back(m[1]);
    }
    std::sort(options.begin(), options.end());
    return options;
}

// A font macro's arguments as printed: the words run together (.BI, .BR,
// ...) or with spaces (.B, .I), quotes removed, \- a hyphen, font changes gone.
std::string roff_text(const std::string &macro, const std::string &args)
{
    static const std::regex word(R"("([^"]*)\"|(\S+))");
    std::string text;
    bool alternating = macro.size() == 2;  // .BI, .BR, ...: two fonts in turn
    for (auto it = std::sregex_iterator(args.begin(), args.end(), word); it != std::sregex_iterator(); ++it) {
        if (!text.empty() && !alternating)
            text += ' ';
        text += (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
    }
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The tags of the .TP paragraphs in the page's OPTIONS section.
std::vector<std::string> page_options(const std::string &page)
{
    static const std::regex font_macro(R"(^\.(B|I|BI|BR|IR|RB)\s+(.*)$)");
    std::vector<std::string> options;
    std::istringstream in(page);
    bool in_options = false, tag_next = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".SH")) {
            in_options = line == ".SH OPTIONS";
            continue;
        }
        if (!in_options)
            continue;
        if (tag_next) {
            std::smatch m;
            std::string tag = std::regex_match(line, m, font_macro) ? roff_text(m[1], m[2]) : line;
            if (tag.starts_with("-"))
                options.push_back(tag);
        }
        tag_next = line == ".TP";
    }
    std::sort(options.begin(), options.end());
    return options;
}

struct page_case {
    const char *name;
    const char *program;
    const char *page;
};

void PrintTo(const page_case &c, std::ostream *os) { *os << c.page; }

class ManPage : public testing::TestWithParam<page_case> {};

TEST_P(ManPage, DescribesTheOptionsOfHelp)
{
    std::string page = read_file(std::string(PLK_SOURCE_DIR) + "/man/" + GetParam().page);
    ASSERT_FALSE(page.empty()) << GetParam().page;
    std::vector<std::string> from_help = help_options(run_ok(GetParam().program, "--help"));
    ASSERT_FALSE(from_help.empty());
    EXPECT_EQ(page_options(page), from_help)
        << "man/" << GetParam().page << " and " << GetParam().program << " --help list different options";
}

TEST_P(ManPage, NamesTheProgramsVersion)
{
    std::string page = read_file(std::string(PLK_SOURCE_DIR) + "/man/" + GetParam().page);
    std::string version = run_ok(PLONKAVIA, "--version");  // "plonkavia 1.0\n"
    ASSERT_FALSE(version.empty());
    version.pop_back();
    std::string title = page.substr(0, page.find('\n'));
    EXPECT_NE(title.find('"' + version + '"'), std::string::npos) << title;
}

INSTANTIATE_TEST_SUITE_P(Programs, ManPage,
                         testing::Values(page_case{"show", PLONKAVIA, "plonkavia.6"},
                                         page_case{"capture", CAPTURE, "plonkavia-capture.1"}),
                         [](const testing::TestParamInfo<page_case> &p) { return p.param.name; });

// The arguments of the entry's Exec line, which must answer the depth question.
TEST(DesktopEntry, StartsTheShowWithOptionsItTakes)
{
    std::string entry = read_file(std::string(PLK_SOURCE_DIR) + "/desktop/plonkavia.desktop");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(entry, m, std::regex(R"((^|\n)Exec=plonkavia ([^\n]*))"))) << entry;
    std::vector<std::string> args;
    std::istringstream words(m[2].str());
    for (std::string w; words >> w;)
        args.push_back(w);
    EXPECT_TRUE(std::find(args.begin(), args.end(), "--depth") != args.end()) << m[2];
    // --version after them: the show parses every option, then only prints its version.
    args.push_back("--version");
    process_run run;
    run.program = PLONKAVIA;
    run.args = args;
    run.timeout_seconds = 30;
    process_result r = run_process(run);
    EXPECT_EQ(r.status, 0) << m[2] << ": " << r.err;
}

}  // namespace
