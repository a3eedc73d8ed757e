/*
 * Runs the elcalc-eval program as a child process and checks its line protocol. Each input line is
 * a function name followed by TAB-separated arguments, and each line is answered with one line of
 * JSON on standard output. RunEvaluatorWith writes the input to a temporary file, runs the program
 * through the shell with standard input, output and error redirected to files, then reads those
 * files back and removes them. RunEvaluator splits the output into lines. The tests cover
 * calculation results, number formatting, Explain, StandardValues, StandardOffer, error replies
 * and how much of an argument they echo, line endings, and command-line options.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "calc/catalog.h"

namespace {

using nlohmann::json;

// What one run left behind. status is read with WIFEXITED and WEXITSTATUS; out and err hold the
// whole text the program wrote to each stream.
struct Finished {
    int status;  // as std::system gives it
    std::string out;
    std::string err;
};

// Reads a whole file as bytes. Binary mode keeps carriage returns, which the line-ending tests
// compare. A file that cannot be opened yields an empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs elcalc-eval with the arguments (plain words: they are not quoted for
// the shell) on the given input.
Finished RunEvaluatorWith(const std::vector<std::string>& arguments, const std::string& input) {
    // Each name carries this process's id, so two test processes running at once do not share
    // files. Runs within one process reuse the same three names, one run after another.
    const auto dir = std::filesystem::temp_directory_path();
    const std::string pid = std::to_string(::getpid());
    const auto in = dir / ("elcalc-eval-in-" + pid);
    const auto out = dir / ("elcalc-eval-out-" + pid);
    const auto err = dir / ("elcalc-eval-err-" + pid);
    // The temporary ofstream is flushed and closed at the end of this statement, before the shell
    // opens the file.
    std::ofstream(in, std::ios::binary) << input;
    // Each word is wrapped in single quotes, so spaces, TABs and # inside a word reach the program
    // as one argument.
    std::string command = std::string("'") + ELCALC_EVAL_PATH + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " < '" + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
    // Both files are read only after std::system returns, so they hold everything the program
    // wrote before it exited.
    Finished finished{std::system(command.c_str()), Slurp(out), Slurp(err)};
    // The three files are removed whatever the run did. The remove overload without an error code
    // returns false, and does not throw, when a file is absent.
    for (const auto& path : {in, out, err}) std::filesystem::remove(path);
    return finished;
}

// Runs elcalc-eval on the given input and returns its output lines.
std::vector<std::string> RunEvaluator(const std::string& input, int* status) {
    // Runs with no command-line arguments. Only the exit status and standard output are kept here;
    // standard error is dropped.
    const Finished finished = RunEvaluatorWith({}, input);
    *status = finished.status;
    std::vector<std::string> lines;
    std::istringstream output(finished.out);
    // getline drops each line feed and still keeps a last line that has none. A carriage return
    // would stay at the end of its line.
    for (std::string line; std::getline(output, line);) lines.push_back(line);
    return lines;
}

// Sixteen input lines, the last with no line feed, must yield sixteen replies. The program
// therefore answers a final unterminated line, and it answers bad lines in place instead of
// stopping.
TEST(EvaluatorTest, AnswersEachLineWithOneLineOfJson) {
    const std::string input =
        "CalcBeta\t0.5\t0.03\n"
        "CalcLcSeries\t10\t10\n"
        "CalcBeta\t\t0.03\n"
        "ValueOf\t1,234.50\n"
        "ValueOf\t1e400\n"
        "RawTextOf\t1e-05\n"
        "Rounded\t0.1\n"
        "ResultText\t2.675\t###,##0.00\n"
        "DisplayTextOf\t5\t###,##0.#######\n"
        "ScaleFrequency\t1000000\tHz\n"
        "NoSuchFunction\t1\n"
        "CalcBeta\t1\n"
        "RawTextOf\tabc\n"
        "DisplayTextOf\t1\t#.##\n"
        "ValueOf\t\xff\xfe" "7\n"
        "CalcTimeConstant\t10\t5";  // the last line has no line feed
    int status = -1;
    const auto lines = RunEvaluator(input, &status);
    // A malformed line does not change the exit status; std::system's zero means the shell exited
    // with 0.
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 16u);

    std::vector<json> replies;
    for (const auto& line : lines) replies.push_back(json::parse(line));

    // 0.5 / 0.03 = 16.666…, written with the three-decimal pattern.
    EXPECT_EQ(replies[0], json::parse(R"json([{"field":"β","text":"16.667"}])json"));
    const json lcSeries = json::parse(
        R"json([{"field":"Label1(0)","text":"15915.9637116027"},{"field":"F","text":"15.92K"}])json");
    EXPECT_EQ(replies[1], lcSeries);
    EXPECT_EQ(replies[2],
              json::parse(R"json([{"message":"请在Icmax输入一个大于0的数字！","icon":"Information","title":"提示"}])json"));
    // ValueOf reads past the grouping comma and answers the number's text as a JSON string. 1e400
    // overflows a double and reads as inf.
    EXPECT_EQ(replies[3], "1234.5");
    EXPECT_EQ(replies[4], "inf");
    EXPECT_EQ(replies[5], "1E-05");
    EXPECT_EQ(replies[6], "0.1");
    // The double nearest 2.675 lies just below it, yet the pattern's rounding on fifteen digits
    // still gives 2.68.
    EXPECT_EQ(replies[7], "2.68");
    EXPECT_EQ(replies[8], "5");
    // 1,000,000 scales to 1,000.00 with a K suffix, in the field named Hz.
    EXPECT_EQ(replies[9], json::parse(R"json([{"field":"Hz","text":"1,000.00K"}])json"));
    // An unknown function, a wrong argument count, an unreadable number and an unknown pattern
    // each answer an object holding error.
    for (int malformed : {10, 11, 12, 13}) {
        EXPECT_TRUE(replies[malformed].contains("error")) << lines[malformed];
    }
    // The two bytes that are not UTF-8 before the 7 still get a reply that parses as JSON, here
    // the string "0".
    EXPECT_EQ(replies[14], "0");
    EXPECT_EQ(replies[15], json::parse(R"json([{"field":"T","text":"0.05"}])json"));

    // Chinese is written as UTF-8, not as \u escapes.
    EXPECT_NE(lines[0].find("β"), std::string::npos);
}

// The capacitor window's free-text fields read an engineer's notation here as
// in the window; the filtered fields of the other windows read as before.
TEST(EvaluatorTest, FreeTextFieldsReadAnEngineersNotation) {
    int status = -1;
    const auto lines = RunEvaluator(
        "CalcTimeConstant\t4k7\t4.7\n"
        "CalcCapacitance\t50Hz\t4k7\n"
        "CalcLcSeries\t1u\t1\n"
        "CalcLcSeries\t1\t1\n",
        &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 4u);
    // In the free-text field 4k7 is read as 4700, and the T shown equals 4700 × 4.7 × 10⁻⁶ =
    // 0.02209.
    EXPECT_EQ(json::parse(lines[0]), json::parse(R"json([{"field":"T","text":"0.02209"}])json"));
    EXPECT_EQ(json::parse(lines[1]), json::parse(R"json([{"field":"C1","text":"0.677"}])json"));
    // The filtered field answers 1u exactly as it answers 1, so the suffix changes nothing there.
    EXPECT_EQ(lines[2], lines[3]);
}

// Explain answers what the window tells beside a result, values in SI base
// units: how free-text operands were read, the value a field's pattern
// hides, what follows; a calculation that answers with a message, or whose
// field says all there is, tells nothing.
TEST(EvaluatorTest, ExplainAnswersWhatAResultTellsNext) {
    int status = -1;
    const auto lines = RunEvaluator(
        "Explain\tCalcDividerVout\t12\t47\t47\n"
        "Explain\tCalcTimeConstant\t0\t10\n"
        "Explain\tCalcBeta\t0.5\t0.03\n"
        "Explain\tCalcCapacitance\t1\t33863\n"
        "Explain\tCalcTimeConstant\t10\t100\u3000nF\n",
        &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 5u);
    const json divider = json::parse(lines[0]);
    EXPECT_EQ(divider["field"], "Vout");
    // The divider explains in four lines; the second is the power in R1, given in watts with its
    // SI value and an engineering text.
    ASSERT_EQ(divider["lines"].size(), 4u);
    EXPECT_EQ(divider["lines"][1]["name"], "R1功率");
    EXPECT_EQ(divider["lines"][1]["unit"], "W");
    EXPECT_NEAR(divider["lines"][1]["value"].get<double>(), 0.000765957446808511, 1e-15);  // 12² × 47000 / 94000²
    EXPECT_EQ(divider["lines"][1]["text"], "766 uW");
    // Both of these tell nothing, and each is answered with an error object rather than with an
    // empty lines list.
    EXPECT_TRUE(json::parse(lines[1]).contains("error"));
    EXPECT_TRUE(json::parse(lines[2]).contains("error"));

    // 33863 in the second field gives C1 = 4.7e-9 F in SI units, written with a prefix as 4.70 nF.
    const json capacitance = json::parse(lines[3]);
    ASSERT_FALSE(capacitance["lines"].empty()) << lines[3];
    EXPECT_EQ(capacitance["lines"][0]["name"], "C1");
    EXPECT_EQ(capacitance["lines"][0]["unit"], "F");
    EXPECT_NEAR(capacitance["lines"][0]["value"].get<double>(), 4.7e-9, 1e-12);
    EXPECT_EQ(capacitance["lines"][0]["text"], "4.70 nF");

    // 100 nF with an ideographic space, as a full-width input method types it.
    const json tau = json::parse(lines[4]);
    ASSERT_FALSE(tau["lines"].empty()) << lines[4];
    EXPECT_EQ(tau["lines"][0]["name"], "读作");
    EXPECT_EQ(tau["lines"][0]["text"], "C = 0.1 uF");
}

// One line per function the tool answers, each with arguments it accepts.
std::vector<std::string> LineForEveryFunction() {
    // Each catalogue calculation gets one 0.1 for every field it reads, so its argument count
    // always matches. The eight other functions get fixed lines whose arguments are accepted.
    std::vector<std::string> lines;
    for (const elcalc::Calculation& calculation : elcalc::Calculations()) {
        std::string line(calculation.name.Spelling());
        for (std::size_t i = 0; i < calculation.reads.size(); ++i) line += "\t0.1";
        lines.push_back(line);
    }
    for (const char* line : {"ScaleFrequency\t1000000\tHz", "ValueOf\t0.1", "RawTextOf\t0.1", "Rounded\t0.1",
                             "DisplayTextOf\t0.1\t###,##0.00", "ResultText\t0.1\t###,##0.00",
                             "StandardValues\t0.1\tE24", "StandardOffer\tCalcParallel\t10\t10"}) {
        lines.push_back(line);
    }
    return lines;
}

TEST(EvaluatorTest, StandardValuesAnswersTheNeighboursAsNumbers) {
    // Each row gives the series values on either side of the input and the nearer of the two. An
    // input that is itself a series value is its own neighbour both ways, as 4700 is in E24. For
    // 9.5 in E24, 9.1 lies 0.4 below and 10 lies 0.5 above, so 9.1 is nearest.
    const std::vector<std::pair<std::string, json>> rows{
        {"StandardValues\t65.8\tE96", {{"below", 64.9}, {"above", 66.5}, {"nearest", 66.5}}},
        {"StandardValues\t4700\tE24", {{"below", 4700}, {"above", 4700}, {"nearest", 4700}}},
        {"StandardValues\t0.99\tE24", {{"below", 0.91}, {"above", 1.0}, {"nearest", 1.0}}},
        {"StandardValues\t9.5\tE24", {{"below", 9.1}, {"above", 10}, {"nearest", 9.1}}},
        {"StandardValues\t1e-6\tE6", {{"below", 1e-6}, {"above", 1e-6}, {"nearest", 1e-6}}},
        {"StandardValues\t2.2e7\tE192", {{"below", 2.18e7}, {"above", 2.21e7}, {"nearest", 2.21e7}}},
        {"StandardValues\t4\tE6", {{"below", 3.3}, {"above", 4.7}, {"nearest", 4.7}}},
        {"StandardValues\t9.19\tE192", {{"below", 9.09}, {"above", 9.2}, {"nearest", 9.2}}},
        {"StandardValues\t2.65\tE12", {{"below", 2.2}, {"above", 2.7}, {"nearest", 2.7}}},
        {"StandardValues\t5\tE48", {{"below", 4.87}, {"above", 5.11}, {"nearest", 5.11}}},
    };
    // Refused: zero, negative, infinite, NaN and empty values, a grouping comma, a suffix, an
    // overflowing exponent, an unknown or lower-case series, a missing series, and the largest
    // double, whose upper neighbour would not fit in a double.
    const std::vector<std::string> refused{
        "StandardValues\t0\tE24",     "StandardValues\t-4.7\tE24", "StandardValues\tinf\tE24",
        "StandardValues\tnan\tE24",   "StandardValues\t\tE24",     "StandardValues\t1,5\tE24",
        "StandardValues\t4.7K\tE24",  "StandardValues\t1e999\tE24", "StandardValues\t4.7\tE3",
        "StandardValues\t4.7\te24",   "StandardValues\t4.7\t",     "StandardValues\t4.7",
        "StandardValues\t1.7976931348623157e308\tE6",
    };
    std::string input;
    for (const auto& [line, expected] : rows) input += line + "\n";
    for (const auto& line : refused) input += line + "\n";
    int status = -1;
    const auto replies = RunEvaluator(input, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), rows.size() + refused.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json reply = json::parse(replies[i]);
        EXPECT_EQ(reply, rows[i].second) << rows[i].first;
        // Beyond equality, every neighbour must be a JSON number, not a string.
        for (const auto& [key, value] : reply.items()) EXPECT_TRUE(value.is_number()) << rows[i].first << " " << key;
    }
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const json reply = json::parse(replies[rows.size() + i]);
        // A refusal is an object whose single key is error.
        EXPECT_TRUE(reply.contains("error") && reply.size() == 1) << refused[i] << ": " << reply.dump();
    }
}

TEST(EvaluatorTest, StandardOfferAnswersTheOfferOfTheFieldACalculationWrites) {
    int status = -1;
    const auto replies = RunEvaluator(
        "StandardOffer\tCalcDividerR2\t12\t1\t11.5\n"
        "StandardOffer\tCalcDividerR1\t12\t5\t47\n"
        "StandardOffer\tCalcParallel\t10\t10\n"
        "StandardOffer\tCalcCapacitance\t1\t49.7\n",
        &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), 4u);

    // R2 = 1.04545… shows "1.05"; E24 1.00 is the nearest, 4.35% below it.
    const json r2 = json::parse(replies[0]);
    EXPECT_EQ(r2["field"], "Text2");
    // The three arguments give R2 = 11.5 / 11 = 1.04545…. The expected value is written as 1 / (11
    // / 11.5) so that the two doubles match exactly.
    EXPECT_EQ(r2["computed"], 1 / (11 / 11.5));
    json below = r2["choices"][0];
    // With R2 ±5% and R1 as typed: 12 × 0.95 / 12.45 to 12 × 1.05 / 12.55.
    EXPECT_NEAR(below["spread"]["low"].get<double>(), 228.0 / 249, 1e-12);
    EXPECT_NEAR(below["spread"]["high"].get<double>(), 252.0 / 251, 1e-12);
    // spread is checked to within 1e-12 and then erased, so the exact comparison of dumps below
    // does not rest on its last bits.
    below.erase("spread");
    // The deviation is (1 − 1.04545) / 1.04545 × 100 = −4.35%, and with the offered part 12 × 1 /
    // (11.5 + 1) = 0.96 V.
    EXPECT_EQ(below.dump(), json::parse(R"json({"series":"E24","kind":"below","parts":[1.0],"join":null,
        "value":1.0,"deviation":-4.347826086956518,"nearest":true,"gives":{"Vout":0.96},"network":null,
        "text":"E24：1.00 KΩ（-4.35%），Vout = 0.96 V，±5%：0.92 … 1.00 V，最接近"})json").dump());
    EXPECT_NEAR(below["deviation"].get<double>(), (1 - 1 / (11 / 11.5)) / (1 / (11 / 11.5)) * 100, 1e-12);
    EXPECT_EQ(r2["choices"][1]["kind"], "above");
    EXPECT_EQ(r2["choices"][1]["nearest"], false);

    const json r1 = json::parse(replies[1]);
    // R1 = 47 × (12 − 5) / 5 = 65.8. The first six kinds come from one series and the last four
    // from another.
    EXPECT_EQ(r1["computed"], 65.8);
    std::vector<std::string> kinds;
    for (const json& choice : r1["choices"]) kinds.push_back(choice["kind"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"below", "above", "combination", "three", "pair", "leg", "below",
                                               "above", "combination", "pair"}));
    const json two = r1["choices"][2];
    EXPECT_EQ(two["parts"], json::parse("[68, 2000]"));
    EXPECT_EQ(two["join"], "parallel");
    // 68 ∥ 2000 = 68 × 2000 / 2068 = 65.76, which is −0.05% from 65.8.
    EXPECT_EQ(two["value"], 68.0 * 2000 / 2068);
    EXPECT_EQ(two["text"], "E24 两只并联：68.00 ∥ 2,000.00 KΩ = 65.76 KΩ（-0.05%），Vout = 5.00 V，±5%：4.86 … 5.15 V");
    const json three = r1["choices"][3];
    EXPECT_EQ(three["parts"], json::parse("[6.8, 20, 39]"));
    EXPECT_EQ(three["network"], "a+b+c");
    EXPECT_EQ(three["join"], nullptr);
    EXPECT_EQ(three["text"], "E24 三只：6.80 + 20.00 + 39.00 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V，±5%：4.86 … 5.15 V");
    const json pair = r1["choices"][4];
    EXPECT_EQ(pair["parts"], json::parse("[51, 36]"));
    EXPECT_EQ(pair["join"], nullptr);
    // A pair replaces both resistors, so its value and deviation are measured on Vout: 12 × 36 /
    // (51 + 36) = 4.97 V, or −0.69% from 5.
    EXPECT_EQ(pair["value"], 12.0 / 87 * 36);
    EXPECT_EQ(pair["deviation"], (12.0 / 87 * 36 - 5) / 5 * 100);
    EXPECT_EQ(pair["gives"], (json{{"Vout", 12.0 / 87 * 36}}));
    EXPECT_EQ(pair["text"], "E24 一对：R1 = 51.00 KΩ，R2 = 36.00 KΩ，Vout = 4.97 V（-0.69%），±5%：4.68 … 5.26 V");
    const json leg = r1["choices"][5];
    EXPECT_EQ(leg["text"], "E24 三只：R1 = 56.00 KΩ，R2 = 20.00 + 20.00 KΩ，Vout = 5.00 V（0.00%），±5%：4.71 … 5.29 V");
    // network names the leg built of several parts, here R2 as 20 + 20.
    EXPECT_EQ(leg["network"], "R2");
    EXPECT_EQ(r1["choices"][8]["join"], "series");

    // R并 is the quantity solved for: it gives nothing further.
    const json parallel = json::parse(replies[2]);
    EXPECT_EQ(parallel["field"], "R并");
    // When nothing follows from the field, gives is an empty object, not null.
    EXPECT_EQ(parallel["choices"][0]["gives"], json::object());

    // Capacitors that add up are joined in parallel.
    const json c1 = json::parse(replies[3]);
    EXPECT_EQ(c1["choices"][2]["parts"], json::parse("[1, 2.2]"));
    EXPECT_EQ(c1["choices"][2]["join"], "parallel");
    // 1 and 2.2 in parallel add to 3.2. X is matched exactly against the expected value, which is
    // built from 2 × 3.14159 × 1e3 and 3.2e-6.
    EXPECT_EQ(c1["choices"][2]["gives"]["X"].get<double>(), 1 / ((2 * 3.14159 * 1e3) * (3.2 * 1e-6)));
}

// Whether a reply holds, anywhere, a null other than a choice's join, spread
// or network, which are null by design where a choice has none, or a text naming a number that is not finite: JSON writes an infinite number as
// null.
bool HoldsANonFiniteNumber(const json& reply) {
    // items() walks an object's keys or an array's indexes. An array's keys are index strings, so
    // any null inside an array always counts.
    for (const auto& [key, value] : reply.items()) {
        if (value.is_null() && key != "join" && key != "spread" && key != "network") return true;
        // The letters are matched anywhere in a string, in lower case only.
        if (value.is_string() && std::regex_search(value.get<std::string>(), std::regex("inf|nan"))) return true;
        if (value.is_structured() && HoldsANonFiniteNumber(value)) return true;
    }
    return false;
}

// The best pair for a Vout asked far below Vin lies more than the largest
// double's percentage from it: the pair is left out, the rest of the offer
// stands.
TEST(EvaluatorTest, StandardOfferLeavesOutAChoiceWhoseNumberIsNotFinite) {
    const std::string subnormal = "0." + std::string(314, '0') + "37";  // 3.7e-315
    const std::vector<std::string> lines{
        "StandardOffer\tCalcDividerR1\t3.7\t3.7e-315\t3.7e-315",
        "StandardOffer\tCalcDividerR1\t3.7\t" + subnormal + "\t" + subnormal,
        "StandardOffer\tCalcDividerR1\t1.79769313486231e308\t0.0004249\t4e-312",
    };
    // 3.7 is two parts exactly; 1.6923… is not, and three come nearer.
    using Kinds = std::vector<std::string>;
    // A value met exactly by two parts gets no three-part choice. No pair or leg appears in any of
    // the expected lists.
    const Kinds exact{"below", "above", "combination", "below", "above", "combination"};
    const Kinds nearerInThree{"below", "above", "combination", "three", "below", "above", "combination", "three"};
    const std::vector<Kinds> expected{exact, exact, nearerInThree};
    std::string input;
    for (const auto& line : lines) input += line + "\n";
    int status = -1;
    const auto replies = RunEvaluator(input, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), lines.size());
    // Each reply is checked first for stray nulls and non-finite text, then for the kinds of
    // choice that remain.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const json reply = json::parse(replies[i]);
        EXPECT_FALSE(HoldsANonFiniteNumber(reply)) << lines[i] << ": " << replies[i];
        std::vector<std::string> kinds;
        for (const json& choice : reply["choices"]) kinds.push_back(choice["kind"]);
        EXPECT_EQ(kinds, expected[i]) << lines[i];
    }
}

// A first argument beginning with E names the series; without it the
// program's defaults, E24 and E96 for a resistance.
TEST(EvaluatorTest, StandardOfferTakesTheSeriesAsAnOptionalFirstArgument) {
    int status = -1;
    const auto replies = RunEvaluator(
        "StandardOffer\tE24,E12\tCalcDividerR1\t12\t5\t47\n"
        "StandardOffer\tCalcDividerR1\t12\t5\t47\n"
        "StandardOffer\tE6,E12,E24,E96\tCalcDividerR1\t12\t5\t47\n"
        "StandardOffer\tE24\n",
        &status);
    ASSERT_EQ(replies.size(), 4u);
    // Collapses runs of the same series name, giving the series in the order the choices list
    // them.
    const auto seriesOf = [](const std::string& reply) {
        std::vector<std::string> series;
        const json parsed = json::parse(reply);
        for (const json& choice : parsed["choices"]) {
            if (series.empty() || series.back() != choice["series"]) series.push_back(choice["series"]);
        }
        return series;
    };
    // Asked for E24,E12, the choices still come E12 first, so their order follows the program, not
    // the argument.
    EXPECT_EQ(seriesOf(replies[0]), (std::vector<std::string>{"E12", "E24"}));
    // 56 is the E12 value below 65.8: (56 − 65.8) / 65.8 = −14.89%, and 12 × 47 / (56 + 47) = 5.48
    // V, spread by E12's ±10%.
    EXPECT_EQ(json::parse(replies[0])["choices"][0]["text"],
              "E12：56.00 KΩ（-14.89%），Vout = 5.48 V，±10%：5.19 … 5.79 V");
    EXPECT_EQ(seriesOf(replies[1]), (std::vector<std::string>{"E24", "E96"}));
    EXPECT_EQ(json::parse(replies[2])["error"], "not one to three series: E6,E12,E24,E96");
    // E24 alone is taken as the series, which leaves no calculation.
    EXPECT_EQ(json::parse(replies[3])["error"], "StandardOffer takes a calculation and its arguments");
}

TEST(EvaluatorTest, StandardOfferRefusesWhatOffersNothing) {
    const std::string longName(60, 'x');
    // Each refusal names its cause: an unknown name cut to 40 characters, a wrong argument count,
    // a calculation that writes no offered field, one that answers with a message, and a value
    // below the least part.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"StandardOffer", "StandardOffer takes a calculation and its arguments"},
        {"StandardOffer\t" + longName + "\t1", "unknown calculation: " + std::string(40, 'x')},
        {"StandardOffer\tCalcDividerR2\t12\t1", "CalcDividerR2 takes 3 arguments, got 2"},
        {"StandardOffer\tCalcBeta\t1\t0.01", "CalcBeta writes no field that standard values are offered for"},
        {"StandardOffer\tCalcDividerR2\t12\t0\t11.5", "CalcDividerR2 writes no Text2, it answers: 没有输出你让我算什么？"},
        // 0.042 Ω lies below the least resistor offered, 0.1 Ω.
        {"StandardOffer\tCalcDividerR1\t12\t5\t0.00003", "no standard value to offer for Text1 = 0.00"},
    };
    std::string input;
    for (const auto& [line, reason] : rows) input += line + "\n";
    int status = -1;
    const auto replies = RunEvaluator(input, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The reply must be exactly the error object, with no choices beside it.
        EXPECT_EQ(json::parse(replies[i]), (json{{"error", rows[i].second}})) << rows[i].first;
    }
}

// A line of a million TABs is answered from their count, in the shape of
// any other line with the wrong number of arguments.
TEST(EvaluatorTest, ALineOfVeryManyFieldsIsRefusedWithTheirCount) {
    // The name followed by a million TABs holds a million empty arguments, and ValueOf\t1 followed
    // by them holds one more. A line of TABs alone has an empty function name.
    const std::string tabs(1'000'000, '\t');
    const std::vector<std::pair<std::string, std::string>> rows{
        {"CalcBeta" + tabs, "CalcBeta takes 2 arguments, got 1000000"},
        {"ValueOf" + tabs, "ValueOf takes 1 argument, got 1000000"},
        {"StandardOffer\tCalcDividerR1" + tabs, "CalcDividerR1 takes 3 arguments, got 1000000"},
        {"ValueOf\t1" + tabs, "ValueOf takes 1 argument, got 1000001"},
        {tabs, "unknown function: "},
    };
    std::string input;
    for (const auto& [line, reason] : rows) input += line + "\n";
    int status = -1;
    const auto replies = RunEvaluator(input, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(json::parse(replies[i]), (json{{"error", rows[i].second}})) << rows[i].second;
    }
}

// However long an argument, an error echoes its first 40 characters, counted
// as characters, not bytes.
TEST(EvaluatorTest, AnErrorEchoesAtMostFortyCharactersOfAnArgument) {
    const auto times = [](std::string_view piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += piece;
        return text;
    };
    const std::string series = " (E6, E12, E24, E48, E96 or E192)";
    // The limit counts characters: 电 and Ω take several bytes in UTF-8, yet forty of each are
    // echoed. Where the argument begins with E or -, the echo holds 39 characters after that sign.
    // The long number is cut at 40 characters: 1.7976931348623157 and 22 zeros.
    const std::vector<std::pair<std::string, std::string>> rows{
        {times("电", 60) + "\t1", "unknown function: " + times("电", 40)},
        {"RawTextOf\t" + times("x", 1'000'000), "not a finite decimal number: " + times("x", 40)},
        {"DisplayTextOf\t1\t" + times("#", 60), "unknown display pattern: " + times("#", 40)},
        {"StandardValues\t1\tE" + times("2", 59), "unknown series: E" + times("2", 39) + series},
        {"StandardValues\t-" + times("1", 59) + "\tE24", "not a positive number: -" + times("1", 39)},
        {"StandardValues\t1.7976931348623157" + times("0", 40) + "e308\tE6",
         "no series values around 1.7976931348623157" + times("0", 22) + " within the double range"},
        {"StandardOffer\t" + times("Ω", 60), "unknown calculation: " + times("Ω", 40)},
    };
    std::string input;
    for (const auto& [line, reason] : rows) input += line + "\n";
    int status = -1;
    const auto replies = RunEvaluator(input, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(json::parse(replies[i]), (json{{"error", rows[i].second}})) << rows[i].second;
    }
}

// Every function answered after a CR LF must reply as it does after an LF, and none may reply with
// an error, so the carriage return never reaches an argument.
TEST(EvaluatorTest, OneCarriageReturnBeforeTheLineFeedEndsTheLine) {
    std::string unixInput;
    std::string windowsInput;
    const auto functions = LineForEveryFunction();
    for (const std::string& line : functions) {
        unixInput += line + "\n";
        windowsInput += line + "\r\n";
    }
    int status = -1;
    const auto unixReplies = RunEvaluator(unixInput, &status);
    EXPECT_EQ(status, 0);
    const auto windowsReplies = RunEvaluator(windowsInput, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(unixReplies.size(), functions.size());
    // Equal reply lists also show that no reply line carries a carriage return.
    ASSERT_EQ(windowsReplies, unixReplies);
    for (std::size_t i = 0; i < functions.size(); ++i) {
        EXPECT_FALSE(json::parse(windowsReplies[i]).contains("error")) << functions[i] << ": " << windowsReplies[i];
    }
}

TEST(EvaluatorTest, OnlyOneCarriageReturnBelongsToTheLineEnd) {
    int status = -1;
    // With CR CR LF only the last CR is dropped; 0.1 followed by a CR stays as the argument and is
    // refused.
    const auto replies = RunEvaluator("Rounded\t0.1\r\r\nRounded\t0.1\r", &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(json::parse(replies[0]).contains("error")) << replies[0];
    // A carriage return with no line feed after it is no line end.
    EXPECT_TRUE(json::parse(replies[1]).contains("error")) << replies[1];
}

// --help and --version answer on standard output, without reading the
// input; anything else on the command line is refused, as nothing but the
// input is read.
TEST(EvaluatorTest, AnswersHelpAndVersionAndRefusesOtherArguments) {
    const std::string input = "ValueOf\t1\n";
    const Finished help = RunEvaluatorWith({"--help"}, input);
    // WIFEXITED and WEXITSTATUS decode the status std::system gives.
    EXPECT_TRUE(WIFEXITED(help.status) && WEXITSTATUS(help.status) == 0) << help.status;
    EXPECT_EQ(help.out.rfind("Usage: elcalc-eval", 0), 0u) << help.out;
    for (const char* told : {"--help", "--version", "TAB", "JSON", "elcalc-eval(1)"}) {
        EXPECT_NE(help.out.find(told), std::string::npos) << told;
    }
    // Read as input, the line would have been answered with "1".
    EXPECT_EQ(help.out.find("\"1\""), std::string::npos) << "the input was answered";
    EXPECT_EQ(help.err, "");

    const Finished version = RunEvaluatorWith({"--version"}, input);
    EXPECT_TRUE(WIFEXITED(version.status) && WEXITSTATUS(version.status) == 0) << version.status;
    // A version is exactly one line: the name and three dot-separated numbers.
    EXPECT_TRUE(std::regex_match(version.out, std::regex(R"(elcalc-eval \d+\.\d+\.\d+\n)"))) << version.out;
    EXPECT_EQ(version.err, "");

    // The arguments, and the one the message names, quoted.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused{
        {{"--bogus"}, "'--bogus'"}, {{"-h"}, "'-h'"}, {{"-v"}, "'-v'"}, {{"ValueOf"}, "'ValueOf'"}, {{""}, "''"},
        {{"--help", "extra"}, "'extra'"}, {{"--version", "--help"}, "'--help'"},
    };
    for (const auto& [arguments, named] : refused) {
        const Finished run = RunEvaluatorWith(arguments, input);
        // A refused command line exits with 2 and writes nothing to standard output. Standard
        // error names the program, quotes the offending argument and points to --help. A second
        // word after a lone option is refused too.
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2) << named << ": " << run.status;
        EXPECT_EQ(run.out, "") << named;
        EXPECT_EQ(run.err.rfind("elcalc-eval: ", 0), 0u) << named << ": " << run.err;
        EXPECT_NE(run.err.find(named), std::string::npos) << named << ": " << run.err;
        EXPECT_NE(run.err.find("elcalc-eval --help"), std::string::npos) << named << ": " << run.err;
    }
}

}  // namespace
